/*
 * Keeps a process-wide list of named callbacks and gathers their results into one JSON object on
 * request. WriteTo saves that object to a file. AddSection returns the id that RemoveSection
 * needs.
 */
#include "engine/io/StateDump.h"

#include <fstream>
#include <vector>

#include "engine/core/Debug.h"

namespace engine {

namespace {
struct Entry {
    int id;
    std::string name;
    StateDump::Section fn;
};
std::vector<Entry>& Entries() {
    static std::vector<Entry> e;
    return e;
}
int nextId = 1;
}  // namespace

int StateDump::AddSection(const std::string& name, Section fn) {
    Entries().push_back({nextId, name, std::move(fn)});
    return nextId++;
}

void StateDump::RemoveSection(int id) {
    std::erase_if(Entries(), [id](const Entry& e) { return e.id == id; });
}

nlohmann::json StateDump::Build() {
    nlohmann::json out = nlohmann::json::object();
    // A callback must not add or remove sections, since that would change the vector during the
    // loop. If two sections share a name, the later non-null result replaces the earlier one,
    // while BuildSection takes the first match.
    for (auto& e : Entries()) {
        nlohmann::json v = e.fn();
        if (!v.is_null()) out[e.name] = std::move(v);
    }
    return out;
}

nlohmann::json StateDump::BuildSection(const std::string& name) {
    for (auto& e : Entries())
        if (e.name == name) return e.fn();
    return nullptr;
}

bool StateDump::WriteTo(const std::string& path) {
    std::ofstream f(path, std::ios::trunc);
    if (!f) {
        Debug::LogError("cannot write state dump " + path);
        return false;
    }
    f << Build().dump(2) << "\n";
    return static_cast<bool>(f);
}

}  // namespace engine
