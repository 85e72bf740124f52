// The roster file: every entry kept obeys the name rules, what is written
// reads back to the same entries and writes the same bytes, and recording a
// player changes that player's entry and no other.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "config/settings_file.h"
#include "files/player_name.h"
#include "files/roster_file.h"
#include "fuzz_support.h"
#include "state/current_player.h"
#include "state/settings.h"

namespace {

std::string line_of(const PlayerEntry& e) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "%s,%d,%d,%d,%d,%d,%d\n", e.name, e.games, e.average, e.high, e.last_date.year,
                  e.last_date.month, e.last_date.day);
    return buf;
}

std::vector<std::string> entries() {
    std::vector<std::string> out;
    for (int i = 0; i < player_roster.count; ++i) out.push_back(line_of(*player_roster.entries[i]));
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 16) return 0;
    const auto home = fuzz::fresh_sandbox();
    settings_set_defaults();
    std::snprintf(settings.datadir, sizeof settings.datadir, "C:\\");
    form_roster_path();
    std::snprintf(current_player, sizeof current_player, "P1");
    fuzz::write_file(home / "player.dat", std::string_view(reinterpret_cast<const char*>(data), size));

    load_roster();
    FUZZ_CHECK(player_roster.count >= 0 && player_roster.count <= kMaxPlayers);
    for (int i = 0; i < player_roster.count; ++i) FUZZ_CHECK(is_acceptable_name(player_roster.entries[i]->name));
    const std::vector<std::string> first = entries();
    FUZZ_CHECK(save_roster());
    std::string text;
    for (const std::string& l : first) text += l;
    const std::string written = fuzz::read_file(home / "player.dat");
    FUZZ_CHECK(written == fuzz::dos_text(text));
    load_roster();
    FUZZ_CHECK(entries() == first);
    FUZZ_CHECK(save_roster());
    FUZZ_CHECK(fuzz::read_file(home / "player.dat") == written);

    // One player recorded: its entry (added or changed), the others as they were.
    record_player("P1", 12, 150, 210, 1996, 3, 2);
    load_roster();
    const std::vector<std::string> after = entries();
    int at = -1;
    for (std::size_t i = 0; i < first.size(); ++i)
        if (first[i].rfind("P1,", 0) == 0 && at < 0) at = static_cast<int>(i);
    if (at < 0 && first.size() == static_cast<std::size_t>(kMaxPlayers)) {
        FUZZ_CHECK(after == first);  // a full roster takes no one new
    } else {
        std::vector<std::string> expected = first;
        if (at < 0) expected.push_back("P1,12,150,210,1996,3,2\n");
        else expected[static_cast<std::size_t>(at)] = "P1,12,150,210,1996,3,2\n";
        FUZZ_CHECK(after == expected);
    }
    FUZZ_CHECK(!fuzz::has_leftovers(home));
    free_roster();
    return 0;
}
