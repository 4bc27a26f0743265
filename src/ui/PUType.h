#pragma once
#include <cstdint>
#include <optional>
#include <string>

// Popup kinds. The numbers are stored and compared as integers, so they never change;
// kinds no flow opens keep their numbers as reserved values.
enum class PUType : int32_t {
    GAME_OVER = 0,
    PAUSE_MENU = 1,
    GUIDE_MENU = 2,
    SHOP_MENU = 3,
    TUTORIAL_COMPLETE = 4,
    NEW_VERSION = 5,
    EXIT_GAME = 6,
    NOTI_TOAST = 7,
    RATING_GAME = 8,
    CLAIM_ROTATE = 9,
    NEW_BEST = 10,
    AD_ERROR = 11,
    OUT_OF_ROTATE = 12,
    OUT_OF_SPACE = 13,
    LOADING_AD = 14,
    RANKING_SCORE = 15,
    RAKING_REWARD = 16,  // spelled so in stored tables
    MENU = 17,
    START_LEVEL = 18,
    COMPLETE_LVL = 19,
    FAILED_LVL = 20,
    TIP = 21,
    STATISTICS = 22,
};

constexpr int kPUTypeCount = 23;

// "NOTI_TOAST" for NOTI_TOAST; the number as text for a value outside the table.
std::string PUTypeName(PUType type);
std::optional<PUType> PUTypeFromName(const std::string& name);
