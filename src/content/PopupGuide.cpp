/*
 * Builds the guide popup from pages read out of a JSON asset. Each entry gives a title, a text and
 * a picture key; the key selects one of the drawing functions, which compose a small still scene
 * from sprites inside the page's frame. MakeGuide stores the page objects and one dot per page in
 * the same order, so an index into one list fits the other. Turning the pages is left to
 * GuidePopup, which the Back and Next buttons call.
 */
#include <string>
#include <vector>

#include "content/MenuParts.h"
#include "content/PopupStyle.h"
#include "content/PopupTemplates.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/io/JsonUtility.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progress/ScoreManager.h"
#include "ui/GuidePopup.h"

using namespace engine;

using namespace PopupStyle;

namespace {

constexpr const char* kPagesAsset = "data/guidePages.json";
constexpr float kCell = 96;
// Size of the picture frame. The drawing functions place things from its centre, so x runs from
// -380 to 380 and y from -235 to 235, with y pointing up.
constexpr Vector2 kPicture{760, 470};
constexpr Color kDotOn = Color::FromRGB(0x5FB845);
constexpr Color kDotOff = Color::FromRGB(0xE0D2BC);

struct GuidePage {
    std::string title;
    std::string text;
    // A key for BuildPicture, such as "drag", and not the name of a sprite.
    std::string picture;
    FD_JSON_FIELDS(title, text, picture)
};
struct GuidePages {
    std::vector<GuidePage> pages;
    FD_JSON_FIELDS(pages)
};

// Reads the authored pages. A failure is logged and not passed on: without a readable asset the
// list is empty, and after a conversion error it holds whatever had been filled in by then.
std::vector<GuidePage> LoadPages() {
    std::string err;
    GuidePages file;
    auto doc = JsonUtility::ReadAsset(kPagesAsset, &err);
    if (doc)
        if (auto r = JsonUtility::FromJson(*doc, file); !r) err = r.error;
    if (!doc || !err.empty()) Debug::LogError("The guide pages are unreadable: " + err);
    return file.pages;
}

// The value picks the sprite by name, so 2 draws "tile_2"; a new value needs a sprite of that
// name.
void Tile(RectTransform* p, int value, Vector2 pos, float size = kCell) {
    Picture(p, StrCat("tile_", value), {size, size}, pos);
}
void Cell(RectTransform* p, Vector2 pos, float size = kCell) {
    Picture(p, "cell_base", {size, size}, pos);
}
void Grass(RectTransform* p, Vector2 pos, float size = kCell) {
    Picture(p, "grass", {size, size}, pos);
}
// A rows x cols patch of empty cells centred on `centre`.
void Cells(RectTransform* p, int rows, int cols, Vector2 centre, float size = kCell) {
    // Offsets are counted from the middle of the patch, so odd and even sizes both stay centred.
    // With size 96, three columns lie at -96, 0 and 96, and two rows at 48 and -48, the first row
    // on top.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            Cell(p,
                 {centre.x + (c - (cols - 1) / 2.f) * size,
                  centre.y - (r - (rows - 1) / 2.f) * size},
                 size);
}

void DragPicture(RectTransform* p) {
    Cells(p, 3, 3, {150, 90});
    // Two tiles fill the left and middle cells of the patch's middle row; the right cell stays
    // free for the dragged pair.
    Tile(p, 2, {150 - kCell, 90});
    Tile(p, 2, {150, 90});
    Tile(p, 1, {-230, -140});
    Tile(p, 1, {-230 + kCell, -140});
    Picture(p, "guide_hand", {110, 132}, {-150, -210});
    Picture(p, "guide_arrow", {160, 100}, {-50, 0})->transform()->SetLocalRotationZ(20);
}

void MatchPicture(RectTransform* p) {
    Cells(p, 2, 5, {0, 60});
    // The patch's two rows lie half a cell above and below y = 60, at 108 and 12. The three equal
    // tiles take columns -2 to 0 of the upper row, and the sparkle sits on the middle one.
    for (int i = 0; i < 3; ++i) Tile(p, 5, {(i - 2) * kCell, 60 + kCell / 2});
    Tile(p, 3, {2 * kCell, 60 + kCell / 2});
    Tile(p, 4, {-2 * kCell, 60 - kCell / 2});
    Picture(p, "popup_sparkle", {110, 110}, {-kCell, 60 + kCell / 2});
    // From the points table, so the guide never disagrees with the game.
    const auto points = ScoreManager::LoadPoints();
    // An empty table leaves out only the points label; the rest of the picture stands.
    if (!points.empty())
        Label(p, "Points", StrCat("+", ScoreManager::GroupPoints(points, 3)), 80, kGoldInk,
              {260, 100}, {0, -150});
}

void ComboPicture(RectTransform* p) {
    for (int i = 0; i < 3; ++i) Tile(p, 1, {-260 + i * kCell, 110});
    for (int i = 0; i < 3; ++i) Tile(p, 3, {-260 + i * kCell, -20});
    Picture(p, "popup_sparkle", {90, 90}, {60, 50});
    Label(p, "Multiplier", "x2", 130, kGoldInk, {280, 170}, {230, 50});
}

void GrassPicture(RectTransform* p) {
    const float y = 40;
    Grass(p, {-1.5f * kCell, y});
    Grass(p, {-0.5f * kCell, y});
    Cell(p, {0.5f * kCell, y});
    Cell(p, {1.5f * kCell, y});
    // A half-clear grass patch is laid over the bare cell next to the grown ones, so it reads as
    // just growing in.
    Image* fresh = Picture(p, "grass", {kCell, kCell}, {0.5f * kCell, y});
    fresh->SetColor({1, 1, 1, 0.55f});
    Picture(p, "fx_grass_ring", {150, 150}, {0.5f * kCell, y});
    Label(p, "Caption", "one more patch", 44, kInkSoft, {420, 70}, {0, -140});
}

void RotatePicture(RectTransform* p) {
    Tile(p, 6, {-250, 90});
    Tile(p, 6, {-250 + kCell, 90});
    Tile(p, 4, {-250 + kCell, 90 - kCell});
    Picture(p, "rotate_on", {110, 110}, {-200, -150});
    Picture(p, "rotate_arrow", {76, 76}, {-200, -144});
    Picture(p, "guide_arrow", {160, 100}, {-30, 60});
    // The left group turned a quarter clockwise: the pair that lay side by side now stands
    // upright, and the 4 that hung under its right tile sits left of the lower one.
    Tile(p, 6, {150, 90 + kCell / 2});
    Tile(p, 6, {150, 90 - kCell / 2});
    Tile(p, 4, {150 - kCell, 90 - kCell / 2});
    Picture(p, "rotate_counter_bg", {250, 60}, {150, -150});
    Label(p, "Rotates", "5", 44, kInk, {120, 56}, {170, -150});
    Picture(p, "rotate_counter_icon", {48, 48}, {60, -150});
}

void RevivePicture(RectTransform* p) {
    const float s = 60;
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c) {
            Vector2 at{-150 + (c - 2.5f) * s, 10 - (r - 2.5f) * s};
            // Rows and columns 1 to 4 of the 6 x 6 board are drawn empty, which leaves a border of
            // tiles one cell wide.
            const bool freed = r >= 1 && r <= 4 && c >= 1 && c <= 4;
            if (freed)
                Cell(p, at, s);
            else
                Tile(p, 1 + (r * 3 + c * 5) % 6, at, s);
        }
    // The freed block is 4 * 60 = 240 wide, so the ring of 260 stands out by 10 on each side.
    Image* ring = Picture(p, "cell_glow", {4 * s + 20, 4 * s + 20}, {-150, 10});
    ring->SetColor({1, 1, 1, 0.8f});
    Picture(p, "coin_icon", {96, 96}, {210, 110});
    Label(p, "Or", "or", 44, kInkSoft, {120, 60}, {210, 30});
    Picture(p, "popup_icon_video", {110, 82}, {210, -50});
}

// The keys here must match those in the page data. An unknown key is logged and leaves the frame
// empty, while the page keeps its title and text.
void BuildPicture(RectTransform* p, const std::string& key) {
    if (key == "drag") return DragPicture(p);
    if (key == "match") return MatchPicture(p);
    if (key == "combo") return ComboPicture(p);
    if (key == "grass") return GrassPicture(p);
    if (key == "rotate") return RotatePicture(p);
    if (key == "revive") return RevivePicture(p);
    Debug::LogError("The guide has no picture \"" + key + "\"");
}

GameObject* Page(RectTransform* parent, int index, const GuidePage& page) {
    RectTransform* p = Node(parent, StrCat("Page", index + 1), {800, 960}, {0, 0});
    Label(p, "TxtTitle", page.title, 66, kInk, {760, 100}, {0, 400});
    Image* frame = Box(p, kPicture, {0, 90});
    frame->gameObject()->name = "Picture";
    BuildPicture(frame->transform(), page.picture);
    Label(p, "TxtBody", page.text, 46, kInk, {740, 260}, {0, -310});
    return p->gameObject();
}

}  // namespace

namespace PopupTemplates {

// How to play: the authored pages one at a time, page dots, and back and next buttons.
PopupBase* MakeGuide(RectTransform* parent) {
    auto* pu = NewPopup<GuidePopup>(parent, "GuidePopup", PUType::GUIDE_MENU, true);
    GameObject* root = pu->gameObject();
    pu->btnCloseBG = MenuParts::ClosingBackdrop(root->transform(), kBackdropAlpha);

    RectTransform* c = Content(root->transform(), {900, 1500}, {0, 0});
    pu->contentParent = c;
    Panel(c, {900, 1400}, {0, -40});
    Ribbon(c, "ribbon_gold", "How to Play", {0, 660}, 800);
    pu->btnClose = CloseButton(c, {400, 570}, nullptr);

    RectTransform* pages = Node(c, "Pages", {800, 960}, {0, 40});
    // If nothing could be loaded, both loops are skipped and the popup is still built, with no
    // pages and no dots.
    const auto authored = LoadPages();
    for (size_t i = 0; i < authored.size(); ++i)
        pu->pages.push_back(Page(pages, static_cast<int>(i), authored[i]));

    const int n = static_cast<int>(pu->pages.size());
    for (int i = 0; i < n; ++i) {
        // Centres the row of dots for any number of pages: five give x = -96, -48, 0, 48, 96.
        Image* dot = Picture(c, "cell_base", {30, 30}, {(i - (n - 1) / 2.f) * 48, -490});
        dot->gameObject()->name = StrCat("Dot", i + 1);
        pu->dots.push_back(dot);
    }
    pu->dotOn = kDotOn;
    pu->dotOff = kDotOff;
    pu->btnPrev = TextButton(c, "BtnBack", "btn_blue", "Back", {320, 130}, {-200, -600},
                             [pu] { pu->PrevPage(); });
    pu->btnNext = TextButton(c, "BtnNext", "btn_green", GuidePopup::kNextText, {320, 130},
                             {200, -600}, [pu] { pu->NextPage(); });
    // The caption is looked up by its object name; if no such child exists, txtNext is not
    // assigned here.
    if (auto* caption = pu->btnNext->transform()->Find("Caption"))
        pu->txtNext = caption->gameObject()->GetComponent<Text>();
    root->SetActive(true);
    return pu;
}

}  // namespace PopupTemplates
