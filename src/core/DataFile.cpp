/*
 * Reads a named JSON file from the assets' data folder, logging an error and returning false on
 * failure.
 */
#include "core/DataFile.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"

bool DataFile::Read(const std::string& name, nlohmann::json& out) {
    const std::string path = Application::assetsPath() + "/data/" + name;
    std::ifstream in(path);
    if (!in) {
        Debug::LogError("Missing data file " + path);
        return false;
    }
    // The false turns exceptions off, so bad JSON comes back as a discarded value.
    out = nlohmann::json::parse(in, nullptr, false);
    if (out.is_discarded()) {
        Debug::LogError("Data file is not JSON: " + path);
        return false;
    }
    return true;
}
