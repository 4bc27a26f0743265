/*
 * Registers functions that each build one section of the state dump from the live managers. Each
 * runs when called on whatever exists then, and gives JSON null when its manager or tap is absent,
 * so a dump can be taken at any stage. Install keeps the section ids that Uninstall needs to
 * remove them.
 */
#include "devtools/DevDumpSections.h"

#include <vector>

#include "devtools/DevAnalyticsTap.h"
#include "devtools/DevConfigSource.h"
#include "engine/io/JsonUtility.h"
#include "engine/io/StateDump.h"
#include "progress/DifficultyManager.h"
#include "progress/GameTuneDataManager.h"
#include "progress/GameTuneManager.h"
#include "progress/RemoteConfigManager.h"
#include "progress/SaveGameManager.h"
#include "progress/UserDataManager.h"

using namespace engine;

namespace {

// The ids AddSection returned; being non-empty also marks the sections as installed.
std::vector<int> sections;

nlohmann::json Record(const auto* model) {
    if (!model) return nullptr;
    return JsonUtility::ToJsonValue(*model);
}

// Without a GameTuneDataManager the gameTuneData key is left out; with one that has no model, the
// key is there and holds null.
nlohmann::json Profile() {
    if (!UserDataManager::IsAlive()) return nullptr;
    // The double braces matter: they make an object with one key, where a single pair would become
    // a two-element array.
    nlohmann::json out = {{"userData", Record(UserDataManager::instance->DataModel())}};
    if (GameTuneDataManager::IsAlive())
        out["gameTuneData"] = Record(GameTuneDataManager::instance->DataModel());
    return out;
}

nlohmann::json SavedMatch() {
    if (!SaveGameManager::IsAlive()) return nullptr;
    return Record(SaveGameManager::instance->DataModel());
}

nlohmann::json Quota(const DistributionGroup& g) {
    return {{"targets", g.expectedResult}, {"counts", g.countPerGroup}};
}

const char* TypeName(DifficultyType t) {
    switch (t) {
        case DifficultyType::Medium:
            return "Medium";
        case DifficultyType::Hard:
            return "Hard";
        case DifficultyType::Easy:
            return "Easy";
        case DifficultyType::Very_Easy:
            return "Very_Easy";
        case DifficultyType::Very_Hard:
            return "Very_Hard";
    }
    // Reached only by a value outside the named cases, such as a bad cast.
    return "?";
}

// The two managers are checked separately, so either half can appear alone; with neither, the
// empty object becomes null.
nlohmann::json DifficultyState() {
    nlohmann::json out = nlohmann::json::object();
    if (GameTuneManager::IsAlive()) {
        const GameTuneManager& g = *GameTuneManager::instance;
        out["playerModel"] = {{"answer", g.answerDifficulty},
                              {"type", TypeName(g.difficultyType)},
                              {"complete", g.answerDifficultyComplete}};
    }
    if (DifficultyManager::IsAlive()) {
        const DifficultyManager& d = *DifficultyManager::instance;
        // Finds which of the five tables is in force by comparing contents. The size test comes
        // first to avoid turning tables of different length into JSON. An empty choice matches
        // nothing and reports "none"; if tables 1 and 3 were equal, the later one would win and
        // "easy" be reported.
        int table = -1;
        for (int i = 0; i < 5; ++i)
            if (!d.gameStatChosen.gameStatEntitys.empty() &&
                d.gameStats[i].gameStatEntitys.size() == d.gameStatChosen.gameStatEntitys.size() &&
                JsonUtility::ToJsonValue(d.gameStats[i]) ==
                    JsonUtility::ToJsonValue(d.gameStatChosen))
                table = i;
        // The order must follow the indices of gameStats, since the match found above picks the
        // name.
        static constexpr const char* kTables[5] = {"very_hard", "hard", "medium", "easy",
                                                   "very_easy"};
        nlohmann::json pieces = nlohmann::json::array();
        for (const auto& g : d.groupsCRB) pieces.push_back(Quota(g));
        out["table"] = table >= 0 ? kTables[table] : "none";
        out["ready"] = d.isLoadLevelDataComplete;
        out["levelIndex"] = d.curIndexLevel;
        // The index counts from zero: index 4 is shown as level 5.
        out["level"] = d.curIndexLevel + 1;
        out["colorCount"] = d.curStat.Color_count;
        out["vacantTile"] = d.curStat.Vacant_tile;
        out["lastColorDiscount"] = d.GetDiscountColor();
        out["pieceSizes"] = Quota(d.groupTileCount);
        out["distinctColours"] = std::move(pieces);
        out["colours"] = Quota(d.groupsColorCount);
    }
    return out.empty() ? nlohmann::json(nullptr) : out;
}

nlohmann::json ConfigSource() {
    // Only once the manager has handed its defaults to the service in use.
    if (!RemoteConfigManager::IsAlive()) return nullptr;
    nlohmann::json out = nlohmann::json::object();
    const nlohmann::json keys = RemoteConfigManager::instance->DumpState();
    const RemoteConfigService& service = RemoteConfigService::Current();
    // Taken once before the loop, so all keys are judged against the same fetch status.
    const ConfigInfo info = service.Info();
    for (auto it = keys.begin(); it != keys.end(); ++it) {
        // This entry of the manager's dump gets no source label.
        if (it.key() == "isDoneFetch") continue;
        out[it.key()] = DevConfigSource::Name(service.GetValue(it.key()).source(), info);
    }
    return out;
}

nlohmann::json AnalyticsRun() {
    // The cast yields null unless a tap is the service in front, so the section stays null until
    // one is installed.
    const auto* tap = dynamic_cast<const DevAnalyticsTap*>(AnalyticsServices::Current());
    if (!tap) return nullptr;
    nlohmann::json events = nlohmann::json::array();
    for (const auto& e : tap->events()) {
        nlohmann::json params = nlohmann::json::object();
        // Parameters are keyed by name, so a repeated name keeps its last value.
        for (const auto& p : e.parameters) params[p.name] = p.value;
        events.push_back({{"time", e.realTime}, {"name", e.name}, {"parameters", params}});
    }
    return {{"seen", tap->seen()}, {"events", std::move(events)}};
}

}  // namespace

namespace DevDumpSections {

void Install() {
    if (!sections.empty()) return;
    sections.push_back(StateDump::AddSection("profile", Profile));
    sections.push_back(StateDump::AddSection("savedMatch", SavedMatch));
    sections.push_back(StateDump::AddSection("difficulty", DifficultyState));
    sections.push_back(StateDump::AddSection("configSource", ConfigSource));
    sections.push_back(StateDump::AddSection("analyticsRun", AnalyticsRun));
}

void Uninstall() {
    for (int id : sections) StateDump::RemoveSection(id);
    // Emptying the list also lets a later Install register the sections again.
    sections.clear();
}

}  // namespace DevDumpSections
