/*
 * Passes kegwise_main and the arguments to kit_run_program, whose result becomes the exit status.
 */
#include "platform/dos/exit.h"

int kegwise_main(int argc, char** argv);

int main(int argc, char** argv) { return kit_run_program(kegwise_main, argc, argv); }
