#pragma once
// The first run: there is no configuration file yet.

// Proposes the program's directory as the data directory, shows the welcome
// box and keeps the user on the configuration screen until a data directory
// is set; that screen writes the configuration file. Without a screen only
// the proposal is made: nothing is drawn or written.
void run_first_run();
