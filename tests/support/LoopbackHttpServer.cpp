/*
 * Gives tests a real HTTP endpoint inside their own process. A factory binds and listens on a
 * loopback port, stores what is to be answered, and only then starts one thread that loops in
 * Serve. That thread accepts a connection and either hands it to Answer, which reads the request
 * head and sends a reply, or in stall mode keeps it open unanswered. The answer data is written
 * before the thread exists and not changed afterwards, so it needs no lock; the stop flag and
 * request count are shared while it runs and are atomic.
 */
#include "tests/support/LoopbackHttpServer.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {
namespace {

// A socket bound to 127.0.0.1 at a port the kernel picks; -1 on failure.
int BindLoopback(std::uint16_t& port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return -1;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the kernel for a free port, so tests running side by side do not collide;
    // getsockname then tells which one was picked.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}

void SendAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client that
        // hung up into an error return; without it SIGPIPE would by default end the whole test
        // process.
        const ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL);
        if (sent <= 0) {
            return;
        }
        data += sent;
        size -= static_cast<std::size_t>(sent);
    }
}

const char* ReasonOf(int status)
{
    switch (status) {
    case 200: return "OK";
    case 206: return "Partial Content";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    // Any other code still gets a reason phrase, so the status line stays complete.
    default: return "Status";
    }
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer(Key, int listener, std::uint16_t port, Mode mode) : m_listener(listener), m_port(port), m_mode(mode) {}

LoopbackHttpServer::~LoopbackHttpServer()
{
    // The order matters: the flag lets Serve leave its loop, the join waits for that, and only
    // then is the listener closed, since the thread polls it until the end.
    m_stop = true;
    if (m_thread.joinable()) {
        m_thread.join();
    }
    ::close(m_listener);
}

// Binds and listens; the caller sets the answer and starts the thread.
std::unique_ptr<LoopbackHttpServer> LoopbackHttpServer::Start(Mode mode)
{
    std::uint16_t port = 0;
    const int     fd = BindLoopback(port);
    if (fd < 0) {
        return nullptr;
    }
    // From here the kernel queues incoming connections, so a client may connect before the thread
    // has started.
    if (::listen(fd, 8) != 0) {
        ::close(fd);
        return nullptr;
    }
    // The new object takes over the listener and closes it in its destructor.
    return std::make_unique<LoopbackHttpServer>(Key{}, fd, port, mode);
}

std::unique_ptr<LoopbackHttpServer> LoopbackHttpServer::ServeFile(const std::filesystem::path& file)
{
    auto server = Start(Mode::File);
    if (server) {
        std::ifstream in(file, std::ios::binary);
        server->m_body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // The raw pointer stays valid for the thread because the destructor joins before the
        // members go away.
        server->m_thread = std::thread([s = server.get()] { s->Serve(); });
    }
    return server;
}

std::unique_ptr<LoopbackHttpServer> LoopbackHttpServer::ServeStatus(int status)
{
    auto server = Start(Mode::Status);
    if (server) {
        server->m_status = status;
        server->m_thread = std::thread([s = server.get()] { s->Serve(); });
    }
    return server;
}

std::unique_ptr<LoopbackHttpServer> LoopbackHttpServer::Stall()
{
    auto server = Start(Mode::Stall);
    if (server) {
        server->m_thread = std::thread([s = server.get()] { s->Serve(); });
    }
    return server;
}

std::string LoopbackHttpServer::Url(std::string_view path) const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + std::string(path);
}

std::uint16_t LoopbackHttpServer::ClosedPort()
{
    std::uint16_t port = 0;
    const int     fd = BindLoopback(port);
    if (fd >= 0) {
        ::close(fd);
    }
    // Still 0 if binding failed, because BindLoopback sets the port only on success.
    return port;
}

// Accepts connections until stopped, polling so that the destructor is never
// kept waiting for a client.
void LoopbackHttpServer::Serve()
{
    std::vector<int> stalled;
    while (!m_stop) {
        pollfd waiting{m_listener, POLLIN, 0};
        // Waiting at most 20 ms at a time bounds how long an idle server takes to notice m_stop.
        if (::poll(&waiting, 1, 20) <= 0) {
            continue;
        }
        const int connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) {
            continue;
        }
        // Counts accepted connections, before any request is read, so stalled ones are included.
        ++m_requests;
        if (m_mode == Mode::Stall) {
            stalled.push_back(connection);  // held open, never answered
            continue;
        }
        Answer(connection);
        ::close(connection);
    }
    for (const int fd : stalled) {
        ::close(fd);
    }
}

// Reads the request head, then answers with the status or the file, honouring
// a "Range: bytes=a-[b]" header.
void LoopbackHttpServer::Answer(int connection)
{
    std::string request;
    char        buffer[1024];
    // The head ends at the blank line, which may arrive split over several reads; the size cap
    // bounds a head that never ends.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
        pollfd readable{connection, POLLIN, 0};
        if (::poll(&readable, 1, 2000) <= 0) {
            return;
        }
        const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0) {
            return;
        }
        request.append(buffer, static_cast<std::size_t>(got));
    }
    char head[256];
    if (m_mode == Mode::Status) {
        const int n = std::snprintf(head, sizeof head, "HTTP/1.0 %d %s\r\nContent-Length: 0\r\nConnection: close\r\n\r\n", m_status,
                                    ReasonOf(m_status));
        SendAll(connection, head, static_cast<std::size_t>(n));
        return;
    }
    std::size_t first = 0;
    // Both ends are inclusive. The empty case is kept apart because size() - 1 would wrap around.
    std::size_t last = m_body.empty() ? 0 : m_body.size() - 1;
    bool        ranged = false;
    // Header names are case-insensitive, so the search runs on a lowercase copy.
    std::string lower = request;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (const std::size_t at = lower.find("range: bytes="); at != std::string::npos) {
        unsigned long long a = 0;
        unsigned long long b = 0;
        // 13 is the length of "range: bytes=". With a 1000-byte body, "200-299" gives both fields
        // and a length of 100; "200-" gives one field, so last stays 999 and the length is 800. A
        // start at or past the end leaves ranged false and the whole body is sent with 200.
        const int          fields = std::sscanf(lower.c_str() + at + 13, "%llu-%llu", &a, &b);
        if (fields >= 1 && a < m_body.size()) {
            ranged = true;
            first = static_cast<std::size_t>(a);
            if (fields == 2 && b < m_body.size() && b >= a) {
                last = static_cast<std::size_t>(b);
            }
        }
    }
    const std::size_t length = m_body.empty() ? 0 : last - first + 1;
    int               n = 0;
    if (ranged) {
        n = std::snprintf(head, sizeof head,
                          "HTTP/1.0 206 Partial Content\r\nContent-Type: video/quicktime\r\nAccept-Ranges: bytes\r\n"
                          "Content-Range: bytes %zu-%zu/%zu\r\nContent-Length: %zu\r\nConnection: close\r\n\r\n",
                          first, last, m_body.size(), length);
    } else {
        n = std::snprintf(head, sizeof head,
                          "HTTP/1.0 200 OK\r\nContent-Type: video/quicktime\r\nAccept-Ranges: bytes\r\n"
                          "Content-Length: %zu\r\nConnection: close\r\n\r\n",
                          length);
    }
    SendAll(connection, head, static_cast<std::size_t>(n));
    if (length > 0) {
        SendAll(connection, m_body.data() + first, length);
    }
}

}  // namespace testsupport
