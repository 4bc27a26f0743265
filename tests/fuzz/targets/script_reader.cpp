// The input-script reader (--script FILE, the overlay's test shelf).
#include "../FuzzSupport.h"
#include "app/Script.h"

using namespace engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    ScriptParseResult r = ParseScript(std::string(fuzz::AsText(data, size)));
    (void)r.ok();
    return 0;
}
