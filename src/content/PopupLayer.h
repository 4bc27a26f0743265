#pragma once

class PopupManager;
namespace engine {
class RectTransform;
}  // namespace engine

// The match screen's popup layer: the popup manager with the authored popup table
// (assets/data/puConfigs.json), the hooks by which the match opens popups and, under
// --autoplay, the popup side of the autoplayer.
namespace PopupLayer {

constexpr const char* kTableAsset = "data/puConfigs.json";

// Turns `layer` (stretched over the canvas, drawn last) into the popup layer.
PopupManager* Build(engine::RectTransform* layer);

}  // namespace PopupLayer
