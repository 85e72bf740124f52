#include "platform/dos/exit.h"

#include <string>
#include <vector>

#include "platform/dos/host_files.h"

namespace {
std::vector<ExitHook>& hooks() {
    static std::vector<ExitHook> list;
    return list;
}
}  // namespace

void kit_on_exit(ExitHook hook) { hooks().push_back(hook); }

void kit_exit(int status) { throw ProgramExit{status}; }

void kit_run_exit_hooks() {
    std::vector<ExitHook> list;
    // Emptied before the first hook runs: a hook that registers another can't disturb this loop,
    // and the new one waits for the next call.
    list.swap(hooks());
    for (auto it = list.rbegin(); it != list.rend(); ++it) (*it)();
}

int kit_run_program(int (*body)(int, char**), int argc, char** argv) {
    int status = 0;
    try {
        status = body(argc, argv);
    } catch (const ProgramExit& e) {
        status = e.status;
    }
    try {
        kit_run_exit_hooks();
    } catch (const ProgramExit& e) {
        // A hook that asks to exit again changes nothing but the status.
        status = e.status;
    }
    // What was written to the standard output is the command's result: a
    // page that did not get there is a failure, not a success.
    std::string failure;
    if (host_stdout_failed(failure)) {
        host_write_stderr("kegwise: can't write the standard output: " + failure + "\n");
        if (status == 0) status = 1;
    }
    return status;
}
