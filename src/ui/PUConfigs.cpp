/*
 * Turns the stored popup table into rows the manager can build from, and looks rows up by kind.
 * FromJson parses plain text rows first, then translates each kind name and template name,
 * stopping at the first one it cannot resolve.
 */
#include "ui/PUConfigs.h"

#include "engine/core/Debug.h"
#include "engine/io/JsonUtility.h"

using namespace engine;

namespace {
// The stored form of a row: kind and template are still names here, so a bad one can be reported
// in its own words.
struct PUConfigRow {
    std::string type;
    std::string prefab;
    int order = 0;
    FD_JSON_FIELDS(type, prefab, order)
};
struct PUConfigTable {
    std::vector<PUConfigRow> configs;
    FD_JSON_FIELDS(configs)
};
}  // namespace

const PUConfig* PUConfigs::Find(PUType type) const {
    for (const auto& c : configs)
        if (c.type == type) return &c;
    return nullptr;
}

bool PUConfigs::FromJson(const nlohmann::json& j, const TemplateResolver& resolve, PUConfigs& out,
                         std::string* error) {
    auto fail = [&](const std::string& msg) {
        if (error) *error = msg;
        return false;
    };
    PUConfigTable table;
    if (auto r = JsonUtility::FromJson(j, table); !r) return fail(r.error);
    // Collected apart from out, which is replaced only after every row has passed; a failed load
    // leaves the caller's table as it was.
    PUConfigs loaded;
    for (size_t i = 0; i < table.configs.size(); ++i) {
        const auto& row = table.configs[i];
        auto where = StrCat("configs[", i, "]");
        auto type = PUTypeFromName(row.type);
        if (!type) return fail(where + ": unknown popup kind \"" + row.type + "\"");
        // Without a resolver no template can be found, so the first row with a known kind fails;
        // an empty table still loads.
        auto prefab = resolve ? resolve(row.prefab) : nullptr;
        if (!prefab) return fail(where + ": unknown popup template \"" + row.prefab + "\"");
        loaded.configs.push_back({*type, std::move(prefab), row.order});
    }
    out = std::move(loaded);
    return true;
}
