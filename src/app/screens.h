#pragma once
// The program with its screens: interactive, or headless with a key script.
#include "app/command_line.h"

// Runs the screens until the user quits; the exit status.
int run_screens(const CommandLine& command);
