/*
 * Reads two environment variables and, if either asks for something, installs two FileIo callbacks
 * that number the writes, log or copy them, or kill the process at a chosen one. The callback
 * before the rename hands out the number, and the one after it reads that number back through a
 * thread-local. Both share ownership of the plan, which therefore outlives the installing
 * function.
 */
#include "app/WriteCrashHook.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/io/FileIo.h"

using namespace engine;

namespace {
struct Plan {
    bool trace = false;
    std::string copyTo;  // a folder for a copy of each written file
    long crashAt = 0;    // 0: never
    bool beforeRename = false;
};

// A write keeps the number it was given before its rename, so both hooks name it alike.
thread_local long currentWrite = 0;

// SIGKILL cannot be caught, so no destructors or exit handlers run; the message has to be flushed
// before it.
[[noreturn]] void Die(const char* when, long n, const std::string& path) {
    std::fprintf(stderr, "[write] crash %s write %ld %s\n", when, n, path.c_str());
    std::fflush(stderr);
    std::raise(SIGKILL);
    std::_Exit(137);  // not reached
}
}  // namespace

void InstallWriteCrashHookFromEnvironment() {
    auto plan = std::make_shared<Plan>();
    if (const char* t = std::getenv("FD_TEST_TRACE_WRITES")) {
        // An empty value or "0" leaves tracing off, and other text turns it on.
        plan->trace = *t && std::strcmp(t, "0") != 0;
        if (plan->trace && std::filesystem::is_directory(t)) plan->copyTo = t;
    }
    if (const char* c = std::getenv("FD_TEST_CRASH_AT_WRITE")) {
        char* end = nullptr;
        plan->crashAt = std::strtol(c, &end, 10);
        // strtol stops at the first character it cannot use: "3:before" gives 3 with ":before"
        // left over, while "3x" and "0" are rejected below.
        plan->beforeRename = end && std::strcmp(end, ":before") == 0;
        if (plan->crashAt < 1 || !end || (*end && !plan->beforeRename)) {
            std::fprintf(stderr, "FD_TEST_CRASH_AT_WRITE=%s ignored: expected N or N:before\n", c);
            plan->crashAt = 0;
        }
    }
    if (!plan->trace && plan->crashAt == 0) return;
    // Most writes go through the write queue's thread, a few straight from the main thread.
    auto counter = std::make_shared<std::atomic<long>>(0);
    FileIo::SetInterruptBeforeRenameForTests([plan, counter](const std::string& path) {
        // The atomic increment gives concurrent writes different numbers.
        const long n = ++*counter;
        currentWrite = n;
        if (plan->beforeRename && n == plan->crashAt) Die("before", n, path);
        return false;
    });
    FileIo::SetRenamedHookForTests([plan](const std::string& path) {
        const long n = currentWrite;
        if (plan->trace) std::fprintf(stderr, "[write] %ld %s\n", n, path.c_str());
        if (!plan->copyTo.empty()) {
            namespace fs = std::filesystem;
            // With an error code a failed copy is ignored instead of throwing into the write.
            // Write 3 of save.json is kept as "3-save.json".
            std::error_code ec;
            fs::copy_file(path,
                          fs::path(plan->copyTo) /
                              (std::to_string(n) + "-" + fs::path(path).filename().string()),
                          fs::copy_options::overwrite_existing, ec);
        }
        if (!plan->beforeRename && n == plan->crashAt) Die("after", n, path);
    });
}
