/*
 * Prints the player's statistics as plain text: the profile is read into a local model, passed
 * through SavedRanges, summarised by PlayerStats and written as two blocks, the captioned values
 * and then the recent matches. Failures return before anything reaches out.
 */
#include "progress/StatsReport.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/io/FileIo.h"
#include "engine/io/SaveSerializer.h"
#include "progress/PlayerStats.h"
#include "progress/SavedRanges.h"
#include "progress/UserDataModel.h"

using namespace engine;

namespace {
constexpr size_t kMaxProfileBytes = 4u << 20;  // as the profile's own reader allows
}

int RunStatsReport(const std::string& dataDir, std::ostream& out, std::ostream& err) {
    const std::string dir = dataDir.empty() ? Application::persistentDataPath() : dataDir;
    const std::string path = dir + "/" + UserDataModel::kFileName;
    UserDataModel model;
    // A missing profile is not an error: the model keeps its defaults, the heading says so and the
    // result is 0.
    const bool missing = FileIo::KindOf(path) == FileIo::Kind::Missing;
    if (!missing) {
        std::string error;
        auto bytes = FileIo::ReadAll(path, &error, kMaxProfileBytes);
        // A failed read and a failed parse both end up in r, so the single check below handles
        // either one.
        JsonResult r =
            bytes ? SaveSerializer::Deserialize(*bytes, UserDataModel::kSaveTypeName, model)
                  : JsonResult::Fail(error);
        if (!r) {
            err << "Cannot read the profile " << path << ": " << r.error << "\n";
            return 1;
        }
        RangeClamp clamp(path);
        model.SavedRanges(clamp);
    }
    const PlayerStats::Summary s = PlayerStats::Summarize(model);
    out << "Statistics of " << path << (missing ? " (no profile yet)" : "") << "\n";
    // The longest caption sets the column. With captions of 5 and 9 characters, width is 9, so the
    // shorter gets 9 - 5 + 2 = 6 spaces and the longer gets 2.
    size_t width = 0;
    const auto lines = PlayerStats::Lines(s);
    for (const auto& [caption, value] : lines) width = std::max(width, caption.size());
    for (const auto& [caption, value] : lines)
        out << "  " << caption << std::string(width - caption.size() + 2, ' ') << value << "\n";
    out << "\nLast " << s.recent.size() << (s.recent.size() == 1 ? " match" : " matches")
        << " (score / goal)\n";
    for (size_t i = 0; i < s.recent.size(); ++i) {
        const auto& m = s.recent[i];
        out << "  " << (i + 1) << ". " << m.score << " / " << m.goal
            << (m.cleared ? "  cleared" : "") << "\n";
    }
    return 0;
}
