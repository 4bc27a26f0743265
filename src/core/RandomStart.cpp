/*
 * Grows random blobs in the left half of the board and writes every cell together with its mirror
 * image, grass first and tiles after. Both passes keep two lists: candidates, the cells not yet
 * reached, and frontier, the reached cells waiting to be written. A step takes a random frontier
 * cell, writes it and promotes its four neighbours. Grass must come first, because the tile pass
 * leaves out cells that hold -1.
 */
#include "core/RandomStart.h"

#include <algorithm>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"

using namespace engine;

namespace {

// Moves `k` from the candidates to the end of the frontier when it is still a candidate.
void Promote(int k, std::vector<int>& candidates, std::vector<int>& frontier) {
    // A cell leaves the candidates as it enters the frontier, so it is queued once and written at
    // most once per pass.
    auto it = std::find(candidates.begin(), candidates.end(), k);
    if (it == candidates.end()) return;
    candidates.erase(it);
    frontier.push_back(k);
}

int TakeAt(std::vector<int>& list, int i) {
    const int k = list[i];
    list.erase(list.begin() + i);
    return k;
}

}  // namespace

void RandomStart::Fill(IntGrid& arr) const {
    const int R = arr.rows(), C = arr.cols(), H = C / 2;
    // A step writes two cells, so an odd count rounds down: 7 gives 3 steps and 6 tiles.
    const int tileSteps = occupied / 2;
    const bool mirror = Random::Range(0, 10) % 2 == 1;
    auto mirrorOf = [&](int r, int c) {
        // On an 8 by 8 board (1, 2) pairs with (1, 5) left-right, or with (6, 5) through the
        // centre.
        return mirror ? Vector2Int{r, C - 1 - c} : Vector2Int{R - 1 - r, C - 1 - c};
    };
    auto write = [&](int r, int c, int v) {
        arr(r, c) = v;
        const Vector2Int m = mirrorOf(r, c);
        arr(m.x, m.y) = v;
    };

    std::vector<int> candidates, frontier;
    // Grass: blobs over the left half, indices k = r * H + c.
    const int region = R * H;
    for (int k = 0; k < region; ++k) candidates.push_back(k);
    const int seed = Random::Range(0, region);
    if (region > 0) {
        frontier.push_back(seed);
        // The list still holds k at index k here, so the seed serves as its own index.
        candidates.erase(candidates.begin() + seed);
    }
    if (vacantTile >= 2) {
        for (int step = 0; step < vacantTile / 2; ++step) {
            if (frontier.empty()) break;  // the half is full of grass
            const int k = TakeAt(frontier, Random::Range(0, static_cast<int>(frontier.size())));
            const int r = k / H, c = k % H;
            write(r, c, -1);
            const Vector2Int nb[] = {{r - 1, c}, {r, c - 1}, {r + 1, c}, {r, c + 1}};
            for (auto n : nb)
                if (n.x >= 0 && n.y >= 0 && n.x < R && n.y < H)
                    Promote(n.x * H + n.y, candidates, frontier);
        }
    }

    // Tiles: the inner left half, indices j = r' * W + c' for cell (r' + 1, c' + 1).
    const int colours = Mathf::Clamp(colorCount - 1, 4, 6);
    // Leaves out column 0 and the first and last rows. With H = 4, W is 3 and j = 4 means r' = 1,
    // c' = 1, which is cell (2, 2).
    const int W = H - 1, innerRows = R - 2;
    candidates.clear();
    frontier.clear();
    if (W > 0 && innerRows > 0)
        for (int j = 0; j < innerRows * W; ++j)
            if (arr(j / W + 1, j % W + 1) != -1) candidates.push_back(j);
    for (int i = 0; i < tileSteps; ++i) {
        // An empty frontier means the blob is closed in, so a new one starts at a random free
        // cell.
        if (frontier.empty()) {
            if (candidates.empty()) break;  // no free inner cell left
            const int x = Random::Range(0, static_cast<int>(candidates.size()));
            frontier.push_back(TakeAt(candidates, x));
        }
        const int j = TakeAt(frontier, Random::Range(0, static_cast<int>(frontier.size())));
        if (isShowTutorial) break;
        const int rp = j / W, cp = j % W;
        // Colours take turns: a colorCount of 5 gives 4 colours, written as 1, 2, 3, 4, 1 and so
        // on.
        write(rp + 1, cp + 1, (i % colours) + 1);
        const Vector2Int nb[] = {{rp - 1, cp}, {rp, cp - 1}, {rp + 1, cp}, {rp, cp + 1}};
        for (auto n : nb)
            if (n.x >= 0 && n.y >= 0 && n.x < innerRows && n.y < W)
                Promote(n.x * W + n.y, candidates, frontier);
    }
}
