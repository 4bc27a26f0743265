#pragma once
#include <atomic>
#include <cstddef>
#include <string>

// Reads a file given from outside (a path on the command line) without trusting it: at
// most maxBytes + 1 bytes are read, so /dev/zero or a huge file fails at once; a pipe
// that feeds slowly gives up after timeoutMs or as soon as *cancel is set.
struct CappedRead {
    bool ok = false;
    std::string text;
    std::string error;
};

class CappedFileRead {
  public:
    static CappedRead Read(const std::string& path, size_t maxBytes, long timeoutMs,
                           const std::atomic<bool>* cancel = nullptr);
};
