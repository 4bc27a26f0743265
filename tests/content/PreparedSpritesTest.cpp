// The whole game through the real software renderer, as the app runs it: the sprite cache
// prepares a little before each frame, the splash queues what the match and its popups
// draw. After the splash's own first frame no sprite may have to be rasterised on the
// frame path: not at the switch to the match, not when a hint shows, not when any popup
// is first opened. A sprite that is would stutter in a window; the failure names it with
// the line assets/data/preparedSprites.json misses.
//
// FD_PREPARED_SPRITES_OUT=FILE turns the checks into a recording: nothing is prepared,
// everything each part asks for is noted, and the list with it added is written to FILE.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "content/GameEntry.h"
#include "content/PreparedSprites.h"
#include "engine/core/Application.h"
#include "engine/core/CommandLine.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/io/JsonUtility.h"
#include "engine/render/RasterWorkers.h"
#include "engine/render/Sprites.h"
#include "support/GameRunFixture.h"
#include "support/SeededProfile.h"
#include "ui/HintPresenter.h"
#include "ui/PopupManager.h"

using namespace engine;

namespace {

constexpr double kDt = 1.0 / 60;

using Key = std::tuple<std::string, float, float, float, float, float, float>;
Key KeyOf(const Sprites::Request& r) {
    return {r.name, r.size.x, r.size.y, r.l, r.b, r.r, r.t};
}

const char* RecordPath() {
    const char* p = std::getenv("FD_PREPARED_SPRITES_OUT");
    return p && *p ? p : nullptr;
}

// The popup table's rows as (kind, template name), in the table's order.
std::vector<std::pair<PUType, std::string>> PopupRows() {
    std::vector<std::pair<PUType, std::string>> rows;
    auto table = JsonUtility::ReadAsset("data/puConfigs.json");
    if (!table) return rows;
    for (const auto& row : (*table)["configs"])
        if (auto type = PUTypeFromName(row["type"].get<std::string>()))
            rows.emplace_back(*type, row["prefab"].get<std::string>());
    return rows;
}

class PreparedSpritesGame : public GameRunFixture {
  protected:
    void SetUp() override {
        GameRunFixture::SetUp();
        Application::SetInternetReachability(NetworkReachability::NotReachable);
        Random::InitState(11);
        PreparedSprites::Reset();
        // On the main thread with a clock that moves a millisecond at every look, each
        // step makes the same few sprites, run after run.
        RasterWorkers::SetThreadCount(0);
        clockMs = 0;
        Sprites::SetClock([this] { return ++clockMs / 1000.0; });
        Sprites::SetOnDemandListener([this](const Sprites::Request& r) { seen.push_back(r); });
        // A recording adds to what earlier tests of the same run recorded.
        std::optional<PreparedSprites::Plan> plan;
        if (const char* path = RecordPath(); path && std::filesystem::exists(path)) {
            std::ifstream in(path);
            plan = PreparedSprites::Parse(nlohmann::json::parse(in, nullptr, false));
        } else {
            plan = PreparedSprites::Load();
        }
        ASSERT_TRUE(plan);
        list = *plan;
    }
    void TearDown() override {
        Sprites::SetOnDemandListener(nullptr);
        Sprites::SetClock(nullptr);
        RasterWorkers::SetThreadCount(2);
        PreparedSprites::Reset();
        Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        GameRunFixture::TearDown();
    }

    void Boot() {
        OpenWindow();
        BootGame();
    }
    // One frame as the app runs it.
    void Frame() {
        Sprites::PrepareStep(Sprites::kStepBudgetSeconds);
        Engine::Frame(kDt);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // A recording starts every part from an empty cache, so each lists all it draws.
    void BeginPart() {
        if (RecordPath()) Sprites::Clear();
        seen.clear();
    }
    // What the part had to rasterise on the frame path: a failure when checking, the
    // part's own list when recording.
    void EndPart(const std::string& part, PreparedSprites::List* into) {
        if (RecordPath()) {
            // A popup's own sprites stay in its list, readied when it is.
            std::set<Key> have;
            for (const auto& r : *into) have.insert(KeyOf(r));
            if (into == &list.match)
                for (const auto& [name, popup] : list.popups)
                    for (const auto& r : popup) have.insert(KeyOf(r));
            for (const auto& r : seen)
                if (have.insert(KeyOf(r)).second) into->push_back(r);
        } else {
            std::set<Key> listed;
            for (const auto& r : list.match) listed.insert(KeyOf(r));
            for (const auto& [name, popup] : list.popups)
                for (const auto& r : popup) listed.insert(KeyOf(r));
            for (const auto& r : seen)
                ADD_FAILURE()
                    << part << " rasterised " << r.name << " " << r.size.x << "x" << r.size.y
                    << " on the frame path; "
                    << (listed.count(KeyOf(r))
                            ? "it is listed, but was not ready in time"
                            : "preparedSprites.json lacks " +
                                  PreparedSprites::ToJson({{r}, {}, {}})["match"][0].dump());
        }
        seen.clear();
    }

    void RunSplashIntoMatch() {
        Frame();                             // the splash's own pictures, made for its first frame
        if (RecordPath()) Sprites::Clear();  // nothing prepared: the match asks for everything
        seen.clear();
        int frames = 0;
        while (!PopupManager::IsAlive() && frames++ < 60 * 10) Frame();
        ASSERT_TRUE(PopupManager::IsAlive()) << "the match opened";
        Frames(30);
        EndPart("the switch to the match", &list.match);
    }

    // Opens every popup kind once, as a first opening: the ones prepared at the start
    // first, then each template that readies others, after which those open too.
    void OpenEveryPopup() {
        auto rows = PopupRows();
        ASSERT_FALSE(rows.empty());
        std::set<std::string> followers;
        for (const auto& [from, next] : list.later) followers.insert(next.begin(), next.end());
        std::vector<std::pair<PUType, std::string>> order;
        for (const auto& row : rows)
            if (!followers.count(row.second)) order.push_back(row);
        for (const auto& row : rows)
            if (followers.count(row.second)) order.push_back(row);
        bool waited = false;
        for (const auto& [type, name] : order) {
            if (followers.count(name) && !waited) {
                // Their moments have come (the first openings were some of them), and
                // what they readied is made before the popups that follow are needed.
                for (const auto& [moment, next] : list.later) PreparedSprites::Reached(moment);
                while (Sprites::preparing()) Frame();
                waited = true;
            }
            BeginPart();
            PopupBase* pu = PopupManager::instance->ShowPopupBase(type, nullptr);
            ASSERT_TRUE(pu) << name;
            Frames(20);
            EndPart("the first opening of " + name, &list.popups[name]);
            PopupManager::instance->ClosePopupByType(type);
            Frames(40);
            seen.clear();  // what closing and the match under it draw is not the popup's
        }
    }

    // The list as it is kept: one sprite a line, sizes as short as they read back.
    static std::string Pretty(const PreparedSprites::Plan& plan) {
        auto number = [](float v) {
            char buf[32];
            auto r = std::to_chars(buf, buf + sizeof buf, v);
            return std::string(buf, r.ptr);
        };
        auto entries = [&](const PreparedSprites::List& l, const char* indent) {
            std::string out;
            for (size_t i = 0; i < l.size(); ++i) {
                const auto& r = l[i];
                out += StrCat(indent, "[", nlohmann::json(r.name).dump(), ", ", number(r.size.x),
                              ", ", number(r.size.y));
                if (r.l > 0 || r.b > 0 || r.r > 0 || r.t > 0)
                    for (float v : {r.l, r.b, r.r, r.t}) out += ", " + number(v);
                out += i + 1 < l.size() ? "],\n" : "]\n";
            }
            return out;
        };
        std::string out = "{\n  \"match\": [\n" + entries(plan.match, "    ") + "  ],\n";
        out += "  \"popups\": {\n";
        size_t n = 0;
        for (const auto& [name, l] : plan.popups)
            out += StrCat("    ", nlohmann::json(name).dump(), ": [\n", entries(l, "      "),
                          ++n < plan.popups.size() ? "    ],\n" : "    ]\n");
        out += "  },\n  \"later\": {\n";
        n = 0;
        for (const auto& [name, next] : plan.later)
            out += StrCat("    ", nlohmann::json(name).dump(), ": ", nlohmann::json(next).dump(),
                          ++n < plan.later.size() ? ",\n" : "\n");
        return out + "  }\n}\n";
    }

    void WriteRecording() {
        const char* path = RecordPath();
        if (!path) return;
        std::ofstream(path) << Pretty(list);
    }

    uint64_t clockMs = 0;
    std::vector<Sprites::Request> seen;
    PreparedSprites::Plan list;
};

}  // namespace

TEST_F(PreparedSpritesGame, ANewPlayersFirstMatchAndEveryPopupFindTheirSpritesReady) {
    Boot();
    RunSplashIntoMatch();  // the tutorial's first match
    OpenEveryPopup();
    WriteRecording();
}

TEST_F(PreparedSpritesGame, AReturningPlayersMatchAndItsHintFindTheirSpritesReady) {
    ASSERT_TRUE(testsupport::SeedPastTutorial(folder));
    Boot();
    RunSplashIntoMatch();
    // Left alone, the board suggests a drop: its glow is part of the match.
    BeginPart();
    int frames = 0;
    auto showing = [] { return HintPresenter::current && HintPresenter::current->Showing(); };
    while (!showing() && frames++ < 60 * 20) Frame();
    EXPECT_TRUE(showing()) << "a hint showed";
    Frames(10);
    EndPart("the first hint", &list.match);
    OpenEveryPopup();
    WriteRecording();
}

TEST_F(PreparedSpritesGame, APlayedMatchFindsItsEffectsAndEndOfMatchPopupsReady) {
    // Level 6 grants a rank: its end brings the banner, the rank reward and the
    // level-complete popup, each readied while the one before it plays.
    ASSERT_TRUE(testsupport::SeedProfile(folder, testsupport::kTutorialSeen, 5));
    CommandLine::Set("autoplay");
    Boot();
    RunSplashIntoMatch();
    BeginPart();
    Frames(60 * 75);
    EndPart("the autoplayed match", &list.match);
    for (PUType kind : {PUType::OUT_OF_SPACE, PUType::RAKING_REWARD, PUType::COMPLETE_LVL})
        EXPECT_TRUE(PopupManager::instance->dicInitPUs.count(kind)) << PUTypeName(kind);
    // With matches played the statistics have bars to draw.
    OpenEveryPopup();
    WriteRecording();
}

TEST(PreparedSpritesList, RefusesWhatIsNotSuchAListAndNamesWhere) {
    struct Case {
        const char* doc;
        const char* error;  // nullptr: accepted
    };
    const Case cases[] = {
        {R"({"match": [["a", 10, 20], ["b", 1, 2, 3, 4, 5, 6]], "popups": {"P": [["c", 5, 5]]},
             "later": {"Q": ["P"]}})",
         nullptr},
        {R"({"match": [["a", 10, 20]], "popups": {}})", nullptr},
        {R"([])", "the list must be an object"},
        {R"({"popups": {}})", "match must be a list"},
        {R"({"match": [["a", 10]], "popups": {}})", "match[0]: an entry is"},
        {R"({"match": [["a", 10, -1]], "popups": {}})", "match[0]: sizes and borders"},
        {R"({"match": [], "popups": {"P": [[1, 2, 3]]}})", "popups.P[0]: an entry is"},
        {R"({"match": [], "popups": []})", "popups must be an object"},
        {R"({"match": [], "popups": {"P": []}, "later": {"Q": ["R"]}})",
         "later.Q names a template the popups do not list"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto plan = PreparedSprites::Parse(nlohmann::json::parse(c.doc), &error);
        if (!c.error) {
            EXPECT_TRUE(plan) << c.doc << ": " << error;
            continue;
        }
        EXPECT_FALSE(plan) << c.doc;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.doc << ": " << error;
    }
    auto plan = PreparedSprites::Parse(nlohmann::json::parse(cases[0].doc));
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->match[1].name, "b");
    EXPECT_EQ(plan->match[1].size, Vector2(1, 2));
    EXPECT_EQ(plan->match[1].t, 6);
    EXPECT_EQ(plan->later["Q"], std::vector<std::string>{"P"});
}

TEST(PreparedSpritesList, TheShippedListNamesOnlySpritesThatExist) {
    auto plan = PreparedSprites::Load();
    ASSERT_TRUE(plan);
    auto exists = [](const std::string& name) {
        return std::filesystem::exists(Application::assetsPath() + "/sprites/" + name + ".svg");
    };
    for (const auto& r : plan->match) EXPECT_TRUE(exists(r.name)) << r.name;
    for (const auto& [name, list] : plan->popups)
        for (const auto& r : list) EXPECT_TRUE(exists(r.name)) << name << ": " << r.name;
    std::set<std::string> templates;
    for (const auto& row : PopupRows()) templates.insert(row.second);
    for (const auto& [name, list] : plan->popups)
        EXPECT_TRUE(templates.count(name)) << name << " is no template of the popup table";
}
