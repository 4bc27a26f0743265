#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

// How our local ad network behaves. Read, in this order, from the defaults, the data
// folder's "adNetwork.json" (an object of key -> value) and --ads KEY=VALUE,...
//   fill          0..1    share of loads that get an ad
//   latency       seconds a load takes before its answer
//   init          seconds the network takes to initialise
//   video         seconds a rewarded video plays
//   close         seconds before an interstitial may be closed
//   refresh       seconds between two banner refreshes (0: never)
//   error         failure message of a load without fill
//   offlineError  failure message of a load without network
//   seed          seed of the fill draws
//   leaveApp      0/1: a full-screen ad takes the player out of the game, as on a phone
//                 (the game is paused while it shows)
struct LocalAdNetworkSettings {
    double fill = 0.9;
    double latency = 1.5;
    double init = 0.5;
    double video = 15;
    double close = 5;
    double refresh = 30;
    std::string error = "No fill";
    std::string offlineError = "Network error: no connection";
    uint32_t seed = 1;
    bool leaveApp = true;

    static constexpr const char* kFile = "adNetwork.json";

    // Sets one key from its text; returns an error text, or "" when it was taken.
    std::string Set(const std::string& key, const std::string& value);
    // "KEY=VALUE,KEY=VALUE"; stops at the first bad pair and returns why.
    std::string ApplyList(const std::string& list);
    // An object of key -> value (numbers or strings); bad entries are skipped and named.
    std::string ApplyJson(const nlohmann::json& doc);
    nlohmann::json ToJson() const;

    // Defaults, then the file in `dataFolder`, then the command line's --ads.
    static LocalAdNetworkSettings Load(const std::string& dataFolder);
};
