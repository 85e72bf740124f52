// Stand-in until the configuration screen exists: the first run's defaults
// only, nothing drawn and nothing written.
#include "config/first_run.h"

#include "config/settings_file.h"
#include "platform/environment.h"

void run_first_run() { first_run_defaults(dos_program_path()); }
