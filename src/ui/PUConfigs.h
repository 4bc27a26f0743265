#pragma once
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "ui/PUConfig.h"

// The authored popup table. Stored as rows of kind name, template name and order; the
// template names are resolved to factories by whoever loads the table.
struct PUConfigs {
    std::vector<PUConfig> configs;

    // The first row of that kind, or null.
    const PUConfig* Find(PUType type) const;

    using TemplateResolver = std::function<engine::PrefabOf<PopupBase>(const std::string& name)>;
    // Reads {"configs":[{"type":"NOTI_TOAST","prefab":"NotiToast","order":40},...]}.
    // A row with an unknown kind or template is an error; nothing is loaded then.
    static bool FromJson(const nlohmann::json& j, const TemplateResolver& resolve, PUConfigs& out,
                         std::string* error = nullptr);
};
