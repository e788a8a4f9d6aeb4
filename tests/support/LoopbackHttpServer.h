#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace testsupport {

// A tiny HTTP/1.0 server on 127.0.0.1 at a port the kernel chooses, for the
// streaming tests: it answers every GET with one file's bytes (byte ranges
// honoured), or with one status code and an empty body, or accepts and then
// never answers (a stalled server). One thread, one connection at a time;
// stopped and joined by the destructor.
class LoopbackHttpServer {
    enum class Mode { File,
                      Status,
                      Stall };
    struct Key {
        explicit Key() = default;
    };

public:
    LoopbackHttpServer(Key, int listener, std::uint16_t port, Mode mode);  // through the factories only
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // Null when no socket could be bound.
    static std::unique_ptr<LoopbackHttpServer> ServeFile(const std::filesystem::path& file);
    static std::unique_ptr<LoopbackHttpServer> ServeStatus(int status);
    static std::unique_ptr<LoopbackHttpServer> Stall();

    std::uint16_t Port() const { return m_port; }
    // "http://127.0.0.1:<port><path>".
    std::string   Url(std::string_view path = "/movie.mov") const;
    std::uint32_t Requests() const { return m_requests.load(); }

    // A loopback port on which nothing listens (bound, then closed).
    static std::uint16_t ClosedPort();

private:
    static std::unique_ptr<LoopbackHttpServer> Start(Mode mode);
    void                                       Serve();
    void                                       Answer(int connection);

    int                        m_listener;
    std::uint16_t              m_port;
    Mode                       m_mode;
    int                        m_status = 200;
    std::vector<char>          m_body;
    std::atomic<bool>          m_stop{false};
    std::atomic<std::uint32_t> m_requests{0};
    std::thread                m_thread;
};

}  // namespace testsupport
