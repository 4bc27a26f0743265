/*
 * Lays out the rating request and wires its three choices to methods of the popup: the in-game
 * review, the store page and closing. Children are added back to front, because later siblings
 * draw over earlier ones. The button callbacks hold the raw popup pointer, and the buttons
 * themselves sit under that popup's root.
 */
#include "content/MenuParts.h"
#include "content/PopupParts.h"
#include "content/PopupStyle.h"
#include "content/PopupTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "ui/RatingPopup.h"

using namespace engine;

using namespace PopupStyle;

namespace PopupTemplates {

// The rating request: a heart over a row of stars, the review inside the game, the
// store page, or not now.
PopupBase* MakeRating(RectTransform* parent) {
    auto* pu = NewPopup<RatingPopup>(parent, "RatingPopup", PUType::RATING_GAME, true);
    GameObject* root = pu->gameObject();
    pu->btnCloseBG = MenuParts::ClosingBackdrop(root->transform(), kBackdropAlpha);

    RectTransform* c = Content(root->transform(), {860, 1120}, {0, 30});
    pu->contentParent = c;
    // Added before the panel so the rays stay behind it; at 1000 wide against 860 they show 70
    // units on either side.
    PopupParts::Sunburst(c, {1000, 1000}, {0, 300}, 0.4f);
    Panel(c, {860, 1020}, {0, -50});
    Ribbon(c, "ribbon_green", "Enjoying the Garden?", {0, 460}, 840, 54);
    Picture(c, "icon_heart_star", {230, 230}, {0, 250});
    // Centres run -224, -112, 0, 112, 224, which leaves 16 units between the 96 wide stars.
    for (int i = 0; i < 5; ++i) Picture(c, "score_star", {96, 96}, {(i - 2) * 112.f, 90});
    Label(c, "TxtAsk", "If Flitterdell brightens your day, a few stars help the garden grow.", 46,
          kInk, {740, 160}, {0, -40});
    TextButton(c, "BtnReview", "btn_green", "Rate Now", {480, 140}, {0, -200},
               [pu] { pu->RequestReview(); });
    TextButton(c, "BtnStore", "btn_blue", "Store Page", {480, 130}, {0, -350},
               [pu] { pu->Rating(); });
    MenuParts::LinkButton(c, "BtnLater", "Not now", {300, 70}, {0, -470},
                          [pu] { pu->ClosePopup(); });
    root->SetActive(true);
    return pu;
}

}  // namespace PopupTemplates
