#pragma once

// The ad vocabulary shared by the ad scheduling, the ad units and analytics, whose names
// are sent as analytics values.
enum class AdType { Force = 0, Reward = 1, Banner = 2 };
enum class AdAction { Trigger = 0, Impression = 1, Claim = 2 };
enum class AdNetwork { Admob = 0, Ironsource = 1 };

const char* AdTypeName(AdType t);
const char* AdActionName(AdAction a);
const char* AdNetworkName(AdNetwork n);
