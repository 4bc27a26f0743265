/*
 * Reports whether the data folder can be written, logging the reason when it can't; the caller
 * decides what follows.
 */
#include "progress/DataFolderCheck.h"

#include "engine/core/Debug.h"
#include "engine/io/FileIo.h"

using namespace engine;

bool CheckDataFolder(const std::string& dir) {
    std::string why;
    if (FileIo::CheckWritableFolder(dir, &why)) return true;
    Debug::LogError(StrCat("The data folder ", dir, " ", why,
                           "; the game goes on, but progress will not be saved"));
    return false;
}
