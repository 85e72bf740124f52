#pragma once
// The server's answers: every request passes the checks of web_auth.h in
// its head, then its route is served (web_api.h, web_page.h).
#include <optional>

#include "platform/http/http_server.h"
#include "web/web_auth.h"

// A refusal of the request's head (bad Host, no token, unknown route, a
// method the route does not take, a change without the token header), or
// the pairing page's answer; none when the request goes on to web_respond.
std::optional<HttpResponse> web_head(const WebSite& site, const HttpRequest& request);
// The answer to a request that web_head let through, body read.
HttpResponse web_respond(const WebSite& site, const HttpRequest& request);
// The two as the server's service, with the headers every answer carries.
HttpService web_service(const WebSite& site);
