// The configuration file: a file the program accepts gives settings that,
// written, read back to the same settings and write the same bytes; one it
// refuses ends the program with status 1 and nothing else.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "config/settings_file.h"
#include "fuzz_support.h"
#include "platform/dos/exit.h"
#include "state/current_player.h"
#include "state/settings.h"

namespace {

// status counts only when exited is true; a load that returns keeps it at 0.
struct Loaded {
    bool exited = false;
    int status = 0;
};

// A load either returns true or throws ProgramExit, which becomes a result here so that the
// fuzzing process lives on; a plain false fails the check.
Loaded load() {
    Loaded r;
    try {
        FUZZ_CHECK(load_settings_quietly("C:\\KWZ.EXE"));
    } catch (const ProgramExit& e) {
        r.exited = true;
        r.status = e.status;
    }
    return r;
}

// Separators keep neighbouring values apart in the comparison: 1 and 12 give "1,12," where 11 and
// 2 give "11,2,".
std::string state() {
    std::string s = std::string(settings.datadir_text) + '|' + settings.datadir + '|' + current_player + '|';
    for (std::int16_t v : {settings.clr_fg, settings.clr_bg, settings.clr_title, settings.clr_function,
                           settings.clr_every_ave, settings.clr_total_ave, settings.panel_mode})
        s += std::to_string(v) + ',';
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 16) return 0;
    const auto home = fuzz::fresh_sandbox();
    // settings is global, so values of the input before would otherwise still be there.
    settings_set_defaults();
    fuzz::write_file(home / "KWZ.cfg", std::string_view(reinterpret_cast<const char*>(data), size));
    const Loaded first = load();
    if (first.exited) {
        FUZZ_CHECK(first.status == 1);
        FUZZ_CHECK(fuzz::read_file(home / "KWZ.cfg") == std::string(reinterpret_cast<const char*>(data), size));
        return 0;
    }
    FUZZ_CHECK(std::strlen(settings.datadir_text) < sizeof settings.datadir_text);
    FUZZ_CHECK(settings.panel_mode == 0 || settings.panel_mode == 1);
    const std::string read = state();
    FUZZ_CHECK(save_settings());
    const std::string written = fuzz::read_file(home / "KWZ.cfg");
    // Back to the defaults before the second load, so that a setting the save left out shows as a
    // difference in state() instead of surviving in memory.
    settings_set_defaults();
    FUZZ_CHECK(!load().exited);
    FUZZ_CHECK(state() == read);
    FUZZ_CHECK(save_settings());
    FUZZ_CHECK(fuzz::read_file(home / "KWZ.cfg") == written);
    FUZZ_CHECK(!fuzz::has_leftovers(home));
    return 0;
}
