#pragma once
// The HTTP server of --serve: one listening socket, every connection served
// by one loop on the program's one thread (libmicrohttpd in its external
// mode, loaded on demand), so that a request's handler runs where every
// other command runs and sees the program's settings as they do. A slow
// client holds one connection, never the loop: it is timed out when idle.
//
// A request reaches the program in two steps: its head (method, target,
// headers) first, which may end it with a response before one byte of its
// body is read; then, when it carries a body, the whole body at once. Bodies
// larger than HttpLimits::max_body are refused with 413 before they are read,
// and a body without a Content-Length with 411.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct HttpHeader {
    std::string name;   // as sent
    std::string value;
};

struct HttpRequest {
    std::string method;  // "GET", "POST" ...
    std::string path;    // the target before '?', as sent (no escape undone)
    std::vector<HttpHeader> query;    // the target's arguments, as sent (no escape undone)
    std::vector<HttpHeader> headers;
    std::string body;    // empty in the head step
    std::string peer;    // the client's address, e.g. "127.0.0.1"
};

// Whether two header names are the same, without regard to case.
bool http_name_is(std::string_view a, std::string_view b);
// The first header of that name (compared without regard to case), or null.
const std::string* http_header(const std::vector<HttpHeader>& headers, std::string_view name);

struct HttpResponse {
    int status = 200;
    std::string content_type;  // empty: no Content-Type
    std::string body;
    std::vector<HttpHeader> headers;
};

struct HttpService {
    // The head of a request: a response ends it there (its body unread);
    // none reads its body and calls `respond`.
    std::function<std::optional<HttpResponse>(const HttpRequest&)> head;
    std::function<HttpResponse(const HttpRequest&)> respond;
    // Added to every response, the server's own refusals (413, 411) included.
    std::vector<HttpHeader> common_headers;
};

struct HttpLimits {
    std::size_t max_body = 64 * 1024;    // bytes of a request's body
    std::size_t max_head = 16 * 1024;    // bytes of a connection's buffer, the request line and headers in it
    unsigned idle_seconds = 15;          // a connection silent that long is closed
    unsigned max_connections = 128;
    unsigned max_per_peer = 64;
};

// An address to listen on: "ADDR:PORT", "[V6ADDR]:PORT"; port 0 lets the
// system choose one.
struct ListenAddress {
    std::string host;   // the address as written, without brackets
    std::uint16_t port = 8765;
    bool ipv6 = false;
};
// False with the reason in `error` when `text` is no such address (names
// are not looked up: an address is given as numbers).
bool parse_listen_address(std::string_view text, ListenAddress& out, std::string& error);
// Whether the address is a loopback one (127.0.0.0/8, ::1).
bool is_loopback_address(const ListenAddress& address);
// Whether the address is the wildcard (0.0.0.0, ::), every interface's.
bool is_wildcard_address(const ListenAddress& address);
// The machine's first address on an interface that is up and not the
// loopback (IPv4 first), for the URL of a wildcard listen; empty when none.
std::string first_network_address();

// A listening socket, closed with it.
class HttpListener {
public:
    HttpListener() = default;
    ~HttpListener();
    HttpListener(HttpListener&& other) noexcept;
    HttpListener& operator=(HttpListener&& other) noexcept;
    HttpListener(const HttpListener&) = delete;
    HttpListener& operator=(const HttpListener&) = delete;
    bool is_open() const { return fd_ >= 0; }
    std::uint16_t port() const { return port_; }  // the port bound (the system's choice for 0)
    int release();  // the descriptor, no longer closed here

private:
    friend bool http_listen(const ListenAddress&, HttpListener&, std::string&);
    int fd_ = -1;
    std::uint16_t port_ = 0;
};
// Binds and listens; false with the system's reason in `failure`.
bool http_listen(const ListenAddress& address, HttpListener& out, std::string& failure);

enum class ServeEnd {
    Interrupted,  // SIGINT (Ctrl+C): exit status 130
    Terminated,   // SIGTERM: exit status 143
    Failed,       // the server could not start; `failure` says why
};
// Serves the listener's connections until SIGINT or SIGTERM arrives. The
// signals are taken by the loop itself between requests, so a handler that
// is saving runs to its end first; the connections are closed on the way
// out. SIGPIPE is ignored. `ready` runs once the signals are taken and the
// server answers, so that whatever it tells the user (the address to open)
// is never told before a Ctrl+C would end the server as asked: a SIGINT sent
// earlier to a server started in the background, where the shell has it
// ignored, would be lost.
ServeEnd http_serve(HttpListener listener, const HttpLimits& limits, const HttpService& service,
                    const std::function<void()>& ready, std::string& failure);
