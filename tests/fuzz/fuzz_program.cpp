// The whole program driven by a key sequence in a fresh home: it ends with a
// status of its own (0, 1 or 3: the keys used up), and the data files it
// leaves are whole: every game file reads back to the bytes it holds, every
// score sheet is whole, the roster's lines are well formed,
// the configuration loads, and no temporary file is left.
//
// A second data directory C:\OTHER may be prepared (empty, with other
// games, with a damaged file), and one key types the way to it in the
// configuration screen's data-directory field. Another key runs a second
// Kegwise process between the first's keys on the same directory, entering
// one game; no game it saved disappears (unless the first one's keys could
// delete or change games).
#include <sys/wait.h>
#include <unistd.h>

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
#include "game/current_games.h"
#include "game/statistics.h"
#include "app/startup.h"
#include "platform/dos/clock.h"
#include "platform/headless/frontend_headless.h"
#include "platform/headless/key_script.h"
#include "platform/dos/exit.h"
#include "platform/dos/sjis.h"
#include "platform/machine/console.h"
#include "platform/machine/frontend.h"
#include "platform/machine/graphics.h"
#include "platform/machine/text_screen.h"
#include "state/current_player.h"
#include "state/settings.h"
#include "tui/screen.h"
#include "view/list_cursor.h"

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
    "{G-UP}", "{S-LEFT}", "{S-RIGHT}", "\xe3\x81\x82", "{F2}{RET}{DEL}{DEL}{DEL}C:\\OTHER{RET}", "{ESC}", "\\", ":",
};
constexpr int kSecondProcessKey = 61;  // kKeys[61] ends a chunk of keys: the second process runs there
const std::string kSecondGame = "N{RET}{RET}{RET}9-9-9-9-9-9-9-9-9-9-second{RET}Q";
const std::string kSecondGameLine = [] {
    std::string s = "2026,12,20,";
    for (int f = 1; f <= 12; ++f) s += f <= 10 ? "9,0,0," : "0,0,0,";
    return s;
}();

// Whether typed keys could delete or change a game: DEL, F4, F7, or the
// letters C and D outside a {NAME} (a key that types a whole path types
// them too).
bool may_edit(const std::string& keys) {
    for (const char* named : {"{DEL}", "{F4}", "{F7}"})
        if (keys.find(named) != std::string::npos) return true;
    bool in_name = false;
    for (char c : keys) {
        if (c == '{') in_name = true;
        else if (c == '}') in_name = false;
        else if (!in_name && (c == 'C' || c == 'c' || c == 'D' || c == 'd')) return true;
    }
    return false;
}

// The key script of the bytes, in chunks between which the second process
// runs; `edits` tells whether any key could delete or change a game.
std::vector<std::string> script_of(const std::uint8_t* data, std::size_t size, bool& edits) {
    std::vector<std::string> chunks(1);
    edits = false;
    for (std::size_t i = 0; i < size; ++i) {
        std::string& s = chunks.back();
        if (data[i] & 0x80 && i + 1 < size) {  // a printable ASCII character of the next byte
            const char c = static_cast<char>(0x20 + data[++i] % 0x5F);
            s += c == '{' ? "{LBRACE}" : c == '}' ? "{RBRACE}" : std::string(1, c);
            edits |= may_edit(std::string(1, c));
        } else if ((data[i] & 63) == kSecondProcessKey) {
            chunks.emplace_back();
        } else {
            const int k = data[i] & 63;
            s += kKeys[k];
            edits |= may_edit(kKeys[k]);
        }
    }
    return chunks;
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

// The damaged file prepared in the second directory: it reads back to other
// bytes until a save rewrites it (keeping it first).
const std::string kDamagedFile = "1996,3,hand edited\r\n" + kSecondGameLine + "ok\r\n";

void check_game_file(const fs::path& kwz) {
    const std::string bytes = fuzz::read_file(kwz);
    if (bytes == kDamagedFile) return;
    const std::string dos = dos_path_of(kwz);
    FUZZ_CHECK(read_game_file(dos.c_str()) == GameFileRead::Loaded);
    std::string lines;
    for (int i = 0; i < game_count(); ++i) format_game_line(i, lines);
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

// The games the second process entered, on disk in any game file or backup.
int second_games_on_disk() {
    int n = 0;
    for (const auto& e : fs::recursive_directory_iterator(fuzz::sandbox())) {
        if (!e.is_regular_file()) continue;
        const std::string ext = e.path().extension().string();
        if (ext != ".kwz" && ext != ".bak" && ext != ".BAK") continue;
        const std::string bytes = fuzz::read_file(e.path());
        const std::string line = kSecondGameLine.substr(10) + "second";  // a new game takes the date before it
        for (std::size_t at = bytes.find(line); at != std::string::npos; at = bytes.find(line, at + 1))
            ++n;
    }
    return n;
}

std::vector<std::string> args_for(const std::string& script, bool player) {
    std::vector<std::string> args = {"kegwise", "--clock", "2026-12-20 10:00:00", "--keys", script};
    if (player) args.push_back("P1");
    return args;
}

int run_kegwise(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    return kit_run_program(kegwise_main, static_cast<int>(args.size()), argv.data());
}

// The second process: a fresh Kegwise entering one game, in a child of its own.
int second_games_saved = 0;
void run_second_process() {
    const int before = second_games_on_disk();
    const pid_t child = ::fork();
    if (child == 0) {
        reset_machine();
        ::_exit(run_kegwise(args_for(kSecondGame, true)));
    }
    int status = 0;
    if (child > 0) ::waitpid(child, &status, 0);
    if (second_games_on_disk() > before) ++second_games_saved;
}

// The first process's keyboard: each chunk of keys typed when the one
// before is used up, the second process run in between.
std::vector<std::string> pending_chunks;
std::size_t next_chunk = 0;

void type_next_chunk() {
    std::vector<KeyEvent> events;
    std::string error;
    if (parse_key_script(pending_chunks[next_chunk++], events, error))
        for (const KeyEvent& e : events) push_key_event(e);
}

struct TwoProcessFrontend final : Frontend {
    std::unique_ptr<Frontend> inner;
    void present() override { inner->present(); }
    void wait_input(int timeout_ms) override {
        if (next_chunk < pending_chunks.size()) {
            run_second_process();
            type_next_chunk();
            return;
        }
        inner->wait_input(timeout_ms);
    }
    void shutdown() override { inner->shutdown(); }
};

std::string first_player;
int run_first_process(int, char**) {
    std::string error;
    TwoProcessFrontend fe;
    fe.inner = make_headless_frontend("", "", "", error);
    set_frontend(&fe);
    int status;
    try {
        status = run_game_screen(first_player.empty() ? nullptr : first_player.c_str());
    } catch (const ProgramExit& e) {
        status = e.status;
    }
    kit_run_exit_hooks();
    set_frontend(nullptr);
    return status;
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
    if (setup & 0x10) {  // the second data directory: empty, with other games, with a damaged file
        fs::create_directories(home / "OTHER");
        const int kind = (setup >> 5) & 3;
        if (kind == 1) {
            fuzz::write_file(home / "OTHER" / "P1.kwz", kSecondGameLine + "there\r\n" + kSecondGameLine + "again\r\n");
            fuzz::write_file(home / "OTHER" / "P2.kwz", kSecondGameLine + "p2\r\n");
            fuzz::write_file(home / "OTHER" / "player.dat", "P1,2,90,90,2026,12,20\r\nP2,1,90,90,2026,12,20\r\n");
        } else if (kind >= 2) {
            fuzz::write_file(home / "OTHER" / "P1.kwz", kDamagedFile);
        }
    }
    reset_machine();
    bool edits = false;
    const std::vector<std::string> chunks = script_of(data + 1, size - 1, edits);
    if (std::getenv("KEGWISE_FUZZ_SHOW"))
        for (const std::string& c : chunks) std::fprintf(stderr, "setup %d, keys: %s\n", setup, c.c_str());
    int status;
    second_games_saved = 0;
    if (chunks.size() == 1) {
        status = run_kegwise(args_for(chunks[0], setup & 8));
    } else {
        pending_chunks = chunks;
        next_chunk = 0;
        first_player = setup & 8 ? "P1" : "";
        clock_fix("2026-12-20 10:00:00");
        type_next_chunk();
        status = kit_run_program(run_first_process, 0, nullptr);
    }
    clock_unfix();
    reset_machine();
    FUZZ_CHECK(status == 0 || status == 1 || status == 3);
    if (!edits) FUZZ_CHECK(second_games_on_disk() >= second_games_saved);
    check_files();
    reset_machine();
    return 0;
}
