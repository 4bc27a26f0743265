/*
 * Runs HttpFetch::Get against a loopback server whose status, delay, body and pace the tests set,
 * and checks that each failure carries a readable reason. The second test cancels a slow transfer
 * from another thread and checks that both ends let go of the connection.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/HttpFetch.h"
#include "support/LoopbackHttpServer.h"

namespace {
// A loopback port with nobody listening: connecting to it is refused.
int ClosedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    // The port stays 0, so bind picks a free one and getsockname reads back which. Closing the
    // socket leaves that port without a listener.
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}
}  // namespace

TEST(HttpFetch, AFailureSaysWhatWentWrong) {
    struct Case {
        const char* what;
        int status;
        int stallMs;
        size_t maxBytes;
        const char* reason;
    };
    // Each row breaks one limit: a stall of 2000 ms against the 300 ms timeout, or a body of 25
    // bytes against a cap of 8.
    const Case cases[] = {
        {"not found", 404, 0, 1 << 20, "HTTP status 404"},
        {"unavailable", 503, 0, 1 << 20, "HTTP status 503"},
        {"too slow", 200, 2000, 1 << 20, "timed out after 300 ms"},
        {"too large", 200, 0, 8, "answer larger than 8 bytes"},
    };
    for (const Case& c : cases) {
        LoopbackHttpServer server;
        server.status = c.status;
        server.stallMs = c.stallMs;
        server.body = R"({"minMoveShowBanner": 33})";
        HttpResponse r = HttpFetch::Get(server.Url(), 300, c.maxBytes);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.what << ": " << r.error;
    }
    HttpResponse refused =
        HttpFetch::Get("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/c.json", 2000, 64);
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.error.find("connection refused"), std::string::npos) << refused.error;
}

TEST(HttpFetch, ACancelEndsADrippingTransferLongBeforeItsTimeout) {
    LoopbackHttpServer server;
    server.body = std::string(20000, ' ') + "{}";
    server.dripMs = 50;  // about 1000 s for the whole body
    std::atomic<bool> cancel{false};
    HttpResponse r;
    // r is written by this thread and read only after the join; the atomic flag is what the two
    // share meanwhile.
    std::thread fetch([&] { r = HttpFetch::Get(server.Url(), 60000, 1 << 20, &cancel); });
    while (server.bytesSent() < 3) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const auto asked = std::chrono::steady_clock::now();
    cancel = true;
    fetch.join();
    // Bounded far below the 60 s timeout the transfer would otherwise run into.
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(5));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "cancelled");
    // The server notices the drop in its own time, so this polls for up to 2 s.
    for (int i = 0; i < 200 && !server.clientLeft(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(server.clientLeft());  // the connection was dropped, not left hanging
}
