/*
 * Checks how the popup manager stacks, reuses and closes popups, using bare ones without animation
 * so that results show at once. Each kind has a row with an order number; a higher order lies
 * above a lower one, and among equals the later one lies on top. The manager's list and the
 * layer's children must agree on this, so Open() reads the first and Drawn() the second. The back
 * key closes the topmost popup that allows it, and a closed popup is hidden and kept for its next
 * opening.
 */
#include "engine/core/Helper.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Input.h"
#include "services/SoundManager.h"
#include "support/PopupTestKit.h"

using namespace engine;

namespace {

// A bare popup template: a fader and nothing else, like the loading cover.
PrefabOf<PopupBase> Plain(PUType id, bool backClose = true) {
    // The id and the flag are captured by value because the template runs later, when the popup is
    // first opened.
    return [=](RectTransform* parent) {
        auto* go = GameObject::Create(PUTypeName(id), parent);
        // Kept inactive until the fields are filled in, so that whatever reacts to activation
        // finds the id and the canvas group in place.
        go->SetActive(false);
        auto* pu = go->AddComponent<PopupBase>();
        pu->parentCanvasGroup = go->AddComponent<CanvasGroup>();
        pu->id = id;
        pu->isBackClose = backClose;
        go->SetActive(true);
        return pu;
    };
}

class PopupOrder : public PopupLayerTest {
  protected:
    void SetUp() override {
        PopupLayerTest::SetUp();
        // Two kinds share order 10; the toast sits above them, the tip below.
        Row(PUType::COMPLETE_LVL, Plain(PUType::COMPLETE_LVL), 10);
        Row(PUType::FAILED_LVL, Plain(PUType::FAILED_LVL), 10);
        // The one kind here that refuses the back key.
        Row(PUType::RAKING_REWARD, Plain(PUType::RAKING_REWARD, false), 20);
        Row(PUType::TIP, Plain(PUType::TIP), 5);
        Row(PUType::NOTI_TOAST, Plain(PUType::NOTI_TOAST), 40);
    }

    // With a kind this opens a popup; the overload without arguments lists what is open.
    PopupBase* Open(PUType t, std::function<void()> onClose = nullptr) {
        return mgr->ShowPopup<PopupBase>(t, std::move(onClose));
    }
    std::vector<PUType> Open() const { return OpenKinds(); }
    // The open popups in drawing order, read from the layer's children.
    std::vector<PUType> Drawn() const {
        std::vector<PUType> out;
        auto* layer = mgr->parentContent;
        for (int i = 0; i < layer->childCount(); ++i) {
            auto* pu = layer->GetChild(i)->gameObject()->GetComponent<PopupBase>();
            // Closed popups remain children of the layer, so they have to be filtered out by their
            // flag.
            if (pu && pu->isNowActive) out.push_back(pu->id);
        }
        return out;
    }
    void PressBack() {
        Input::KeyDown(KeyCode::Escape);
        // A key press is handled during a frame, so one has to run before its effect can be
        // checked.
        Engine::Frame(0.016);
    }
};

using PU = PUType;

TEST_F(PopupOrder, EqualOrderStacksLaterAboveAndBackClosesItFirst) {
    Open(PU::COMPLETE_LVL);
    Open(PU::FAILED_LVL);
    EXPECT_EQ(Open(), (std::vector<PU>{PU::COMPLETE_LVL, PU::FAILED_LVL}));
    EXPECT_EQ(Drawn(), Open());
    PressBack();
    EXPECT_EQ(Open(), (std::vector<PU>{PU::COMPLETE_LVL}));
    // The popup is still in the table of built ones after closing; only its flag has changed.
    EXPECT_FALSE(mgr->dicInitPUs[PU::FAILED_LVL]->isNowActive);
}

TEST_F(PopupOrder, LowerOrderOpensBelowHigherOne) {
    Open(PU::NOTI_TOAST);
    Open(PU::TIP);
    Open(PU::COMPLETE_LVL);
    // Sorted by order 5, 10, 40, whatever the sequence of opening.
    EXPECT_EQ(Open(), (std::vector<PU>{PU::TIP, PU::COMPLETE_LVL, PU::NOTI_TOAST}));
    EXPECT_EQ(Drawn(), Open());
    // Closes the kind with order 40. It is a plain popup here and accepts the back key, unlike the
    // real toast.
    PressBack();
    EXPECT_EQ(Open(), (std::vector<PU>{PU::TIP, PU::COMPLETE_LVL}));
}

TEST_F(PopupOrder, BackKeyPassesOverPopupThatRefusesIt) {
    Open(PU::COMPLETE_LVL);
    Open(PU::RAKING_REWARD);
    // The top popup refuses, so the key goes on to the one beneath it instead of being used up.
    PressBack();
    EXPECT_EQ(Open(), (std::vector<PU>{PU::RAKING_REWARD}));
    PressBack();  // nothing left that the back key may close
    EXPECT_EQ(Open(), (std::vector<PU>{PU::RAKING_REWARD}));
    EXPECT_FALSE(mgr->CloseTopPU());
}

TEST_F(PopupOrder, ReopeningHiddenPopupShowsItAgainAtItsPlace) {
    auto* tip = Open(PU::TIP);
    Open(PU::NOTI_TOAST);
    tip->ClosePopup();
    // Opened while the tip is hidden, so the tip cannot simply reappear on top; it has to be
    // sorted in again below both others.
    Open(PU::COMPLETE_LVL);
    ASSERT_EQ(Open(PU::TIP), tip);  // built once, reused
    EXPECT_TRUE(tip->isNowActive);
    EXPECT_FLOAT_EQ(tip->parentCanvasGroup->alpha(), 1);
    EXPECT_EQ(Open(), (std::vector<PU>{PU::TIP, PU::COMPLETE_LVL, PU::NOTI_TOAST}));
    EXPECT_EQ(Drawn(), Open());
}

TEST_F(PopupOrder, OpeningAnOpenPopupOnlyLogs) {
    int closed = 0;
    auto* pu = Open(PU::COMPLETE_LVL, [&] { ++closed; });
    Open(PU::FAILED_LVL);
    // Leaves just the message from the reopening to compare.
    logs.clear();
    // Adds 100 so that a wrongly kept callback would stand out: the final count would be 100 or
    // 101 instead of 1.
    EXPECT_EQ(Open(PU::COMPLETE_LVL, [&] { closed += 100; }), pu);
    if (CommonLog::kEnabled) {  // release builds drop the chatty log
        EXPECT_EQ(logs, (std::vector<std::string>{"Already active COMPLETE_LVL"}));
    }
    EXPECT_EQ(Open(), (std::vector<PU>{PU::COMPLETE_LVL, PU::FAILED_LVL}));
    pu->ClosePopup();
    EXPECT_EQ(closed, 1);  // the second callback was dropped, not queued
}

TEST_F(PopupOrder, OnCloseRunsOnceAtTheNextClose) {
    int closed = 0;
    auto* pu = Open(PU::TIP, [&] { ++closed; });
    EXPECT_EQ(closed, 0);
    PressBack();
    EXPECT_EQ(closed, 1);
    // Opened again without a callback; the old one was used up by the first close, so the count
    // stays at 1.
    Open(PU::TIP);
    pu->ClosePopup();
    EXPECT_EQ(closed, 1);
}

TEST_F(PopupOrder, KindWithoutRowOpensNothing) {
    // A kind without a row yields null, so callers have to check the result before using it.
    EXPECT_EQ(Open(PU::SHOP_MENU), nullptr);
    if (CommonLog::kEnabled) {
        EXPECT_EQ(logs, (std::vector<std::string>{"Popup SHOP_MENU don't have in config"}));
    }
    EXPECT_TRUE(mgr->activePUs.empty());
}

TEST_F(PopupOrder, CloseByTypeClosesOnlyThatKind) {
    Open(PU::COMPLETE_LVL);
    Open(PU::NOTI_TOAST);
    mgr->ClosePopupByType(PU::TIP);  // not open: nothing happens
    mgr->ClosePopupByType(PU::COMPLETE_LVL);
    EXPECT_EQ(Open(), (std::vector<PU>{PU::NOTI_TOAST}));
}

TEST_F(PopupOrder, HiddenPopupNeitherShowsNorBlocks) {
    auto* pu = Open(PU::TIP);
    EXPECT_TRUE(pu->parentCanvasGroup->blocksRaycasts());
    pu->ClosePopup();
    // Hiding is done through the canvas group while the object stays in the layer. Blocking has to
    // go off too, or an invisible popup would swallow taps.
    EXPECT_FLOAT_EQ(pu->parentCanvasGroup->alpha(), 0);
    EXPECT_FALSE(pu->parentCanvasGroup->blocksRaycasts());
    EXPECT_FALSE(pu->parentCanvasGroup->interactable());
}

}  // namespace

namespace {

// The sound belongs to the key and not to the close: the first press finds nothing open and still
// counts. The count is cumulative, so the second press makes it 2.
TEST_F(PopupOrder, BackKeyClicksEvenWhenNothingCloses) {
    auto* sound = GameObject::Create("SoundManager")->AddComponent<SoundManager>();
    sound->audios = SoundManager::SynthesisedTable();
    PressBack();
    EXPECT_EQ(sound->PlayCount(SoundInfoType::BACK_SFX), 1);
    Open(PU::TIP);
    PressBack();
    EXPECT_EQ(sound->PlayCount(SoundInfoType::BACK_SFX), 2);
    EXPECT_TRUE(mgr->activePUs.empty());
}

}  // namespace
