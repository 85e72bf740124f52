/*
 * Registers a player in a provisional roster slot at index count, one past the listed entries.
 * register_player allocates the slot and scrolls it into view, edit_player_name edits the name in
 * place, and enter_new_player either lists the entry by raising count or drops it as a duplicate.
 * Until count is raised the list drawing and the duplicate search pass over the slot, so giving up
 * needs just a reset of the slot and the old selection back.
 */
#include <cstring>
#include <string>

#include "state/settings.h"
#include "files/game_file.h"
#include "files/player_name.h"
#include "files/roster_file.h"
#include "platform/dos/dos_files.h"
#include "players/player_screen_parts.h"
#include "saving/file_words.h"
#include "tui/dialogs.h"
#include "tui/keys.h"
#include "text/field_text.h"
#include "tui/line_edit.h"
#include "tui/screen.h"

namespace {

PlayerRoster& r = player_roster;

// Searches the listed entries alone, or the new name would find itself in the slot at count. The
// comparison is exact; edit_player_name has already put the name in upper case.
int find_among_first(int n, const char* name) {
    for (int i = 0; i < n; ++i)
        if (std::strcmp(r.entries[i]->name, name) == 0) return i;
    return -1;
}

// The new entry's name accepted: a duplicate moves the cursor to the player
// already there, a new name is listed and gets its empty game file.
void enter_new_player() {
    PlayerEntry& e = *r.entries[r.count];
    const int existing = find_among_first(r.count, e.name);
    if (existing >= 0) {
        show_message("already accounted :%s", e.name);
        r.selected = static_cast<std::int16_t>(existing);
        // Puts the player found on the bottom row, or as far down as the list allows: entry 35
        // gives top 15, entry 12 gives top 0.
        r.top = static_cast<std::int16_t>(existing > 20 ? existing - 20 : 0);
        // e refers to this slot, so the message that uses e.name has to come before.
        r.entries[r.count].reset();
        return;
    }
    show_message("Player %s accounted", e.name);
    create_empty_file(e.game_path);
    ++r.count;
    const std::string name = e.name;
    tell_roster(save_roster_change(RosterChange::Add, name.c_str()));
}

}  // namespace

void create_empty_file(const char* path) {
    // Opening for writing would empty a file already there; a name whose game file exists keeps
    // its games.
    if (DosFile existing = dos_open(path, "r")) return;
    if (DosFile f = dos_open(path, "w")) dos_close(std::move(f));
}

bool edit_player_name(int index) {
    PlayerEntry& e = *r.entries[index];
    PlayerEntry kept{};
    entry_copy(kept, e);
    show_message("Input");
    bool accepted = false;
    for (;;) {
        // Padded at each turn, so that a refused name is edited again in a field of full width. A
        // key other than RETURN or ESC that ends the edit just starts another turn.
        pad_field(e.name, kMaxNameBytes);
        edit_field(kPlayerNameCol, player_row(index), e.name);
        upcase_name(e.name);
        if (last_key() == kKeyReturn) {
            // A name must make a file name DOS accepts: it names the player's files.
            if (!is_empty_name(e.name) && is_acceptable_name(trim_right(e.name))) {
                // Formed from an accepted name only; a refused one leaves the path as it was.
                game_file_path(e.game_path, sizeof e.game_path, e.name);
                accepted = true;
                break;
            }
            show_message("Illegal Player-name");
        } else if (last_key() == kKeyEsc) {
            show_message("abort");
            entry_copy(e, kept);
            break;
        }
    }
    set_player_screen_keys();
    return accepted;
}

void register_player() {
    // Checked before the slot at index count is used.
    if (r.count >= kMaxPlayers) {
        show_notice("limit is %d", kMaxPlayers);
        return;
    }
    const std::int16_t selected = r.selected, top = r.top;
    r.selected = r.top = r.count;
    // Lowers top by up to 20 to show the new row: count 25 gives top 5 and row 22, count 8 gives
    // top 0 and row 10.
    for (int k = 0; k < kPlayerPageSize - 1 && r.top > 0; ++k) --r.top;
    r.entries[r.count] = entry_alloc();
    if (r.entries[r.count]) {
        entry_clear(r.count);
        redraw_player_list();
        // redraw_player_list stops before count, so the new row's number is printed here.
        print_at(2, player_row(r.count), settings.clr_highlight, "%3d", r.count);
        if (edit_player_name(r.count)) {
            enter_new_player();
        } else {
            show_message("abort");
            r.entries[r.count].reset();
            r.selected = selected;
            r.top = top;
        }
    } else {
        r.selected = selected;
        r.top = top;
    }
    redraw_player_list();
    // The first player registered turns Delete and Sort on.
    set_player_screen_keys();
}
