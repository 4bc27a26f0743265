#pragma once
#include <vector>

#include "engine/io/JsonRecord.h"

// How much rarer the last colour is on levels lvlFrom..lvlTo (shown level numbers).
struct LastColorDiscountConfig {
    int lvlFrom = 0;
    int lvlTo = 0;
    float discount = 0;
    FD_JSON_FIELDS(lvlFrom, lvlTo, discount)
};

// The authored table and its remote JSON form have the same shape.
struct LastColorDiscountConfigs {
    std::vector<LastColorDiscountConfig> lastColorDiscountConfigs;
    FD_JSON_FIELDS(lastColorDiscountConfigs)
};
using LastColorDiscountConfigJSon = LastColorDiscountConfigs;
