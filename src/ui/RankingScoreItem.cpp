/*
 * Copies one rank's icon, name and required level into a row, skipping widgets that are not set.
 */
#include "ui/RankingScoreItem.h"

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

void RankingScoreItem::Setup(const RankingConfig& rankingConfig) {
    if (imgIcon) imgIcon->SetSprite(Sprites::Get(rankingConfig.icon));
    if (txtTitle) txtTitle->SetText(rankingConfig.name);
    // A negative requirement is shown as "Lv. 0".
    if (txtScore) txtScore->SetText(StrCat("Lv. ", std::max(0, rankingConfig.levelRequirement)));
}
