#pragma once
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "platform/StoreReviewService.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

// Our desktop stand-in for the store's review card: five stars to tap, "Submit" once a
// star is chosen, "Not now" to leave. It draws over everything on a canvas of its own,
// answers once and removes itself.
class StoreReviewCard : public engine::Behaviour {
  public:
    std::vector<engine::Image*> stars;
    engine::Button* btnSubmit = nullptr;
    std::function<void(int)> answered;
    int chosen = 0;

    void Choose(int stars);
    void Answer(int stars);
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }
};

class StoreReviewDialog : public ReviewDialogPresenter {
  public:
    void Show(std::function<void(int stars)> answered) override;
    static void Install();
};
