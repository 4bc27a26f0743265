/*
 * Drives the hint from a clock that is told each frame the elapsed time and whether the board is
 * quiet. Its Start step asks the rule for a suggestion and places pooled glow images over the
 * cells. While a hint is shown, one phase sets both the scale of the piece and the alpha of the
 * glows, and the Stop step puts them back. A state dump section reports the same data.
 */
#include "ui/HintPresenter.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "core/CreateGroupZone.h"
#include "core/GroupTiles.h"
#include "core/HolderBar.h"
#include "core/InGameState.h"
#include "core/ThemeManager.h"
#include "core/TrayPieces.h"
#include "core/TutorialGate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/io/StateDump.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "progress/UserDataManager.h"
#include "ui/PopupManager.h"

using namespace engine;

using nlohmann::json;

namespace {

constexpr float kTurn = 6.28318531f;  // one full cycle, radians

Color TileColour(int value) {
    // The theme index is one less than the tile value: value 1 reads config 0. Without a config
    // the glow is white.
    if (ThemeManager::IsAlive())
        if (const TileConfig* c = ThemeManager::instance->GetTileConfigFromTheme(value - 1))
            return c->burstColor;
    return Color::white();
}

json Cells(const std::vector<HintRule::Cell>& cells) {
    json out = json::array();
    for (const HintRule::Cell& c : cells) out.push_back(json::array({c.at.x, c.at.y}));
    return out;
}

GroupTiles* SlotPiece(int slot) {
    if (!CreateGroupZone::IsAlive()) return nullptr;
    const auto& slots = CreateGroupZone::instance->GroupTilesInfo();
    // A slot out of range gives null just as an empty one does, so callers need a single test.
    return slot >= 0 && slot < static_cast<int>(slots.size()) ? slots[slot] : nullptr;
}

}  // namespace

void HintPresenter::Awake() {
    current = this;
    dumpSection = StateDump::AddSection("hint", [this]() -> json {
        json h = {{"enabled",
                   !UserDataManager::IsAlive() || UserDataManager::instance->DataModel()->isHintOn},
                  {"pauseSeconds", clock.pause},
                  {"showing", shown.has_value()},
                  {"quiet", Quiet()}};
        if (!shown) return h;
        h["slot"] = shown->plan.slot;
        h["turns"] = shown->plan.turns;
        h["anchor"] = json::array({shown->plan.anchor.x, shown->plan.anchor.y});
        h["grid"] = shown->grid.ToRows();
        h["landing"] = Cells(shown->landing);
        h["clearing"] = Cells(shown->clearing);
        h["cleared"] = shown->plan.cleared;
        return h;
    });
}

void HintPresenter::OnDestroy() {
    Stop();
    // The section's lambda holds this, so it must not outlive the object.
    if (dumpSection >= 0) StateDump::RemoveSection(dumpSection);
    dumpSection = -1;
    // A newer presenter may already have taken current; then it is left alone.
    if (current == this) current = nullptr;
}

bool HintPresenter::Quiet() const {
    if (!UserDataManager::IsAlive() || !UserDataManager::instance->DataModel()->isHintOn)
        return false;
    if (TutorialGate::ShowsTutorial() || TutorialGate::ScriptsMatch()) return false;
    if (PopupManager::IsAlive() && !PopupManager::instance->activePUs.empty()) return false;
    if (Input::touchCount() > 0) return false;
    if (!HolderBar::IsAlive() || !InGameState::IsAlive() || !CreateGroupZone::IsAlive())
        return false;
    if (InGameState::instance->IsGameOver() != MatchEnd::Playing) return false;
    // A drag, a drop still landing, or a tray refilling: the board is not at rest.
    return CreateGroupZone::instance->IsIdle();
}

void HintPresenter::Update() {
    if (UserDataManager::IsAlive())
        clock.pause = static_cast<float>(UserDataManager::instance->DataModel()->hintPauseSeconds);
    switch (clock.Update(Time::deltaTime, Quiet())) {
        case HintRule::Clock::Step::Start:
            Begin();
            break;
        case HintRule::Clock::Step::Stop:
            Stop();
            break;
        case HintRule::Clock::Step::None:
            break;
    }
    // Tested after the step, so a hint begun in this frame gets its first alpha now and one just
    // stopped is not touched.
    if (shown) Animate();
}

void HintPresenter::Begin() {
    // HolderBar is used without a test: this must run only in a frame where Quiet() was true,
    // which includes finding it alive.
    auto s = HintRule::Suggest(HolderBar::instance->HoldersDataInt(), TrayPieces::ForPlanner());
    // With no suggestion, or no piece in its slot to pulse, shown stays empty and the clock is
    // told to skip this hint.
    if (!s || !SlotPiece(s->plan.slot)) {
        clock.Skip();
        return;
    }
    shown = std::move(s);
    phase = 0;
    // Landing cells first, then the cleared ones that are not under the piece.
    std::vector<HintRule::Cell> cells = shown->landing;
    // A cell in both lists gets one glow, because two overlapping ones would blend into a brighter
    // spot than their neighbours.
    for (const HintRule::Cell& c : shown->clearing) {
        bool under = false;
        for (const HintRule::Cell& l : shown->landing) under = under || l.at == c.at;
        if (!under) cells.push_back(c);
    }
    HolderBar& bar = *HolderBar::instance;
    // The board lays its cells out after this layer was made: come back on top of them.
    if (glowLayer) glowLayer->SetAsLastSibling();
    for (size_t i = 0; i < cells.size(); ++i) {
        Image* glow = GlowAt(i);
        glow->transform()->SetPosition(bar.HolderComPos(cells[i].at.x, cells[i].at.y));
        Color c = TileColour(cells[i].value);
        c.a = 0;
        glow->SetColor(c);
        glow->gameObject()->SetActive(true);
    }
}

Image* HintPresenter::GlowAt(size_t i) {
    // The pool only grows: glows are hidden rather than destroyed, and later hints reuse them by
    // index.
    while (glows.size() <= i) {
        GameObject* go = GameObject::Create("HintGlow", glowLayer ? glowLayer : transform());
        go->transform()->SetSizeDelta({cellSize, cellSize});
        auto* img = go->AddComponent<Image>();
        img->SetSprite(Sprites::Get("hint_glow", {cellSize, cellSize}));
        // The glows lie above the tiles and must not take the touches meant for them.
        img->SetRaycastTarget(false);
        go->SetActive(false);
        glows.push_back(img);
    }
    return glows[i];
}

void HintPresenter::Animate() {
    // phase counts seconds: with a period of 0.8 the wave is 0 at the start, 0.5 at 0.2, 1 at 0.4
    // and 0 again at 0.8.
    phase += Time::deltaTime;
    // One smooth swell per period, starting and ending at rest.
    const float wave = 0.5f - 0.5f * std::cos(kTurn * phase / pulsePeriod);
    if (GroupTiles* piece = SlotPiece(shown->plan.slot))
        if (piece->parentGroup)
            piece->parentGroup->SetLocalScale(Vector3::one() * (1 + pulseScale * wave));
    for (Image* g : glows) {
        // An earlier hint may have needed more glows than this one; the spare ones stay off.
        if (!g->gameObject()->activeSelf()) continue;
        Color c = g->color();
        // The glow never goes dark during a pulse: with a glowPeak of 0.9 the alpha runs from
        // 0.405 to 0.9.
        c.a = glowPeak * (0.45f + 0.55f * wave);
        g->SetColor(c);
    }
}

void HintPresenter::Stop() {
    // This must come before shown is reset, since shown names the slot whose piece goes back to
    // full size.
    if (shown)
        if (GroupTiles* piece = SlotPiece(shown->plan.slot))
            if (piece->parentGroup) piece->parentGroup->SetLocalScale(Vector3::one());
    shown.reset();
    for (Image* g : glows) g->gameObject()->SetActive(false);
}
