/*
 * Finds the rank held at a level and the next one to earn, from a table that Load reads and sorts.
 * Both lookups start from IndexBelow; past the last row they use StepsPastLast to number the
 * repeated rank. An empty table gives a default RankingConfig.
 */
#include "progress/RankingConfigs.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/io/FileIo.h"
#include "engine/io/JsonUtility.h"

using namespace engine;

int RankingConfigs::IndexBelow(int level) const {
    int found = -1;
    // The scan keeps the last match, so it relies on the rising order that Load sets up. Of rows
    // with equal requirements the later one wins.
    for (int i = 0; i < static_cast<int>(rankingConfigsData.size()); ++i)
        if (rankingConfigsData[i].levelRequirement < level) found = i;
    return found;
}

// The table must not be empty, which both callers check first. With a last requirement of 1000 and
// a gap of 200, levels 1001 to 1200 give 0 and level 1201 gives 1.
int RankingConfigs::StepsPastLast(int level) const {
    // Counted from the level after the last requirement, so the level that grants a
    // repetition is still played under the previous number and still shows it as next.
    const int gap = std::max(1, gapMaxRank);
    return std::max(0, level - rankingConfigsData.back().levelRequirement - 1) / gap;
}

RankingConfig RankingConfigs::GetRankingConfig(int score) const {
    if (rankingConfigsData.empty()) return {};
    const int i = IndexBelow(score);
    const int last = static_cast<int>(rankingConfigsData.size()) - 1;
    // Below the first requirement the first rank is shown anyway. This test must precede the next
    // one, since -1 is also less than last and would index before the start.
    if (i == -1) return rankingConfigsData.front();
    if (i < last) return rankingConfigsData[i];
    RankingConfig c = rankingConfigsData.back();
    c.name += std::to_string(StepsPastLast(score) + 1);
    return c;
}

RankingConfig RankingConfigs::GetNextRankingConfig(int score) const {
    if (rankingConfigsData.empty()) return {};
    const int i = IndexBelow(score);
    const int last = static_cast<int>(rankingConfigsData.size()) - 1;
    // An index of -1 needs no case of its own here: i + 1 is then the first rank.
    if (i < last) return rankingConfigsData[i + 1];
    RankingConfig c = rankingConfigsData.back();
    // Continuing the example, level 1200 gives number 2 and requirement 1000 + 200 = 1200, and
    // level 1201 gives number 3 and requirement 1400.
    const int number = StepsPastLast(score) + 2;
    c.levelRequirement += std::max(1, gapMaxRank) * (number - 1);
    c.name += StrCat(" ", number);
    return c;
}

RankingConfigs RankingConfigs::Load(const std::string& file) {
    RankingConfigs out;
    const std::string path = Application::assetsPath() + "/data/" + file;
    auto text = FileIo::ReadAll(path);
    auto j = text ? JsonUtility::Parse(*text) : std::nullopt;
    if (!j || !j->is_object()) {
        Debug::LogError("Rank table missing or not JSON: " + path);
        return out;
    }
    // One value of the wrong type throws, and the whole table is then given up rather than kept in
    // part.
    try {
        out = j->get<RankingConfigs>();
    } catch (const nlohmann::json::exception& e) {
        Debug::LogError("Rank table " + path + ": " + e.what());
        out = {};
    }
    std::stable_sort(out.rankingConfigsData.begin(), out.rankingConfigsData.end(),
                     [](const RankingConfig& a, const RankingConfig& b) {
                         return a.levelRequirement < b.levelRequirement;
                     });
    return out;
}

void from_json(const nlohmann::json& j, RankingConfigs& c) {
    c.rankingConfigsData = j.value("rankingConfigsData", std::vector<RankingConfig>{});
    c.gapMaxRank = j.value("gapMaxRank", 200);
}

void to_json(nlohmann::json& j, const RankingConfigs& c) {
    j = {{"rankingConfigsData", c.rankingConfigsData}, {"gapMaxRank", c.gapMaxRank}};
}
