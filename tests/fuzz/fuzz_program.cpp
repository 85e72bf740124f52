// The whole program driven by a key sequence in a fresh home: it ends with a
// status of its own (0, 1 or 3: the keys used up), and the data files it
// leaves are whole: every game file reads back to the bytes it holds, every
// score sheet is whole, the roster's lines are well formed,
// the configuration loads, and no temporary file is left.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "config/settings_file.h"
#include "files/game_file.h"
#include "files/game_line.h"
#include "files/player_name.h"
#include "files/roster_file.h"
#include "files/score_sheet.h"
#include "fuzz_support.h"
#include "game/game_table.h"
#include "game/statistics.h"
#include "platform/dos/clock.h"
#include "platform/dos/exit.h"
#include "platform/dos/sjis.h"
#include "platform/machine/console.h"
#include "platform/machine/frontend.h"
#include "platform/machine/graphics.h"
#include "platform/machine/text_screen.h"
#include "state/current_player.h"
#include "state/settings.h"
#include "tui/screen.h"

int kegwise_main(int argc, char** argv);

namespace fs = std::filesystem;

namespace {

const Settings kStartSettings = settings;

// The keys a byte types: the game screen's commands, the editing keys and
// the digits and marks of the ball prompts.
const char* const kKeys[64] = {
    "{UP}", "{DOWN}", "{LEFT}", "{RIGHT}", "{RET}", "{ESC}", "{BS}", "{TAB}",
    "{SPC}", "{DEL}", "{INS}", "{HOME}", "{HELP}", "{ROLLUP}", "{ROLLDOWN}", "{S-ROLLUP}",
    "{S-ROLLDOWN}", "{F1}", "{F2}", "{F3}", "{F4}", "{F5}", "{F6}", "{F7}",
    "{F8}", "{F9}", "{F10}", "{S-F1}", "{S-F5}", "N", "C", "D",
    "S", "P", "F", "G", "H", "y", "n", "0",
    "1", "2", "3", "4", "5", "6", "7", "8",
    "9", "/", "X", "-", "{S-4}", "{S-7}", "{IDLE}", "{C-UP}",
    "{G-UP}", "{S-LEFT}", "{S-RIGHT}", "\xe3\x81\x82", "a", "Z", "\\", ":",
};

std::string script_of(const std::uint8_t* data, std::size_t size) {
    std::string s;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] & 0x80 && i + 1 < size) {  // a printable ASCII character of the next byte
            const char c = static_cast<char>(0x20 + data[++i] % 0x5F);
            s += c == '{' ? "{LBRACE}" : c == '}' ? "{RBRACE}" : std::string(1, c);
        } else {
            s += kKeys[data[i] & 63];
        }
    }
    return s;
}

void reset_machine() {
    set_frontend(nullptr);
    try {
        kit_run_exit_hooks();
    } catch (const ProgramExit&) {
    }
    kit_text_reset();
    kit_graph_reset();
    console_reset();
    settings = kStartSettings;
    tui_reset();
    games_free_all();
    free_roster();
    current_player[0] = '\0';
    current_game_path[0] = '\0';
}

std::string dos_path_of(const fs::path& host) {
    const fs::path rel = fs::relative(host, fuzz::sandbox());
    std::string drive = rel.begin()->string();
    std::string p = std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(drive[0])))) + ":";
    for (auto it = std::next(rel.begin()); it != rel.end(); ++it) p += "\\" + utf8_to_sjis(it->string());
    return p;
}

void check_game_file(const fs::path& kwz) {
    const std::string bytes = fuzz::read_file(kwz);
    const std::string dos = dos_path_of(kwz);
    FUZZ_CHECK(read_game_file(dos.c_str()) == GameFileRead::Loaded);
    std::string lines;
    for (int i = 0; i < game_table.count; ++i) format_game_line(i, lines);
    FUZZ_CHECK(fuzz::dos_text(lines) == bytes);
    games_free_all();
}

// A score sheet is whole: its header's count of games and three lines for
// each. (Whose games it shows is not checked: the sheet follows the data
// directory at once, the game file only when the player is chosen again, so
// after a failed save the two can differ.)
void check_score_sheet(const fs::path& prn) {
    const std::string bytes = fuzz::read_file(prn);
    const std::size_t at = bytes.find("\r\nGames  : ");
    FUZZ_CHECK(at != std::string::npos);
    const int games = std::atoi(bytes.c_str() + at + 11);
    std::size_t lines = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i) lines += bytes[i] == '\r' && bytes[i + 1] == '\n';
    FUZZ_CHECK(lines == static_cast<std::size_t>(7 + 3 * games));
    FUZZ_CHECK(bytes.size() >= 2 && bytes.compare(bytes.size() - 2, 2, "\r\n") == 0);
}

void check_roster(const fs::path& dat) {
    const std::string bytes = fuzz::read_file(dat);
    std::size_t lines = 0;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t end = bytes.find("\r\n", at);
        FUZZ_CHECK(end != std::string::npos);
        const std::string line = bytes.substr(at, end - at);
        char name[16] = {};
        int v[6];
        char extra;
        const std::size_t comma = line.find(',');
        FUZZ_CHECK(comma != std::string::npos && comma < sizeof name);
        std::memcpy(name, line.data(), comma);
        FUZZ_CHECK(is_acceptable_name(name));
        FUZZ_CHECK(std::sscanf(line.c_str() + comma, ",%d,%d,%d,%d,%d,%d%c", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5],
                               &extra) == 6);
        ++lines;
        at = end + 2;
    }
    FUZZ_CHECK(lines <= static_cast<std::size_t>(kMaxPlayers));
}

void check_files() {
    FUZZ_CHECK(!fuzz::has_leftovers(fuzz::sandbox()));
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(fuzz::sandbox()))
        if (e.is_regular_file()) files.push_back(e.path());
    for (const fs::path& f : files) {
        const std::string ext = f.extension().string();
        if (ext == ".kwz") check_game_file(f);
        else if (ext == ".prn") check_score_sheet(f);
        else if (f.filename() == "player.dat") check_roster(f);
    }
    settings_set_defaults();
    try {
        load_settings_quietly("C:\\KWZ.EXE");
    } catch (const ProgramExit&) {
        FUZZ_CHECK(!"the configuration the program wrote does not load");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > 400) return 0;
    const fs::path home = fuzz::fresh_sandbox();
    const std::uint8_t setup = data[0];
    if (setup & 1) fuzz::write_file(home / "KWZ.cfg", "DATADIR\tC:\\\r\nGRAPH\t" + std::string(setup & 2 ? "0" : "1") + "\r\n");
    if (setup & 4) {
        std::string games;
        for (int i = 0; i < 8; ++i) {
            games += "1996,1," + std::to_string(i + 1) + ",";
            for (int f = 1; f <= 12; ++f) games += f <= 10 ? std::to_string((i + f) % 10) + ",0,0," : "0,0,0,";
            games += "game " + std::to_string(i) + "\r\n";
        }
        fuzz::write_file(home / "P1.kwz", games);
    }
    reset_machine();
    std::string script = script_of(data + 1, size - 1);
    if (std::getenv("KEGWISE_FUZZ_SHOW")) std::fprintf(stderr, "setup %d, keys: %s\n", setup, script.c_str());
    std::vector<std::string> args = {"kegwise", "--clock", "2026-12-20 10:00:00", "--keys", script};
    if (setup & 8) args.push_back("P1");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int status = kit_run_program(kegwise_main, static_cast<int>(args.size()), argv.data());
    clock_unfix();
    reset_machine();
    FUZZ_CHECK(status == 0 || status == 1 || status == 3);
    check_files();
    reset_machine();
    return 0;
}
