#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/io/FileIo.h"
#include "engine/io/SaveSerializer.h"
#include "progress/UserDataModel.h"

// The profile as last written at path; a failed expectation (and the defaults) when there
// is none or it does not read.
inline UserDataModel ReadProfile(const std::string& path) {
    UserDataModel m;
    auto bytes = engine::FileIo::ReadAll(path);
    EXPECT_TRUE(bytes.has_value()) << path;
    if (bytes) {
        EXPECT_TRUE(engine::SaveSerializer::Deserialize(*bytes, UserDataModel::kSaveTypeName, m));
    }
    return m;
}
