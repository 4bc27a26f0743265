/*
 * Reads, replaces and sets aside files with POSIX calls, reporting failure through the return
 * value and, where offered, a text reason. WriteAtomic writes and syncs a neighbouring .tmp file,
 * renames it over the target and then syncs the folder; that order keeps the old file whole until
 * the new bytes are on disk. CheckWritableFolder tries a folder by sending a small probe through
 * the same path. The test hooks are process-wide and shared by all threads.
 */
#include "engine/io/FileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>

namespace engine {

namespace {
// Guards the three hooks below.
std::mutex hookMutex;
FileIo::InterruptHook interruptHook;
FileIo::WriteFaultHook writeFaultHook;
FileIo::RenamedHook renamedHook;

template <class Hook>
Hook Copy(const Hook& hook) {
    // The lock covers only the copying. The hook then runs unlocked, so it may call one of the
    // setters without deadlocking on hookMutex.
    std::lock_guard<std::mutex> lock(hookMutex);
    return hook;
}

std::string Errno(const std::string& what, const std::string& path) {
    // Reads errno, so build the message before a close or unlink, which may overwrite it.
    return what + " " + path + ": " + std::strerror(errno);
}

bool WriteAll(int fd, const std::string& bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        // write may take fewer bytes than asked, so the loop moves on by what was accepted and
        // tries the rest.
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            // A signal arrived before anything was written; the same call is simply repeated.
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
    // A bare file name has no parent part, which means the current folder.
    if (dir.empty()) dir = ".";
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
}  // namespace

FileIo::Kind FileIo::KindOf(const std::string& path) {
    std::error_code ec;
    // status follows links, so a link to a regular file counts as File and a dangling one as
    // Missing. A path whose state cannot be determined also ends up as Missing.
    const auto st = std::filesystem::status(path, ec);
    if (st.type() == std::filesystem::file_type::not_found ||
        st.type() == std::filesystem::file_type::none)
        return Kind::Missing;
    return st.type() == std::filesystem::file_type::regular ? Kind::File : Kind::Other;
}

bool FileIo::Exists(const std::string& path) {
    return KindOf(path) == Kind::File;
}

std::optional<std::string> FileIo::ReadAll(const std::string& path, std::string* error,
                                           size_t maxBytes) {
    // O_NONBLOCK: a pipe put in the file's place must not hang the read.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (error) *error = Errno("cannot open", path);
        return std::nullopt;
    }
    struct stat st {};
    // Checks the open descriptor, not the path, so the answer is about the very file that will be
    // read even if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (error) *error = path + " is not a regular file";
        ::close(fd);
        return std::nullopt;
    }
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        if (error) *error = path + " is too large (" + std::to_string(st.st_size) + " bytes)";
        ::close(fd);
        return std::nullopt;
    }
    std::string out;
    char buf[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (error) *error = Errno("cannot read", path);
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        // out never grows past maxBytes, so the subtraction cannot wrap. With a limit of 100 and
        // 90 bytes held, a chunk of 11 is refused.
        if (static_cast<size_t>(n) > maxBytes - out.size()) {  // grew while being read
            if (error) *error = path + " is too large";
            ::close(fd);
            return std::nullopt;
        }
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return out;
}

std::string FileIo::TempPathFor(const std::string& path) {
    return path + ".tmp";
}

bool FileIo::WriteAtomic(const std::string& path, const std::string& bytes, std::string* error) {
    // Asked before anything is created, so a failure here leaves both the target and the temporary
    // file as they were.
    if (WriteFaultHook fault = Copy(writeFaultHook); fault && fault(path)) {
        if (error) *error = "write of " + path + " failed (injected)";
        return false;
    }
    const std::string tmp = TempPathFor(path);
    // O_TRUNC lets a .tmp left by an interrupted write be reused. The name is fixed per path, so
    // two writes of one path must not overlap; FileWriteQueue runs its writes one at a time.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (error) *error = Errno("cannot create", tmp);
        return false;
    }
    // The sync must come before the rename. Otherwise a crash could leave the new name in place
    // with its contents not yet on the disk.
    if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) {
        if (error) *error = Errno("cannot write", tmp);
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    }
    // Some file systems report a write error only at close, so the target is not replaced until
    // this has succeeded too.
    if (::close(fd) != 0) {
        if (error) *error = Errno("cannot close", tmp);
        ::unlink(tmp.c_str());
        return false;
    }
    // The temporary file is left behind on purpose here, as a crash at this point would leave it.
    if (InterruptHook hook = Copy(interruptHook); hook && hook(path)) {
        if (error) *error = "write of " + path + " interrupted before its rename";
        return false;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        if (error) *error = Errno("cannot replace", path);
        ::unlink(tmp.c_str());
        return false;
    }
    // The new file is already in place, so trouble syncing the folder does not turn the result
    // into a failure.
    SyncFolderOf(path);
    if (RenamedHook renamed = Copy(renamedHook)) renamed(path);
    return true;
}

bool FileIo::Remove(const std::string& path) {
    std::error_code ec;
    // False covers both nothing to remove and a removal that failed; ec is not passed on.
    return std::filesystem::remove(path, ec);
}

std::optional<std::string> FileIo::MoveAside(const std::string& path, const std::string& suffix,
                                             int keep, std::string* error) {
    namespace fs = std::filesystem;
    // For path "a" and suffix ".old", slot 0 is "a.old" and slot 2 is "a.old.2".
    auto slot = [&](int i) { return path + suffix + (i == 0 ? "" : "." + std::to_string(i)); };
    std::error_code ec;
    // At least one slot is needed, since the oldest is slot keep - 1.
    if (keep < 1) keep = 1;
    // The oldest goes; a folder moved aside earlier goes with everything in it.
    if (fs::symlink_status(slot(keep - 1), ec).type() != fs::file_type::not_found)
        fs::remove_all(slot(keep - 1), ec);
    // Goes from the oldest down so that each move finds its target vacated: with keep 3, slot 2 is
    // deleted, then 1 moves to 2 and 0 to 1.
    for (int i = keep - 2; i >= 0; --i) {
        // symlink_status looks at a link itself, so a dangling link still counts as occupying its
        // slot.
        if (fs::symlink_status(slot(i), ec).type() == fs::file_type::not_found) continue;
        fs::rename(slot(i), slot(i + 1), ec);  // a gap in the line is harmless
    }
    // Slot 0 is normally free by now. If its shift failed, what is there is removed, because
    // rename cannot replace a folder that has contents.
    const std::string target = slot(0);
    if (fs::symlink_status(target, ec).type() != fs::file_type::not_found)
        fs::remove_all(target, ec);
    if (::rename(path.c_str(), target.c_str()) != 0) {
        if (error) *error = Errno("cannot move aside", path);
        return std::nullopt;
    }
    SyncFolderOf(target);
    return target;
}

bool FileIo::CheckWritableFolder(const std::string& dir, std::string* error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // An existing folder makes this return false without an error, so ec is tested instead of the
    // result.
    fs::create_directories(dir, ec);
    if (ec) {
        if (error) *error = "cannot be created: " + ec.message();
        return false;
    }
    if (!fs::is_directory(dir, ec)) {
        if (error) *error = "is not a folder";
        return false;
    }
    // A real write also catches what permission bits do not show, such as a full disk or a
    // read-only mount.
    const std::string probe = dir + "/.write-check";
    std::string why;
    if (!WriteAtomic(probe, "ok\n", &why)) {
        if (error) *error = "cannot be written: " + why;
        return false;
    }
    Remove(probe);
    return true;
}

// An empty function switches a hook off, since WriteAtomic tests each copy before calling it. The
// same holds for the two setters below.
void FileIo::SetWriteFaultForTests(WriteFaultHook hook) {
    std::lock_guard<std::mutex> lock(hookMutex);
    writeFaultHook = std::move(hook);
}

void FileIo::SetRenamedHookForTests(RenamedHook hook) {
    std::lock_guard<std::mutex> lock(hookMutex);
    renamedHook = std::move(hook);
}

void FileIo::SetInterruptBeforeRenameForTests(InterruptHook hook) {
    std::lock_guard<std::mutex> lock(hookMutex);
    interruptHook = std::move(hook);
}

}  // namespace engine
