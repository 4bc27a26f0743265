/*
 * Presses the close button of a closable ad card, or else the collect button of an earned video,
 * once a button has been ready for reactionDelay in real time.
 */
#include "content/AdAutoPlayer.h"

#include "content/AdViews.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"

using namespace engine;

void AdAutoPlayer::Update() {
    AdCardView* card = AdCardView::Current();
    AdVideoView* video = AdVideoView::Current();
    Button* press = nullptr;
    if (card && card->IsClosable())
        press = card->btnClose;
    else if (video && video->IsEarned())
        press = video->btnCollect;
    if (!press || !press->IsInteractable()) {
        // A negative value means no wait is running, so an interrupted wait starts over.
        readySince_ = -1;
        return;
    }
    if (readySince_ < 0) readySince_ = Time::realtimeSinceStartup;
    if (Time::realtimeSinceStartup - readySince_ < reactionDelay) return;
    // Cleared before the click, so another press needs a full wait again.
    readySince_ = -1;
    press->onClick.Invoke();
}
