// Addresses to listen on, and the listening socket.
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/http/http_server.h"

// Works on a local copy and assigns `out` only at the end, so a refused text leaves it as it was.
bool parse_listen_address(std::string_view text, ListenAddress& out, std::string& error) {
    ListenAddress a;
    std::string_view host, port;
    if (!text.empty() && text[0] == '[') {
        // In "[::1]:8080" the bracket closes at index 4, which gives the host "::1" and the port
        // "8080".
        const std::size_t close = text.find(']');
        if (close == std::string_view::npos || close + 1 >= text.size() || text[close + 1] != ':') {
            error = "give [ADDRESS]:PORT for an IPv6 address";
            return false;
        }
        host = text.substr(1, close - 1);
        port = text.substr(close + 2);
        a.ipv6 = true;
    } else {
        // The first and the last colon must be the same one. An unbracketed "::1:80" is refused,
        // as nothing shows where its address ends.
        const std::size_t colon = text.rfind(':');
        if (colon == std::string_view::npos || text.find(':') != colon) {
            error = "give ADDRESS:PORT, e.g. 192.168.1.20:8765 (an IPv6 address in brackets)";
            return false;
        }
        host = text.substr(0, colon);
        port = text.substr(colon + 1);
    }
    // Digits and length are tested first, so std::stoul sees one to five digits and cannot throw;
    // "65535" passes and "65536" is refused.
    if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string_view::npos ||
        std::stoul(std::string(port)) > 65535) {
        error = "the port is a number from 0 to 65535";
        return false;
    }
    a.host = std::string(host);
    a.port = static_cast<std::uint16_t>(std::stoul(std::string(port)));
    // Large enough for either family. Only inet_pton's verdict matters here; http_listen converts
    // the text again.
    unsigned char bytes[sizeof(in6_addr)];
    if (inet_pton(a.ipv6 ? AF_INET6 : AF_INET, a.host.c_str(), bytes) != 1) {
        error = "the address is given as numbers (" + std::string(a.ipv6 ? "an IPv6 address" : "four numbers 0 to 255") +
                "); a name is not looked up";
        return false;
    }
    out = a;
    return true;
}

bool is_loopback_address(const ListenAddress& address) {
    if (address.ipv6) {
        in6_addr a{};
        return inet_pton(AF_INET6, address.host.c_str(), &a) == 1 && IN6_IS_ADDR_LOOPBACK(&a);
    }
    in_addr a{};
    return inet_pton(AF_INET, address.host.c_str(), &a) == 1 && (ntohl(a.s_addr) >> 24) == 127;
}

bool is_wildcard_address(const ListenAddress& address) {
    if (address.ipv6) {
        in6_addr a{};
        return inet_pton(AF_INET6, address.host.c_str(), &a) == 1 && IN6_IS_ADDR_UNSPECIFIED(&a);
    }
    in_addr a{};
    // Zero reads the same in either byte order, so no ntohl is needed.
    return inet_pton(AF_INET, address.host.c_str(), &a) == 1 && a.s_addr == 0;
}

std::string first_network_address() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return "";
    std::string v4, v6;
    for (const ifaddrs* i = list; i != nullptr; i = i->ifa_next) {
        // An interface without an address is listed with a null ifa_addr, so that is tested before
        // the family is read.
        if (i->ifa_addr == nullptr || (i->ifa_flags & IFF_UP) == 0 || (i->ifa_flags & IFF_LOOPBACK) != 0) continue;
        char text[INET6_ADDRSTRLEN] = {};
        // The first address of each family is kept, and the walk goes on to the end because an
        // IPv4 one may follow an IPv6 one.
        if (i->ifa_addr->sa_family == AF_INET && v4.empty()) {
            inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(i->ifa_addr)->sin_addr, text, sizeof text);
            v4 = text;
        } else if (i->ifa_addr->sa_family == AF_INET6 && v6.empty()) {
            const auto* a6 = reinterpret_cast<const sockaddr_in6*>(i->ifa_addr);
            if (IN6_IS_ADDR_LINKLOCAL(&a6->sin6_addr)) continue;  // needs a zone, which no URL of ours carries
            inet_ntop(AF_INET6, &a6->sin6_addr, text, sizeof text);
            v6 = text;
        }
    }
    freeifaddrs(list);
    // An IPv6 address gets brackets, which keep its colons apart from the one before a URL's port.
    return !v4.empty() ? v4 : v6.empty() ? "" : "[" + v6 + "]";
}

HttpListener::~HttpListener() {
    if (fd_ >= 0) ::close(fd_);
}

// The source gives up the descriptor, so only one destructor closes it.
HttpListener::HttpListener(HttpListener&& other) noexcept : fd_(other.fd_), port_(other.port_) { other.fd_ = -1; }

HttpListener& HttpListener::operator=(HttpListener&& other) noexcept {
    if (this != &other) {
        // The socket held so far would leak if it were not closed before being replaced.
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        port_ = other.port_;
        other.fd_ = -1;
    }
    return *this;
}

// The caller must close the descriptor from now on. is_open() turns false, while port() keeps its
// value.
int HttpListener::release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

// Expects a host that parse_listen_address has accepted.
bool http_listen(const ListenAddress& address, HttpListener& out, std::string& failure) {
    sockaddr_storage storage{};
    socklen_t length = 0;
    if (address.ipv6) {
        auto* a = reinterpret_cast<sockaddr_in6*>(&storage);
        a->sin6_family = AF_INET6;
        a->sin6_port = htons(address.port);
        inet_pton(AF_INET6, address.host.c_str(), &a->sin6_addr);
        length = sizeof *a;
    } else {
        auto* a = reinterpret_cast<sockaddr_in*>(&storage);
        a->sin_family = AF_INET;
        a->sin_port = htons(address.port);
        inet_pton(AF_INET, address.host.c_str(), &a->sin_addr);
        length = sizeof *a;
    }
    // Owns the descriptor from the start, so the failure returns below close it, after the reason
    // has been taken from errno.
    HttpListener l;
    // Non-blocking, so that accepting a client that has already gone cannot hold up the server's
    // one loop.
    l.fd_ = ::socket(storage.ss_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (l.fd_ < 0) {
        failure = std::strerror(errno);
        return false;
    }
    const int on = 1;
    setsockopt(l.fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);  // a restart finds the port free at once
    // Keeps "::" to IPv6 alone, which leaves the same IPv4 port free for another socket.
    if (address.ipv6) setsockopt(l.fd_, IPPROTO_IPV6, IPV6_V6ONLY, &on, sizeof on);
    if (::bind(l.fd_, reinterpret_cast<const sockaddr*>(&storage), length) != 0 || ::listen(l.fd_, 64) != 0) {
        failure = std::strerror(errno);
        return false;
    }
    // For port 0 the system chooses during bind, so the real number has to be read back.
    sockaddr_storage bound{};
    socklen_t bound_length = sizeof bound;
    getsockname(l.fd_, reinterpret_cast<sockaddr*>(&bound), &bound_length);
    l.port_ = ntohs(bound.ss_family == AF_INET6 ? reinterpret_cast<const sockaddr_in6*>(&bound)->sin6_port
                                                : reinterpret_cast<const sockaddr_in*>(&bound)->sin_port);
    // The move closes any socket `out` held before.
    out = std::move(l);
    return true;
}
