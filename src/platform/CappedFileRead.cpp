/*
 * Reads a whole file into memory under a size cap, a time limit and a cancel flag. The loop reads
 * until end of file and waits in short polls when no data is ready.
 */
#include "platform/CappedFileRead.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace {
constexpr int kPollMs = 20;

struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};
}  // namespace

CappedRead CappedFileRead::Read(const std::string& path, size_t maxBytes, long timeoutMs,
                                const std::atomic<bool>* cancel) {
    CappedRead r;
    // Non-blocking, so a pipe nobody writes to cannot hold the reader (or the quit).
    Fd f{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (f.fd < 0) {
        r.error = "cannot open " + path + ": " + std::strerror(errno);
        return r;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    char buf[64 * 1024];
    // The cap is tested by reading one byte past it. With maxBytes 10, a 10-byte file asks for 1
    // more byte, gets end of file and succeeds; an 11-byte file reaches size 11 and leaves the
    // loop as too large.
    while (r.text.size() <= maxBytes) {
        if (cancel && cancel->load(std::memory_order_relaxed)) {
            r.error = "cancelled";
            return r;
        }
        const size_t want = std::min(sizeof buf, maxBytes + 1 - r.text.size());
        ssize_t n = ::read(f.fd, buf, want);
        if (n > 0) {
            r.text.append(buf, static_cast<size_t>(n));
            continue;
        }
        if (n == 0) {
            r.ok = true;
            return r;
        }
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) {
            r.error = "cannot read " + path + ": " + std::strerror(errno);
            return r;
        }
        // Checked only when no data is ready, so the limit does not cut off a source that keeps
        // delivering; the size cap ends that one.
        if (std::chrono::steady_clock::now() >= deadline) {
            r.error = "timed out after " + std::to_string(timeoutMs) + " ms reading " + path;
            return r;
        }
        pollfd p{f.fd, POLLIN, 0};
        ::poll(&p, 1, kPollMs);
    }
    // The other failures leave the part already read in `text`, so callers must look at `ok`
    // first.
    r.text.clear();
    r.error = path + " is larger than " + std::to_string(maxBytes) + " bytes";
    return r;
}
