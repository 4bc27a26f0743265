/*
 * Builds the full-screen card, the rewarded video and the banner as object trees under one shared
 * overlay canvas, and runs the clocks of the first two. A factory fills in the view's fields while
 * its root is still inactive and activates the root last, because Awake already draws from those
 * fields. From then on Update advances the clock and Refresh shows it, while the buttons call back
 * into the view. Closing destroys the whole tree and then tells the caller through the stored
 * callback.
 */
#include "content/AdViews.h"

#include <cmath>

#include "content/AdAutoPlayer.h"
#include "content/AdCreatives.h"
#include "content/PopupParts.h"
#include "content/PopupStyle.h"
#include "engine/core/Application.h"
#include "engine/core/CommandLine.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/fx/Animation.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

using namespace PopupStyle;

namespace {

constexpr int kOverlaySortingOrder = 1000;  // above the match and every popup
constexpr Vector2 kReference{1080, 1920};
constexpr Color kNight{0.07f, 0.09f, 0.06f, 1};

// Held weakly, so if the overlay is ever destroyed the handle reads null and Overlay() builds a
// new one.
Weak<GameObject>& OverlayRoot() {
    static Weak<GameObject> root;
    return root;
}

// Compares w/h with 1080/1920 by cross-multiplying, which needs no division by a height of zero. A
// 1080x2400 screen gives 2073600 against 2592000, so 0 (width); 1536x2048 gives 2949120 against
// 2211840, so 1 (height). An exact 9:16 screen gives 0.
float MatchFor(int w, int h) {
    // Portrait phones fit the width; anything squatter than the reference fits the height.
    return static_cast<float>(w) * kReference.y > static_cast<float>(h) * kReference.x ? 1.f : 0.f;
}

// A small "Ad" tag, as every ad carries.
void AdBadge(RectTransform* parent, Vector2 pos) {
    Image* box = Box(parent, {120, 70}, pos);
    box->gameObject()->name = "AdBadge";
    Label(box->transform(), "TxtAd", "Ad", 42, kInkSoft, {110, 60}, {0, 2});
}

// A butterfly drifting in a slow loop across the video.
void Drifter(RectTransform* parent, const char* sprite, Vector2 from, Vector2 to, float period) {
    Image* img = Picture(parent, sprite, {150, 150}, from);
    AnimationClip clip;
    clip.name = "Drift";
    clip.length = period;
    clip.loop = true;
    clip.interpolation = Interpolation::Smooth;
    // The way back arcs 160 units above the higher end: from (-380, 620) to (360, 760) the middle
    // is (-10, 920).
    const Vector2 mid{(from.x + to.x) / 2, std::max(from.y, to.y) + 160};
    // Half the period goes out and half comes back. The first and last keys are equal, here and in
    // the rotation, so the loop restarts without a jump.
    clip.position = {{0, from}, {period / 2, to}, {period * 0.75f, mid}, {period, from}};
    clip.rotation = {{0, -12}, {period / 2, 12}, {period, -12}};
    auto* anim = img->gameObject()->AddComponent<Animation>();
    anim->AddClip(std::move(clip));
    anim->clip = "Drift";
    anim->playAutomatically = true;
}

// The creative's picture on a soft burst of light, its title and its line.
void Feature(RectTransform* parent, const AdCreative& c, float top) {
    // The burst is added first so that it lies behind the picture; `top` is the centre of both,
    // and the texts hang at fixed distances below it.
    PopupParts::Sunburst(parent, {1000, 1000}, {0, top}, 0.5f);
    Picture(parent, c.sprite, c.spriteSize, {0, top});
    Label(parent, "TxtTitle", c.title, 86, kInk, {780, 120}, {0, top - 290});
    Label(parent, "TxtLine", c.line, 50, kInkSoft, {760, 200}, {0, top - 470});
}

}  // namespace

// --- the card -----------------------------------------------------------------------

void AdCardView::Awake() {
    // The latest card to wake is the one Current() returns. Refreshing here puts the countdown and
    // buttons in the right state before the first Update.
    current_ = this;
    Refresh();
}

void AdCardView::Update() {
    if (closed_) return;
    elapsed_ += Time::unscaledDeltaTime;
    Refresh();
}

// The countdown and the close button share one spot on the card, so exactly one of them is shown.
// Rounding up means the number never reads 0 while waiting: 5 s with 4.2 s elapsed leaves 0.8 and
// shows 1.
void AdCardView::Refresh() {
    const bool closable = IsClosable();
    if (objCountdown) objCountdown->SetActive(!closable);
    if (btnClose) btnClose->gameObject()->SetActive(closable);
    if (btnPlay) btnPlay->SetInteractable(closable);
    if (txtCountdown && !closable)
        txtCountdown->SetText(
            std::to_string(static_cast<int>(std::ceil(closableAfter - elapsed_))));
}

// A call before the countdown has run out is ignored. The flag is set first so that a second tap
// or a call from inside the callback does nothing, and the callback is moved to a local so that it
// no longer depends on the view being destroyed.
void AdCardView::Close() {
    if (closed_ || !IsClosable()) return;
    closed_ = true;
    auto closed = std::move(onClosed);
    Object::Destroy(gameObject());
    if (closed) closed();
}

// --- the video ----------------------------------------------------------------------

void AdVideoView::Awake() {
    current_ = this;
    Refresh();
}

// The dialog's own active flag is the only record of the question, so showing or hiding it is what
// pauses and resumes the video.
bool AdVideoView::IsAskingToClose() const {
    return objConfirm && objConfirm->activeSelf();
}

void AdVideoView::Update() {
    if (closed_ || earned_ || IsAskingToClose()) return;  // asking holds the video
    elapsed_ += Time::unscaledDeltaTime;
    // The clock is clamped so the bar ends exactly full. Setting the flag before the callback
    // makes later Updates return at the top, so the reward is reported once, at the end of play
    // and not when Collect is pressed.
    if (elapsed_ >= seconds) {
        elapsed_ = seconds;
        earned_ = true;
        if (auto earned = std::move(onEarned)) earned();
    }
    Refresh();
}

void AdVideoView::Refresh() {
    // A length of zero counts as fully played, which also avoids dividing by zero.
    if (imgProgress) imgProgress->SetFillAmount(seconds > 0 ? elapsed_ / seconds : 1);
    if (txtCountdown)
        txtCountdown->SetText(
            earned_ ? "Reward earned!"
                    : StrCat("Reward in ", static_cast<int>(std::ceil(seconds - elapsed_)), " s"));
    if (objEarned) objEarned->SetActive(earned_);
}

// Before the end this only opens the dialog; the view stays alive and its clock stands still until
// KeepWatching() or Close().
void AdVideoView::AskClose() {
    if (closed_) return;
    if (earned_) {
        Close();
        return;
    }
    if (objConfirm) objConfirm->SetActive(true);
}

// The elapsed time was kept while the dialog was up, so the video goes on from where it stopped.
void AdVideoView::KeepWatching() {
    if (objConfirm) objConfirm->SetActive(false);
}

// Unlike the card's, this has no time check, since the dialog may close the video early. onClosed
// is called either way; a caller learns of the reward only from onEarned having been called before
// it.
void AdVideoView::Close() {
    if (closed_) return;
    closed_ = true;
    auto closed = std::move(onClosed);
    Object::Destroy(gameObject());
    if (closed) closed();
}

// --- the factories ------------------------------------------------------------------

namespace AdViews {

RectTransform* Overlay() {
    GameObject* root = OverlayRoot().get();
    if (!root) {
        root = GameObject::Create("AdOverlay");
        Object::DontDestroyOnLoad(root);
        auto* canvas = root->AddComponent<Canvas>();
        canvas->SetSortingOrder(kOverlaySortingOrder);
        auto* scaler = root->AddComponent<CanvasScaler>();
        scaler->referenceResolution = kReference;
        root->AddComponent<GraphicRaycaster>();
        // The auto player sits on the overlay rather than on an ad, so one instance serves every
        // ad shown there.
        if (CommandLine::Has("autoplay")) root->AddComponent<AdAutoPlayer>();
        OverlayRoot() = root;
    }
    // Worked out on each call, not just on creation, so an ad opened after a resize or rotation
    // gets the fit for the current screen.
    if (auto* scaler = root->GetComponent<CanvasScaler>())
        scaler->matchWidthOrHeight = MatchFor(Screen::width, Screen::height);
    return root->transform();
}

// The button handlers capture the raw view pointer; the buttons are descendants of the view's own
// root and are destroyed together with it.
GameObject* MakeCard(RectTransform* overlay, int creative, float closableAfter,
                     std::function<void()> closed) {
    const AdCreative& c = AdCreatives::For(creative);
    GameObject* root = NewRoot(overlay, "AdInterstitial");
    auto* view = root->AddComponent<AdCardView>();
    view->closableAfter = closableAfter;
    view->onClosed = std::move(closed);
    Backdrop(root->transform(), 0.88f);

    RectTransform* card = Content(root->transform(), {920, 1360}, {0, 20});
    Panel(card, {920, 1300}, {0, -30});
    Ribbon(card, "ribbon_green", "Flitterdell", {0, 600}, 820);
    AdBadge(card, {-330, 470});
    Feature(card, c, 200);
    view->btnPlay = TextButton(card, "BtnPlay", "btn_green", "Keep playing", {480, 150}, {0, -500},
                               [view] { view->Close(); });

    // Placed at the same position as the close button below; Refresh() swaps the two.
    Image* ring = Box(card, {120, 120}, {360, 470});
    ring->gameObject()->name = "Countdown";
    view->objCountdown = ring->gameObject();
    view->txtCountdown = Label(ring->transform(), "TxtCountdown", "", 60, kInk, {110, 100}, {0, 2});
    view->btnClose = CloseButton(card, {360, 470}, [view] { view->Close(); });
    root->SetActive(true);
    return root;
}

// Siblings draw in the order they are created, so the order here is the layering: backdrop,
// garden, panel, butterflies, controls and finally the dialog. Insert new parts with that in mind.
GameObject* MakeVideo(RectTransform* overlay, int creative, float seconds,
                      std::function<void()> earned, std::function<void()> closed) {
    const AdCreative& c = AdCreatives::For(creative);
    GameObject* root = NewRoot(overlay, "AdRewardedVideo");
    auto* view = root->AddComponent<AdVideoView>();
    view->seconds = seconds;
    view->onEarned = std::move(earned);
    view->onClosed = std::move(closed);
    Image* night = Backdrop(root->transform(), 1);
    night->SetColor(kNight);

    // The "footage": the garden with butterflies at play, and the feature over it.
    Image* garden = Picture(root->transform(), "bg_garden", {1080, 1920}, {0, 0});
    garden->SetColor({1, 1, 1, 0.85f});
    RectTransform* scene = Content(root->transform(), {860, 1100}, {0, 60});
    Panel(scene, {860, 1060}, {0, -20});
    Feature(scene, c, 200);
    Drifter(root->transform(), "butterfly_orange", {-380, 620}, {360, 760}, 7);
    Drifter(root->transform(), "butterfly_pink", {360, -60}, {-320, 120}, 9);
    Drifter(root->transform(), "butterfly_teal", {-300, -600}, {320, -520}, 8);

    AdBadge(root->transform(), {-440, 860});
    view->txtCountdown =
        ShadowLabel(root->transform(), "TxtCountdown", "", 56, {600, 80}, {0, 860});
    view->btnClose = CloseButton(root->transform(), {450, 860}, [view] { view->AskClose(); });

    // The bar along the bottom fills as the video plays.
    Image* barBack = Picture(root->transform(), "score_bar_bg", {900, 56}, {0, -820});
    barBack->gameObject()->name = "Progress";
    Image* fill = Picture(barBack->transform(), "score_bar_fill", {880, 40}, {0, 0});
    // Filled from the left, the image shows the share set by SetFillAmount, so Refresh() moves the
    // bar without resizing it.
    fill->SetType(Image::Type::Filled);
    fill->SetFillMethod(Image::FillMethod::Horizontal);
    fill->SetFillOrigin(static_cast<int>(Image::OriginHorizontal::Left));
    fill->SetFillAmount(0);
    view->imgProgress = fill;

    // Needs no hiding here: the Refresh() in Awake switches it off until the reward is earned.
    RectTransform* done = Node(root->transform(), "Earned", {900, 200}, {0, -660});
    view->objEarned = done->gameObject();
    view->btnCollect = TextButton(done, "BtnCollect", "btn_green", "Collect", {420, 150}, {0, 0},
                                  [view] { view->Close(); });

    // Created last so that its backdrop covers the close button and everything else of the video.
    GameObject* ask = NewRoot(root->transform(), "Confirm");
    Backdrop(ask->transform(), 0.6f);
    RectTransform* box = Content(ask->transform(), {820, 600}, {0, 0});
    Panel(box, {820, 600}, {0, 0});
    Label(box, "TxtAsk", "Close the video?\nYou will lose the reward.", 56, kInk, {720, 220},
          {0, 110});
    TextButton(box, "BtnKeepWatching", "btn_green", "Keep watching", {580, 140}, {0, -80},
               [view] { view->KeepWatching(); });
    TextButton(box, "BtnCloseVideo", "btn_orange", "Close", {300, 120}, {0, -220},
               [view] { view->Close(); });
    view->objConfirm = ask;  // stays inactive until asked
    root->SetActive(true);
    return root;
}

GameObject* MakeBanner(RectTransform* overlay, int creative) {
    const AdCreative& c = AdCreatives::For(creative);
    GameObject* go = GameObject::Create("AdBanner", overlay);
    // Anchored to both bottom corners with no extra width, so the strip spans the canvas at any
    // aspect and only its height is fixed.
    go->transform()->SetLayout({0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, kBannerHeight});
    auto* strip = go->AddComponent<Image>();
    strip->SetSprite(Sprites::GetSliced("popup_row", {0, 0}, 40, 40, 40, 40));
    strip->SetType(Image::Type::Sliced);  // takes touches: nothing under it reacts
    RectTransform* s = go->transform();
    // Width is fixed at 110 and the height follows the sprite's aspect: 460x190 becomes about
    // 110x45.
    Picture(s, c.sprite, {110, 110 * c.spriteSize.y / c.spriteSize.x}, {-420, 0});
    Label(s, "TxtBanner", c.bannerLine, 46, kInk, {700, 110}, {20, 0});
    AdBadge(s, {450, 0});
    return go;
}

}  // namespace AdViews
