/*
 * Collects up to kKept work times and start-to-start gaps, and reports each set as JSON
 * statistics.
 */
#include "app/web/WebFrameTimes.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <numeric>

namespace {
// Takes a copy, so sorting leaves the ring's order alone. No samples give a JSON null.
nlohmann::json Summary(std::vector<double> v) {
    if (v.empty()) return nullptr;
    std::sort(v.begin(), v.end());
    // Ten samples put p50 at index 5 and p95 at index 9; the clamp keeps the index inside the
    // vector.
    auto at = [&](double q) {
        return v[std::min(v.size() - 1, static_cast<size_t>(q * v.size()))];
    };
    return {{"mean", std::accumulate(v.begin(), v.end(), 0.0) / v.size()},
            {"p50", at(0.5)},
            {"p95", at(0.95)},
            {"max", v.back()}};
}

void Put(std::vector<double>& ring, size_t at, double value) {
    if (ring.size() < WebFrameTimes::kKept)
        ring.push_back(value);
    else
        ring[at % WebFrameTimes::kKept] = value;
}
}  // namespace

void WebFrameTimes::Add(double startMs, double workMs) {
    Put(work_, next_, workMs);
    // The first frame after the start or a Clear has no predecessor, so it adds no interval.
    if (lastStart_ > 0) Put(interval_, next_, startMs - lastStart_);
    lastStart_ = startMs;
    ++next_;
    ++total_;
}

std::string WebFrameTimes::ToJson() const {
    return nlohmann::json{{"frames", work_.size()},
                          {"total", total_},
                          {"workMs", Summary(work_)},
                          {"intervalMs", Summary(interval_)}}
        .dump();
}
