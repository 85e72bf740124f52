#pragma once
// Program exit: the hooks that run at every exit and the exit itself.
//
// The program never calls std::exit. kit_exit unwinds to the program's entry
// (kit_run_program), which then runs the hooks, last registered first, and
// returns the status. Screen tests catch ProgramExit the same way.

struct ProgramExit {
    int status;
};

using ExitHook = void (*)();

// Registers a hook for every later exit (normal end, fatal QUIT, exit status 3).
void kit_on_exit(ExitHook hook);

// Ends the program with `status`: throws ProgramExit.
[[noreturn]] void kit_exit(int status);

// Runs every registered hook once, last registered first, and forgets them.
void kit_run_exit_hooks();

// Calls body(argc, argv); on its return or on a ProgramExit runs the exit
// hooks and gives back the exit status.
int kit_run_program(int (*body)(int, char**), int argc, char** argv);
