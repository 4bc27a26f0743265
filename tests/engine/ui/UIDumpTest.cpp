/*
 * Builds a small canvas tree through the engine's own objects, dumps the state as JSON and checks
 * its scene section. The section is an array with one entry for each active object, parent before
 * child, and the checks index into it, so the order of the paths matters as much as their
 * spelling.
 */
#include <gtest/gtest.h>

#include "engine/io/StateDump.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "support/UiTestSupport.h"

using namespace engine;

using namespace uitest;

class UIDumpTest : public UiTest {};

TEST_F(UIDumpTest, SceneSectionListsActiveObjectsInCanvasUnits) {
    // Half of the 1080 x 1920 canvas on each axis, so a dump in window pixels would differ from
    // one in canvas units.
    Screen::width = 540;
    Screen::height = 960;
    FakeFont font;
    Canvas* canvas = MakeCanvas();
    auto* popup = GameObject::Create("Popup", canvas->transform());
    // Everything hangs from the parent's top-left corner, and layout y points up: -300 here must
    // come out as y 300 in the dump.
    popup->transform()->SetLayout({0, 1}, {0, 1}, {0, 1}, {100, -300}, {400, 200});
    popup->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    auto* title = GameObject::Create("Title", popup->transform());
    title->transform()->StretchToParent();
    auto* text = title->AddComponent<Text>();
    text->SetFont(&font);
    text->SetText("Level <color=#fc7121>3</color>");
    text->SetColor({1, 1, 1, 0.5f});
    auto* hidden = GameObject::Create("Hidden", popup->transform());
    hidden->SetActive(false);
    // Active in itself but under an inactive parent, so it must be missing from the dump too.
    GameObject::Create("Inside", hidden->transform());

    nlohmann::json dump = StateDump::Build();
    ASSERT_TRUE(dump.contains("scene"));
    const nlohmann::json& scene = dump["scene"];
    ASSERT_TRUE(scene.is_array());
    std::vector<std::string> paths;
    for (auto& o : scene) paths.push_back(o["path"]);
    EXPECT_EQ(paths, (std::vector<std::string>{"Canvas", "Canvas/Popup", "Canvas/Popup/Title"}));

    const nlohmann::json& root = scene[0];
    EXPECT_EQ(root["rect"],
              (nlohmann::json{{"x", 0}, {"y", 0}, {"width", 1080}, {"height", 1920}}));
    const nlohmann::json& p = scene[1];
    EXPECT_EQ(p["active"], true);
    EXPECT_EQ(p["rect"], (nlohmann::json{{"x", 100}, {"y", 300}, {"width", 400}, {"height", 200}}));
    EXPECT_DOUBLE_EQ(p["alpha"].get<double>(), 0.5);
    EXPECT_FALSE(p.contains("text"));
    const nlohmann::json& t = scene[2];
    EXPECT_EQ(t["text"], "Level <color=#fc7121>3</color>");
    // The text colour's alpha 0.5 times the popup group's 0.5.
    EXPECT_DOUBLE_EQ(t["alpha"].get<double>(), 0.25);
}
