// The combo banner over the board, with its sprite sheet of digits and words.
#include <memory>
#include <string>
#include <vector>

#include "content/LoopPartsStyle.h"
#include "content/MatchLoopParts.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprites.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progress/BonusInfo.h"

using namespace engine;

using namespace LoopPartsStyle;

namespace {
constexpr float kLetterHeight = 100;  // authored glyph boxes are 140 high
constexpr float kBannerFont = 120;

// Scales a glyph to kLetterHeight and keeps its proportions: a natural size of 70 x 140 gives 50 x
// 100. A name with no known size counts as 100 x 100, so it comes out square.
std::shared_ptr<Sprite> SheetSprite(const char* name) {
    // The file's own size gives the aspect (read from the document, nothing rasterised).
    const Vector2 natural = Sprites::NaturalSize(name).value_or(Vector2{100, 100});
    // A height of zero would divide by zero, so it falls back to a square.
    const float aspect = natural.y > 0 ? natural.x / natural.y : 1;
    return Sprites::Get(name, {kLetterHeight * aspect, kLetterHeight});
}

Text* BannerText(RectTransform* parent, const char* name,
                 const std::vector<std::shared_ptr<Sprite>>& sheet) {
    Text* t = Label(parent, name, kBannerFont, Color::white(), {1000, 180}, {});
    t->SetSpriteSheet(sheet);
    return t;
}
}  // namespace

namespace MatchLoopParts {

// The position in the table is the glyph's index in the sheet: 0 to 9 are digits, 10 the word, 11
// the times sign, and the streak set repeats that order 12 higher, so streak digit 7 is 19. An
// index outside 0 to 23 gives an empty name.
const char* ComboSheetSprite(int i) {
    static const char* const kNames[24] = {
        "combo_0",        "combo_1",        "combo_2",           "combo_3",
        "combo_4",        "combo_5",        "combo_6",           "combo_7",
        "combo_8",        "combo_9",        "combo_word",        "combo_times",
        "combo_streak_0", "combo_streak_1", "combo_streak_2",    "combo_streak_3",
        "combo_streak_4", "combo_streak_5", "combo_streak_6",    "combo_streak_7",
        "combo_streak_8", "combo_streak_9", "combo_streak_word", "combo_streak_times"};
    return i >= 0 && i < 24 ? kNames[i] : "";
}

BonusInfo* BuildComboBanner(RectTransform* area) {
    GameObject* go = Child(area, "Banner", {1000, 200}, {});
    // Inactive while it is put together, because BonusInfo is added before its content and texts
    // are set.
    go->SetActive(false);
    auto* bonus = go->AddComponent<BonusInfo>();
    GameObject* content = Child(go->transform(), "Content", {1000, 200}, {});
    bonus->content = content->AddComponent<CanvasGroup>();
    bonus->content->SetBlocksRaycasts(false);
    Picture(content->transform(), "Glow", "combo_glow", {760, 300}, {0, 0});

    // One sheet serves both texts, filled in index order; the loop's bound must match the table in
    // ComboSheetSprite.
    std::vector<std::shared_ptr<Sprite>> sheet;
    for (int i = 0; i < 24; ++i) sheet.push_back(SheetSprite(ComboSheetSprite(i)));
    bonus->txtCombo = BannerText(content->transform(), "TxtCombo", sheet);
    bonus->txtStreak = BannerText(content->transform(), "TxtStreak", sheet);
    // Hidden by its own flag, so activating the banner below doesn't show it.
    bonus->txtStreak->gameObject()->SetActive(false);
    go->SetActive(true);
    return bonus;
}

}  // namespace MatchLoopParts
