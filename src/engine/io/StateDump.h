#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

// The JSON state dump (--dump-state, script "dump"). Each system adds its own section;
// a section returns null when it has nothing to say (its scene is not loaded).
class StateDump {
  public:
    using Section = std::function<nlohmann::json()>;
    static int AddSection(const std::string& name, Section fn);
    static void RemoveSection(int id);
    static nlohmann::json Build();
    // One section alone (null when no system has it, or it has nothing to say).
    static nlohmann::json BuildSection(const std::string& name);
    static bool WriteTo(const std::string& path);
};

}  // namespace engine
