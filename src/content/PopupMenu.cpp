#include "content/MenuParts.h"
#include "content/PopupStyle.h"
#include "content/PopupTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "ui/MenuPU.h"
#include "ui/RetryButton.h"

using namespace engine;

using namespace PopupStyle;
using namespace MenuParts;

namespace {
constexpr Vector2 kPanel{700, 940};
constexpr float kEdgeGap = 20;  // between the screen's left edge and the panel
constexpr Vector2 kRow{600, 140};
}  // namespace

namespace PopupTemplates {

// The side menu: a panel hanging from the left edge with the shop, the settings, the
// statistics, the ranks and a restart of the level. A tap beside it closes it.
PopupBase* MakeMenu(RectTransform* parent) {
    auto* pu = NewPopup<MenuPU>(parent, "MenuPU", PUType::MENU, true);
    GameObject* root = pu->gameObject();
    pu->durationAnim = 0.3f;
    pu->btnCloseBG = ClosingBackdrop(root->transform(), 0.45f);

    RectTransform* c = Node(root->transform(), "Content", kPanel, {});
    c->SetLayout({0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {kPanel.x / 2 + kEdgeGap, 0}, kPanel);
    pu->contentParent = c;
    Panel(c, {kPanel.x, kPanel.y - 80}, {0, -30});
    Ribbon(c, "ribbon_green", "Menu", {0, kPanel.y / 2 - 60}, 640);

    constexpr float kStep = kRow.y + 20;
    float y = 290;
    EntryRow(c, "BtnShop", "icon_basket", "Shop", kRow, {0, y}, [pu] { pu->OnClickShop(); });
    y -= kStep;
    EntryRow(c, "BtnSettings", "icon_gear", "Settings", kRow, {0, y},
             [pu] { pu->OnClickSettings(); });
    y -= kStep;
    EntryRow(c, "BtnStatistics", "icon_stats", "Statistics", kRow, {0, y},
             [pu] { pu->OnClickStatistics(); });
    y -= kStep;
    EntryRow(c, "BtnLeaderBoard", "icon_trophy", "Leaderboard", kRow, {0, y},
             [pu] { pu->OnClickLeaderBoard(); });
    y -= kStep;
    Button* restart =
        EntryRow(c, "BtnRestart", "icon_restart", "Restart Level", kRow, {0, y}, nullptr);
    auto* retry = restart->gameObject()->AddComponent<RetryButton>();
    restart->onClick.AddListener([pu, retry] {
        if (!pu->IsNowActive()) return;
        pu->ClosePopup();
        retry->ShowForceAd();
    });
    root->SetActive(true);
    return pu;
}

}  // namespace PopupTemplates
