#include "app/command_line.h"

#include <cstring>
#include <vector>

#include "files/player_name.h"
#include "platform/dos/clock.h"
#include "platform/dos/sjis.h"

namespace {

enum class Opt { Keys, KeysFile, Screen, Png, Clock, Keyboard, Sheet, Stats, Help, Version, Window, Scale };

struct OptionSpec {
    const char* name;
    Opt opt;
    bool takes_value;
};

const OptionSpec kOptions[] = {
    {"--keys", Opt::Keys, true},       {"--keys-file", Opt::KeysFile, true}, {"--screen", Opt::Screen, true},
    {"--png", Opt::Png, true},         {"--clock", Opt::Clock, true},        {"--keyboard", Opt::Keyboard, true},
    {"--sheet", Opt::Sheet, true},     {"--stats", Opt::Stats, true},        {"--help", Opt::Help, false},
    {"-h", Opt::Help, false},          {"--version", Opt::Version, false},
    {"--window", Opt::Window, false},  {"--scale", Opt::Scale, true},
};

bool store_player(const std::string& arg, std::string& into, std::string& error) {
    if (!player_argument(arg.c_str(), into)) {
        error = "bad player name '" + arg +
                "': a name is 1 to 8 bytes without spaces, control characters or any of \" * + , . / : ; < = > ? [ \\ ] |";
        return false;
    }
    return true;
}

bool apply(Opt opt, const std::string& value, CommandLine& out, std::string& error) {
    switch (opt) {
    case Opt::Keys: out.keys_script = value; out.has_keys = true; return true;
    case Opt::KeysFile: out.keys_file = value; out.has_keys = true; return true;
    case Opt::Screen: out.screen_path = value; return true;
    case Opt::Png: out.png_path = value; return true;
    case Opt::Clock:
        out.clock = value;
        if (!clock_fix(value.c_str())) {
            error = "bad --clock '" + value + "': give a moment as 'YYYY-MM-DD HH:MM:SS' (1980 to 2099)";
            return false;
        }
        clock_unfix();  // only checked here; the program fixes it when it runs
        return true;
    case Opt::Keyboard:
        if (value != "jis" && value != "us") {
            error = "bad --keyboard '" + value + "': give jis or us";
            return false;
        }
        out.keyboard = value;
        return true;
    case Opt::Sheet: out.want_sheet = true; return store_player(value, out.sheet, error);
    case Opt::Stats: out.want_stats = true; return store_player(value, out.stats, error);
    case Opt::Help: out.help = true; return true;
    case Opt::Version: out.version = true; return true;
    case Opt::Window: out.window = true; return true;
    case Opt::Scale:
        if (value.size() < 1 || value.size() > 2 || value.find_first_not_of("0123456789") != std::string::npos ||
            std::stoi(value) < 1 || std::stoi(value) > 16) {
            error = "bad --scale '" + value + "': give a whole factor from 1 to 16";
            return false;
        }
        out.scale = std::stoi(value);
        return true;
    }
    return false;
}

bool check_combination(const CommandLine& out, std::string& error) {
    if (!out.keys_script.empty() && !out.keys_file.empty()) error = "--keys and --keys-file exclude each other";
    else if ((!out.screen_path.empty() || !out.png_path.empty()) && !out.has_keys)
        error = "--screen and --png need a key script (--keys or --keys-file)";
    else if (out.want_sheet && out.want_stats) error = "--sheet and --stats exclude each other";
    else if ((out.want_sheet || out.want_stats) && (out.has_keys || !out.player.empty()))
        error = "--sheet and --stats take their own PLAYER and no key script";
    else if (out.window && (out.has_keys || out.want_sheet || out.want_stats))
        error = "--window shows the screens: it takes no key script, --sheet or --stats";
    else if (out.scale != 0 && !out.window) error = "--scale is the window's: give it with --window";
    return error.empty();
}

// One option at argv[i] (as "--name value" or "--name=value"); advances i.
bool parse_option(int argc, char** argv, int& i, CommandLine& out, std::string& error) {
    std::string arg = argv[i];
    std::string value;
    bool inline_value = false;
    if (std::size_t eq = arg.find('='); eq != std::string::npos && arg.rfind("--", 0) == 0) {
        value = arg.substr(eq + 1);
        arg.resize(eq);
        inline_value = true;
    }
    for (const OptionSpec& o : kOptions) {
        if (arg != o.name) continue;
        if (!o.takes_value) {
            if (inline_value) error = arg + " takes no value";
            return error.empty() && apply(o.opt, value, out, error);
        }
        if (!inline_value) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            value = argv[++i];
        }
        return apply(o.opt, value, out, error);
    }
    error = "unknown option " + arg;
    return false;
}

}  // namespace

bool player_argument(const char* utf8, std::string& name) {
    std::string sjis = utf8_to_sjis(utf8);
    if (sjis.size() > kMaxNameBytes || sjis.find('\0') != std::string::npos) return false;
    char buf[kMaxNameBytes + 1] = {};
    std::memcpy(buf, sjis.data(), sjis.size());
    upcase_name(buf);
    if (!is_acceptable_name(buf) || sjis_to_utf8(sjis) != utf8) return false;
    name = buf;
    return true;
}

bool parse_command_line(int argc, char** argv, CommandLine& out, std::string& error) {
    bool options_done = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (!options_done && arg == "--") {
            options_done = true;
        } else if (!options_done && arg.size() > 1 && arg[0] == '-') {
            if (!parse_option(argc, argv, i, out, error)) return false;
        } else if (is_empty_name(utf8_to_sjis(arg).c_str())) {
            // An empty name, or one that begins with a space, counts as no
            // name: the configured player or the player screen decides.
        } else if (!out.player.empty()) {
            error = "only one PLAYER may be given (also '" + arg + "')";
            return false;
        } else if (!store_player(arg, out.player, error)) {
            return false;
        }
    }
    return check_combination(out, error);
}

const char* usage_text() {
    return "Usage: kegwise [OPTIONS] [PLAYER]\n"
           "A ten-pin bowling score keeper.\n"
           "\n"
           "  PLAYER                 the player to show (1 to 8 characters)\n"
           "  --keys SCRIPT          headless: type SCRIPT instead of the keyboard\n"
           "  --keys-file FILE       headless: the key script read from FILE\n"
           "  --screen FILE          headless: write the text screen to FILE at the end\n"
           "  --png FILE             headless: write the screen as a 640x400 PNG at the end\n"
           "  --clock 'YYYY-MM-DD HH:MM:SS'  the clock stands still at that moment\n"
           "  --keyboard jis|us      the terminal keyboard's layout (default: jis in a\n"
           "                         Japanese locale, else us)\n"
           "  --window               run in a window of its own (the default without a\n"
           "                         terminal on standard input when a display is set)\n"
           "  --scale N              the window's picture N times 640x400 (default 2)\n"
           "  --sheet PLAYER         print PLAYER's score sheet and exit\n"
           "  --stats PLAYER         print PLAYER's statistics and exit\n"
           "  --help, --version      this text, the version\n"
           "\n"
           "Exit status: 0 normal end, 1 fatal message or bad configuration file,\n"
           "2 bad command line, 3 key script used up.\n";
}
