#pragma once

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

// The ad schedule and its three ad units under one holder. Without a parent the holder is
// a root that survives scene switches.
engine::GameObject* CreateAdManagers(engine::RectTransform* parent);
