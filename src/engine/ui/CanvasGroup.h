#pragma once
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class GameObject;

// Fades and gates a whole subtree: alpha multiplies down the tree, blocksRaycasts and
// interactable inherit, and ignoreParentGroups starts a fresh chain here.
class CanvasGroup : public UIBehaviour {
  public:
    float alpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = Mathf::Clamp01(a); }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool v) { blocksRaycasts_ = v; }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool v) {
        if (v != interactable_) ++serial_;
        interactable_ = v;
    }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool v) {
        if (v != ignoreParentGroups_) ++serial_;
        ignoreParentGroups_ = v;
    }

    // Changes whenever what IsInteractable could answer may have changed anywhere: a
    // group's flags, a group enabled, disabled or destroyed, or any object moved to
    // another parent. Controls keep their answer until it does.
    static uint64_t interactableSerial();
    void OnEnable() override { ++serial_; }
    void OnDisable() override { ++serial_; }

    Kind uiKind() const override { return Kind::CanvasGroup; }

    // Product of the alphas of the enabled groups on go and above it.
    static float GetEffectiveAlpha(const GameObject* go);
    // Whether the groups on go and above it (up to an override-sorted canvas) let
    // raycasts hit it.
    static bool BlocksRaycasts(const GameObject* go);
    // Whether no group on go or above it turns interaction off.
    static bool IsInteractable(const GameObject* go);

  private:
    static inline uint64_t serial_ = 1;
    float alpha_ = 1;
    bool blocksRaycasts_ = true;
    bool interactable_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
