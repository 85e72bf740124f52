// The server's loop: libmicrohttpd without threads of its own, its epoll
// descriptor and a signalfd for SIGINT and SIGTERM waited on together by one
// poll, its timers by poll's timeout.
#include "platform/http/http_server.h"

#include <microhttpd.h>
#include <arpa/inet.h>
#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/on_demand/library_on_demand.h"

namespace {

// Both pointers borrow the arguments of http_serve, which does not return before the daemon is
// stopped, so no callback outlives them.
struct Server {
    const HttpService* service;
    const HttpLimits* limits;
};

// One request while it is read.
struct Pending {
    HttpRequest request;
};

// Folds the ASCII letters alone and ignores the locale, so a byte above 127 matches only itself.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t k = 0; k < a.size(); ++k)
        if (lower(a[k]) != lower(b[k])) return false;
    return true;
}

// Fills the vector given as cls, for headers and query arguments alike. An argument without '='
// comes with a null value, so "?a" is kept as {"a", ""}. MHD_YES keeps the iteration going.
MHD_Result collect(void* cls, MHD_ValueKind, const char* key, const char* value) {
    static_cast<std::vector<HttpHeader>*>(cls)->push_back({key != nullptr ? key : "", value != nullptr ? value : ""});
    return MHD_YES;
}

// Keeps the target's escapes as sent: the program undoes them itself, a
// path's segment at a time.
size_t keep_escapes(void*, MHD_Connection*, char* s) { return std::strlen(s); }

std::string peer_of(MHD_Connection* connection) {
    const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    if (info == nullptr || info->client_addr == nullptr) return "";
    // Zeroed, so an address of another family comes back as an empty string.
    char text[64] = {};
    const sockaddr* a = info->client_addr;
    if (a->sa_family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(a)->sin_addr, text, sizeof text);
    else if (a->sa_family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(a)->sin6_addr, text, sizeof text);
    return text;
}

MHD_Result send(MHD_Connection* connection, const HttpResponse& r, const HttpService& service) {
    // The library must copy the body: callers pass locals and temporaries that are gone before the
    // bytes reach the socket.
    MHD_Response* response =
        MHD_create_response_from_buffer(r.body.size(), const_cast<char*>(r.body.data()), MHD_RESPMEM_MUST_COPY);
    if (response == nullptr) return MHD_NO;
    if (!r.content_type.empty()) MHD_add_response_header(response, "Content-Type", r.content_type.c_str());
    for (const HttpHeader& h : service.common_headers) MHD_add_response_header(response, h.name.c_str(), h.value.c_str());
    for (const HttpHeader& h : r.headers) MHD_add_response_header(response, h.name.c_str(), h.value.c_str());
    const MHD_Result queued = MHD_queue_response(connection, static_cast<unsigned>(r.status), response);
    // Drops this function's own reference. A queued response keeps another until it is sent; one
    // that was not queued is freed here.
    MHD_destroy_response(response);
    return queued;
}

HttpResponse refusal(int status, const char* text) {
    HttpResponse r;
    r.status = status;
    r.content_type = "text/plain; charset=utf-8";
    r.body = text;
    // The refused body may still be on its way, and on a reused connection its bytes could be
    // taken for the next request.
    r.headers.push_back({"Connection", "close"});
    return r;
}

// The head's refusals of the server's own: a body that has no length given
// (411) or a longer one than the bound (413), before any of it is read.
std::optional<HttpResponse> body_refusal(const HttpRequest& request, std::size_t max_body) {
    if (http_header(request.headers, "Transfer-Encoding") != nullptr)
        return refusal(411, "a request body needs a Content-Length\n");
    const std::string* length = http_header(request.headers, "Content-Length");
    // With neither header the request carries no body, so there is nothing to refuse.
    if (length == nullptr) return std::nullopt;
    // The tests for digits and length come before std::stoull, which would throw on text without
    // digits or on a number out of range. With the default max_body of 65536, "65536" passes and
    // "65537" is refused; an empty value gets the same 413.
    if (length->empty() || length->find_first_not_of("0123456789") != std::string::npos || length->size() > 12 ||
        std::stoull(*length) > max_body)
        return refusal(413, "the request body is larger than the server takes\n");
    return std::nullopt;
}

// Called several times for one request: with the head, then with each piece of the body, then with
// *upload_size at 0, when the response is due. *con_cls is null at the first call and carries the
// Pending from one call to the next.
MHD_Result on_access(void* cls, MHD_Connection* connection, const char* url, const char* method, const char*,
                     const char* upload_data, size_t* upload_size, void** con_cls) {
    const Server& server = *static_cast<const Server*>(cls);
    auto* pending = static_cast<Pending*>(*con_cls);
    if (pending == nullptr) {  // the head, nothing of the body read yet
        // Stored in *con_cls before anything can return, so that on_completed frees it after an
        // early answer or a refusal too.
        pending = new Pending;
        *con_cls = pending;
        HttpRequest& r = pending->request;
        r.method = method;
        r.path = url;
        MHD_get_connection_values(connection, MHD_HEADER_KIND, collect, &r.headers);
        MHD_get_connection_values(connection, MHD_GET_ARGUMENT_KIND, collect, &r.query);
        r.peer = peer_of(connection);
        // The program's head step comes first, so its answer wins over a 411 or 413. Both
        // functions of the service must be set, since calling an empty std::function throws.
        if (std::optional<HttpResponse> answered = server.service->head(r)) return send(connection, *answered, *server.service);
        if (std::optional<HttpResponse> refused = body_refusal(r, server.limits->max_body))
            return send(connection, *refused, *server.service);
        return MHD_YES;
    }
    if (*upload_size != 0) {  // a piece of the body, within its Content-Length (checked above)
        // MHD_NO drops the connection without a response.
        if (pending->request.body.size() + *upload_size > server.limits->max_body) return MHD_NO;
        // Setting *upload_size to 0 reports the whole piece as consumed; bytes left in it would be
        // offered again.
        pending->request.body.append(upload_data, *upload_size);
        *upload_size = 0;
        return MHD_YES;
    }
    return send(connection, server.service->respond(pending->request), *server.service);
}

// Runs once a request has ended, answered or cut off. *con_cls is still null if on_access never
// saw the request, and delete accepts that.
void on_completed(void*, MHD_Connection*, void** con_cls, MHD_RequestTerminationCode) {
    delete static_cast<Pending*>(*con_cls);
    *con_cls = nullptr;
}

// SIGINT and SIGTERM blocked and taken by a descriptor while the server
// runs; the mask as it was, and SIGPIPE's action, put back at its end.
class SignalIntake {
public:
    SignalIntake() {
        sigset_t taken;
        sigemptyset(&taken);
        sigaddset(&taken, SIGINT);
        sigaddset(&taken, SIGTERM);
        // Blocking comes before signalfd: a signal left unblocked would take its usual action,
        // ending the process by default, instead of waiting for the descriptor.
        sigprocmask(SIG_BLOCK, &taken, &old_mask_);
        // Non-blocking, so that take() returns 0 rather than stalling the loop when no signal is
        // pending.
        fd_ = signalfd(-1, &taken, SFD_CLOEXEC | SFD_NONBLOCK);
        struct sigaction ignore = {};
        // Writing to a connection the client has closed raises SIGPIPE, whose default action would
        // end the program.
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGPIPE, &ignore, &old_pipe_);
    }
    ~SignalIntake() {
        if (fd_ >= 0) ::close(fd_);
        sigaction(SIGPIPE, &old_pipe_, nullptr);
        // The mask goes back last, because a signal still pending is delivered the moment it is
        // unblocked.
        sigprocmask(SIG_SETMASK, &old_mask_, nullptr);
    }
    SignalIntake(const SignalIntake&) = delete;
    SignalIntake& operator=(const SignalIntake&) = delete;
    int fd() const { return fd_; }
    // The signal waiting, 0 for none.
    int take() const {
        signalfd_siginfo info = {};
        return ::read(fd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info) ? static_cast<int>(info.ssi_signo) : 0;
    }

private:
    int fd_ = -1;
    sigset_t old_mask_;
    struct sigaction old_pipe_ = {};
};

struct DaemonStop {
    void operator()(MHD_Daemon* d) const { MHD_stop_daemon(d); }
};

}  // namespace

bool http_name_is(std::string_view a, std::string_view b) { return same_name(a, b); }

// The result points into `headers`, so it holds only until that vector is changed or destroyed.
const std::string* http_header(const std::vector<HttpHeader>& headers, std::string_view name) {
    for (const HttpHeader& h : headers)
        if (same_name(h.name, name)) return &h.value;
    return nullptr;
}

ServeEnd http_serve(HttpListener listener, const HttpLimits& limits, const HttpService& service,
                    const std::function<void()>& ready, std::string& failure) {
    const char* why = nullptr;
    // Tried before anything is altered: on failure the signals are untouched and `listener` still
    // owns its socket, which its destructor closes.
    if (library_function_if_any(KEGWISE_MHD_LIBRARY, "MHD_start_daemon_va", why) == nullptr) {
        failure = std::string("the HTTP library can't be loaded: ") + (why != nullptr ? why : KEGWISE_MHD_LIBRARY);
        return ServeEnd::Failed;
    }
    SignalIntake signals;
    if (signals.fd() < 0) {
        failure = std::string("can't take the signals: ") + std::strerror(errno);
        return ServeEnd::Failed;
    }
    Server server{&service, &limits};
    // release() hands the socket over, so `listener` no longer closes it from here on.
    MHD_OptionItem options[] = {
        {MHD_OPTION_LISTEN_SOCKET, listener.release(), nullptr},
        {MHD_OPTION_CONNECTION_MEMORY_LIMIT, static_cast<intptr_t>(limits.max_head), nullptr},
        {MHD_OPTION_CONNECTION_TIMEOUT, static_cast<intptr_t>(limits.idle_seconds), nullptr},
        {MHD_OPTION_CONNECTION_LIMIT, static_cast<intptr_t>(limits.max_connections), nullptr},
        {MHD_OPTION_PER_IP_CONNECTION_LIMIT, static_cast<intptr_t>(limits.max_per_peer), nullptr},
        {MHD_OPTION_NOTIFY_COMPLETED, reinterpret_cast<intptr_t>(&on_completed), nullptr},
        {MHD_OPTION_UNESCAPE_CALLBACK, reinterpret_cast<intptr_t>(&keep_escapes), nullptr},
        {MHD_OPTION_STRICT_FOR_CLIENT, 1, nullptr},
        {MHD_OPTION_END, 0, nullptr},
    };
    // Declared after `signals` and `server`, so it is destroyed first: the connections are closed
    // while the Server is alive and SIGPIPE is still ignored.
    const std::unique_ptr<MHD_Daemon, DaemonStop> daemon(
        MHD_start_daemon(MHD_USE_EPOLL, 0, nullptr, nullptr, &on_access, &server, MHD_OPTION_ARRAY, options, MHD_OPTION_END));
    if (!daemon) {
        ::close(static_cast<int>(options[0].value));
        failure = "the HTTP server did not start";
        return ServeEnd::Failed;
    }
    const MHD_DaemonInfo* info = MHD_get_daemon_info(daemon.get(), MHD_DAEMON_INFO_EPOLL_FD);
    if (info == nullptr) {
        failure = "the HTTP server has no descriptor to wait on";
        return ServeEnd::Failed;
    }
    pollfd waits[2] = {{info->epoll_fd, POLLIN, 0}, {signals.fd(), POLLIN, 0}};
    if (ready) ready();
    for (;;) {
        MHD_UNSIGNED_LONG_LONG next = 0;
        int timeout_ms = 60 * 1000;
        // The wait is the library's next timer or a minute, whichever is shorter: 15000 ms stays
        // 15000, 90000 becomes 60000, and no timer leaves 60000.
        if (MHD_get_timeout(daemon.get(), &next) == MHD_YES && next < static_cast<MHD_UNSIGNED_LONG_LONG>(timeout_ms))
            timeout_ms = static_cast<int>(next);
        if (::poll(waits, 2, timeout_ms) < 0 && errno != EINTR) {
            failure = std::string("the server's wait failed: ") + std::strerror(errno);
            return ServeEnd::Failed;
        }
        // Looked at before MHD_run, so a stop wins over requests that became ready in the same
        // round.
        if (waits[1].revents != 0) {
            const int signo = signals.take();
            if (signo == SIGINT) return ServeEnd::Interrupted;
            if (signo == SIGTERM) return ServeEnd::Terminated;
        }
        // Called after a mere timeout as well, since this is also where the library closes idle
        // connections.
        MHD_run(daemon.get());
    }
}
