#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

// A tiny HTTP server on 127.0.0.1 with an ephemeral port, for one test. It answers every
// request with the configured status and body (after an optional stall, or a byte of the
// body every dripMs) and stops by itself when the test ends.
class LoopbackHttpServer {
  public:
    int status = 200;
    std::string body;
    int stallMs = 0;
    int dripMs = 0;

    LoopbackHttpServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        ::listen(fd_, 4);
    }
    ~LoopbackHttpServer() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        ::close(fd_);
    }
    // Serving starts with the first address handed out, so the settings a test makes
    // before it are seen by the server thread (a client in another process is no
    // synchronisation the thread sanitizer can see).
    std::string Url(const std::string& path = "/config.json") const {
        if (!thread_.joinable()) {
            auto* self = const_cast<LoopbackHttpServer*>(this);
            thread_ = std::thread([self] { self->Serve(); });
        }
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int requests() const { return requests_; }
    // Body bytes sent so far, over all requests.
    int bytesSent() const { return bytesSent_; }
    // True once a client hung up on a drip before its end.
    bool clientLeft() const { return clientLeft_; }

  private:
    void Serve() {
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) continue;
            ++requests_;
            char buf[4096];
            ::recv(c, buf, sizeof buf, 0);  // one small GET; its content does not matter
            for (int waited = 0; waited < stallMs && !stop_; waited += 20)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            std::string head = "HTTP/1.1 " + std::to_string(status) +
                               " X\r\nContent-Length: " + std::to_string(body.size()) +
                               "\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n";
            if (dripMs <= 0) {
                std::string reply = head + body;
                ::send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
                bytesSent_ += static_cast<int>(body.size());
            } else {
                ::send(c, head.data(), head.size(), MSG_NOSIGNAL);
                for (size_t i = 0; i < body.size() && !stop_; ++i) {
                    if (::send(c, body.data() + i, 1, MSG_NOSIGNAL) != 1) {
                        clientLeft_ = true;
                        break;
                    }
                    ++bytesSent_;
                    pollfd hup{c, POLLIN | POLLRDHUP, 0};
                    if (::poll(&hup, 1, dripMs) > 0 && (hup.revents & (POLLRDHUP | POLLHUP))) {
                        clientLeft_ = true;
                        break;
                    }
                }
            }
            ::close(c);
        }
    }

    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::atomic<int> bytesSent_{0};
    std::atomic<bool> clientLeft_{false};
    mutable std::thread thread_;
};
