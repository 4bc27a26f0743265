/*
 * Writes one bug report as a folder of three files, stopping at the first step that fails with the
 * reason in error. ok is set only after the last step, and both the folder name and the report's
 * heading derive from the one time passed in.
 */
#include "devtools/DevBugReport.h"

#include <ctime>
#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"

using namespace engine;

namespace fs = std::filesystem;

namespace {

std::string Stamp(int64_t t, const char* format) {
    const std::time_t tt = static_cast<std::time_t>(t);
    std::tm tm{};
    gmtime_r(&tt, &tm);
    char buf[40];
    std::strftime(buf, sizeof buf, format, &tm);
    return buf;
}

bool WriteText(const fs::path& path, const std::string& text) {
    std::ofstream f(path, std::ios::trunc | std::ios::binary);
    f << text;
    return static_cast<bool>(f);
}

}  // namespace

DevBugReportResult WriteBugReport(const std::string& dataDir, const std::string& text,
                                  const nlohmann::json& state,
                                  const std::function<bool(const std::string&)>& screenshot,
                                  int64_t now) {
    DevBugReportResult r;
    // The folder name comes from the clock only: nothing the player typed reaches a path.
    const fs::path reports = fs::path(dataDir) / "reports";
    // The error code is tested instead of the return value, because create_directories also
    // returns false when the folder already exists.
    std::error_code ec;
    fs::create_directories(reports, ec);
    if (ec) {
        r.error = reports.string() + ": " + ec.message();
        return r;
    }
    const std::string base = Stamp(now, "%Y-%m-%dT%H-%M-%SZ");
    fs::path folder;
    // Creating the folder is itself the test for a free name: false with no error means it exists,
    // so the next suffix is tried. A third report in the same second ends in "-3"; the limit keeps
    // the loop finite.
    for (int n = 1;; ++n) {
        folder = reports / (n == 1 ? base : base + "-" + std::to_string(n));
        if (fs::create_directory(folder, ec)) break;
        if (ec || n > 1000) {
            r.error = folder.string() + ": " + (ec ? ec.message() : "name taken");
            return r;
        }
    }
    // Set before any file is written, so a failed result still says where the partial report lies.
    r.folder = folder.string();
    std::string body = "Bug report, " + Stamp(now, "%Y-%m-%d %H:%M:%S UTC") + "\n";
    body += "Version: " + Application::version() + "\n";
    if (state.contains("match") && state["match"].is_object())
        body += "Match: " + state["match"].dump() + "\n";
    body += "\n" + text + (text.empty() || text.back() == '\n' ? "" : "\n");
    if (!WriteText(folder / "report.txt", body)) {
        r.error = "cannot write " + (folder / "report.txt").string();
        return r;
    }
    if (!WriteText(folder / "state.json", state.dump(2) + "\n")) {
        r.error = "cannot write " + (folder / "state.json").string();
        return r;
    }
    // An empty function counts as a failure too. Coming last, it leaves the text and state already
    // written.
    if (!screenshot || !screenshot((folder / "screenshot.png").string())) {
        r.error = "cannot write " + (folder / "screenshot.png").string();
        return r;
    }
    r.ok = true;
    return r;
}
