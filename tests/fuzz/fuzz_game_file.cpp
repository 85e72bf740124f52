// The game file: read, scored, counted, drawn, made a sheet of and written;
// what is written reads back to the same games and writes the same bytes.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "config/settings_file.h"
#include "files/game_file.h"
#include "saving/current_games.h"
#include "files/game_line.h"
#include "files/game_walk.h"
#include "files/roster_file.h"
#include "files/score_sheet.h"
#include "fuzz_support.h"
#include "game/current_games.h"
#include "game/statistics.h"
#include "platform/dos/dos_files.h"
#include "platform/dos/exit.h"
#include "platform/machine/graphics.h"
#include "platform/machine/text_screen.h"
#include "platform/render/snapshot.h"
#include "state/current_player.h"
#include "state/settings.h"
#include "view/game_list.h"
#include "view/stats_panel.h"
#include "view/list_cursor.h"

namespace {

// Each input becomes P1.kwz in a new sandbox, is read into the global game table, and is then
// checked by reaching the same results a second way. choose_p1 runs first because the reads, the
// checks and the save work through the path, player and settings globals it fills. The checks
// before the save leave the loaded games as they were: check_quick_reading borrows a slot past the
// last game, and check_walk reads into a PlayerGames of its own. The entry point then saves, reads
// back and saves again, comparing bytes.
void choose_p1() {
    settings_set_defaults();
    std::snprintf(settings.datadir, sizeof settings.datadir, "C:\\");
    form_roster_path();
    std::snprintf(current_player, sizeof current_player, "P1");
    std::snprintf(current_game_path, sizeof current_game_path, "C:\\P1.kwz");
}

// Reads the game file; false when it ended the program (more than 10000 games).
bool read_games() {
    try {
        read_game_file(current_game_path);
    } catch (const ProgramExit&) {
        // Statistics are not computed on this way out; the caller frees whatever the table holds
        // and ends the run.
        return false;
    }
    // Needed after each read, since the checks compare the stored statistics with their own sums.
    compute_statistics();
    return true;
}

// Frame scores run on through a game, so frame 10 holds its final score. game_total runs on
// through the table: games of 150 and 200 give totals of 150 and 350.
void check_table_and_statistics() {
    const GameList& t = current_game_list();
    FUZZ_CHECK(t.count >= 0 && t.count <= kMaxGames);
    std::int32_t total = 0;
    std::int16_t high = 0;
    for (int i = 0; i < t.count; ++i) {
        const std::size_t n = std::strlen(game_comment(i));
        FUZZ_CHECK(n <= kCommentBytes);
        FUZZ_CHECK(std::memchr(game_comment(i), '\n', n) == nullptr);
        total += frame_score(i, 10);
        high = std::max(high, frame_score(i, 10));
        FUZZ_CHECK(game_total(i) == total);
    }
    // In an empty table the loop never runs, so total and high must both be 0.
    FUZZ_CHECK(current_games().stats.total_pins == total);
    FUZZ_CHECK(current_games().stats.high == high);
    FUZZ_CHECK(current_games().stats.average == average_of(total, t.count));
}

// The reader takes sound lines a quicker way: each read of the file (a line,
// or a part of one longer than a read) taken apart by the general reader
// gives the same game.
void check_quick_reading() {
    // The scratch game takes the slot just past the last one, which a full table does not have.
    if (game_count() >= kMaxGames) return;
    DosFile f = dos_open(current_game_path, "r");
    FUZZ_CHECK(f);
    const int scratch = game_count();
    current_game_list().slot[scratch] = game_alloc();
    char line[512];
    std::string quick, general;
    // Read number i must belong to game i, so both advance together.
    for (int i = 0; i < game_count() && dos_read_line(*f, line, sizeof line); ++i) {
        parse_game_line(scratch, line);
        // format_game_line appends, so both strings are emptied for each game.
        quick.clear();
        general.clear();
        format_game_line(i, quick);
        format_game_line(scratch, general);
        FUZZ_CHECK(quick == general);
        FUZZ_CHECK(std::strcmp(game_comment(i), game_comment(scratch)) == 0);
    }
    // Empties the borrowed slot again; the count never included it.
    current_game_list().slot[scratch].reset();
    dos_close(std::move(f));
}

// A walk over the file, read whole or as it goes, gives the same games,
// damage and statistics as the whole read.
void check_walk() {
    GameFileDamage whole_damage;
    PlayerGames whole;
    const GameFileRead read = read_game_file(current_game_path, whole, &whole_damage);
    compute_statistics(whole);
    for (const WalkReading how : {WalkReading::Whole, WalkReading::AsItGoes}) {
        GameWalk walk;
        GameFileDamage damage;
        // Opening succeeds even for a file whose read stops early; that result comes only from
        // finish, after the last game.
        FUZZ_CHECK(walk.open(current_game_path, &damage, how) == GameFileRead::Loaded);
        StatsTally tally;
        GameRecord game;
        std::string a, b;
        int i = 0;
        while (walk.next(game)) {
            add_to_statistics(tally, game);
            // Checked before slot[i] is used, in case the walk yields more games than the whole
            // read.
            FUZZ_CHECK(i < whole.games.count);
            a.clear();
            b.clear();
            format_game_line(game, a);
            format_game_line(*whole.games.slot[i], b);
            FUZZ_CHECK(a == b);
            FUZZ_CHECK(std::strcmp(game.comment, whole.games.slot[i]->comment) == 0);
            // The game lines alone do not settle these two, so they are compared directly.
            FUZZ_CHECK(game.total == whole.games.slot[i]->total && game.average == whole.games.slot[i]->average);
            ++i;
        }
        FUZZ_CHECK(walk.finish() == read);
        FUZZ_CHECK(i == whole.games.count);
        if (read != GameFileRead::Loaded) continue;  // a stopped read counts no lines after a Ctrl-Z
        FUZZ_CHECK(damage.lines == whole_damage.lines && damage.first_line == whole_damage.first_line);
        FUZZ_CHECK(damage.rewritten == whole_damage.rewritten && damage.after_ctrl_z == whole_damage.after_ctrl_z);
        const PlayerStats s = finish_statistics(tally);
        const PlayerStats& w = whole.stats;
        FUZZ_CHECK(s.games == w.games && s.high == w.high && s.total_pins == w.total_pins && s.average == w.average);
        FUZZ_CHECK(s.strikes == w.strikes && s.spares == w.spares && s.splits == w.splits && s.gutters == w.gutters);
        FUZZ_CHECK(s.racks == w.racks && s.first_ball_pins == w.first_ball_pins && s.fouls == w.fouls);
        FUZZ_CHECK(s.after_strike_pins == w.after_strike_pins && s.after_spare_pins == w.after_spare_pins);
        FUZZ_CHECK(s.after_strike_frames == w.after_strike_frames && s.after_spare_frames == w.after_spare_frames);
        FUZZ_CHECK(s.file_average == w.file_average && s.file_high == w.file_high);
    }
    free_player_games(whole);
}

void check_drawing() {
    kit_text_reset();
    kit_graph_reset();
    // Puts the last page in view: 25 games with a page of 10 give top 15 and selected 24. The max
    // keeps both at 0 for an empty table.
    list_cursor.top = static_cast<std::int16_t>(std::max(0, game_count() - list_cursor.page_size));
    list_cursor.selected = static_cast<std::int16_t>(std::max(0, game_count() - 1));
    draw_game_screen();
    draw_statistics();
    const std::string shot = text_snapshot();
    FUZZ_CHECK(std::count(shot.begin(), shot.end(), '\n') == 25);
    FUZZ_CHECK(text_snapshot_row(16).rfind("  Games : ", 0) == 0);
    // The first label fills columns 0 to 9, leaving six for the count; a wider number would push
    // "High" off column 16.
    FUZZ_CHECK(text_snapshot_row(16).substr(16, 6) == "High  ");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 20) return 0;
    const auto home = fuzz::fresh_sandbox();
    choose_p1();
    fuzz::write_file(home / "P1.kwz", std::string_view(reinterpret_cast<const char*>(data), size));
    if (!read_games()) {
        games_free_all();
        return 0;
    }
    check_table_and_statistics();
    check_quick_reading();
    check_walk();
    check_drawing();

    // Sheet and game lines are made from the table before the save, to be compared with the files
    // it writes.
    const std::string sheet = format_score_sheet("P1");
    // Seven fixed lines and three for each game, so two games give 13.
    FUZZ_CHECK(std::count(sheet.begin(), sheet.end(), '\n') == 7 + 3 * game_count());
    std::string lines;
    for (int i = 0; i < game_count(); ++i) format_game_line(i, lines);

    FUZZ_CHECK(save_games());
    const std::string written = fuzz::read_file(home / "P1.kwz");
    FUZZ_CHECK(written == fuzz::dos_text(lines));
    FUZZ_CHECK(fuzz::read_file(home / "P1.prn") == fuzz::dos_text(sheet));
    const int games = game_count();
    FUZZ_CHECK(read_games());
    FUZZ_CHECK(game_count() == games);
    FUZZ_CHECK(format_score_sheet("P1") == sheet);
    // The first save may differ from the input, but saving what was read back from it must change
    // nothing.
    FUZZ_CHECK(save_games());
    FUZZ_CHECK(fuzz::read_file(home / "P1.kwz") == written);
    FUZZ_CHECK(!fuzz::has_leftovers(home));
    // The table and roster outlive this call, so they are freed before the next input.
    games_free_all();
    free_roster();
    return 0;
}
