// The saved match ("saveGame.dat") as the next start meets it: read, clamped, checked
// against the board and the tray, and, when it holds a match, rebuilt by the board's and
// the tray's restore in the real match scene. Byte 0: whether the rest is the whole file
// (its header may lie about the size) or a payload given a true header.
#include <cstdlib>
#include <string>

#include "../FuzzSupport.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/io/FileWriteQueue.h"
#include "engine/io/SaveSerializer.h"
#include "progress/SaveGameManager.h"

using namespace engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    if (size < 1) return 0;
    const std::string rest(fuzz::AsText(data + 1, size - 1));
    const std::string bytes = data[0] & 1 ? SaveSerializer::Wrap(rest, "SaveGameModel") : rest;
    const std::string& dir = fuzz::Scratch("match");
    fuzz::Clear(dir);
    fuzz::WriteFile(dir + "/saveGame.dat", bytes);
    SaveGameModel probe;
    if (!SaveSerializer::Deserialize(bytes, SaveGameModel::kSaveTypeName, probe)) {
        // Unreadable: the manager alone sets it aside; no match would be built from it.
        Application::SetPersistentDataPath(dir);
        GameObject::Create("saves")->AddComponent<SaveGameManager>();
        FileWriteQueue::Shared().Flush();
        Engine::Shutdown();
        return 0;
    }
    if (!fuzz::StartMatchOn(dir)) std::abort();  // a saved match must never stop a start
    return 0;
}
