#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

// Authored tables of the match core live in assets/data as JSON.
struct DataFile {
    // assets/data/<name>; false (with a log line) when missing or not JSON.
    static bool Read(const std::string& name, nlohmann::json& out);
};
