// DOS paths over a sandbox (every drive mapped into it): a path names a host
// file inside its drive's directory or nothing; a component never holds a
// separator or half a character; what is written under a path reads back
// under it, and directory searches list only 8.3 names in upper case.
#include <cctype>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "files/program_files.h"
#include "platform/dos/dos_files.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/sjis.h"

namespace fs = std::filesystem;

namespace {

void check_parts(const char* path) {
    const DosPathParts parts = split_dos_path(path);
    if (!parts.ok) return;
    FUZZ_CHECK(parts.drive >= 'A' && parts.drive <= 'Z');
    for (const std::string& c : parts.components) {
        FUZZ_CHECK(!c.empty() && c != "." && c != "..");
        for (std::size_t i = 0; i < c.size(); ++i) {
            const auto b = static_cast<std::uint8_t>(c[i]);
            if (sjis_is_lead(b)) {
                FUZZ_CHECK(i + 1 < c.size() && sjis_is_trail(static_cast<std::uint8_t>(c[i + 1])));
                ++i;
            } else {
                FUZZ_CHECK(b != '\\' && b != '/');
            }
        }
    }
}

// The host path lies in a drive's directory of the sandbox, with no step up.
void check_host(const char* path) {
    const std::string host = dos_host_path(path);
    if (host.empty()) return;
    const std::string root = fuzz::sandbox().string() + "/";
    FUZZ_CHECK(host.rfind(root, 0) == 0 && host.size() >= root.size() + 1);
    const std::string inside = host.substr(root.size());
    FUZZ_CHECK(inside == "a" || inside == "c" || inside == "d" || inside == "z" ||
               (inside.size() > 2 && inside[1] == '/'));
    FUZZ_CHECK(("/" + inside + "/").find("/../") == std::string::npos);
    FUZZ_CHECK(("/" + inside + "/").find("/./") == std::string::npos);
    FUZZ_CHECK(inside.find("//") == std::string::npos);
}

void check_search(const char* pattern) {
    DosFindData dta;
    int found = 0;
    for (int rc = dos_find_first(pattern, kDosDirectory | kDosHidden | kDosSystem, dta); rc == 0 && found < 64;
         rc = dos_find_next(dta), ++found) {
        const std::size_t n = strnlen(dta.name, sizeof dta.name);
        FUZZ_CHECK(n >= 1 && n <= 12);
        for (std::size_t i = 0; i < n; ++i) {
            if (sjis_is_lead(static_cast<std::uint8_t>(dta.name[i]))) {
                ++i;  // a two-byte character's second byte may be any letter
                continue;
            }
            FUZZ_CHECK(!(dta.name[i] >= 'a' && dta.name[i] <= 'z'));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > 2048) return 0;
    const auto home = fuzz::fresh_sandbox();
    fs::create_directory(home / "sub");
    fs::create_directory(home / "sub" / "deep");
    fuzz::write_file(home / "P1.kwz", "old\r\n");
    fuzz::write_file(home / "sub" / "Mixed.Txt", "m\r\n");
    // Paths separated by NUL bytes; the first byte chooses what is done with them.
    std::vector<std::string> paths;
    std::string cur;
    for (std::size_t i = 1; i < size; ++i) {
        if (data[i] == 0) {
            paths.push_back(cur);
            cur.clear();
        } else {
            cur += static_cast<char>(data[i]);
        }
    }
    paths.push_back(cur);
    const unsigned ops = data[0];
    for (std::size_t k = 0; k < paths.size() && k < 6; ++k) {
        const char* p = paths[k].c_str();
        check_parts(p);
        check_host(p);
        switch ((ops >> (k % 4 * 2)) & 3) {
        case 0:
            if (DosFile f = dos_open(p, "w")) {
                dos_write(*f, "new\n", 4);
                if (dos_close(std::move(f))) {
                    const std::string host = dos_host_path(p);
                    FUZZ_CHECK(!host.empty() && fs::is_regular_file(host));
                    DosFile r = dos_open(p, "r");
                    FUZZ_CHECK(r);
                    char line[16];
                    FUZZ_CHECK(dos_read_line(*r, line, sizeof line) && std::strcmp(line, "new\n") == 0);
                    FUZZ_CHECK(dos_close(std::move(r)));
                }
            }
            break;
        case 1:
            check_search(p);
            break;
        case 2:
            if (dos_delete(p)) FUZZ_CHECK(!fs::exists(fs::symlink_status(dos_host_path(p))));
            break;
        default:
            if (k + 1 < paths.size()) dos_rename(p, paths[k + 1].c_str());
            dos_remove_leftovers(p, is_program_file_name);
            break;
        }
    }
    // No save leaves its temporary file (unless the input named such a file itself).
    bool named = false;
    for (const std::string& p : paths) {
        std::string lower;
        for (char c : p) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        named |= lower.find("kwtmp") != std::string::npos;
    }
    if (!named) FUZZ_CHECK(!fuzz::has_leftovers(fuzz::sandbox()));
    return 0;
}
