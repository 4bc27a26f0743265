// The browser build's analytics store: no SQLite there, so the same records go as one
// JSON line each to "analytics.log" beside where the desktop keeps "analytics.db", in
// the persistent folder. The retention limits are applied when the store is made, as on
// the desktop: lines older than the kept days go, then the oldest until the file is under
// its target size. A store that cannot be written is logged once and drops its records.
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/io/FileIo.h"
#include "platform/AnalyticsDatabase.h"

using namespace engine;

namespace {
std::string LogPath(const std::string& dbPath) {
    const std::string ext = ".db";
    if (dbPath.size() >= ext.size() &&
        dbPath.compare(dbPath.size() - ext.size(), ext.size(), ext) == 0)
        return dbPath.substr(0, dbPath.size() - ext.size()) + ".log";
    return dbPath + ".log";
}

// The lines that stay: new enough, readable, and the newest that fit the size target.
std::string Pruned(const std::string& text, int64_t now, const AnalyticsRetention& keep,
                   bool& removed) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object() || !j["time"].is_number_integer() ||
            j["time"].get<int64_t>() < now - keep.keepSeconds) {
            removed = true;
            continue;
        }
        lines.push_back(std::move(line));
    }
    size_t total = 0;
    for (auto& l : lines) total += l.size() + 1;
    size_t first = 0;
    if (static_cast<int64_t>(total) > keep.maxBytes) {
        auto target = static_cast<size_t>(keep.maxBytes * keep.sizeTarget);
        while (first < lines.size() && total > target) total -= lines[first++].size() + 1;
        removed = true;
    }
    std::string out;
    out.reserve(total);
    for (size_t i = first; i < lines.size(); ++i) out += lines[i] + "\n";
    return out;
}
}  // namespace

AnalyticsDatabase::AnalyticsDatabase(std::string path, AnalyticsRetention keep)
    : path_(std::move(path)), keep_(keep), startTime_(WallClock::NowSeconds()) {
    Prune();
    started_ = true;
}

AnalyticsDatabase::~AnalyticsDatabase() = default;

void AnalyticsDatabase::Prune() {
    std::string file = LogPath(path_);
    if (!FileIo::Exists(file)) return;
    auto text = FileIo::ReadAll(file);
    if (!text) return Fail("cannot read " + file);
    bool removed = false;
    std::string kept = Pruned(*text, startTime_, keep_, removed);
    std::string error;
    if (removed && !FileIo::WriteAtomic(file, kept, &error)) Fail(error);
}

void AnalyticsDatabase::Add(AnalyticsEventRecord record) {
    Batch b;
    b.events.push_back(std::move(record));
    Write(b);
}

void AnalyticsDatabase::Add(ServiceNoteRecord record) {
    Batch b;
    b.notes.push_back(std::move(record));
    Write(b);
}

bool AnalyticsDatabase::Write(const Batch& batch) {
    ++queuedCount_;
    ++handledCount_;
    if (failed_) return false;
    std::string lines;
    for (auto& e : batch.events) {
        nlohmann::json params = nlohmann::json::array();
        for (auto& p : e.parameters) params.push_back({p.name, p.value});
        lines +=
            nlohmann::json{
                {"time", e.time}, {"user", e.userId}, {"event", e.name}, {"params", params}}
                .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
            "\n";
    }
    for (auto& n : batch.notes)
        lines +=
            nlohmann::json{
                {"time", n.time}, {"service", n.service}, {"note", n.note}, {"detail", n.detail}}
                .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
            "\n";
    std::ofstream out(LogPath(path_), std::ios::app | std::ios::binary);
    out << lines;
    out.close();
    if (!out) {
        Fail("cannot append to " + LogPath(path_));
        return false;
    }
    writtenCount_ += static_cast<int64_t>(batch.events.size() + batch.notes.size());
    return true;
}

// Every record is written when it is added.
void AnalyticsDatabase::Flush() {}

bool AnalyticsDatabase::failed() const {
    return failed_;
}

int64_t AnalyticsDatabase::written() const {
    return writtenCount_;
}

void AnalyticsDatabase::Fail(const std::string& what) {
    if (!failed_) Debug::LogError("analytics store off: " + what);
    failed_ = true;
}
