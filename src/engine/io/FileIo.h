#pragma once
#include <functional>
#include <optional>
#include <string>

// File helpers for the save files. Writes are atomic: the bytes go to a temporary file
// in the same folder, are flushed to the disk, and the temporary file is renamed over
// the old one, so a reader (or the next start after a crash) always finds either the
// old record or the new one, never a torn mix.
class FileIo {
  public:
    static bool Exists(const std::string& path);
    static std::optional<std::string> ReadAll(const std::string& path,
                                              std::string* error = nullptr);
    static bool WriteAtomic(const std::string& path, const std::string& bytes,
                            std::string* error = nullptr);
    static bool Remove(const std::string& path);
    // The temporary file a write of `path` uses.
    static std::string TempPathFor(const std::string& path);

    // Tests: called after the temporary file is on disk and before the rename; returning
    // true stops the write there, as if the app had died at that moment.
    using InterruptHook = std::function<bool(const std::string& path)>;
    static void SetInterruptBeforeRenameForTests(InterruptHook hook);
};
