/*
 * Takes a fresh snapshot at each call by running the registered fillers in turn, then adds the
 * network state.
 */
#include "services/AnalyticFacts.h"

#include "engine/core/Application.h"

using namespace engine;

AnalyticFacts AnalyticFacts::Read() {
    AnalyticFacts f;
    for (const Filler* fill : {&fromProfile, &fromGoal, &fromScore, &fromMatch, &fromDifficulty})
        if (*fill) (*fill)(f);
    f.online = Application::internetReachability() != NetworkReachability::NotReachable;
    return f;
}
