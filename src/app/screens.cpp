/*
 * Runs the interactive screens and turns the way they end into an exit status. One front-end is
 * chosen from the command line, registered globally, and given its display options before a screen
 * starts. Whether the screens return or throw ProgramExit, the same teardown follows: exit hooks,
 * shutdown, then the global pointer cleared.
 */
#include "app/screens.h"

#include <memory>

#include "app/startup.h"
#include "messages/messages.h"
#include "platform/dos/environment.h"
#include "platform/dos/exit.h"
#include "platform/machine/display_options.h"
#include "platform/machine/frontend.h"
#include "platform/headless/frontend_headless.h"
#include "platform/terminal/frontend_terminal.h"
#include "platform/window_module/window_module.h"
#include "state/own_settings.h"
#include "platform/dos/host_files.h"
#include "platform/dos/sjis.h"

namespace {

// The front-end the command line asks for; null with a message in error.
std::unique_ptr<Frontend> make_frontend(const CommandLine& command, std::string& error) {
    // Scripted keys win over a window or the terminal. A key file's content replaces the inline
    // script; without a file the inline one is used.
    if (command.has_keys) {
        std::string script = command.keys_script;
        if (!command.keys_file.empty() && !host_read_file(command.keys_file, script)) {
            error = "can't read the key script " + command.keys_file;
            return nullptr;
        }
        return make_headless_frontend(script, command.screen_path, command.png_path, error);
    }
    if (command.window || window_is_default()) {
        WindowOptions window;
        window.scale = command.scale;
        return open_window(window, error);
    }
    TerminalOptions options;
    if (command.keyboard == "jis") options.keyboard = KeyboardLayout::Jis;
    if (command.keyboard == "us") options.keyboard = KeyboardLayout::Us;
    return make_terminal_frontend(options, error);
}

}  // namespace

int run_screens(const CommandLine& command) {
    std::string error;
    std::unique_ptr<Frontend> frontend = make_frontend(command, error);
    if (!frontend) {
        dos_write_stderr(utf8_to_sjis("kegwise: " + error + "\n"));
        // 2 when scripted keys were asked for, as for a usage error; 1 when a window or terminal
        // could not be opened.
        return command.has_keys ? 2 : 1;
    }
    // Only a raw pointer is registered: the unique_ptr here stays the owner, so the pointer has to
    // be cleared before this function returns.
    set_frontend(frontend.get());
    own_settings.pins_for_run = command.pins;
    PlaneStyle plane{};
    // A name that is not recognised leaves plane_for_run as it was; if that is empty, the display
    // call below falls back to Braille. The split marks work the same way, with Circled.
    if (plane_style_named(command.plane.c_str(), plane)) own_settings.plane_for_run = plane;
    SplitMarks split_marks{};
    if (split_marks_named(command.split_marks.c_str(), split_marks)) own_settings.split_marks_for_run = split_marks;
    kit_set_display_options(own_settings.plane_for_run.value_or(PlaneStyle::Braille),
                            own_settings.split_marks_for_run.value_or(SplitMarks::Circled), 0);
    kit_set_yen_and_overline(current_language() == Language::Japanese);  // the texts' language is the machine's
    int status;
    try {
        // Night screens come before league screens, and those before the game screen, which gets
        // null when no player was named.
        status = command.want_night           ? run_night_screens(command.league.c_str(), command.week)
                 : command.want_league_screen ? run_league_screens(command.league.c_str())
                                              : run_game_screen(command.player_given ? command.player.c_str() : nullptr);
    } catch (const ProgramExit& e) {
        // An exit thrown deep inside a screen lands here, so the teardown below still runs.
        status = e.status;
    }
    // The exit hooks give the screen back while the front-end still shows it.
    kit_run_exit_hooks();
    frontend->shutdown();
    set_frontend(nullptr);
    return status;
}
