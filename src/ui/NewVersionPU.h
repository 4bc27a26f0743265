#pragma once
#include <string>

#include "ui/AnimPopupBase.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// Sends the player to the store for a newer build. In its new-version form the version
// list no longer names this build: there is no way past it, neither a button nor the
// back key, only the store.
class NewVersionPU : public AnimPopupBase {
  public:
    engine::Text* txtTitleNewVersion = nullptr;
    engine::Text* txtContent = nullptr;
    engine::Button* btnLater = nullptr;  // only in the gentle form
    std::string linkGame;                // the store listing; from the link settings when empty

    static constexpr const char* kTitle = "New Version";
    static constexpr const char* kContent =
        "New version has come! Please go app store to update the game.";
    static constexpr const char* kSoftTitle = "Update Available";
    static constexpr const char* kSoftContent = "A fresher garden is waiting in the store.";

    void ShowContentDownload(bool isNewVersion);
    void NewVersion();
    void LinkGame();
    bool IsForced() const { return forced_; }

    // The check at match start: once the remote settings are in, a version list that
    // no longer names this build opens the popup in its new-version form.
    static void CheckAtMatchStart();

  private:
    bool forced_ = false;
};
