#pragma once
#include "engine/core/Math.h"

// The authored settings of the match screen, in one place. Lengths are canvas units of the
// 1080 x 1920 portrait reference; y runs down from the top edge where a value says "top".
namespace MatchLayout {

constexpr engine::Vector2 kReference{1080, 1920};

// Board.
constexpr float kTileSize = 120;
constexpr float kTileXOffset = 0;
constexpr float kTileYOffset = 4;
constexpr float kBoardPaddingTop = 24;
constexpr float kBoardPaddingBot = 24;
constexpr float kBoardPaddingSide = 24;
constexpr float kBoardTop = 400;   // frame's top edge below the canvas top
constexpr float kFrameSlice = 60;  // border of the sliced frame picture
constexpr engine::Color kCellNormal = engine::Color::FromRGB(0xF1E7CF);
constexpr engine::Color kCellUnderPiece = engine::Color::FromRGB(0xC2F07A);
constexpr float kCellPulsePeak = 0.4f;
constexpr float kGrassGrow = 0.3f;

// Top bar and score area (the pause button, level, ranks, coins, score and goal bar live here).
constexpr float kTopBarTop = 24;
constexpr engine::Vector2 kTopBarSize{1032, 150};
constexpr float kScoreTop = 186;
constexpr engine::Vector2 kScoreSize{760, 196};

// Tray: three slots along the bottom, each piece with its rotate button below it.
constexpr engine::Vector2 kTraySize{1040, 390};
constexpr float kTrayBottom = 24;
constexpr float kSlotSpacing = 344;
constexpr engine::Vector2 kSlotSize{336, 260};
constexpr float kRotateButtonAboveTrayBottom = 64;
constexpr float kRotateButtonSize = 92;
constexpr float kRotateArrowSize = 64;
constexpr float kRestScale = 0.55f;  // a 5-long piece fits its slot
constexpr float kTurnOffAlpha = 0.6f;
// Fraction of the frame time: at 60 fps a lifted piece closes ~60 % of the gap a frame.
constexpr float kLerpSpeed = 36;
constexpr float kLiftHeight = 300;

// Between the board and the tray: the rotate counter; over the board: the combo banner.
constexpr float kRotateCounterTop = 1428;
constexpr engine::Vector2 kRotateCounterSize{300, 72};

}  // namespace MatchLayout
