#include "engine/io/FileIo.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

namespace {
std::mutex hookMutex;
FileIo::InterruptHook interruptHook;

std::string Errno(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

bool WriteAll(int fd, const std::string& bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Makes the rename itself durable; a folder that refuses fsync is not an error.
void SyncFolderOf(const std::string& path) {
    std::string dir = std::filesystem::path(path).parent_path().string();
    if (dir.empty()) dir = ".";
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
}  // namespace

bool FileIo::Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

std::optional<std::string> FileIo::ReadAll(const std::string& path, std::string* error) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        if (error) *error = Errno("cannot open", path);
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << f.rdbuf();
    if (f.bad()) {
        if (error) *error = "cannot read " + path;
        return std::nullopt;
    }
    return ss.str();
}

std::string FileIo::TempPathFor(const std::string& path) {
    return path + ".tmp";
}

bool FileIo::WriteAtomic(const std::string& path, const std::string& bytes, std::string* error) {
    const std::string tmp = TempPathFor(path);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (error) *error = Errno("cannot create", tmp);
        return false;
    }
    if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) {
        if (error) *error = Errno("cannot write", tmp);
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    }
    if (::close(fd) != 0) {
        if (error) *error = Errno("cannot close", tmp);
        ::unlink(tmp.c_str());
        return false;
    }
    InterruptHook hook;
    {
        std::lock_guard<std::mutex> lock(hookMutex);
        hook = interruptHook;
    }
    if (hook && hook(path)) {
        if (error) *error = "write of " + path + " interrupted before its rename";
        return false;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        if (error) *error = Errno("cannot replace", path);
        ::unlink(tmp.c_str());
        return false;
    }
    SyncFolderOf(path);
    return true;
}

bool FileIo::Remove(const std::string& path) {
    std::error_code ec;
    return std::filesystem::remove(path, ec);
}

void FileIo::SetInterruptBeforeRenameForTests(InterruptHook hook) {
    std::lock_guard<std::mutex> lock(hookMutex);
    interruptHook = std::move(hook);
}
