/*
 * Buys rotates through the real popups and checks coins, owned rotates and the moment the
 * on-screen counter is told. A purchase grants its rotates at once and opens the claim popup,
 * while the notice for the count-up is held back: in the shop until the shop closes, in the
 * out-of-rotates offer until each claim closes. The amount waits in tempRotateClaimed meanwhile.
 * Tests press buttons and then run time forward, since popups grow in and a claim ignores early
 * taps. Others cover the video hook, the offer's place over its button and the coin counter.
 */
#include <gtest/gtest.h>

#include "ads/shop/OutOfRotatePU.h"
#include "ads/shop/PClaimRotate.h"
#include "ads/shop/RotateCoinPack.h"
#include "ads/shop/RotatedRewardVideo.h"
#include "ads/shop/ShopButton.h"
#include "ads/shop/ShopManager.h"
#include "core/CreateGroupZone.h"
#include "core/DisplayRotate.h"
#include "core/GroupTiles.h"
#include "core/RotateBtn.h"
#include "engine/ui/CanvasUnits.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "support/MenusFixture.h"
#include "ui/NotiToast.h"
#include "ui/RewardedVideo.h"

using namespace engine;

namespace {

using PU = PUType;

class ShopTest : public MenusTest {
  protected:
    void SetUp() override {
        MenusTest::SetUp();
        // The pending amount is copied at the moment of the notice, because it is back at 0 once
        // the count-up has been handed over.
        changes = UserDataManager::instance->OnChangeRotate.Add([this](bool anim) {
            announced.push_back({anim, UserDataManager::instance->tempRotateClaimed});
        });
    }
    void TearDown() override {
        // The player hook is shared by the whole program, and a test's lambda refers to locals
        // that are gone by now. It is cleared before the rest of the fixture goes down.
        RewardedVideo::player = nullptr;
        MenusTest::TearDown();
    }
    ShopManager* OpenShop() {
        auto* shop = popups->ShowPopup<ShopManager>(PU::SHOP_MENU);
        // Lets the popup finish growing in before anything is pressed.
        Run(0.35);
        return shop;
    }
    // Finds the pack by its dynamic type. `index` counts only packs of type T, so Pack<T>(shop, 1)
    // is the second T wherever it stands in the list; with too few of them the result is null.
    template <class T>
    static T* Pack(ShopManager* shop, int index = 0) {
        int seen = 0;
        for (PackView* p : shop->allPackView)
            if (auto* t = dynamic_cast<T*>(p))
                if (seen++ == index) return t;
        return nullptr;
    }
    // Sets the balance by booking the difference, so whoever listens for coin changes is told.
    // From 30 coins, Coins(75) books 45.
    static void Coins(int n) {
        UserDataManager::instance->CoinAmountChange(n - Profile().coin, "Test");
    }
    PClaimRotate* Claim() const { return Open<PClaimRotate>(PU::CLAIM_ROTATE); }
    static DisplayRotate* Counter() { return Named("Counter")->GetComponent<DisplayRotate>(); }

    // One rotate notice as the listener saw it: whether to animate, and the amount waiting at that
    // moment. The defaulted comparison lets whole lists be compared.
    struct Notice {
        bool anim;
        int claimed;
        bool operator==(const Notice&) const = default;
    };
    std::vector<Notice> announced;
    int changes = 0;
};

TEST_F(ShopTest, ACoinPackAtExactlyThePriceLeavesNoCoinsAndGrantsItsRotates) {
    auto* shop = OpenShop();
    auto* pack = Pack<RotateCoinPack>(shop);
    ASSERT_NE(pack, nullptr);
    // Exactly the price is the lowest balance that may buy; the next test stands one coin below
    // it.
    Coins(pack->itemPrice);
    const int owned = Profile().rotateItem;
    ASSERT_TRUE(Press(pack->btnBuy));
    EXPECT_EQ(Profile().coin, 0);
    // The rotates are owned as soon as the button is pressed. The claim popup only shows them, so
    // closing it late or early cannot change the profile.
    EXPECT_EQ(Profile().rotateItem, owned + pack->rotateRewarded);
    ASSERT_NE(Claim(), nullptr);
    EXPECT_EQ(Claim()->txtQuantity->text(), StrCat("x ", pack->rotateRewarded));
    EXPECT_EQ(UserDataManager::instance->tempRotateClaimed, pack->rotateRewarded);
    EXPECT_TRUE(announced.empty());  // the count-up waits for the shop to close
}

TEST_F(ShopTest, TooFewCoinsChargeNothing) {
    auto* shop = OpenShop();
    auto* pack = Pack<RotateCoinPack>(shop);
    Coins(pack->itemPrice - 1);
    const int owned = Profile().rotateItem;
    ASSERT_TRUE(Press(pack->btnBuy));
    EXPECT_EQ(Profile().coin, pack->itemPrice - 1);
    EXPECT_EQ(Profile().rotateItem, owned);
    EXPECT_EQ(Claim(), nullptr);
    // In the shop a refusal is only a toast, whereas the same refusal in the offer leads on to the
    // shop.
    auto* toast = Open<NotiToast>(PU::NOTI_TOAST);
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->txtNotiInfo->text(), "Not enough coins");
}

TEST_F(ShopTest, TooFewCoinsInTheOfferLeadOnToTheShop) {
    auto* offer = OutOfRotatePU::ShowAt({540, 200, 0}, Side::Middle);
    ASSERT_NE(offer, nullptr);
    Run(0.35);
    std::vector<RotateCoinPack*> packs;
    offer->gameObject()->GetComponentsInChildren<RotateCoinPack>(packs);
    ASSERT_FALSE(packs.empty());
    // This link lets a pack close the offer it belongs to when it sends the player on to the shop.
    EXPECT_EQ(packs[0]->outOfRotatePU, offer);
    Coins(0);
    ASSERT_TRUE(Press(packs[0]->btnBuy));
    EXPECT_EQ(Profile().coin, 0);
    EXPECT_FALSE(offer->IsNowActive());
    EXPECT_NE(popups->GetActive(PU::SHOP_MENU), nullptr);
}

TEST_F(ShopTest, AVideoPackGrantsOnlyWhenTheVideoPays) {
    auto* shop = OpenShop();
    auto* pack = Pack<RotatedRewardVideo>(shop);
    ASSERT_NE(pack, nullptr);
    const int owned = Profile().rotateItem;
    Button* button = pack->btnBuy;

    ASSERT_TRUE(Press(button));  // no ad system: no video
    EXPECT_NE(popups->GetActive(PU::AD_ERROR), nullptr);
    EXPECT_EQ(Profile().rotateItem, owned);
    popups->ClosePopupByType(PU::AD_ERROR);
    Run(0.35);

    std::string reason;
    bool pays = false;
    // Stands in for the ad system. It pays only while `pays` is set and reports the close either
    // way. Both locals are captured by reference, so the same player serves the skipped and the
    // paid viewing.
    RewardedVideo::player = [&](std::function<void()> ok, const std::string& r,
                                std::function<void()> closed) {
        reason = r;
        if (pays && ok) ok();
        if (closed) closed();
    };
    ASSERT_TRUE(Press(button));  // watched, then skipped before the end
    // The pack's source is added to the reason, which tells the places that sell videos apart.
    EXPECT_EQ(reason, "BuyRotate" + pack->source);
    EXPECT_EQ(Profile().rotateItem, owned);
    EXPECT_EQ(Claim(), nullptr);
    pays = true;
    ASSERT_TRUE(Press(button));
    EXPECT_EQ(Profile().rotateItem, owned + pack->rotateRewarded);
    EXPECT_NE(Claim(), nullptr);
}

TEST_F(ShopTest, ClaimIgnoresTapsUntilItSettlesButTheBackKeyClosesAtOnce) {
    auto* shop = OpenShop();
    auto* pack = Pack<RotateCoinPack>(shop);
    Coins(1000);
    ASSERT_TRUE(Press(pack->btnBuy));
    PClaimRotate* claim = Claim();
    ASSERT_NE(claim, nullptr);
    double elapsed = 0;
    for (double t : {0.0, 0.45, 0.85}) {
        SCOPED_TRACE(t);
        // The times are counted from the opening, so only the difference to the last one is run:
        // 0, 0.45 and then 0.4 seconds.
        Run(t - elapsed);
        elapsed = t;
        // The press itself goes through each time; it is the claim that ignores it.
        ASSERT_TRUE(Press(claim, "TapArea"));
        EXPECT_TRUE(claim->IsNowActive());
        EXPECT_FALSE(claim->canSkip);
    }
    Run(0.1);  // 0.95 s: settled
    // Between 0.85 and 0.95 s the claim settles: the burst effect is off, the hint to tap is on,
    // and the picture is at full size and punching.
    EXPECT_TRUE(claim->canSkip);
    EXPECT_TRUE(claim->goTapToContinue->activeSelf());
    EXPECT_FALSE(claim->goFxBuyRotate->activeSelf());
    EXPECT_TRUE(claim->IsPunching());
    EXPECT_NEAR(claim->transformImgUI->localScale().x, 1, 1e-4);
    ASSERT_TRUE(Press(claim, "TapArea"));
    EXPECT_FALSE(claim->IsNowActive());
    // Closing has to stop the punch too, or it would run on under a closed popup.
    EXPECT_FALSE(claim->IsPunching());

    // Again, closed by the back key in the middle of its growth: its close actions run.
    ASSERT_TRUE(Press(pack->btnBuy));
    int closed = 0;
    // The second purchase shows the same claim object again, so the old pointer still serves and
    // the action joins this showing.
    claim->onCloseEvent.push_back([&] { ++closed; });
    // 0.2 s is well before the claim settles, when a tap would still be ignored.
    Run(0.2);
    Input::KeyDown(KeyCode::Escape);
    Engine::Frame(kDt);
    EXPECT_FALSE(claim->IsNowActive());
    EXPECT_EQ(closed, 1);
    EXPECT_NE(popups->GetActive(PU::SHOP_MENU), nullptr);  // the back key closed the top one
}

TEST_F(ShopTest, ShopPacksCountUpTogetherWhenTheShopCloses) {
    auto* shop = OpenShop();
    auto* pack = Pack<RotateCoinPack>(shop);
    ASSERT_FALSE(pack->playAnimAfterWatchAd);
    Coins(1000);
    // Read before buying, because the counter keeps showing the old number until the shop closes.
    const int shown = RotateCountUp::ParseShown(Counter()->txtAmount->text());
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(Press(pack->btnBuy));
        // One second is past the moment the claim settles, so the tap that follows closes it.
        Run(1.0);
        ASSERT_TRUE(Press(Claim(), "TapArea"));
    }
    EXPECT_TRUE(announced.empty());
    shop->ClosePopup();
    // Two purchases end in one notice with their sum: packs of 3 rotates would give a single
    // {true, 6}, not two notices of 3.
    EXPECT_EQ(announced, (std::vector<Notice>{{true, 2 * pack->rotateRewarded}}));
    EXPECT_EQ(UserDataManager::instance->tempRotateClaimed, 0);
    EXPECT_TRUE(Counter()->IsCounting());
    // Long enough for the count-up to reach its end, so the text can be compared with the final
    // sum.
    Run(6);
    EXPECT_EQ(Counter()->txtAmount->text(), std::to_string(shown + 2 * pack->rotateRewarded));
}

TEST_F(ShopTest, OfferPacksCountUpAsEachClaimCloses) {
    auto* offer = OutOfRotatePU::ShowAt({540, 200, 0}, Side::Middle);
    Run(0.35);
    std::vector<RotateCoinPack*> packs;
    offer->gameObject()->GetComponentsInChildren<RotateCoinPack>(packs);
    ASSERT_FALSE(packs.empty());
    RotateCoinPack* pack = packs[0];
    // The flag that sets these packs apart from the shop's: the notice goes out when the claim
    // closes, not when the popup around it does.
    ASSERT_TRUE(pack->playAnimAfterWatchAd);
    Coins(1000);
    for (int i = 1; i <= 2; ++i) {
        SCOPED_TRACE(i);
        pack->OnClickBuy();
        // Buying alone announces nothing; on the second round only the first claim's notice is
        // there.
        EXPECT_EQ(announced.size(), static_cast<size_t>(i - 1));
        Run(1.0);
        ASSERT_TRUE(Press(Claim(), "TapArea"));
        ASSERT_EQ(announced.size(), static_cast<size_t>(i));
        // The amount is that of one pack on both rounds, so the waiting amount was emptied after
        // the first claim.
        EXPECT_EQ(announced.back(), (Notice{true, pack->rotateRewarded}));
        Run(0.1);
    }
}

TEST_F(ShopTest, TheOffersArrowStaysOverTheButtonOnEverySide) {
    struct Case {
        Side side;
        float pivotX;
    };
    const Vector3 button{300, 250, 0};
    // Holds the panel centre of the case before, to prove that each side really moves the box.
    float lastCentre = 0;
    for (const Case& c :
         {Case{Side::Left, 0.3f}, Case{Side::Right, 0.8f}, Case{Side::Middle, 0.5f}}) {
        SCOPED_TRACE(static_cast<int>(c.side));
        auto* offer = OutOfRotatePU::ShowAt(button, c.side);
        ASSERT_NE(offer, nullptr);
        Run(0.35);  // grown in
        RectTransform* box = offer->contentParent;
        EXPECT_FLOAT_EQ(box->pivot().x, c.pivotX);
        EXPECT_NEAR(offer->imgArrow->transform()->position().x, button.x, 1e-3);
        // The box's position is that of its pivot. With a pivot of 0.3, three tenths of its width
        // lie left of the button and seven tenths right, so its middle is 0.2 of a width to the
        // right; with 0.8 it is 0.3 to the left.
        EXPECT_NEAR(box->position().x, button.x, 1e-3);
        // The box the player sees reaches out from the button: more of it to the right for
        // Left, to the left for Right.
        RectTransform* panel = box->Find("Panel");
        ASSERT_NE(panel, nullptr);
        Rect r = panel->rect();
        const float centre = panel->TransformPoint({r.center().x, r.center().y, 0}).x;
        EXPECT_NE(centre, lastCentre);
        if (c.side == Side::Left) {
            EXPECT_GT(centre, button.x + 50);
        }
        if (c.side == Side::Right) {
            EXPECT_LT(centre, button.x - 50);
        }
        if (c.side == Side::Middle) {
            EXPECT_NEAR(centre, button.x, 1e-3);
        }
        // Everything it offers lies inside it.
        const Rect outer = CanvasUnits::BoundsOf(panel);
        std::vector<Text*> texts;
        panel->gameObject()->GetComponentsInChildren<Text>(texts);
        for (Text* t : texts) {
            // Two opposite corners inside the panel are enough to put the whole text rectangle
            // inside.
            const Rect in = CanvasUnits::BoundsOf(t->rectTransform());
            EXPECT_TRUE(outer.Contains({in.x, in.y}) &&
                        outer.Contains({in.x + in.width, in.y + in.height}))
                << t->gameObject()->name;
        }
        // It stands above the button, the arrow between them.
        EXPECT_GT(panel->TransformPoint({0, r.y, 0}).y, button.y);
        EXPECT_GT(offer->imgArrow->transform()->position().y, button.y);
        lastCentre = centre;
        // Closed and run out before the next side, so that each case opens the offer afresh.
        offer->ClosePopup();
        Run(0.35);
    }
}

TEST_F(ShopTest, CoinCounterFollowsTheBalanceAndWaitsWhileAPieceIsHeld) {
    auto* counter = Named("BtnCoins")->GetComponent<ShopButton>();
    ASSERT_NE(counter, nullptr);
    Coins(75);
    EXPECT_EQ(counter->txtCoinAmount->text(), "75");
    // A held piece blocks the shop, so no popup may open in the middle of a drag.
    Game().SetIsDrag(true);
    counter->OpenShop();
    EXPECT_TRUE(OpenKinds().empty());
    Game().SetIsDrag(false);
    counter->OpenShop();
    EXPECT_EQ(OpenKinds(), (std::vector<PU>{PU::SHOP_MENU}));
    // A counter that is gone leaves the profile's notice.
    Engine::Frame(kDt);
    const size_t handlers = UserDataManager::instance->OnChangeCoin.count();
    Object::Destroy(counter->gameObject());
    // The count is read after a frame, which gives the destroyed counter time to go and take its
    // handler along. The last Coins() call then changes the balance with the counter gone.
    Engine::Frame(kDt);
    EXPECT_EQ(UserDataManager::instance->OnChangeCoin.count(), handlers - 1);
    Coins(80);
}

TEST_F(ShopTest, ARefusedTurnOpensTheOfferAtItsOwnButton) {
    Run(1);  // the tray has dealt and its buttons are awake
    Game().SetRotateAmountFree(0);
    // The total also covers owned rotates, so with none free and none owned the next turn has to
    // be refused.
    ASSERT_EQ(Game().RotateAmountTotal(), 0);
    GroupTiles* piece = nullptr;
    for (GroupTiles* g : CreateGroupZone::instance->GroupTilesInfo())
        if (g->IsActive() && g->TileArrDataInt().rows() + g->TileArrDataInt().cols() > 2) piece = g;
    ASSERT_NE(piece, nullptr) << "the tray dealt only single tiles";
    GameObject* button = piece->btnRotate->gameObject();
    // A copy of the grid, kept to compare with after the refused tap.
    const IntGrid before = piece->TileArrDataInt();
    Tap(button);
    auto* offer = Open<OutOfRotatePU>(PU::OUT_OF_ROTATE);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(piece->TileArrDataInt(), before);  // the piece did not turn
    Run(0.35);
    const float x = button->transform()->position().x;
    EXPECT_NEAR(offer->imgArrow->transform()->position().x, x, 1e-3);
    // Indexed by the value of Side, so the entries must stand in its order: left, right, middle.
    const float pivots[] = {offer->xSideLeftPivot, offer->xSideRightPivot, 0.5f};
    EXPECT_FLOAT_EQ(offer->contentParent->pivot().x,
                    pivots[static_cast<int>(piece->btnRotate->side)]);
}

}  // namespace
