#include "content/MatchScene.h"

#include <nlohmann/json.hpp>

#include "ads/AdManager.h"
#include "ads/AdManagers.h"
#include "content/BannerRoom.h"
#include "content/MatchLayout.h"
#include "content/MatchLoopParts.h"
#include "content/MatchPrefabs.h"
#include "content/MatchStarter.h"
#include "content/PopupLayer.h"
#include "content/PreparedSprites.h"
#include "content/TopBarButtons.h"
#include "content/TutorialLayout.h"
#include "content/TutorialOverlayBuilder.h"
#include "core/AutoPlayer.h"
#include "core/CreateGroupZone.h"
#include "core/GroupTiles.h"
#include "core/HolderBar.h"
#include "core/InGameState.h"
#include "core/MatchStateDump.h"
#include "core/ThemeManager.h"
#include "core/TileTheme.h"
#include "engine/core/CommandLine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "progress/ButterfliesEffectConfig.h"
#include "progress/DataFile.h"
#include "progress/DifficultyManager.h"
#include "progress/OccupiedCountConfig.h"
#include "progress/ProgressManagers.h"
#include "progress/RankingConfigs.h"
#include "progress/TilesShape.h"
#include "reminders/LocalNotificationManager.h"
#include "startup/CanvasFitting.h"
#include "startup/SetScreenUIPortrait.h"
#include "tutorial/TutorialAutoPlayer.h"
#include "tutorial/TutorialStateDump.h"
#include "ui/HintPresenter.h"

using namespace engine;

using namespace MatchLayout;

namespace {

constexpr const char* kBoardShapeFile = "board_shape.json";

// A rectangle anchored to the top centre of its parent, `top` units below the top edge.
GameObject* TopAnchored(const char* name, RectTransform* parent, float top, Vector2 size) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLayout({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -top}, size);
    return go;
}

Image* SlicedPanel(GameObject* go, const char* sprite, Vector2 size, float border) {
    auto* img = go->AddComponent<Image>();
    img->SetSprite(Sprites::GetSliced(sprite, size, border, border, border, border));
    img->SetType(Image::Type::Sliced);
    img->SetRaycastTarget(false);
    return img;
}

TilesShape LoadBoardShape() {
    nlohmann::json j;
    TilesShape shape;
    if (DataFile::Read(kBoardShapeFile, j)) from_json(j, shape);
    if (shape.RowCount() == 0) {
        // The board must exist even when its file is damaged: the plain 8 x 8 field.
        shape.rows.assign(8, TilesShape::Cols{std::vector<bool>(8, true)});
    }
    return shape;
}

TutorialInGame* BuildManagers(RectTransform* match, RectTransform* canvas) {
    GameObject* theme = GameObject::Create("ThemeManager", match);
    auto* tm = theme->AddComponent<ThemeManager>();
    tm->tileTheme = TileTheme::Load(TileTheme::kDefaultFile, kTileSize);
    tm->imgGrey = Sprites::Get("rotate_off", {kRotateButtonSize, kRotateButtonSize});
    tm->imgOrageNomal = Sprites::Get("rotate_on", {kRotateButtonSize, kRotateButtonSize});
    tm->rankingConfigs = RankingConfigs::Load(RankingConfigs::kDefaultFile);

    GameObject* state = GameObject::Create("InGameState", match);
    auto* game = state->AddComponent<InGameState>();
    game->canvasRect = canvas;
    game->tilePrefab = MatchPrefabs::MakeSingleTile;
    // Before the board: the board asks it whether a segment starts on this level.
    return TutorialOverlayBuilder::Build(match, canvas);
}

HolderBar* BuildBoard(RectTransform* match) {
    GameObject* board = TopAnchored("Board", match, kBoardTop, {1000, 1000});
    SlicedPanel(board, "board_frame", {1000, 1000}, kFrameSlice);
    GameObject* grid = GameObject::Create("Grid", board->transform());
    grid->transform()->SetLayout({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {}, {960, 960});
    auto* bar = board->AddComponent<HolderBar>();
    bar->tileData = LoadBoardShape();
    bar->parentGroup = board->transform();
    bar->prefabHolderTile = MatchPrefabs::MakeHolderTile;
    bar->objGrid = grid->transform();
    bar->verticalPaddingTop = kBoardPaddingTop;
    bar->verticalPaddingBot = kBoardPaddingBot;
    bar->horizontalPadding = kBoardPaddingSide;
    bar->tileXSize = bar->tileYSize = kTileSize;
    bar->tileXOffset = kTileXOffset;
    bar->tileYOffset = kTileYOffset;
    bar->butterfliesEffectConfig = ButterfliesEffectConfig::Load();
    bar->occupiedCountDefault = OccupiedCountConfig::Load(OccupiedCountConfig::kDefaultFile);
    // The hint's glow draws over the board's tiles.
    GameObject* glow = GameObject::Create("HintGlow", board->transform());
    glow->transform()->StretchToParent();
    auto* hint = glow->AddComponent<HintPresenter>();
    hint->glowLayer = glow->transform();
    hint->cellSize = kTileSize;
    return bar;
}

void BuildTray(RectTransform* match) {
    GameObject* tray = GameObject::Create("Tray", match);
    tray->transform()->SetLayout({0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, kTrayBottom}, kTraySize);
    SlicedPanel(tray, "tray_panel", kTraySize, 70);
    auto* zone = tray->AddComponent<CreateGroupZone>();
    for (int i = 0; i < 3; ++i) {
        // The slot's rotate button sits at the bottom of the slot, the piece above it.
        const float slotBottom = kRotateButtonAboveTrayBottom - kRotateButtonSize / 2;
        const Vector2 pos{(i - 1) * kSlotSpacing,
                          slotBottom + (kSlotSize.y + kRotateButtonSize) / 2};
        zone->groupTilesInfo.push_back(MatchPrefabs::MakePieceSlot(tray->transform(), i, pos));
    }
}

}  // namespace

namespace MatchScene {

void Build(Scene&) {
    // The scenes before this one are gone: their pictures need not stay in memory, and
    // the popups the match may open are readied in their place.
    Sprites::ReleaseUnused();
    PreparedSprites::Reached(PreparedSprites::kMatchBuilt);
    if (!DifficultyManager::IsAlive()) CreateProgressManagers(nullptr);
    if (!AdManager::IsAlive()) CreateAdManagers(nullptr);
    if (!LocalNotificationManager::IsAlive()) {
        GameObject* reminders = GameObject::Create("LocalNotificationManager");
        reminders->AddComponent<LocalNotificationManager>();
        Object::DontDestroyOnLoad(reminders);
    }
    if (!EventSystem::current()) GameObject::Create("EventSystem")->AddComponent<EventSystem>();

    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<Canvas>();
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->referenceResolution = kReference;
    root->AddComponent<GraphicRaycaster>();
    // The whole layout fits inside any window, fitted again on every resize; on a dense
    // screen a press must travel further before it counts as a drag.
    auto* fitter = CanvasFitting::FitPortrait(root, EventSystem::current());
    RectTransform* canvas = root->transform();

    GameObject* bg = GameObject::Create("Background", canvas);
    bg->transform()->StretchToParent();
    auto* bgImage = bg->AddComponent<Image>();
    bgImage->SetSprite(Sprites::Get("bg_garden", kReference));
    bgImage->SetRaycastTarget(false);

    // Everything that needs the level's tables waits, inactive, until they are ready. It
    // sits in the safe area, so the top bar and the tray stay clear of a notch and of the
    // home bar; the background and the popups' dimmers still cover the whole screen.
    GameObject* match = GameObject::Create("Match", CanvasFitting::SafeAreaPanel(canvas));
    match->SetActive(false);
    match->transform()->StretchToParent();
    RectTransform* m = match->transform();
    TutorialInGame* tutorial = BuildManagers(m, canvas);
    SlicedPanel(TopAnchored("TopBar", m, kTopBarTop, kTopBarSize), "panel_top", kTopBarSize, 60);
    SlicedPanel(TopAnchored("ScoreArea", m, kScoreTop, kScoreSize), "panel_score", kScoreSize, 56);
    BuildBoard(m);
    TopAnchored("ComboBanner", m, kBoardTop + 300, {1000, 300});
    TopAnchored("RotateCounter", m, kRotateCounterTop, kRotateCounterSize);
    BuildTray(m);
    // Score, goal, level, combo banner, rotate counter, effects and sound, in their places.
    MatchLoopParts::BuildAll(m);
    // The ad banner, once it shows, takes the bottom of the screen: the match moves above it.
    auto* room = root->AddComponent<BannerRoom>();
    room->scaler = scaler;
    room->fitter = fitter;
    room->content = m;
    TopBarButtons::Build(m->Find("TopBar"));
    TutorialOverlayBuilder::SetScorePanel(tutorial, m->Find("ScoreArea"));
    if (CommandLine::Has("autoplay")) {
        GameObject* player = GameObject::Create("AutoPlayer", m);
        player->AddComponent<AutoPlayer>();
        player->AddComponent<TutorialAutoPlayer>();
    }

    GameObject* popups = GameObject::Create("PopupLayer", canvas);
    popups->transform()->StretchToParent();
    // Popups draw above the tutorial's dimming and whatever it lifts.
    Canvas* popupLayer = popups->AddComponent<Canvas>();
    popupLayer->SetOverrideSorting(true);
    popupLayer->SetSortingOrder(TutorialLayout::kPopupLayerOrder);
    popups->AddComponent<GraphicRaycaster>();
    PopupLayer::Build(popups->transform());

    MatchStateDump::Register();
    TutorialStateDump::Register();
    GameObject::Create("MatchStarter", canvas)->AddComponent<MatchStarter>()->match = match;
}

void Register() {
    SceneManager::RegisterScene(kBuildIndex, kName, Build);
}

}  // namespace MatchScene
