/*
 * Shows a star-rating card and reports the result through a single callback. Show builds the
 * canvas and stores the callback on the card, star taps go to Choose, and both text buttons end in
 * Answer. A result of 0 stands for no rating, whether the player declined or the card was
 * destroyed first.
 */
#include "content/StoreReviewDialog.h"

#include <memory>

#include "content/MenuParts.h"
#include "content/PopupStyle.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "ui/EffectClickButton.h"

using namespace engine;

using namespace PopupStyle;

namespace {
constexpr int kSortingOrder = 1100;  // over the match, its popups and any ad
constexpr Vector2 kReference{1080, 1920};
constexpr Color kStarOff{1, 1, 1, 0.35f};
}  // namespace

// Choose(3) lights stars 0 to 2 and fades 3 and 4. Choose(0) fades the whole row and locks the
// submit button.
void StoreReviewCard::Choose(int n) {
    chosen = n;
    for (int i = 0; i < static_cast<int>(stars.size()); ++i)
        if (stars[i]) stars[i]->SetColor(i < n ? Color::white() : kStarOff);
    if (btnSubmit) btnSubmit->SetInteractable(n > 0);
}

void StoreReviewCard::Answer(int n) {
    // The callback is taken out before the card is destroyed, so OnDestroy finds it empty and
    // cannot report a second result. The explicit nullptr matters because a moved-from
    // std::function has no guaranteed state.
    auto done = std::move(answered);
    answered = nullptr;
    Object::Destroy(gameObject());
    if (done) done(n);
}

void StoreReviewCard::OnDestroy() {
    // Taken away without an answer (the scene closed): the player left without a review.
    if (auto done = std::move(answered)) done(0);
}

void StoreReviewDialog::Install() {
    ReviewDialogPresenters::Install(std::make_shared<StoreReviewDialog>());
}

void StoreReviewDialog::Show(std::function<void(int stars)> answered) {
    GameObject* root = GameObject::Create("StoreReview");
    root->SetActive(false);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetSortingOrder(kSortingOrder);
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->referenceResolution = kReference;
    // Screens wider than 9:16 match by height, others by width, so the whole reference area fits.
    // For 1920 x 1080 the test is 3686400 > 1166400, giving 1.
    scaler->matchWidthOrHeight =
        Screen::width * kReference.y > Screen::height * kReference.x ? 1.f : 0.f;
    root->AddComponent<GraphicRaycaster>();
    auto* card = root->AddComponent<StoreReviewCard>();
    card->answered = std::move(answered);
    Backdrop(root->transform(), 0.7f);

    RectTransform* c = Content(root->transform(), {860, 820}, {0, 0});
    Panel(c, {860, 760}, {0, -30});
    Label(c, "TxtStore", "Garden Store", 40, kInkSoft, {600, 60}, {0, 290});
    Label(c, "TxtTitle", "Rate Flitterdell", 66, kInk, {760, 100}, {0, 210});
    Label(c, "TxtAsk", "Tap a star to rate it, then submit.", 44, kInk, {740, 70}, {0, 120});
    // The centres run from -280 to 280 in steps of 140, leaving 20 between stars.
    for (int i = 0; i < 5; ++i) {
        Image* star = Picture(c, "score_star", {120, 120}, {(i - 2) * 140.f, -10});
        star->gameObject()->name = StrCat("Star", i + 1);
        star->SetRaycastTarget(true);
        auto* b = star->gameObject()->AddComponent<Button>();
        b->SetTargetGraphic(star);
        b->pressScale = kButtonPressScale;
        EffectClickButton::On(b);
        b->onClick.AddListener([card, n = i + 1] { card->Choose(n); });
        card->stars.push_back(star);
    }
    // The choice is read when the button is pressed, not when it is built.
    card->btnSubmit = TextButton(c, "BtnSubmit", "btn_green", "Submit", {400, 140}, {0, -180},
                                 [card] { card->Answer(card->chosen); });
    MenuParts::LinkButton(c, "BtnNotNow", "Not now", {260, 64}, {0, -310},
                          [card] { card->Answer(0); });
    // This needs the stars and the submit button in place, so it comes after them.
    card->Choose(0);
    root->SetActive(true);
}
