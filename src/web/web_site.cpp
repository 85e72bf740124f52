/*
 * Decides whether a request may be answered and passes it to the page, the reading API or the
 * changing one. web_service hands the HTTP server two functions: web_head, which returns a
 * finished answer (a refusal or the pairing) or nothing when the request may go on, and
 * web_respond, which does the work. respond_route doesn't repeat the checks on host, credential,
 * method or name, so it counts on web_head having let the request through. Both add the content
 * policy to what they return.
 */
#include "web/web_site.h"

#include "platform/dos/exit.h"
#include "web/web_api.h"
#include "web/web_page.h"
#include "web/web_save.h"
#include "web/web_route.h"

namespace {

// Every answer's policy unless it brings its own: the page's own script,
// style and pictures, requests to this server only, never in a frame.
constexpr const char* kPolicy =
    "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self' data:; connect-src 'self'; "
    "base-uri 'none'; form-action 'none'; frame-ancestors 'none'";

HttpResponse text_answer(int status, const std::string& type, std::string body) {
    HttpResponse r;
    r.status = status;
    r.content_type = type;
    r.body = std::move(body);
    return r;
}

// Searching backwards from position 0 can match only at the start, so this asks whether the path
// begins with "/api/".
bool is_api(const HttpRequest& request) { return request.path.rfind("/api/", 0) == 0; }

// The API's clients get their error as JSON, a person at a browser gets plain text.
HttpResponse refusal(const HttpRequest& request, int status, const std::string& text) {
    if (is_api(request)) return json_error(status, text);
    return text_answer(status, "text/plain; charset=utf-8", text + "\n");
}

HttpResponse with_policy(HttpResponse r) {
    if (http_header(r.headers, "Content-Security-Policy") == nullptr) r.headers.push_back({"Content-Security-Policy", kPolicy});
    return r;
}

// /pair?token=TOKEN: the cookie for the right token, and on to the page, so
// that the token leaves the address bar.
HttpResponse pair(const WebSite& site, const HttpRequest& request) {
    // A missing token and a wrong one get the same answer. The right one gets a 303, which makes
    // the browser fetch "/" with GET.
    const std::string* token = http_header(request.query, "token");
    if (token == nullptr || !same_secret(*token, site.token))
        return refusal(request, 401, "this pairing address is not the server's: open the address it printed at its start");
    HttpResponse r = text_answer(303, "text/plain; charset=utf-8", "paired\n");
    r.headers.push_back({"Set-Cookie", pairing_cookie(site)});
    r.headers.push_back({"Location", "/"});
    return r;
}

HttpResponse unpaired(const HttpRequest& request) {
    HttpResponse r = refusal(request, 401,
                             "this browser is not paired with the server: open the address it printed at its start "
                             "(or scan its code); a script sends Authorization: Bearer TOKEN");
    // HTTP wants a 401 to name the way to sign in; the cookie is the other way, set by the pairing
    // address.
    r.headers.push_back({"WWW-Authenticate", "Bearer realm=\"kegwise\""});
    return r;
}

HttpResponse respond_route(const WebSite& site, const HttpRequest& request, const WebTarget& t) {
    const bool read = !changes_state(request.method);
    switch (t.route) {
    case WebRoute::Page: return text_answer(200, "text/html; charset=utf-8", page_document(site.token));
    case WebRoute::Script: return text_answer(200, "text/javascript; charset=utf-8", page_script());
    case WebRoute::Style: return text_answer(200, "text/css; charset=utf-8", page_style());
    case WebRoute::Icon: return text_answer(200, "image/svg+xml", page_icon());
    case WebRoute::Report: return report_page(t.player);
    case WebRoute::Players: return read ? api_players() : api_register(request.body);
    case WebRoute::Games: return read ? api_games(t.player) : api_add_game(t.player, request.body);
    case WebRoute::Game:
        if (read) return api_game(t.player, t.game);
        if (request.method == "PUT")
            return api_change_game(t.player, t.game, http_header(request.headers, "If-Match"), request.body);
        // Whatever is left here is DELETE, because route_allows lets only GET, HEAD, PUT and
        // DELETE reach a game. A method added to that list needs its own branch above this line.
        return api_delete_game(t.player, t.game, http_header(request.headers, "If-Match"));
    case WebRoute::Stats: return api_stats(t.player);
    // Pairing has no answer here: web_head deals with its GET and HEAD and refuses the other
    // methods.
    case WebRoute::Pair:
    case WebRoute::NotFound: break;
    }
    return json_error(404, "no such address: " + request.path);
}

}  // namespace

std::optional<HttpResponse> web_head(const WebSite& site, const HttpRequest& request) {
    // The host is checked before all else, so a request sent under a foreign host name can't even
    // pair.
    if (!host_allowed(site, http_header(request.headers, "Host")))
        return with_policy(refusal(request, 421, "this server answers only to the address it listens on"));
    const WebTarget t = parse_target(request.path);
    // Must come before the credential check, since a browser that is about to pair has no
    // credential yet.
    if (t.route == WebRoute::Pair && (request.method == "GET" || request.method == "HEAD"))
        return with_policy(pair(site, request));
    // Comes before the test for an unknown address, so a client that isn't paired gets the same
    // 401 for every other path and can't find out which ones exist.
    if (credential_of(site, request.headers) == Credential::None) return with_policy(unpaired(request));
    if (t.route == WebRoute::NotFound) return with_policy(refusal(request, 404, "no such address: " + request.path));
    if (!route_allows(t.route, request.method)) {
        HttpResponse r = refusal(request, 405, request.method + " is not taken here");
        // A 405 must list the methods the address does take.
        r.headers.push_back({"Allow", route_methods(t.route)});
        return with_policy(r);
    }
    // A browser sends its cookie along by itself, even when another site's page causes the
    // request, so the cookie alone doesn't prove that the server's own page asked for the change.
    // The header has to be set on purpose.
    if (changes_state(request.method) && !csrf_token_present(site, request.headers))
        return with_policy(refusal(request, 403, "a change needs the token in the X-Kegwise-Token header"));
    // Tested last, so a wrong method is named before a wrong name: DELETE on the games of a bad
    // name gives 405, not 400.
    if (t.bad_name)
        return with_policy(refusal(request, 400,
                                   "bad player name: a name is 1 to 8 bytes without spaces, control characters or any of "
                                   "\" * + , . / : ; < = > ? [ \\ ] |"));
    return std::nullopt;
}

// The path is parsed again because web_head passes nothing on but its consent.
HttpResponse web_respond(const WebSite& site, const HttpRequest& request) {
    try {
        return with_policy(respond_route(site, request, parse_target(request.path)));
    } catch (const ProgramExit&) {  // a fatal message without a screen: this request fails, the server goes on
        return with_policy(refusal(request, 500, "the request failed; the server's standard error says why"));
    }
}

// Both functions hold `site` by reference, so the caller must keep it alive as long as the service
// is used.
HttpService web_service(const WebSite& site) {
    HttpService s;
    s.head = [&site](const HttpRequest& r) { return web_head(site, r); };
    s.respond = [&site](const HttpRequest& r) { return web_respond(site, r); };
    // These go with the token: no-referrer keeps the pairing address, which carries it, from being
    // passed on to other addresses, and no-store keeps the page, which has it written in, out of
    // caches.
    s.common_headers = {{"X-Content-Type-Options", "nosniff"},
                        {"Referrer-Policy", "no-referrer"},
                        {"Cache-Control", "no-store"},
                        {"Cross-Origin-Resource-Policy", "same-origin"}};
    return s;
}
