/*
 * Prints a plain-text report from the analytics database. RunAnalyticsReport opens the reader
 * first and stops with exit code 1 if that fails, so nothing reaches the normal output in that
 * case. It then writes the totals, the counts by name, the recent events and any service notes,
 * using the small helpers for times, parameters and plurals.
 */
#include "services/AnalyticsReport.h"

#include <ctime>
#include <iomanip>

#include "engine/core/Application.h"
#include "platform/AnalyticsDatabaseReader.h"

using namespace engine;

namespace {
constexpr int kRecent = 20;

// Formats in UTC through gmtime_r, so the machine's time zone has no effect; 0 gives "1970-01-01
// 00:00:00".
std::string UtcText(int64_t seconds) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

std::string ParametersText(const std::vector<AnalyticsParameter>& params) {
    std::string s;
    for (const auto& p : params) {
        // The separator goes before every pair but the first: two parameters give "a=1  b=2", and
        // an empty list gives an empty string.
        if (!s.empty()) s += "  ";
        s += p.name + "=" + p.value;
    }
    return s;
}

const char* Plural(int64_t n, const char* one, const char* many) {
    return n == 1 ? one : many;
}
}  // namespace

int RunAnalyticsReport(const std::string& dataDir, std::ostream& out, std::ostream& err) {
    std::string dir = dataDir.empty() ? Application::persistentDataPath() : dataDir;
    std::string path = dir + "/" + AnalyticsDatabase::kFileName;
    std::string error;
    auto db = AnalyticsDatabaseReader::Open(path, &error);
    if (!db) {
        err << "No analytics to report: " << error << "\n";
        return 1;
    }
    auto summary = db->GetSummary();
    out << "Analytics of " << path << "\n";
    out << summary.events << Plural(summary.events, " event", " events") << " from "
        << summary.users << Plural(summary.users, " player", " players");
    // The time range is printed only when there are events to take a first and last time from.
    if (summary.events > 0)
        out << ", " << UtcText(summary.firstTime) << " to " << UtcText(summary.lastTime) << " UTC";
    out << "\n\nEvents by name\n";
    // setw affects only the next value written, which is why each row below sets it again to stay
    // aligned with this heading.
    out << std::setw(8) << "count"
        << "  event\n";
    for (const auto& c : db->CountsByName())
        out << std::setw(8) << c.count << "  " << c.name << "\n";

    out << "\nMost recent events, newest first\n";
    for (const auto& e : db->Recent(kRecent)) {
        out << "  " << UtcText(e.time) << "  " << e.name;
        if (!e.parameters.empty()) out << "  " << ParametersText(e.parameters);
        out << "\n";
    }

    auto notes = db->ServiceNotes();
    if (!notes.empty()) {
        out << "\nServices\n";
        for (const auto& n : notes) {
            out << "  " << UtcText(n.time) << "  " << n.service << ": " << n.note;
            if (!n.detail.empty()) out << "  (" << n.detail << ")";
            out << "\n";
        }
    }
    return 0;
}
