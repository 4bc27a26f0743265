/*
 * Turns text into ad network settings and lists them back as JSON. Load starts from the defaults,
 * applies the file through ApplyJson and then the command line through ApplyList, so a later
 * source overrides an earlier one key by key. Both hand each value as text to Set, so a key is
 * checked the same way from either source. Errors travel up as strings, empty for success, and
 * Load logs them and still returns usable settings.
 */
#include "platform/LocalAdNetworkSettings.h"

#include <charconv>
#include <cmath>
#include <filesystem>

#include "engine/core/CommandLine.h"
#include "engine/core/Debug.h"
#include "engine/io/FileIo.h"
#include "engine/io/JsonUtility.h"

using namespace engine;

namespace {

constexpr size_t kMaxMessage = 200;
constexpr uintmax_t kMaxFileBytes = 64 * 1024;  // a settings file, not a place for data

// The whole string has to be a number: "1.5s" parses but leaves text before `end` and is refused.
// from_chars also reads "inf" and "nan", which isfinite turns away.
bool Number(const std::string& s, double& out) {
    const char* end = s.data() + s.size();
    auto r = std::from_chars(s.data(), end, out);
    return !s.empty() && r.ec == std::errc() && r.ptr == end && std::isfinite(out);
}

// Writes `field` only after both checks pass, so a refused value leaves the one from the earlier
// source in place.
std::string Ranged(double& field, const std::string& v, double lo, double hi) {
    double d = 0;
    if (!Number(v, d)) return "wants a number";
    if (d < lo || d > hi) return StrCat("wants a number from ", lo, " to ", hi);
    field = d;
    return "";
}

std::string Message(std::string& field, const std::string& v) {
    if (v.empty()) return "wants a text";
    if (v.size() > kMaxMessage)
        return StrCat("wants a text of at most ", kMaxMessage, " characters");
    // Read as unsigned, or the bytes of UTF-8 text above 0x7F would be negative where char is
    // signed and count as control characters.
    for (unsigned char c : v)
        if (c < 0x20) return "wants a text without control characters";
    field = v;
    return "";
}

}  // namespace

std::string LocalAdNetworkSettings::Set(const std::string& key, const std::string& value) {
    if (key == "fill") return Ranged(fill, value, 0, 1);
    if (key == "latency") return Ranged(latency, value, 0, 60);
    if (key == "init") return Ranged(init, value, 0, 60);
    if (key == "video") return Ranged(video, value, 1, 120);
    if (key == "close") return Ranged(close, value, 0, 30);
    if (key == "refresh") {
        std::string err = Ranged(refresh, value, 0, 3600);
        if (err.empty() && refresh > 0 && refresh < 5) {
            refresh = 30;
            return "wants 0 (never) or at least 5 seconds";
        }
        return err;
    }
    if (key == "error") return Message(error, value);
    if (key == "offlineError") return Message(offlineError, value);
    if (key == "seed") {
        double d = 0;
        // A double holds every 32-bit whole number exactly, so after these checks the cast loses
        // nothing. "1e3" is taken as 1000, "1.5" is refused.
        if (!Number(value, d) || d < 0 || d > 4294967295.0 || d != std::floor(d))
            return "wants a whole number from 0 to 4294967295";
        seed = static_cast<uint32_t>(d);
        return "";
    }
    if (key == "leaveApp") {
        if (value != "0" && value != "1") return "wants 0 or 1";
        leaveApp = value == "1";
        return "";
    }
    return "is not a setting (fill, latency, init, video, close, refresh, error, offlineError, "
           "seed, leaveApp)";
}

std::string LocalAdNetworkSettings::ApplyList(const std::string& list) {
    size_t start = 0;
    // `start` may equal the size after a trailing comma; substr then gives an empty pair, which is
    // skipped. "fill=1,,seed=2," sets two keys.
    while (start <= list.size()) {
        size_t comma = list.find(',', start);
        std::string pair =
            list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!pair.empty()) {
            size_t eq = pair.find('=');
            // Pairs before a bad one stay applied: "fill=0.5,latency=x,seed=3" sets fill, fails on
            // latency and never reaches seed. Only the first '=' splits, so a text value may hold
            // more of them, but not a comma.
            if (eq == std::string::npos || eq == 0) return "'" + pair + "' wants KEY=VALUE";
            std::string key = pair.substr(0, eq);
            if (std::string err = Set(key, pair.substr(eq + 1)); !err.empty())
                return key + " " + err;
        }
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return "";
}

std::string LocalAdNetworkSettings::ApplyJson(const nlohmann::json& doc) {
    if (!doc.is_object()) return "the settings are not a JSON object of key -> value";
    std::string problems;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const auto& v = it.value();
        std::string text;
        if (v.is_string())
            text = v.get<std::string>();
        else if (v.is_boolean())
            text = v.get<bool>() ? "1" : "0";
        else if (v.is_number())
            text = v.dump();
        else
            text = "\x01";  // neither: refused by every key
        if (std::string err = Set(it.key(), text); !err.empty())
            problems += (problems.empty() ? "" : "; ") + it.key() + " " + err;
    }
    return problems;
}

nlohmann::json LocalAdNetworkSettings::ToJson() const {
    return {
        {"fill", fill},   {"latency", latency},  {"init", init},   {"video", video},
        {"close", close}, {"refresh", refresh},  {"error", error}, {"offlineError", offlineError},
        {"seed", seed},   {"leaveApp", leaveApp}};
}

LocalAdNetworkSettings LocalAdNetworkSettings::Load(const std::string& dataFolder) {
    LocalAdNetworkSettings s;
    const std::string path = dataFolder + "/" + kFile;
    std::error_code sizeError;
    // With an error_code, file_size does not throw; on failure it returns the largest uintmax_t,
    // so a file whose size can't be read is ignored here too.
    if (FileIo::Exists(path) && std::filesystem::file_size(path, sizeError) > kMaxFileBytes) {
        Debug::LogError("ad network settings ignored (" + path + "): larger than 64 KB");
    } else if (FileIo::Exists(path)) {
        std::string err;
        auto text = FileIo::ReadAll(path, &err);
        std::optional<nlohmann::json> doc;
        // ReadAll and Parse share `err`, so one message below covers both an unreadable file and
        // bad JSON.
        if (text) doc = JsonUtility::Parse(*text, &err);
        if (!doc)
            Debug::LogError("ad network settings ignored (" + path + "): " + err);
        else if (std::string bad = s.ApplyJson(*doc); !bad.empty())
            Debug::LogError("ad network settings (" + path + "): " + bad);
    }
    // Applied even when the file was ignored.
    if (auto list = CommandLine::Value("ads")) {
        if (std::string err = s.ApplyList(*list); !err.empty()) Debug::LogError("--ads: " + err);
    }
    return s;
}
