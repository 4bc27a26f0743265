#include "ui/RankingScoreItem.h"

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void RankingScoreItem::Setup(const RankingConfig& rankingConfig) {
    if (imgIcon) imgIcon->set_sprite(Sprites::Get(rankingConfig.icon));
    if (txtTitle) txtTitle->set_text(rankingConfig.name);
    if (txtScore) txtScore->set_text(StrCat("Lv. ", std::max(0, rankingConfig.levelRequirement)));
}
