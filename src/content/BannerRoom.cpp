#include "content/BannerRoom.h"

#include <algorithm>

#include "content/GardenAdPresenter.h"
#include "engine/core/Application.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "startup/ScreenFitter.h"

using namespace engine;

BannerRoom::Fit BannerRoom::FitFor(int w, int h, float bannerPixels, Vector2 reference) {
    const float width = static_cast<float>(std::max(1, w));
    const float height = static_cast<float>(std::max(1, h));
    // Never more than half the screen, whatever the banner claims.
    const float banner = std::clamp(bannerPixels, 0.f, height / 2);
    const float above = height - banner;
    Fit fit{0, reference.y, 0};
    if (width * reference.y > above * reference.x) {
        // Squatter than the reference: the height above the banner decides the scale.
        fit.match = 1;
        fit.referenceHeight = reference.y * height / above;
    }
    const float scale = fit.match > 0 ? height / fit.referenceHeight : width / reference.x;
    fit.bottom = banner / scale;
    return fit;
}

void BannerRoom::LateUpdate() {
    const float banner = GardenAdPresenter::BannerPixelHeight();
    if (banner == lastBanner_ && Screen::width == lastW_ && Screen::height == lastH_) return;
    const bool hadBanner = lastBanner_ > 0;
    lastBanner_ = banner;
    lastW_ = Screen::width;
    lastH_ = Screen::height;
    if (banner <= 0 && !hadBanner) return;  // nothing of ours to keep or undo
    const Fit fit = FitFor(Screen::width, Screen::height, banner, referenceResolution);
    CanvasScaler* s = scaler.get();
    if (s) s->referenceResolution = {referenceResolution.x, fit.referenceHeight};
    if (RectTransform* c = content.get()) c->StretchToParent(0, fit.bottom, 0, 0);
    if (banner <= 0 && fitter.get())
        fitter->Fit();  // the whole screen again, the fitter's way
    else if (s)
        s->matchWidthOrHeight = fit.match;
    Canvas::ForceUpdateCanvases();
}
