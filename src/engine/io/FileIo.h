#pragma once
#include <cstddef>
#include <functional>
#include <limits>
#include <optional>
#include <string>

namespace engine {

// File helpers for the save files. Writes are atomic: the bytes go to a temporary file
// in the same folder, are flushed to the disk, and the temporary file is renamed over
// the old one, so a reader (or the next start after a crash) always finds either the
// old record or the new one, never a torn mix.
class FileIo {
  public:
    enum class Kind { Missing, File, Other };  // Other: a folder, a device, a pipe...
    static Kind KindOf(const std::string& path);
    static bool Exists(const std::string& path);  // a regular file is there
    // The whole file, or nothing (with the reason) when it cannot be opened, is not a
    // regular file or holds more than `maxBytes`; no more than that is ever read.
    static std::optional<std::string> ReadAll(const std::string& path, std::string* error = nullptr,
                                              size_t maxBytes = std::numeric_limits<size_t>::max());
    static bool WriteAtomic(const std::string& path, const std::string& bytes,
                            std::string* error = nullptr);
    static bool Remove(const std::string& path);
    // The temporary file a write of `path` uses.
    static std::string TempPathFor(const std::string& path);

    // Moves whatever is at `path` (a file or a folder) to path + suffix, after shifting
    // the older ones along (suffix, suffix.1, ... suffix.(keep-1)); the oldest goes.
    // Answers where it went.
    static std::optional<std::string> MoveAside(const std::string& path, const std::string& suffix,
                                                int keep, std::string* error = nullptr);
    // The folder exists (made if need be) and a file can be written in it; otherwise
    // false with the reason.
    static bool CheckWritableFolder(const std::string& dir, std::string* error = nullptr);

    // Tests: asked before a write touches the disk; returning true fails the write there,
    // as if the app had died just before it.
    using WriteFaultHook = std::function<bool(const std::string& path)>;
    static void SetWriteFaultForTests(WriteFaultHook hook);
    // Tests: called after the temporary file is on disk and before the rename; returning
    // true stops the write there, as if the app had died at that moment.
    using InterruptHook = std::function<bool(const std::string& path)>;
    static void SetInterruptBeforeRenameForTests(InterruptHook hook);
    // Tests: called once the new file is in place (renamed and the folder synced).
    using RenamedHook = std::function<void(const std::string& path)>;
    static void SetRenamedHookForTests(RenamedHook hook);
};

}  // namespace engine
