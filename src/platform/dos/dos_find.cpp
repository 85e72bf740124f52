// The DOS directory search over a host directory.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/dos/dos_files.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/host_names.h"
#include "platform/dos/sjis.h"

// A search in progress. dos_find_first fills the whole list at once and dos_find_next only moves
// next through it, so files made or removed between two calls don't change what the search gives.
struct DosSearchState {
    std::vector<DosFindData> matches;  // in name order; state fields unused
    std::size_t next = 0;
};

namespace {

constexpr int kNoMoreFiles = 18;
constexpr int kPathNotFound = 3;

// The dot is in this list too, but dos_name_of deals with dots before it asks here.
bool refused_in_name(unsigned char c) {
    return c < 0x20 || c == 0x7F || std::strchr(" \"*+,./:;<=>?[\\]|", c) != nullptr;
}

// The name as DOS lists it, upper case, or empty when it is not an 8.3 name.
std::string dos_name_of(const std::string& host_name) {
    const std::string sjis = dos_form_of_host_name(host_name);
    if (sjis.empty()) return {};  // a character Shift-JIS lacks
    std::string out;
    // Both parts are counted in bytes, so a double-byte character takes two of the eight or three
    // places.
    std::size_t base = 0, ext = 0;
    bool in_ext = false;
    for (std::size_t i = 0; i < sjis.size(); ++i) {
        auto c = static_cast<unsigned char>(sjis[i]);
        std::size_t width = 1;
        if (sjis_is_lead(c)) {
            if (i + 1 >= sjis.size() || !sjis_is_trail(static_cast<unsigned char>(sjis[i + 1]))) return {};
            width = 2;
        } else if (c == '.') {
            // A second dot or a leading one is refused, which also keeps "." and ".." and hidden
            // host files out of every listing.
            if (in_ext || base == 0) return {};
            in_ext = true;
            out += '.';
            continue;
        } else if (refused_in_name(c)) {
            return {};
        }
        (in_ext ? ext : base) += width;
        // "ABCDEFGHI.TXT" is given up here at its ninth letter: a long name is left out, not
        // shortened.
        if (base > 8 || ext > 3) return {};
        if (width == 2) {
            // The pair is copied as it is, since its second byte may have the value of a small
            // ASCII letter and must not be raised to upper case.
            out += sjis.substr(i, 2);
            ++i;
        } else {
            out += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : static_cast<char>(c);
        }
    }
    // A name ending in its dot, such as "FOO.", is refused here, as is an empty one.
    if (base == 0 || (in_ext && ext == 0)) return {};
    return out;
}

// An 8.3 name or pattern spread over the eleven places of a directory entry;
// "*" fills the rest of its part with "?".
std::string eleven_places(const std::string& name) {
    std::string out(11, ' ');
    std::size_t dot = name.find('.');
    std::string parts[2] = {name.substr(0, dot), dot == std::string::npos ? "" : name.substr(dot + 1)};
    const std::size_t width[2] = {8, 3}, start[2] = {0, 8};
    for (int k = 0; k < 2; ++k) {
        for (std::size_t i = 0; i < parts[k].size() && i < width[k]; ++i) {
            char c = parts[k][i];
            // The fill stops at the end of this part, and whatever follows the star in the same
            // part is ignored: "A*B.C" gives the same places as "A*.C".
            if (c == '*') {
                std::fill(out.begin() + static_cast<long>(start[k] + i), out.begin() + static_cast<long>(start[k] + width[k]), '?');
                break;
            }
            out[start[k] + i] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        }
    }
    return out;
}

// Both strings must come from eleven_places, which makes them eleven long. A "?" also matches a
// blank, so "*.*" finds names without an extension.
bool matches(const std::string& pattern11, const std::string& name11) {
    for (std::size_t i = 0; i < 11; ++i)
        if (pattern11[i] != '?' && pattern11[i] != name11[i]) return false;
    return true;
}

std::vector<DosFindData> list_matches(const std::string& dir, const std::string& pattern, std::uint8_t mask) {
    std::vector<DosFindData> found;
    std::unique_ptr<DIR, int (*)(DIR*)> d(::opendir(dir.c_str()), ::closedir);
    // A directory that can't be opened counts as an empty one, which the caller reports as no more
    // files.
    if (!d) return found;
    const std::string want = eleven_places(pattern);
    while (dirent* e = ::readdir(d.get())) {
        std::string dos = dos_name_of(e->d_name);
        // Twelve is eight, the dot and three: the longest name that fits, with its zero, in the
        // copy below.
        if (dos.empty() || dos.size() > 12 || !matches(want, eleven_places(dos))) continue;
        struct stat st{};
        std::string host = dir == "/" ? "/" + std::string(e->d_name) : dir + "/" + e->d_name;
        // Links are followed, so a link is listed as what it leads to, and one that leads nowhere
        // is left out.
        if (::stat(host.c_str(), &st) != 0) continue;
        DosFindData m;
        if (S_ISDIR(st.st_mode)) {
            // The mask decides only about directories; regular files are listed whatever it holds.
            if (!(mask & kDosDirectory)) continue;
            m.attrib = kDosDirectory;
        } else if (S_ISREG(st.st_mode)) {
            m.attrib = kDosArchive;
            if (::access(host.c_str(), W_OK) != 0) m.attrib |= kDosReadOnly;
            // The DOS size has 32 bits, so a larger host file shows the greatest value instead of
            // a wrapped one.
            m.size = st.st_size > 0xFFFFFFFF ? 0xFFFFFFFFu : static_cast<std::uint32_t>(st.st_size);
        } else {
            continue;
        }
        std::memcpy(m.name, dos.c_str(), dos.size() + 1);
        found.push_back(m);
    }
    // The order also brings equal names together, which std::unique below needs.
    std::sort(found.begin(), found.end(),
              [](const DosFindData& a, const DosFindData& b) { return std::strcmp(a.name, b.name) < 0; });
    // Host names that differ only in case are one DOS name: list it once.
    found.erase(std::unique(found.begin(), found.end(),
                            [](const DosFindData& a, const DosFindData& b) { return std::strcmp(a.name, b.name) == 0; }),
                found.end());
    return found;
}

}  // namespace

int dos_find_first(const char* pattern, std::uint8_t attrib_mask, DosFindData& dta) {
    // The old search is dropped first, so after a failure here dos_find_next gives no more files
    // and not leftovers.
    dta.state.reset();
    DosPathParts parts = split_dos_path(pattern);
    if (!parts.ok || parts.components.empty()) return kPathNotFound;
    std::string wanted = parts.components.back();
    // The directory part: every component but the pattern, and its drive.
    std::string dir_path(1, parts.drive);
    dir_path += ":\\";
    // For "C:\BOWL\*.DAT" this gives "C:\BOWL\": the pattern is kept out of the path that is
    // resolved on the host.
    for (std::size_t i = 0; i + 1 < parts.components.size(); ++i) dir_path += parts.components[i] + "\\";
    HostTarget t = resolve_dos_path(dir_path.c_str());
    if (!t.ok) return kPathNotFound;
    struct stat st{};
    std::string dir = t.full();
    // Resolving succeeds even when the last component doesn't exist, so the directory has to be
    // checked here.
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return kPathNotFound;
    auto state = std::make_shared<DosSearchState>();
    state->matches = list_matches(dir, wanted, attrib_mask);
    dta.state = state;
    return dos_find_next(dta);
}

int dos_find_next(DosFindData& dta) {
    // Once the list is used up, or when no search was begun, every further call gives this same
    // answer.
    if (!dta.state || dta.state->next >= dta.state->matches.size()) return kNoMoreFiles;
    const DosFindData& m = dta.state->matches[dta.state->next++];
    // Fields are copied one by one because the stored entry has no state of its own: assigning it
    // whole would end the search.
    std::memcpy(dta.name, m.name, sizeof dta.name);
    dta.attrib = m.attrib;
    dta.size = m.size;
    return 0;
}

// Gives the names without their ending, so "score.dat" with ".dat" yields "score". Unlike the
// search above it asks for no 8.3 form and keeps the letters' case.
std::vector<std::string> dos_names_ending(const char* dir_path, std::string_view end) {
    std::vector<std::string> names;
    const HostTarget t = resolve_dos_path(dir_path);
    if (!t.ok) return names;
    const std::string dir = t.full();
    std::unique_ptr<DIR, int (*)(DIR*)> d(::opendir(dir.c_str()), ::closedir);
    if (!d) return names;
    while (dirent* e = ::readdir(d.get())) {
        const std::string host = e->d_name;
        // A name that is nothing but the ending is skipped, as it would leave an empty string.
        if (host.size() <= end.size() || !same_without_case(std::string_view(host).substr(host.size() - end.size()), end))
            continue;
        std::string dos = dos_form_of_host_name(host);
        if (dos.size() <= end.size()) continue;  // a character Shift-JIS lacks
        struct stat st{};
        if (::stat(host_join(dir, host).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        dos.resize(dos.size() - end.size());
        names.push_back(std::move(dos));
    }
    // Only names equal byte for byte are merged; two that differ in case both stay.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}
