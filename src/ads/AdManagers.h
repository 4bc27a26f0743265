#pragma once

class GameObject;
class RectTransform;

// The ad schedule and its three ad units under one holder. Without a parent the holder is
// a root that survives scene switches.
GameObject* CreateAdManagers(RectTransform* parent);
