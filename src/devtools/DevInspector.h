#pragma once
#include <string>

#include "engine/core/Math.h"

// What lies under a point of the window: the topmost object whose rectangle holds it (as
// the state dump describes objects: path, rectangle in canvas units, effective alpha,
// text) and the graphic that a press there would hit (its raycast target).
struct DevInspection {
    engine::Vector2 pointer;  // canvas units, from the top-left
    bool found = false;
    std::string path;
    engine::Rect rect;  // canvas units, origin at the top-left
    float alpha = 0;
    std::string text;
    std::string raycastTarget;  // path of the object hit; empty when a press hits nothing
};

DevInspection InspectAt(engine::Vector2 windowPx);
