/*
 * Puts the reports of saves, reads and roster operations into words and picks where they appear.
 * File failures meet in tell_failure, which writes to standard error for a command and otherwise
 * chooses between a refusal and a fatal message. tell_save goes through a save's report part by
 * part, using the other tellers, and sets saved_first while it tells the files that follow the
 * game file. The closing word is formed separately from the same report, and show_save_end should
 * come after tell_save so that it stands last.
 */
#include "saving/file_words.h"

#include <cstdio>

#include "files/roster_file.h"
#include "files/save_lock.h"
#include "platform/dos/dos_lock.h"
#include "platform/dos/environment.h"
#include "platform/dos/sjis.h"
#include "state/settings.h"
#include "tui/dialogs.h"
#include "tui/screen.h"

namespace {

// CantRead and Unreadable share their words but not their weight: is_refusal sends Unreadable to
// the message line, while CantRead is fatal on the screen.
const char* fault_words(FileFault fault) {
    switch (fault) {
    case FileFault::CantOpen: return "can't open";
    case FileFault::CantWrite: return "can't write";
    case FileFault::CantRead:
    case FileFault::Unreadable: return "can't read";
    case FileFault::ReadOnly: return "read-only";
    case FileFault::None: break;
    }
    return "";
}

// A refusal is no fatal matter: the message line (or standard error) only.
bool is_refusal(FileFault fault) { return fault == FileFault::ReadOnly || fault == FileFault::Unreadable; }

// Shows a word on the message line, or on standard error without a screen.
void say(const std::string& text) {
    // The text goes through "%s" because it can hold a path, and a percent sign there would
    // otherwise be read as a format.
    if (screen_is_up()) show_message("%s", text.c_str());
    else dos_write_stderr("kegwise: " + text + "\n");
}

// While a save that wrote the game file tells the files after it: "P1.kwz
// saved; ", so that a failure's words say the games are on disk (a user
// told only "can't write" would enter them again).
std::string saved_first;

// "P1.kwz saved; " for the game file a save wrote.
std::string saved_words(const FileOutcome& game_file) {
    const std::string& path = game_file.path;
    // The colon counts as a separator too, so "C:P1.kwz" and "C:\GAMES\P1.kwz" both give "P1.kwz
    // saved; ". A path with no separator is used whole.
    const std::size_t cut = path.find_last_of("\\/:");
    return (cut == std::string::npos ? path : path.substr(cut + 1)) + " saved; ";
}

void tell_failure(const char* what, const std::string& path, const std::string& reason, bool refusal,
                  Telling telling) {
    // `what` is pointed at this string, so it has to stay alive until the calls below are done.
    const std::string words = saved_first + what;
    what = words.c_str();
    if (telling == Telling::Command) {
        // Where unmapped_drive_text has something to say about the path, its text replaces the
        // whole failure line, words and reason included.
        const std::string unmapped = unmapped_drive_text(path.c_str());
        dos_write_stderr("kegwise: " + (unmapped.empty() ? file_failure_text(what, path.c_str(), reason) : unmapped) +
                         "\n");
    } else if (refusal) {
        file_refusal(what, path.c_str(), reason);
    } else {
        file_fatal(what, path.c_str(), reason);
    }
}

// "WHAT : PATH" of each file not written among these, joined by ", ".
void add_not_written(std::string& words, const FileOutcome& o) {
    // The comma goes in only when something is already there, so files that were written leave no
    // gap in the list.
    if (!not_written(o)) return;
    if (!words.empty()) words += ", ";
    words += std::string(fault_words(o.fault)) + " : " + o.path;
}

}  // namespace

void tell_lock(DosLockState state) {
    if (!save_lock_refuses(state)) return;
    if (state == DosLockState::Busy) {
        say("not saved : data directory busy (" + dos_lock_file_name(settings.datadir) + ")");
        return;
    }
    std::string text = "no file locks in " + std::string(settings.datadir);
    if (state == DosLockState::NoLockFile && !last_save_lock_trouble().empty())
        text += " (" + dos_lock_file_name(settings.datadir) + ": " + utf8_to_sjis(last_save_lock_trouble()) + ")";
    // A command's roster rebuild and its save are refused alike: said once.
    static std::string told;
    // `told` lasts as long as the process. Without a screen, the same text twice in a row is
    // written once, while a different one, for another directory say, is written again. With a
    // screen it is shown every time.
    if (screen_is_up() || text != told) say(text + " : not saved");
    told = text;
}

void tell_file(const FileOutcome& outcome, Telling telling) {
    if (!not_written(outcome)) return;
    tell_failure(fault_words(outcome.fault), outcome.path, outcome.reason, is_refusal(outcome.fault), telling);
}

void tell_read_stop(const GameFileStop& stop, Telling telling) {
    switch (stop.why) {
    case GameFileStop::Why::TooManyGames:
        // Written out here and not through tell_failure, which needs a path and a reason; this
        // stop is told by its limit alone.
        if (telling == Telling::Command) dos_write_stderr("kegwise: too many game : " + std::to_string(kMaxGames) + "\n");
        else fatal_message("too many game : %d", kMaxGames);
        break;
    // Passing false for the refusal makes a read cut short a fatal message on the screen.
    case GameFileStop::Why::CutShort: tell_failure("can't read", stop.path, stop.reason, false, telling); break;
    case GameFileStop::Why::NoMemory: break;  // "can't allocate memory" was told as it happened
    }
}

void tell_roster(const RosterReport& report, Telling telling) {
    tell_stuck_leftover(report.stuck_leftover);
    tell_lock(report.lock);
    for (const GameFileStop& stop : report.unread) tell_read_stop(stop, telling);
    if (report.left_out > 0) {
        // Enough room: the fixed words and two ten-digit numbers come to 56 characters, and
        // snprintf would cut a longer text instead of overrunning.
        char text[96];
        std::snprintf(text, sizeof text, "player.dat : %d entr%s past %d left out", report.left_out,
                      report.left_out == 1 ? "y" : "ies", kMaxPlayers);
        say(text);
    }
    if (!report.not_listed.empty()) show_message("Roster is full : %s is not listed", report.not_listed.c_str());
    tell_file(report.kept, telling);
    tell_file(report.file, telling);
}

void tell_save(const SaveReport& report, Telling telling) {
    tell_lock(report.lock);
    tell_file(report.disk, telling);
    if (report.disk_stopped) tell_read_stop(report.stop, telling);
    if (report.full) show_notice("limit is %d", kMaxGames);
    // This is the last word for a Changed save, as its closing word is empty.
    if (report.result == SaveResult::Changed) show_message("games changed by another program : not saved");
    tell_file(report.kept, telling);
    tell_file(report.game_file, telling);
    // Set only after the game file's own outcome is told, so the prefix reaches just the failures
    // that follow it, those inside tell_roster too. Commands never get it.
    if (report.result == SaveResult::Partly && telling == Telling::Screen) saved_first = saved_words(report.game_file);
    tell_file(report.leaves, telling);
    tell_file(report.marks, telling);
    tell_roster(report.roster, telling);
    tell_file(report.sheet, telling);
    // Without this, the next unrelated failure would also begin by saying that the game file was
    // saved.
    saved_first.clear();
}

std::string save_closing_word(const SaveReport& report) {
    switch (report.result) {
    case SaveResult::Saved: return "done";
    case SaveResult::NotSaved: return "not saved";
    // tell_save has already given the reason, and an empty word keeps show_save_end from writing
    // over it.
    case SaveResult::Refused:
    case SaveResult::Changed: return {};
    case SaveResult::Partly: break;
    }
    // Builds one line out of all the failures, such as "P1.kwz saved; can't write : A, read-only :
    // B", because the message line keeps only the last message shown and the earlier ones would be
    // lost.
    std::string words;  // after saved_words(game file)
    add_not_written(words, report.leaves);
    add_not_written(words, report.marks);
    add_not_written(words, report.roster.kept);
    add_not_written(words, report.roster.file);
    // A full roster is no file outcome, so add_not_written cannot take it and the same comma rule
    // is repeated here.
    if (!report.roster.not_listed.empty()) {
        if (!words.empty()) words += ", ";
        words += "Roster is full : " + report.roster.not_listed + " is not listed";
    }
    add_not_written(words, report.sheet);
    return saved_words(report.game_file) + words;
}

void show_save_end(const SaveReport& report) {
    const std::string words = save_closing_word(report);
    if (!words.empty()) show_message("%s", words.c_str());
}

void tell_stuck_leftover(const std::string& stuck) {
    if (stuck.empty()) return;
    if (screen_is_up()) show_notice("can't remove : %s", stuck.c_str());
    else dos_write_stderr("kegwise: can't remove : " + stuck + "\n");
}

// `name` is used only for Reading. Finished shows an empty text, which wipes the last file's
// "done".
void show_rebuild_progress(RebuildStep step, const char* name) {
    switch (step) {
    case RebuildStep::Reading: show_message("Loading... %s", name); break;
    case RebuildStep::Read: show_message("done"); break;
    case RebuildStep::Finished: show_message("%s", ""); break;
    }
}
