#pragma once
// The first run: there is no configuration file yet.

// Sets the first run's data directory (the program's directory) and lets the
// user confirm it on the configuration screen, which writes the file.
void run_first_run();
