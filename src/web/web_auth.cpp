/*
 * Decides whether a request may be served by comparing its headers with a WebSite value that
 * make_site builds. The Host check, the search for a credential and the demand for a token in a
 * header are separate questions, and changes_state tells a caller when the last one applies. Token
 * comparisons go through same_secret, and nothing is remembered between calls.
 */
#include "web/web_auth.h"

#include <arpa/inet.h>

#include <algorithm>

namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// "ADDR:PORT" or "[V6]:PORT" with ADDR an address given as numbers.
bool numeric_host_with_port(std::string_view host, std::uint16_t port) {
    const std::string tail = ":" + std::to_string(port);
    // A host made of the port part alone is refused too, as no address would be left.
    if (host.size() <= tail.size() || host.substr(host.size() - tail.size()) != tail) return false;
    std::string address(host.substr(0, host.size() - tail.size()));
    unsigned char bytes[16];
    // inet_pton takes an IPv6 address without its brackets and never looks up names, so a DNS name
    // fails here. The 16 bytes hold either kind of address.
    if (address.size() > 2 && address.front() == '[' && address.back() == ']')
        return inet_pton(AF_INET6, address.substr(1, address.size() - 2).c_str(), bytes) == 1;
    return inet_pton(AF_INET, address.c_str(), bytes) == 1;
}

}  // namespace

WebSite make_site(const std::string& host, bool ipv6, bool wildcard, std::uint16_t port, const std::string& token) {
    WebSite site;
    site.token = token;
    site.port = port;
    // Browsers do not keep cookies apart by port, so the port in the name stops two servers on one
    // host from overwriting each other's.
    site.cookie = "kegwise_" + std::to_string(port);
    site.any_numeric_host = wildcard;
    const std::string p = ":" + std::to_string(port);
    site.hosts.push_back((ipv6 ? "[" + host + "]" : host) + p);
    if (host == "127.0.0.1" || host == "::1") site.hosts.push_back("localhost" + p);
    return site;
}

bool same_secret(std::string_view a, std::string_view b) {
    // cookie_value returns an empty text for a missing cookie, which would otherwise equal an
    // empty token.
    if (a.size() != b.size() || a.empty()) return false;  // no secret is no match
    unsigned char diff = 0;
    // The differences are gathered over the full length with no early exit, so the time does not
    // show how many leading characters were right.
    for (std::size_t k = 0; k < a.size(); ++k) diff |= static_cast<unsigned char>(a[k] ^ b[k]);
    return diff == 0;
}

bool host_allowed(const WebSite& site, const std::string* host) {
    if (host == nullptr) return false;
    for (const std::string& h : site.hosts)
        if (*host == h) return true;
    return site.any_numeric_host && numeric_host_with_port(*host, site.port);
}

std::string cookie_value(std::string_view header, std::string_view name) {
    for (std::size_t at = 0; at <= header.size();) {
        // After the last pair find gives npos, which min turns into the header's size; at then
        // passes the size and the loop ends.
        const std::size_t end = std::min(header.find(';', at), header.size());
        const std::string_view pair = trim(header.substr(at, end - at));
        const std::size_t eq = pair.find('=');
        // Only the first '=' splits the pair, so a value may contain more of them. The first
        // cookie of that name wins.
        if (eq != std::string_view::npos && trim(pair.substr(0, eq)) == name) return std::string(trim(pair.substr(eq + 1)));
        at = end + 1;
    }
    return "";
}

namespace {

bool bearer_matches(const WebSite& site, const std::vector<HttpHeader>& headers) {
    const std::string* auth = http_header(headers, "Authorization");
    if (auth == nullptr) return false;
    const std::string_view v = trim(*auth);
    constexpr std::string_view kScheme = "Bearer ";
    return v.size() > kScheme.size() && v.substr(0, kScheme.size()) == kScheme &&
           same_secret(trim(v.substr(kScheme.size())), site.token);
}

}  // namespace

Credential credential_of(const WebSite& site, const std::vector<HttpHeader>& headers) {
    // A request that shows the token both ways counts as Bearer.
    if (bearer_matches(site, headers)) return Credential::Bearer;
    for (const HttpHeader& h : headers)  // a browser may send several Cookie headers
        if (http_name_is(h.name, "Cookie") && same_secret(cookie_value(h.value, site.cookie), site.token))
            return Credential::Cookie;
    return Credential::None;
}

bool csrf_token_present(const WebSite& site, const std::vector<HttpHeader>& headers) {
    if (bearer_matches(site, headers)) return true;
    const std::string* header = http_header(headers, "X-Kegwise-Token");
    return header != nullptr && same_secret(trim(*header), site.token);
}

bool changes_state(std::string_view method) { return method != "GET" && method != "HEAD"; }

std::string pairing_cookie(const WebSite& site) {
    return site.cookie + "=" + site.token + "; Path=/; HttpOnly; SameSite=Strict; Max-Age=31536000";
}
