#pragma once
#include <nlohmann/json.hpp>

namespace engine {

// The state dump's "scene" section: every active object, in hierarchy order, as
// {path, active, rect {x, y, width, height}, alpha[, text]}. The rectangle is in canvas
// units with the origin at the top-left (see CanvasUnits); alpha is the canvas-group
// alpha times the object's own graphic colour alpha; text is given for labels.
class UIDump {
  public:
    // Registers the section once; later calls do nothing.
    static void Install();
    static nlohmann::json Build();
};

}  // namespace engine
