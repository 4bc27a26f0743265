#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/JsonUtility.h"

namespace engine {

// The save-file encoding. One header line, then the record as compact JSON:
//
//   FDSAVE 1 UserDataModel 412 9a3f01c2\n{...}
//
// (magic, format version, record type, payload length, CRC-32 of the payload). The
// header lets a read tell a torn, foreign or hand-edited file from a good one; the
// JSON payload keeps the files readable when debugging.
class SaveSerializer {
  public:
    static constexpr int kFormatVersion = 1;

    template <class T>
    static std::string Serialize(const T& record, std::string_view typeName) {
        return Wrap(JsonUtility::ToJson(record), typeName);
    }
    // Reads bytes written by Serialize for the same type; the record is left untouched
    // on any failure.
    template <class T>
    static JsonResult Deserialize(const std::string& bytes, std::string_view typeName, T& out) {
        std::string payload;
        JsonResult r = Unwrap(bytes, typeName, payload);
        if (!r) return r;
        return JsonUtility::FromJson(payload, out);
    }

    static std::string Wrap(const std::string& payload, std::string_view typeName);
    static JsonResult Unwrap(const std::string& bytes, std::string_view typeName,
                             std::string& payload);
    static uint32_t Crc32(std::string_view data);
    // The format version a save file's header names, or nothing when it has no header.
    static std::optional<int> FormatVersionOf(const std::string& bytes);
    // Written by a later build than this one: such a file is never overwritten.
    static bool IsNewerFormat(const std::string& bytes) {
        auto v = FormatVersionOf(bytes);
        return v && *v > kFormatVersion;
    }
};

}  // namespace engine
