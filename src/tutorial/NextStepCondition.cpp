/*
 * Turns a step's wait condition into its enumerator name, as a string literal that callers need
 * not free.
 */
#include "tutorial/NextStepCondition.h"

const char* ToString(NextStepCondition condition) {
    switch (condition) {
        case NextStepCondition::NONE:
            return "NONE";
        case NextStepCondition::PUT_ON_BOARD:
            return "PUT_ON_BOARD";
        case NextStepCondition::ROTATE:
            return "ROTATE";
        case NextStepCondition::START_GAME:
            return "START_GAME";
        case NextStepCondition::BTN_TUT_CLICK:
            return "BTN_TUT_CLICK";
        case NextStepCondition::PREPARE_STAGE:
            return "PREPARE_STAGE";
        case NextStepCondition::GRASS_GENERATE:
            return "GRASS_GENERATE";
    }
    // Reached only by a number outside the enumeration, such as a cast integer; the switch has no
    // default case.
    return "UNKNOWN";
}
