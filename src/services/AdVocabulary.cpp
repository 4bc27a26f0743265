/*
 * Maps the ad enums to the exact strings reported to analytics, so editing a string here changes
 * the reported data.
 */
#include "services/AdVocabulary.h"

const char* AdTypeName(AdType t) {
    switch (t) {
        case AdType::Force:
            return "Force";
        case AdType::Reward:
            return "Reward";
        case AdType::Banner:
            return "Banner";
    }
    // Reached only by a value outside the enum, which is reported as Force.
    return "Force";
}

const char* AdActionName(AdAction a) {
    switch (a) {
        case AdAction::Trigger:
            return "Trigger";
        case AdAction::Impression:
            return "Impression";
        case AdAction::Claim:
            return "Claim";
    }
    return "Trigger";
}

const char* AdNetworkName(AdNetwork n) {
    return n == AdNetwork::Ironsource ? "Ironsource" : "Admob";
}
