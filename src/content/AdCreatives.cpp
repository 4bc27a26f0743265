/*
 * Serves the house ads' texts and pictures from one fixed table, picked by a serial number that
 * may grow without limit, so successive serials walk through the table and start over.
 */
#include "content/AdCreatives.h"

using namespace engine;

namespace {
const AdCreative kCreatives[] = {
    {"Combo!",
     "Clear two groups with one drop and the points multiply.",
     "combo_word",
     {460, 190},
     "Two groups in one drop? Combo!"},
    {"Grow your garden",
     "Every scoring drop grows grass. Clear well to keep room to play.",
     "grass",
     {300, 300},
     "Clear well, keep your garden growing"},
    {"Climb the ranks",
     "Finish levels to earn new ranks and a purse of coins.",
     "rank_05",
     {320, 320},
     "New ranks and coins wait ahead"},
    {"Turn it around",
     "Tap the leaf under a piece to give it a quarter turn.",
     "rotate_leaf",
     {300, 300},
     "A quarter turn finds the perfect fit"},
    {"Butterflies!",
     "Every cleared tile sends a butterfly to carry its points home.",
     "butterfly_blue",
     {320, 320},
     "Clear tiles, free the butterflies"},
};
// Taken from the table itself, so adding or removing an entry changes the rotation with no other
// edit.
constexpr int kCount = sizeof(kCreatives) / sizeof(kCreatives[0]);
}  // namespace

namespace AdCreatives {

const AdCreative& For(int serial) {
    // The second modulo keeps negative serials in range: with 5 entries, -1 % 5 is -1, then (-1 +
    // 5) % 5 gives 4.
    const int i = ((serial % kCount) + kCount) % kCount;
    return kCreatives[i];
}

int Count() {
    return kCount;
}

}  // namespace AdCreatives
