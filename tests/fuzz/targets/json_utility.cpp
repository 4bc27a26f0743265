// The JSON utility every file and document goes through: parsing with its nesting limit,
// and reading into the game's records. A record that reads must write and read back to
// the same text.
#include <cstdlib>
#include <string>

#include "../FuzzSupport.h"
#include "engine/io/JsonUtility.h"
#include "progress/Difficulty.h"
#include "progress/GoalConfig.h"
#include "progress/SaveGameModel.h"
#include "progress/UserDataModel.h"

using namespace engine;

namespace {
template <class T>
void RoundTrip(const nlohmann::json& doc) {
    T first;
    if (!JsonUtility::FromJson(doc, first)) return;
    const std::string text = JsonUtility::ToJson(first);
    T second;
    if (!JsonUtility::FromJson(text, second)) std::abort();
    if (JsonUtility::ToJson(second) != text) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::string text(fuzz::AsText(data, size));
    (void)JsonUtility::NestingDepth(text);
    std::string err;
    auto doc = JsonUtility::Parse(text, &err);
    if (!doc) return 0;
    (void)doc->dump();
    RoundTrip<UserDataModel>(*doc);
    RoundTrip<SaveGameModel>(*doc);
    RoundTrip<GoalConfigJSon>(*doc);
    RoundTrip<DifficultiesJSon>(*doc);
    return 0;
}
