#include "config/data_directory.h"

#include <algorithm>
#include <cstring>

#include "platform/dos/dos_dirs.h"
#include "tui/dialogs.h"
#include "tui/paths.h"

namespace {

// The longest question that leaves room for the YES and NO buttons.
constexpr std::size_t kQuestionRoom = 66;

std::string with_path(const char* text, const char* dir) { return std::string(text) + " : " + dir; }

// The drive letter and colon a path begins with, as typed.
std::string drive_of(const char* dir) { return std::string(dir, std::min<std::size_t>(2, std::strlen(dir))); }

// Asks whether to make the missing directory; the refusal, or empty once made.
std::string offer_to_make(const char* dir) {
    const std::string question = std::string("Make directory ") + dir;
    const bool yes = question.size() <= kQuestionRoom ? ask_yes_no("%s", question.c_str()) != 0
                                                      : ask_yes_no("%s", "Make directory") != 0;
    if (!yes) return with_path("Not made", dir);
    if (!dos_make_directories(dir)) return with_path("Can't make", dir);
    return {};
}

}  // namespace

std::string refuse_data_directory(const char* dir) {
    DosDirState state = dos_directory_state(dir);
    if (state == DosDirState::Missing) {
        std::string refused = offer_to_make(dir);
        if (!refused.empty()) return refused;
        state = dos_directory_state(dir);
    }
    switch (state) {
    case DosDirState::Usable: return {};
    case DosDirState::NoDrive: return "No such drive : " + drive_of(dir);
    case DosDirState::OutsideDrive: return with_path("Outside the drive", dir);
    case DosDirState::NotADirectory: return with_path("Not a directory", dir);
    case DosDirState::NotWritable: return with_path("Can't write in", dir);
    case DosDirState::Missing: break;
    }
    return with_path("Can't make", dir);
}

bool data_directory_usable(const char* dir) { return dos_directory_state(dir) == DosDirState::Usable; }

std::string as_data_directory(std::string dir) {
    if (dir.empty()) return dir;
    dir.resize(dir.size() + 2);  // room for ensure_dir_separator's backslash and terminator
    ensure_dir_separator(dir.data());
    dir.resize(std::strlen(dir.c_str()));
    return dir;
}
