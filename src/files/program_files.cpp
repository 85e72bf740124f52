/*
 * Tells which kind of program file a name stands for and hands out one example name for each kind.
 * The classifier lowers the name's case, then compares it with the fixed names and the known
 * endings. A name that fits none of these is tried as a numbered kept copy: the number is cut off
 * and the rest goes through the same classifier again.
 */
#include "files/program_files.h"

#include <array>
#include <cstring>

#include "platform/dos/dos_lock.h"

namespace {

// One entry for each ProgramFile value. A new kind needs a line here and a test in
// program_file_of, as nothing ties the two together.
constexpr std::array kKinds = {
    ProgramFileKind{ProgramFile::GameFile, "P1.kwz"},
    ProgramFileKind{ProgramFile::Leaves, "P1.kwz.leaves"},
    ProgramFileKind{ProgramFile::Marks, "P1.kwz.marks"},
    ProgramFileKind{ProgramFile::ScoreSheet, "P1.prn"},
    ProgramFileKind{ProgramFile::Backup, "P1.bak"},
    ProgramFileKind{ProgramFile::BackupLeaves, "P1.bak.leaves"},
    ProgramFileKind{ProgramFile::BackupMarks, "P1.bak.marks"},
    ProgramFileKind{ProgramFile::KeptCopy, "P1.kwz.orig1"},
    ProgramFileKind{ProgramFile::League, "LANES.league"},
    ProgramFileKind{ProgramFile::Roster, "player.dat"},
    ProgramFileKind{ProgramFile::SaveLock, ".kwlock"},
    ProgramFileKind{ProgramFile::Configuration, "KWZ.cfg"},
    ProgramFileKind{ProgramFile::OwnSettings, "KWZ.cfg.kegwise"},
};

// Changes ASCII letters only, whatever the locale; the bytes of a UTF-8 name pass through as they
// are.
std::string lower(std::string_view name) {
    std::string out(name);
    for (char& c : out) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return out;
}

// Whether name is a non-empty NAME followed by end.
bool named_with(std::string_view name, std::string_view end) {
    // Strictly longer, so that ".kwz" alone is no game file.
    return name.size() > end.size() && name.substr(name.size() - end.size()) == end;
}

std::string dot(const char* extension) { return std::string(".") + extension; }

// A kind's name without its kept-copy number: what the copy is of, or the name itself.
std::optional<std::string_view> kept_copy_of(std::string_view name) {
    // The last ".orig" counts: in "p1.kwz.orig12" it is at 6, the digits start at 11, and "p1.kwz"
    // is returned.
    const std::size_t at = name.rfind(kKeptCopyEnd);
    if (at == std::string_view::npos || at == 0) return std::nullopt;
    const std::size_t digits = at + std::strlen(kKeptCopyEnd);
    if (digits == name.size()) return std::nullopt;
    for (std::size_t i = digits; i < name.size(); ++i)
        if (name[i] < '0' || name[i] > '9') return std::nullopt;
    // A view into the caller's characters, good only while they live.
    return name.substr(0, at);
}

}  // namespace

std::span<const ProgramFileKind> program_file_kinds() { return kKinds; }

std::optional<ProgramFile> program_file_of(std::string_view as_named) {
    const std::string name = lower(as_named);
    if (name == kRosterName) return ProgramFile::Roster;
    if (name == dos_lock_file_name("")) return ProgramFile::SaveLock;
    if (named_with(name, kGameFileEnd)) return ProgramFile::GameFile;
    if (named_with(name, std::string(kGameFileEnd) + kLeavesEnd)) return ProgramFile::Leaves;
    if (named_with(name, std::string(kGameFileEnd) + kMarksEnd)) return ProgramFile::Marks;
    if (named_with(name, kScoreSheetEnd)) return ProgramFile::ScoreSheet;
    if (named_with(name, dot(kBackupExtension))) return ProgramFile::Backup;
    if (named_with(name, dot(kBackupExtension) + kLeavesEnd)) return ProgramFile::BackupLeaves;
    if (named_with(name, dot(kBackupExtension) + kMarksEnd)) return ProgramFile::BackupMarks;
    if (named_with(name, kLeagueEnd)) return ProgramFile::League;
    if (named_with(name, ".cfg")) return ProgramFile::Configuration;
    if (named_with(name, std::string(".cfg") + kOwnSettingsEnd)) return ProgramFile::OwnSettings;
    if (const auto of = kept_copy_of(name)) {
        // Score sheets and leagues have no kept copies, so "p1.prn.orig1" gets no kind. A copy of
        // a copy gets none either, KeptCopy not being in the list.
        const std::optional<ProgramFile> kind = program_file_of(*of);
        if (kind == ProgramFile::Roster || kind == ProgramFile::GameFile || kind == ProgramFile::Leaves ||
            kind == ProgramFile::Marks || kind == ProgramFile::Backup || kind == ProgramFile::BackupLeaves ||
            kind == ProgramFile::BackupMarks)
            return ProgramFile::KeptCopy;
    }
    return std::nullopt;
}

bool is_program_file_name(const std::string& name) { return program_file_of(name).has_value(); }
