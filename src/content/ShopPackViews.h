#pragma once
#include "ads/shop/ShopPacks.h"
#include "engine/core/Math.h"

class OutOfRotatePU;
class PackView;
class RectTransform;

// The pack buttons of the shop and of the out-of-rotate offer, from their authored data.
namespace ShopPackViews {

// A wide row: the rotates and the pack's name at the left, the buy button at the right.
PackView* Row(RectTransform* parent, const ShopPackData& data, Vector2 size, Vector2 pos);
// A compact card for the offer: the rotates above, the buy button below.
PackView* Card(RectTransform* parent, const ShopPackData& data, Vector2 size, Vector2 pos,
               OutOfRotatePU* offer);

}  // namespace ShopPackViews
