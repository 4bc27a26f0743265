#pragma once
#include "ads/shop/ShopPacks.h"
#include "engine/core/Math.h"

class OutOfRotatePU;
class PackView;
namespace engine {
class RectTransform;
}  // namespace engine

// The pack buttons of the shop and of the out-of-rotate offer, from their authored data.
namespace ShopPackViews {

// A wide row: the rotates and the pack's name at the left, the buy button at the right.
PackView* Row(engine::RectTransform* parent, const ShopPackData& data, engine::Vector2 size,
              engine::Vector2 pos);
// A compact card for the offer: the rotates above, the buy button below.
PackView* Card(engine::RectTransform* parent, const ShopPackData& data, engine::Vector2 size,
               engine::Vector2 pos, OutOfRotatePU* offer);

}  // namespace ShopPackViews
