#pragma once
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Sprites.h"

// The sprites the match scene and its popups ask for, as their builders ask for them,
// listed in assets/data/preparedSprites.json and made ahead so that no frame has to:
//
//   "match":  what the match scene draws (its tutorial, hints and rank icons included);
//   "popups": for every popup template (by its name in puConfigs.json), what it draws;
//   "later":  moment -> templates that follow it. Those are not made at the start but
//             when the moment first comes, so what a player may never open does not sit
//             in memory from the start: a moment is a template's first build (the
//             level-complete popup is readied while the end-of-match banner plays) or
//             one the game names (kMatchBuilt, kNextRankShown).
//
// An entry is [name, width, height] or, for a 9-slice sprite, [name, width, height, left,
// bottom, right, top], in canvas units. The content tests build the match, open every
// popup and fail on a sprite missing from the list; run with FD_PREPARED_SPRITES_OUT=FILE
// they write the list with what they saw added.
namespace PreparedSprites {

constexpr const char* kAsset = "data/preparedSprites.json";
// The match scene is built and the splash's pictures are gone: what the first match may
// open goes now rather than beside the splash's pictures.
constexpr const char* kMatchBuilt = "MatchBuilt";
// The level display shows the rank the level grants: its reward popup will follow.
constexpr const char* kNextRankShown = "NextRankShown";

using List = std::vector<engine::Sprites::Request>;
struct Plan {
    List match;
    std::map<std::string, List> popups;
    std::map<std::string, std::vector<std::string>> later;
};

// nullopt (with the reason in `error`) when the document is not such a list.
std::optional<Plan> Parse(const nlohmann::json& doc, std::string* error = nullptr);
nlohmann::json ToJson(const Plan& plan);
// The asset, parsed; nullopt (with an error line logged) when unusable.
std::optional<Plan> Load();

// Queues the match's sprites, then those of every popup not kept for later.
void QueueAll();
// A moment came (a template's name when it is first built): queues the templates that
// follow it, each once per run.
void Reached(const std::string& moment);
// Forgets what was queued this run (tests).
void Reset();

// Reaches a moment whenever the object it sits on is shown.
class ReachWhenShown : public engine::Behaviour {
  public:
    std::string moment;
    void OnEnable() override { Reached(moment); }
    bool WantsUpdate() const override { return false; }
};

}  // namespace PreparedSprites
