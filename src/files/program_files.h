#pragma once
// Every kind of file the program writes or keeps, in one place: a player's
// files in the data directory (the game file, its leaves and marks, the score sheet,
// the backup of a deleted player with its leaves, kept copies), the roster,
// the leagues, the save lock, and the configuration with Kegwise's own
// settings beside it. Whatever forms or recognises such a name asks here, so
// that a new kind of file cannot be forgotten by the removal of leftovers
// (each whole-file replace writes NAME.kwtmpXXXXXX first, see
// dos_remove_leftovers).
#include <optional>
#include <span>
#include <string>
#include <string_view>

enum class ProgramFile {
    GameFile,      // NAME.kwz
    Leaves,        // NAME.kwz.leaves
    Marks,         // NAME.kwz.marks: fouls and practice games
    ScoreSheet,    // NAME.prn
    Backup,        // NAME.bak: a deleted player's game file
    BackupLeaves,  // NAME.bak.leaves: its leaves
    BackupMarks,   // NAME.bak.marks: its fouls and practice games
    KeptCopy,      // NAME.kwz.origN, player.dat.origN, NAME.kwz.leaves.origN, NAME.bak.origN,
                   // NAME.bak.leaves.origN, NAME.kwz.marks.origN, NAME.bak.marks.origN: a file
                   // as it was before a save dropped part of it
    League,        // NAME.league: a league's teams, lineups, rules and weeks
    Roster,        // player.dat
    SaveLock,      // .kwlock
    Configuration, // KWZ.cfg: the program's own name with "cfg"
    OwnSettings,   // KWZ.cfg.kegwise
};

// The endings that make each name.
constexpr const char* kGameFileEnd = ".kwz";
constexpr const char* kLeavesEnd = ".leaves";  // after the game file's (or the backup's) name
constexpr const char* kMarksEnd = ".marks";    // likewise
constexpr const char* kScoreSheetEnd = ".prn";
constexpr const char* kBackupExtension = "bak";
constexpr const char* kKeptCopyEnd = ".orig";  // and the copy's number, 1..
constexpr const char* kRosterName = "player.dat";
constexpr const char* kLeagueEnd = ".league";
constexpr const char* kOwnSettingsEnd = ".kegwise";  // after the configuration's name

struct ProgramFileKind {
    ProgramFile kind;
    const char* example;  // a name of that kind, as the program writes it
};
// Every kind, each with an example name.
std::span<const ProgramFileKind> program_file_kinds();

// The kind of file that `name` (a file name without directory, any case)
// names, or none for a file the program never writes.
std::optional<ProgramFile> program_file_of(std::string_view name);
// Whether `name` is a file of the program's own (program_file_of has a kind).
bool is_program_file_name(const std::string& name);
