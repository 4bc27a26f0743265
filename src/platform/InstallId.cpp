/*
 * Makes, checks and keeps the random id of this installation. LoadOrCreate returns the stored id
 * if it passes LooksValid; otherwise it generates one and tries to save it.
 */
#include "platform/InstallId.h"

#include <cctype>
#include <random>

#include "engine/core/Debug.h"
#include "engine/io/FileIo.h"

using namespace engine;

std::string InstallId::Generate() {
    std::random_device rd;
    unsigned char b[16];
    for (int i = 0; i < 16; i += 4) {
        uint32_t r = rd();
        // Each 32-bit draw fills four bytes, lowest first, so four draws fill all 16.
        for (int k = 0; k < 4; ++k) b[i + k] = static_cast<unsigned char>(r >> (8 * k));
    }
    // Keeps the low four bits and sets the high ones: 0xA7 becomes 0x47.
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);  // version 4
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
    static const char* hex = "0123456789abcdef";
    std::string s;
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) s += '-';
        s += hex[b[i] >> 4];
        s += hex[b[i] & 0x0F];
    }
    return s;
}

bool InstallId::LooksValid(const std::string& id) {
    if (id.size() != 36) return false;
    for (size_t i = 0; i < id.size(); ++i) {
        // Generate puts dashes before bytes 4, 6, 8 and 10, which are these text positions. Any
        // hex digits pass; the version and variant bits are not checked.
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? id[i] != '-' : !std::isxdigit(static_cast<unsigned char>(id[i]))) return false;
    }
    return true;
}

std::string InstallId::LoadOrCreate(const std::string& dataDir) {
    std::string path = dataDir + "/" + kFileName;
    if (auto text = FileIo::ReadAll(path)) {
        // The file is written with a closing newline, which would make the length 37 and fail the
        // check.
        std::string id = *text;
        while (!id.empty() && std::isspace(static_cast<unsigned char>(id.back()))) id.pop_back();
        if (LooksValid(id)) return id;
        Debug::LogWarning(StrCat("Install id in ", path, " is unreadable; making a new one"));
    }
    std::string id = Generate();
    std::string error;
    if (!FileIo::WriteAtomic(path, id + "\n", &error))
        Debug::LogWarning(StrCat("Cannot keep the install id in ", path, ": ", error));
    // Returned even when saving failed, so this run has an id, but the next start will make a
    // different one.
    return id;
}
