// The event builders: the game's reporting vocabulary, sent exactly as written.
#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "services/AnalyticManager.h"

using namespace engine;

namespace {
// Packs two values into one analytics value: level 5 and match 12 become "5_12".
template <class A, class B>
std::string Join(const A& a, const B& b) {
    return StrCat(a, "_", b);
}
// Keeps the array's order, so {3, 0, 1} becomes "3_0_1"; the position tells which count is which.
std::string Join3(const std::array<int, 3>& v) {
    return StrCat(v[0], "_", v[1], "_", v[2]);
}
// 0 covers both a restart and a match still in play, 1 is a win, and any other value reads as a
// loss.
const char* ResultText(int isGameOver) {
    if (isGameOver == 0) return "Reset";
    return isGameOver == 1 ? "Win" : "Lose";
}
}  // namespace

// Takes the level as it should be reported; Initialization has already added the 1.
void AnalyticManager::LogOpenGame(int lvl, int matchCount) {
    Begin("OpenGame");
    objEvent.Set("Level_Matchnumber", Join(lvl, matchCount));
    SendBuilt();
}

void AnalyticManager::LogMatchStart() {
    AnalyticFacts f = readFacts();
    Begin("MatchStart");
    // Despite the key's wording, the second half is the goal score of the current level, not a
    // best score.
    objEvent.Set("Matchnumber_Highestscore", Join(f.matchCount, f.scoreGoal));
    objEvent.Set("Player_Level", f.curLevel);
    objEvent.Set("Restart", f.isReset);
    objEvent.Set("Networkstatus", f.online);
    SendBuilt();
}

void AnalyticManager::LogMatchEnd(int match) {
    AnalyticFacts f = readFacts();
    Begin("MatchEnd");
    // The match number comes from the caller, while the other values come from the facts read at
    // this moment, so the call must come before the match state is reset.
    objEvent.Set("Matchnumber_Highestscore", Join(match, f.scoreGoal));
    objEvent.Set("Player_Level", f.curLevel);
    objEvent.Set("Result", ResultText(f.isGameOver));
    objEvent.Set("Networkstatus", f.online);
    objEvent.Set("Score_Match", Join(f.score, f.scoreMatchCount));
    objEvent.Set("Movenumber", f.moveCount);
    objEvent.Set("Helpitem", f.rotateUsed);
    objEvent.Set("TimePass", f.playTimeThisMatch);
    SendBuilt();
}

// The number is part of the event's name, so match 3 sends "MatchEnd_3" with no parameters.
void AnalyticManager::LogMatchEnd_N(int match) {
    Begin(StrCat("MatchEnd_", match));
    SendBuilt();
}

// Like the numbered match end, but with no underscore: step 2 sends "Tutorial2".
void AnalyticManager::LogTutorial(int step) {
    Begin(StrCat("Tutorial", step));
    SendBuilt();
}

void AnalyticManager::LogCoinChange(int amount, const std::string& source) {
    AnalyticFacts f = readFacts();
    Begin("CoinChange");
    objEvent.Set("Level_MatchNumber", Join(f.curLevel, f.matchCount));
    objEvent.Set("Amount", amount);
    objEvent.Set("Source", source);
    SendBuilt();
}

void AnalyticManager::LogAd(AdAction action, AdType type, const std::string& buttonClick,
                            AdNetwork adNetwork) {
    AnalyticFacts f = readFacts();
    Begin("Ads");
    objEvent.Set("Action", AdActionName(action));
    objEvent.Set("Ads_Type", AdTypeName(type));
    objEvent.Set("Ad_Network", AdNetworkName(adNetwork));
    objEvent.Set("ButtonClick", buttonClick);
    // Uses the difficulty tables' 0-based index plus one, unlike the coin event, which sends
    // curLevel unchanged: index 4 in match 7 gives "5_7".
    objEvent.Set("Level_Matchnumber", Join(f.curIndexLevel + 1, f.matchCount));
    SendBuilt();
}

void AnalyticManager::LogAdCheck(const std::array<int, 3>& requestAd,
                                 const std::array<int, 3>& loadedAd) {
    Begin("AdsCheck");
    objEvent.Set("RequestAd", Join3(requestAd));
    objEvent.Set("LoadedAd", Join3(loadedAd));
    SendBuilt();
}

void AnalyticManager::LogAdFailed(const std::string& failedContent,
                                  const std::array<int, 3>& count) {
    try {
        Begin("AdsError");
        objEvent.Set("Error", failedContent);
        objEvent.Set("Count", Join3(count));
    } catch (const std::exception& ex) {
        LogDebugAnalytic(LogDebugType::EXCEPTION, "Ads", "AnalyticManager", "LogAnalytic",
                         ex.what());
        // The debug report has already replaced the shared name and map, so going on to SendBuilt
        // would send that report a second time.
        return;
    }
    SendBuilt();
}

std::string AnalyticManager::CutLink(const std::string& url) {
    // Count characters, not bytes, so a cut never splits one.
    std::vector<size_t> starts;
    // UTF-8 continuation bytes have 10 as their top bits, so this records the offset where each
    // character begins: the bytes C3 A9 add one entry, for C3.
    for (size_t i = 0; i < url.size(); ++i)
        if ((static_cast<unsigned char>(url[i]) & 0xC0) != 0x80) starts.push_back(i);
    size_t n = starts.size();
    if (n < 25) return url;
    size_t from = starts[n - 25];
    // The end is the start of the last character, which is therefore left out. With 30 plain
    // letters, n - 25 is 5 and the result is letters 5 to 28 counted from 0, 24 in all; with
    // exactly 25, the first 24 remain.
    return url.substr(from, starts[n - 1] - from);
}

void AnalyticManager::LogDynamicLink(const std::string& url, const std::string& type,
                                     const std::string& value, const std::string& campain,
                                     const std::string& adGroup) {
    try {
        Begin("LogDynamicLink");
        // Only the link is shortened; the other values go in at full length.
        objEvent.Set("link", CutLink(url));
        objEvent.Set("type", type);
        objEvent.Set("value", value);
        objEvent.Set("campain", campain);
        objEvent.Set("adGroup", adGroup);
    } catch (const std::exception& ex) {
        LogDebugAnalytic(LogDebugType::EXCEPTION, "LogDynamicLink", "AnalyticManager",
                         "LogAnalytic", ex.what());
        // As in LogAdFailed, the shared map now holds the debug report, so the method must end
        // here.
        return;
    }
    SendBuilt();
}

// Builds in the same shared map as the other events, so calling it discards whatever was being
// built. It also goes through LogEventFirebase, and so waits in the queue when the service is not
// ready.
void AnalyticManager::LogDebugAnalytic(LogDebugType logDebugType, const std::string& function,
                                       const std::string& className, const std::string& feature,
                                       const std::string& log) {
    Begin("LogDebug");
    // Sent as the enum's number, so EXCEPTION arrives as 4.
    objEvent.Set("type", static_cast<int>(logDebugType));
    objEvent.Set("function", function);
    objEvent.Set("className", className);
    objEvent.Set("feature", feature);
    objEvent.Set("log", log);
    objEvent.Set("TimeCur", static_cast<float>(Time::realtimeSinceStartup));
    SendBuilt();
}
