/*
 * Starts the server, prints the address to pair with and turns the way the server ended into an
 * exit status. The steps of serve build on each other: the address is parsed, the settings read,
 * the token made or read from its file and the port opened, and only then can the site and the
 * pairing address be put together. A step that fails ends the program through refuse, with its
 * reason on standard error and status 1.
 */
#include "web/web_serve.h"

#include "platform/dos/host_files.h"
#include "platform/http/http_server.h"
#include "platform/http/web_token.h"
#include "platform/render/qr_code.h"
#include "state/settings.h"
#include "web/qr_text.h"
#include "web/web_data.h"
#include "web/web_site.h"

namespace {

int refuse(const std::string& why) {
    host_write_stderr("kegwise: can't serve: " + why + "\n");
    return 1;
}

// The address a client is told: the one listened on, or for a wildcard the
// machine's first address on a network.
std::string url_host(const ListenAddress& a) {
    if (is_wildcard_address(a)) {
        const std::string found = first_network_address();
        return found.empty() ? std::string("127.0.0.1") : found;
    }
    // An IPv6 address needs brackets in a URL, or its colons would run into the port's: ::1
    // becomes [::1].
    return a.ipv6 ? "[" + a.host + "]" : a.host;
}

void announce(const ListenAddress& a, const std::string& base, const std::string& pairing) {
    std::string out = "Kegwise serves the players of " + std::string(settings.datadir) + " at " + base + "/\n";
    out += "Open this address on the phone or in a browser to pair it (or scan the code):\n\n  " + pairing + "\n\n";
    QrModules code;
    // If the address can't be encoded, the code is left out and the address printed above it still
    // serves.
    if (qr_encode(pairing, code)) out += qr_text(code, host_stdout_is_terminal());
    out += "\nCtrl+C ends the server.\n";
    host_write_stdout(out);
    if (!is_loopback_address(a))
        host_write_stderr("kegwise: warning: listening on " + a.host +
                          ", not only on this machine: anyone on that network with the pairing address can read and "
                          "enter games. Give --listen 127.0.0.1:PORT to keep the server to this machine.\n");
}

}  // namespace

int serve(const ServeOptions& options) {
    ListenAddress address;
    std::string failure;
    if (!parse_listen_address(options.listen, address, failure)) return refuse("--listen " + options.listen + ": " + failure);
    if (!web_data_start(failure)) return refuse(failure);
    std::string token;
    if (!(options.token_file.empty() ? new_token(token, failure) : token_from_file(options.token_file, token, failure)))
        return refuse(failure);
    HttpListener listener;
    if (!http_listen(address, listener, failure)) return refuse("can't listen on " + options.listen + ": " + failure);
    // The port is asked of the listener, so the site and the printed address name the one really
    // opened.
    const WebSite site = make_site(address.host, address.ipv6, is_wildcard_address(address), listener.port(), token);
    const std::string base = "http://" + url_host(address) + ":" + std::to_string(listener.port());
    // The service keeps a reference to `site`, so `site` must live until http_serve returns.
    const HttpService service = web_service(site);
    const auto ready = [&] { announce(address, base, base + "/pair?token=" + token); };
    // The interrupted and terminated cases follow the shell's rule of 128 plus the signal's
    // number: SIGINT is 2, giving 130, and SIGTERM is 15, giving 143.
    switch (http_serve(std::move(listener), HttpLimits{}, service, ready, failure)) {
    case ServeEnd::Interrupted: return 130;
    case ServeEnd::Terminated: return 143;
    case ServeEnd::Failed: break;
    }
    return refuse(failure);
}
