#include "files/game_file.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "state/settings.h"
#include "files/game_line.h"
#include "files/game_line_check.h"
#include "files/leaves_file.h"
#include "files/roster_file.h"
#include "game/game_table.h"
#include "game/statistics.h"
#include "state/current_player.h"
#include "platform/dos/dos_files.h"
#include "tui/dialogs.h"
#include "tui/screen.h"

namespace {

constexpr int kLineBuffer = 512;  // 511 bytes of a line and the terminator

// Whether the last load_games found damaged lines.
bool load_damaged = false;
// Whether the last load_games found the file there but unreadable.
bool load_unreadable = false;

// Counts a damaged line.
void note_damage(GameFileDamage* damage, int line_number) {
    if (damage->lines++ == 0) damage->first_line = line_number;
}

// The file name of a DOS path: what follows its last separator or drive colon.
const char* file_name_of(const char* path) {
    const char* name = path;
    for (const char* p = path; *p; ++p)
        if (*p == '\\' || *p == '/' || *p == ':') name = p + 1;
    return name;
}

// Whether the game at index, formatted as a save writes it, is the line
// as it was read (its line feed aside).
bool writes_back(int index, std::string as_read) {
    if (!as_read.empty() && as_read.back() == '\n') as_read.pop_back();
    std::string again;
    format_game_line(index, again);
    again.pop_back();
    return again == as_read;
}

}  // namespace

char* game_file_path(char* destination, std::size_t size, const char* name) {
    if (size == 0) return destination;
    int n = std::snprintf(destination, size, "%s%s.kwz", settings.datadir, name);
    if (n < 0 || static_cast<std::size_t>(n) >= size) destination[0] = '\0';
    return destination;
}

GameFileRead read_game_file(const char* path, GameFileDamage* damage, DosFileStamp* stamp) {
    games_free_all();
    DosFile f = dos_open(path, "r");
    if (!f) {
        const bool missing = dos_last_failure() == DosFailure::Missing;
        if (stamp) {
            *stamp = DosFileStamp{};
            stamp->state = missing ? DosFailure::Missing : DosFailure::Unreadable;
        }
        return missing ? GameFileRead::Missing : GameFileRead::Unreadable;
    }
    if (stamp) *stamp = dos_stream_stamp(*f);
    char line[kLineBuffer];
    GameFileRead result = GameFileRead::Loaded;
    int line_number = 0;    // of the line being read, from 1
    bool continued = false;  // this read goes on with a line longer than one read
    while (const std::size_t bytes = dos_read_line_bytes(*f, line, sizeof line)) {
        if (!continued) ++line_number;
        // A read that filled the buffer without a line feed: the line goes on
        // in the next read. (A line holding a NUL byte is taken as the text
        // before it, and that is never a full read.)
        const bool cut = bytes == kLineBuffer - 1 && line[bytes - 1] != '\n' && !std::memchr(line, '\0', bytes);
        const bool continued_before = continued;
        continued = cut;
        int i = game_table.count;
        if (i == kMaxGames) {
            fatal_message("too many game : %d", kMaxGames);
            result = GameFileRead::Stopped;
            break;
        }
        game_table.slot[i] = game_alloc();
        if (!game_table.slot[i]) {
            result = GameFileRead::Stopped;
            break;
        }
        // A sound line is read once, its numbers taken as it is judged; lines
        // are judged damaged only for a caller that counts damage.
        const bool sound = !continued_before && !cut && store_sound_game_line(i, line);
        const bool damaged = damage && !sound;
        if (damaged) note_damage(damage, line_number);
        // The line as it came, to tell whether a save would write it back the same.
        std::string as_read;
        if (damaged) as_read = line;
        if (!sound) parse_game_line(i, line);
        if (damaged && (cut || continued_before || !writes_back(i, as_read))) ++damage->rewritten;
        game_table.count = static_cast<std::int16_t>(i + 1);
    }
    if (damage && result == GameFileRead::Loaded) {
        damage->after_ctrl_z = dos_lines_after_end_of_text(*f);
        if (damage->after_ctrl_z > 0) ++damage->rewritten;
    }
    if (!dos_close(std::move(f)) && result == GameFileRead::Loaded) {
        // Part of the file could not be read: the games read so far stay,
        // and the user is told before anything is saved over it.
        file_fatal("can't read", path);
        result = GameFileRead::Stopped;
    }
    return result;
}

void load_games() {
    show_message("Loading... %s", current_player);
    remove_save_leftovers(settings.datadir, current_game_path);  // the file: beside the file its links lead to
    GameFileDamage damage;
    const GameFileRead read = read_current_games(&damage);
    if (read == GameFileRead::Missing) {
        show_message("Player %s is New", current_player);
        record_player(current_player, 0, 0, 0, 0, 0, 0);
    }
    keep_before_next_save(read, damage);
    load_damaged = damage.lines > 0 || damage.after_ctrl_z > 0;
    load_unreadable = read == GameFileRead::Unreadable;
    const LeavesRead leaves = attach_leaves(current_game_path);
    compute_statistics();
    select_last_game();
    char lost[64] = "";
    if (leaves.lost > 0)
        std::snprintf(lost, sizeof lost, "%d game%s lost %s leaves", leaves.lost, leaves.lost == 1 ? "" : "s",
                      leaves.lost == 1 ? "its" : "their");
    char after[48] = "";
    if (damage.after_ctrl_z > 0)
        std::snprintf(after, sizeof after, "%d line%s after a Ctrl-Z", damage.after_ctrl_z,
                      damage.after_ctrl_z == 1 ? "" : "s");
    if (load_unreadable)
        show_message("can't read : %s", current_game_path);
    else if (damage.lines > 0)
        show_message("%s : %d damaged line%s (first %d)%s%s%s%s", file_name_of(current_game_path), damage.lines,
                     damage.lines == 1 ? "" : "s", damage.first_line, after[0] ? "; " : "", after, lost[0] ? "; " : "",
                     lost);
    else if (after[0])
        show_message("%s : %s%s%s", file_name_of(current_game_path), after, lost[0] ? "; " : "", lost);
    else if (lost[0])
        show_message("%s", lost);
    else
        show_message("done");
}

bool load_reported_damage() { return load_damaged || load_unreadable; }
bool load_found_unreadable() { return load_unreadable; }
