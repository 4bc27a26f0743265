#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "ui/AnimPopupBase.h"

class Button;
class GameObject;
class Image;
class Text;

// How to play, a page at a time. It opens on the first page; the last page's next
// button closes it, as do the close button and the backdrop.
class GuidePopup : public AnimPopupBase {
  public:
    std::vector<GameObject*> pages;
    Button* btnClose = nullptr;
    Button* btnPrev = nullptr;
    Button* btnNext = nullptr;
    Text* txtNext = nullptr;   // the next button's caption
    std::vector<Image*> dots;  // one per page
    Color dotOn = Color::white(), dotOff = Color::white();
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
