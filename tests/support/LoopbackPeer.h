/*
 * The constructor binds and listens before it starts the thread, so a client can connect as soon
 * as the object is built. The thread then polls the stop pipe, the listener and the held
 * connections together. The destructor wakes it with a byte on the pipe, joins it and only then
 * closes the shared descriptors. The accepted count changes while both threads run, so it is
 * atomic.
 */
#pragma once
// A misbehaving server on 127.0.0.1 that speaks no TLS at all: it either holds every
// connection open without a byte in answer, or writes noise and hangs up. Its own
// thread serves it; the scope ends it. `closedPort` gives a port nobody listens on.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class LoopbackPeer {
public:
    enum class Mode { Silent, Noise };

    explicit LoopbackPeer(Mode mode) : mode_(mode) {
        listener_ = bound(&port_);
        // If a step fails, no thread starts; the destructor then skips the join and closes just
        // the descriptors that were opened.
        if (listener_ < 0 || ::listen(listener_, 8) != 0 || ::pipe(stop_) != 0) return;
        thread_ = std::thread([this] { serve(); });
    }
    ~LoopbackPeer() {
        if (thread_.joinable()) {
            const char c = 0;
            (void)!::write(stop_[1], &c, 1);
            thread_.join();
        }
        for (int fd : {listener_, stop_[0], stop_[1]})
            if (fd >= 0) ::close(fd);
    }
    LoopbackPeer(const LoopbackPeer&) = delete;
    LoopbackPeer& operator=(const LoopbackPeer&) = delete;

    [[nodiscard]] std::string host() const { return "127.0.0.1:" + std::to_string(port_); }
    // Connections taken so far.
    [[nodiscard]] int accepted() const { return accepted_.load(); }

    // A loopback port that was free a moment ago and has no listener.
    static std::string closedPort() {
        int port = 0;
        const int fd = bound(&port);
        if (fd >= 0) ::close(fd);
        return "127.0.0.1:" + std::to_string(port);
    }

private:
    static int bound(int* port) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        // The port stays 0, which lets the kernel pick a free one; getsockname reads back which it
        // was.
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
            if (fd >= 0) ::close(fd);
            return -1;
        }
        *port = ntohs(a.sin_port);
        return fd;
    }

    void serve() {
        std::vector<int> held;
        for (;;) {
            // Rebuilt each round in a fixed order: stop pipe at 0, listener at 1, held connections
            // from 2.
            std::vector<pollfd> fds{{stop_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
            for (int fd : held) fds.push_back({fd, POLLIN, 0});
            if (::poll(fds.data(), fds.size(), -1) < 0) break;
            if (fds[0].revents != 0) break;
            for (std::size_t i = 2; i < fds.size(); ++i) {
                char sink[4096];
                // Incoming bytes are read and dropped, or poll would keep returning at once for
                // them. Zero or an error means the client has gone.
                if (fds[i].revents != 0 && ::read(fds[i].fd, sink, sizeof sink) <= 0) {
                    ::close(fds[i].fd);
                    std::erase(held, fds[i].fd);
                }
            }
            if ((fds[1].revents & POLLIN) == 0) continue;
            const int c = ::accept(listener_, nullptr, nullptr);
            if (c < 0) continue;
            ++accepted_;
            if (mode_ == Mode::Silent) {
                held.push_back(c);
                continue;
            }
            std::string noise = "\x16\x03\x01garbage\r\n\r\n";
            // 37 is odd, so the 256 steps yield each byte value once: 11, 48, 85 and so on, with i
            // = 7 wrapping from 270 to 14.
            for (int i = 0; i < 256; ++i) noise += static_cast<char>((i * 37 + 11) & 0xFF);
            (void)!::write(c, noise.data(), noise.size());
            ::close(c);
        }
        for (int fd : held) ::close(fd);
    }

    Mode mode_;
    int listener_ = -1, port_ = 0;
    int stop_[2] = {-1, -1};
    std::atomic<int> accepted_{0};
    std::thread thread_;
};

}  // namespace testsupport
