#pragma once
// Who may ask the server anything: the checks every request passes before
// its route is served, as pure functions of its head.
//
//  - Host: the address the server listens on, as the client was told it
//    (a DNS name pointed at this address by someone else is refused: no page
//    of another site can reach the server through its own name);
//  - the token: the pairing cookie (HttpOnly, SameSite=Strict) or
//    "Authorization: Bearer TOKEN"; without it nothing is read;
//  - a request that changes anything (any method but GET and HEAD) shows the
//    token in a header, X-Kegwise-Token or Authorization, which no other
//    site's page can send here: the cookie alone, which a browser adds by
//    itself, is not enough.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/http/http_server.h"

struct WebSite {
    std::string token;                    // kTokenHexDigits hex digits
    std::vector<std::string> hosts;       // Host values taken, e.g. "127.0.0.1:8765", "localhost:8765"
    bool any_numeric_host = false;        // a wildcard listen: any address given as numbers, with `port`
    std::uint16_t port = 0;
    std::string cookie;                   // the cookie's name, one per port: "kegwise_8765"
};

// The site of a server listening on host:port (host as written, an IPv6
// address without brackets).
WebSite make_site(const std::string& host, bool ipv6, bool wildcard, std::uint16_t port, const std::string& token);

// Whether two texts are equal, in a time that depends on their lengths only.
bool same_secret(std::string_view a, std::string_view b);

// Whether the Host header names this server.
bool host_allowed(const WebSite& site, const std::string* host);

enum class Credential { None, Cookie, Bearer };
// How the request shows the token, if it does (a wrong token is none).
Credential credential_of(const WebSite& site, const std::vector<HttpHeader>& headers);
// Whether a request that changes something shows the token in a header.
bool csrf_token_present(const WebSite& site, const std::vector<HttpHeader>& headers);
bool changes_state(std::string_view method);

// The value of a cookie of that name in a Cookie header, or empty.
std::string cookie_value(std::string_view header, std::string_view name);
// The Set-Cookie value that pairs a browser.
std::string pairing_cookie(const WebSite& site);
