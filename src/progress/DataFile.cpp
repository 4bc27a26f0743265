/*
 * Loads a named JSON table from the data folder in two steps, reading then parsing, and logs which
 * of them failed. The output is assigned only after both succeed, so on false the caller's
 * document is unchanged.
 */
#include "progress/DataFile.h"

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/io/FileIo.h"
#include "engine/io/JsonUtility.h"

using namespace engine;

bool DataFile::Read(const std::string& name, nlohmann::json& out) {
    const std::string path = Application::assetsPath() + "/data/" + name;
    auto text = FileIo::ReadAll(path);
    if (!text) {
        Debug::LogError("Missing data file " + path);
        return false;
    }
    std::string err;
    auto doc = JsonUtility::Parse(*text, &err);
    if (!doc) {
        Debug::LogError("Data file " + path + " is unreadable: " + err);
        return false;
    }
    out = std::move(*doc);
    return true;
}
