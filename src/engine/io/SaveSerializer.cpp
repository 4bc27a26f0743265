/*
 * Packs a payload behind a one-line header and checks it on the way back. Wrap and Unwrap must
 * agree on the order of the header fields, which are split at spaces, so a type name must not
 * contain whitespace. Unwrap hands the payload over only after version, type, length and checksum
 * have passed.
 */
#include "engine/io/SaveSerializer.h"

#include <array>
#include <cstdio>
#include <sstream>

namespace engine {

namespace {
constexpr std::string_view kMagic = "FDSAVE";

// Each entry is the remainder for one byte value, worked out bit by bit with the reflected CRC-32
// polynomial, so that Crc32 can take a whole byte per step.
std::array<uint32_t, 256> MakeTable() {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[i] = c;
    }
    return t;
}
}  // namespace

uint32_t SaveSerializer::Crc32(std::string_view data) {
    // Built on the first call and then reused. Empty data gives 0, because the starting value and
    // the final inversion cancel out.
    static const std::array<uint32_t, 256> table = MakeTable();
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : data) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::string SaveSerializer::Wrap(const std::string& payload, std::string_view typeName) {
    char crc[16];
    std::snprintf(crc, sizeof crc, "%08x", Crc32(payload));
    std::ostringstream os;
    os << kMagic << ' ' << kFormatVersion << ' ' << typeName << ' ' << payload.size() << ' ' << crc
       << '\n'
       << payload;
    return os.str();
}

// Reads only the first two header fields, so a file in a newer format can report its version even
// if the rest of its header differs.
std::optional<int> SaveSerializer::FormatVersionOf(const std::string& bytes) {
    size_t nl = bytes.find('\n');
    if (nl == std::string::npos || nl > 200) return std::nullopt;
    std::istringstream head(bytes.substr(0, nl));
    std::string magic;
    int version = 0;
    if (!(head >> magic >> version) || magic != kMagic) return std::nullopt;
    return version;
}

JsonResult SaveSerializer::Unwrap(const std::string& bytes, std::string_view typeName,
                                  std::string& payload) {
    size_t nl = bytes.find('\n');
    if (nl == std::string::npos || nl > 200) return JsonResult::Fail("not a save file (no header)");
    std::istringstream head(bytes.substr(0, nl));
    std::string magic, type, crcText;
    int version = 0;
    unsigned long long length = 0;
    if (!(head >> magic >> version >> type >> length >> crcText) || magic != kMagic)
        return JsonResult::Fail("not a save file (bad header)");
    if (version > kFormatVersion)
        return JsonResult::Fail("save format " + std::to_string(version) +
                                " comes from a newer version of the game");
    if (version != kFormatVersion)
        return JsonResult::Fail("save format " + std::to_string(version) + " is not readable");
    if (type != typeName)
        return JsonResult::Fail("file holds a " + type + ", not a " + std::string(typeName));
    std::string body = bytes.substr(nl + 1);
    // Length is checked before the checksum, so a shortened file is reported as such and not just
    // as damaged.
    if (body.size() != length)
        return JsonResult::Fail("save file is cut short or padded (" + std::to_string(body.size()) +
                                " of " + std::to_string(length) + " bytes)");
    char crc[16];
    std::snprintf(crc, sizeof crc, "%08x", Crc32(body));
    // Compared as text, so the header needs eight lowercase hex digits padded with zeros, as Wrap
    // writes them.
    if (crcText != crc) return JsonResult::Fail("save file is damaged (checksum)");
    payload = std::move(body);
    return {};
}

}  // namespace engine
