#pragma once
#include <vector>

#include "engine/io/JsonRecord.h"

struct NewVersion {
    int version = 0;
    FD_JSON_FIELDS(version)
};

// The builds that may keep running.
struct ListVersion {
    std::vector<NewVersion> listVersions;

    // True when the list is not empty and does not name userVersion.
    bool CheckForceUpdate(int userVersion) const {
        if (listVersions.empty()) return false;
        for (const auto& v : listVersions)
            if (v.version == userVersion) return false;
        return true;
    }
    FD_JSON_FIELDS(listVersions)
};
