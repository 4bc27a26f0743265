#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "ui/AnimPopupBase.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

// How to play, a page at a time. It opens on the first page; the last page's next
// button closes it, as do the close button and the backdrop.
class GuidePopup : public AnimPopupBase {
  public:
    std::vector<engine::GameObject*> pages;
    engine::Button* btnClose = nullptr;
    engine::Button* btnPrev = nullptr;
    engine::Button* btnNext = nullptr;
    engine::Text* txtNext = nullptr;   // the next button's caption
    std::vector<engine::Image*> dots;  // one per page
    engine::Color dotOn = engine::Color::white(), dotOff = engine::Color::white();
    int curPage = 0;

    static constexpr const char* kNextText = "Next";
    static constexpr const char* kDoneText = "Got it";

    void Awake() override;
    void ShowPopup() override;
    void NextPage();
    void PrevPage();
    void ShowPage(int index);
    int PageCount() const { return static_cast<int>(pages.size()); }
};
