// The leaves file beside a game file: the input is a game file, a NUL byte,
// then a leaves file. Attached, every game with leaves has leaves that fit
// its balls; the file a save writes attaches the same leaves again and is
// written again byte for byte.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "config/settings_file.h"
#include "files/game_file.h"
#include "files/leaves_file.h"
#include "fuzz_support.h"
#include "game/current_games.h"
#include "pins/leaves.h"
#include "platform/dos/exit.h"
#include "state/current_player.h"
#include "state/settings.h"
#include "view/list_cursor.h"

namespace {

std::vector<std::uint16_t> leaves_of_table() {
    std::vector<std::uint16_t> v;
    for (int i = 0; i < game_count(); ++i)
        for (const auto& entry : game_record(i).leave) v.insert(v.end(), {entry[0], entry[1]});
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 18) return 0;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = input.find('\0');
    if (cut == std::string_view::npos) return 0;
    const auto home = fuzz::fresh_sandbox();
    settings_set_defaults();
    std::snprintf(settings.datadir, sizeof settings.datadir, "C:\\");
    std::snprintf(current_game_path, sizeof current_game_path, "C:\\P1.kwz");
    fuzz::write_file(home / "P1.kwz", input.substr(0, cut));
    fuzz::write_file(home / "P1.kwz.leaves", input.substr(cut + 1));
    try {
        read_game_file(current_game_path);
    } catch (const ProgramExit&) {
        games_free_all();
        return 0;
    }
    const LeavesRead read = attach_leaves(current_game_path);
    FUZZ_CHECK(read.games >= 0 && read.lost >= 0 && read.games <= game_count());
    int with_leaves = 0;
    for (int i = 0; i < game_count(); ++i)
        if (has_leaves(i)) {
            FUZZ_CHECK(leaves_fit(i));
            ++with_leaves;
        }
    FUZZ_CHECK(with_leaves == read.games);
    const std::vector<std::uint16_t> attached = leaves_of_table();
    const std::string text = format_leaves_file();
    fuzz::write_file(home / "P1.kwz.leaves", fuzz::dos_text(text));
    const LeavesRead again = attach_leaves(current_game_path);
    FUZZ_CHECK(again.lost == 0 && again.games == read.games);
    FUZZ_CHECK(leaves_of_table() == attached);
    FUZZ_CHECK(format_leaves_file() == text);
    games_free_all();
    return 0;
}
