// The server's own request handling: a request (its method, target, headers
// and body from the input, with a flags byte that adds the right token as a
// Bearer, as a cookie and in the token header, and the right Host) through
// the checks of its head and its route, on a data directory of one player.
// Every answer is a status with the page's policy; without the token nothing
// but a refusal comes back and nothing is read; without the token header or
// the right Host nothing is written; whatever is written stays in the data
// directory, reads back and leaves no temporary file; a change adds, changes
// or removes one game at most.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "files/game_file.h"
#include "fuzz_support.h"
#include "web/web_auth.h"
#include "web/web_data.h"
#include "web/web_site.h"

namespace {

namespace fs = std::filesystem;

const std::string kToken = "0123456789abcdef0123456789abcdef";

const char kGames[] =
    "1996,3,2,10,0,0,7,3,1,9,0,0,10,0,0,10,0,0,8,1,0,6,4,0,10,0,0,0,10,0,10,0,0,10,0,0,10,0,0,first               \r\n"
    "1996,3,9,9,0,0,9,0,0,9,0,0,9,0,0,9,0,0,9,0,0,9,0,0,9,0,0,9,0,0,9,0,0,0,0,0,0,0,0,                    \r\n";

std::map<std::string, std::string> files_of(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) out[fs::relative(e.path(), dir).string()] = fuzz::read_file(e.path());
    return out;
}

int lines_of(const std::string& text) {
    int n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

// METHOD TARGET, then header lines up to an empty one, then the body.
HttpRequest request_of(std::string_view text) {
    HttpRequest r;
    const auto line = [&text]() {
        const std::size_t end = text.find('\n');
        std::string_view l = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        return std::string(l);
    };
    const std::string first = line();
    const std::size_t space = first.find(' ');
    r.method = first.substr(0, space);
    std::string target = space == std::string::npos ? std::string("/") : first.substr(space + 1);
    if (const std::size_t q = target.find('?'); q != std::string::npos) {
        std::string query = target.substr(q + 1);
        target.resize(q);
        for (std::size_t at = 0; at <= query.size();) {
            const std::size_t end = std::min(query.find('&', at), query.size());
            const std::string pair = query.substr(at, end - at);
            const std::size_t eq = pair.find('=');
            r.query.push_back({pair.substr(0, eq), eq == std::string::npos ? std::string() : pair.substr(eq + 1)});
            at = end + 1;
        }
    }
    r.path = target;
    for (std::string h = line(); !h.empty(); h = line()) {
        const std::size_t colon = h.find(':');
        r.headers.push_back({h.substr(0, colon), colon == std::string::npos ? std::string() : h.substr(colon + 1)});
    }
    r.body = std::string(text);
    r.peer = "127.0.0.1";
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > 8192) return 0;
    const std::uint8_t flags = data[0];
    HttpRequest request = request_of(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    if (flags & 1) request.headers.push_back({"Authorization", "Bearer " + kToken});
    if (flags & 2) request.headers.push_back({"X-Kegwise-Token", kToken});
    if (flags & 4) request.headers.push_back({"Cookie", "kegwise_8765=" + kToken});
    if (flags & 8) request.headers.push_back({"Host", "127.0.0.1:8765"});

    const fs::path home = fuzz::fresh_sandbox();
    fuzz::write_file(home / "KWZ.cfg", "DATADIR\tC:\\\r\n");
    fuzz::write_file(home / "P1.kwz", kGames);
    fuzz::write_file(home / "player.dat", "P1,2,152,194,1996,3,9\r\n");
    std::string failure;
    FUZZ_CHECK(web_data_start(failure));
    const WebSite site = make_site("127.0.0.1", false, false, 8765, kToken);
    const std::map<std::string, std::string> before = files_of(fuzz::sandbox());

    const std::optional<HttpResponse> refused = web_head(site, request);
    const HttpResponse answer = refused ? *refused : web_respond(site, request);

    if (std::getenv("KEGWISE_FUZZ_SHOW")) std::fprintf(stderr, "%d %.100s\n", answer.status, answer.body.c_str());
    FUZZ_CHECK(answer.status >= 200 && answer.status <= 599);
    FUZZ_CHECK(http_header(answer.headers, "Content-Security-Policy") != nullptr);
    const bool host_ok = host_allowed(site, http_header(request.headers, "Host"));
    const bool paired = credential_of(site, request.headers) != Credential::None;
    if (!host_ok) FUZZ_CHECK(answer.status == 421);
    if (answer.status == 303) FUZZ_CHECK(host_ok && http_header(request.query, "token") != nullptr &&
                                         *http_header(request.query, "token") == kToken);
    if (host_ok && !paired && answer.status != 303) {
        FUZZ_CHECK(answer.status == 401);
        FUZZ_CHECK(answer.body.find("first") == std::string::npos && answer.body.find("1996") == std::string::npos);
    }
    const std::map<std::string, std::string> after = files_of(fuzz::sandbox());
    if (!host_ok || !paired || !changes_state(request.method) || !csrf_token_present(site, request.headers))
        FUZZ_CHECK(after == before);
    for (const auto& [name, bytes] : after) {
        FUZZ_CHECK(name.rfind("c/", 0) == 0);  // nothing outside the data directory
        FUZZ_CHECK(!fuzz::is_temp_name(fs::path(name).filename().string()));
    }
    // Whatever was saved reads back, one game more, changed or fewer at most.
    for (const auto& [name, bytes] : after) {
        if (name.size() < 4 || name.substr(name.size() - 4) != ".kwz") continue;
        const auto was = before.find(name);
        const int lines = lines_of(bytes), old = was == before.end() ? 0 : lines_of(was->second);
        FUZZ_CHECK(lines >= old - 1 && lines <= old + 1);
        FUZZ_CHECK(read_game_file(("C:\\" + name.substr(2)).c_str()) == GameFileRead::Loaded);
    }
    return 0;
}
