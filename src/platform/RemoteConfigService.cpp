/*
 * Holds the one remote config service in use and converts raw JSON values to the type a caller
 * asks for. Current builds the local service from the command line on first use, unless another
 * was installed before. The typed getters return nothing when a value does not fit, which leaves
 * the fallback to the caller.
 */
#include "platform/RemoteConfigService.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/CommandLine.h"
#include "platform/LocalRemoteConfigService.h"

using namespace engine;

namespace {
std::unique_ptr<RemoteConfigService>& Slot() {
    static std::unique_ptr<RemoteConfigService> s;
    return s;
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}
}  // namespace

const char* ToString(DependencyStatus s) {
    switch (s) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        default:
            return "UnavailableOther";
    }
}

const char* ToString(FetchFailureReason r) {
    switch (r) {
        case FetchFailureReason::Throttled:
            return "Throttled";
        case FetchFailureReason::Error:
            return "Error";
        default:
            return "Invalid";
    }
}

// Numbers count only as 0 or 1, so 2 gives nothing, and so does the float 1.0. Strings match in
// any letter case ("ON" is true) but must match whole: " true" with a leading space gives nothing.
std::optional<bool> ConfigValue::BooleanValue() const {
    if (raw_.is_boolean()) return raw_.get<bool>();
    if (raw_.is_number_integer() || raw_.is_number_unsigned()) {
        auto v = raw_.get<int64_t>();
        if (v == 0 || v == 1) return v == 1;
        return std::nullopt;
    }
    if (raw_.is_string()) {
        std::string s = Lower(raw_.get<std::string>());
        if (s == "true" || s == "1" || s == "yes" || s == "on") return true;
        if (s == "false" || s == "0" || s == "no" || s == "off") return false;
    }
    return std::nullopt;
}

std::optional<int64_t> ConfigValue::LongValue() const {
    if (raw_.is_number_integer()) return raw_.get<int64_t>();
    if (raw_.is_number_unsigned()) {
        auto v = raw_.get<uint64_t>();
        if (v > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
        return static_cast<int64_t>(v);
    }
    if (raw_.is_number_float()) {
        double d = raw_.get<double>();
        // A number written as 1e9 arrives as a float and is accepted because it is whole; 3.5 is
        // not. The bound of 9.2e18 lies just under the int64 limit, beyond which the cast would be
        // undefined.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.2e18)
            return static_cast<int64_t>(d);
        return std::nullopt;
    }
    if (raw_.is_string()) {
        const std::string& s = raw_.get_ref<const std::string&>();
        int64_t v = 0;
        auto res = std::from_chars(s.data(), s.data() + s.size(), v);
        // The whole string must be the number: "42" gives 42, while "42s", " 42" and "+42" give
        // nothing, as does a number too large for int64.
        if (res.ec == std::errc() && res.ptr == s.data() + s.size() && !s.empty()) return v;
    }
    return std::nullopt;
}

std::optional<double> ConfigValue::DoubleValue() const {
    if (raw_.is_number()) return raw_.get<double>();
    if (raw_.is_string()) {
        const std::string& s = raw_.get_ref<const std::string&>();
        double v = 0;
        auto res = std::from_chars(s.data(), s.data() + s.size(), v);
        // from_chars also reads "inf" and "nan", so the finite test is needed to keep them out.
        if (res.ec == std::errc() && res.ptr == s.data() + s.size() && !s.empty() &&
            std::isfinite(v))
            return v;
    }
    return std::nullopt;
}

std::string ConfigValue::StringValue() const {
    // Handled apart from the other types because dump() would put quotes round the text. Numbers,
    // booleans, arrays and objects come back as their JSON text, such as "true".
    if (raw_.is_string()) return raw_.get<std::string>();
    if (raw_.is_null()) return "";
    return raw_.dump();
}

// The command line is read only while building, so later calls return the same service with the
// same settings. The reference is good until the next Install or Reset, which destroys the service
// behind it.
RemoteConfigService& RemoteConfigService::Current() {
    auto& s = Slot();
    if (!s) {
        LocalRemoteConfigService::Settings settings;
        settings.source = CommandLine::Value("remote-config").value_or("");
        settings.dataFolder = Application::persistentDataPath();
        if (auto v = CommandLine::Value("remote-config-interval")) {
            int64_t secs = 0;
            auto res = std::from_chars(v->data(), v->data() + v->size(), secs);
            // A negative or unreadable interval, such as "-5" or "abc", is ignored and leaves 0,
            // which turns throttling off.
            if (res.ec == std::errc() && secs >= 0) settings.minimumFetchIntervalSeconds = secs;
        }
        // A fixed-step run must repeat to the byte, so the answer comes at a fixed time.
        if (CommandLine::Has("fixed-dt"))
            settings.answerAfterSeconds = LocalRemoteConfigService::kFixedStepAnswerSeconds;
        s = std::make_unique<LocalRemoteConfigService>(settings);
    }
    return *s;
}

void RemoteConfigService::Install(std::unique_ptr<RemoteConfigService> service) {
    // The old service is destroyed here; if it is the local one, this waits for its worker to
    // stop. Installing null acts like Reset.
    Slot() = std::move(service);
}
void RemoteConfigService::Reset() {
    // The next Current builds a new local service, which reads the command line and the cache file
    // again.
    Slot().reset();
}
