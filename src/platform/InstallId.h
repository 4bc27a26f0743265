#pragma once
#include <string>

// A random id for this installation, made on the first start and kept in the data folder.
// It stands in for a device id without being one: deleting the data folder makes a new
// player, and nothing about the hardware leaves the device.
class InstallId {
  public:
    static constexpr const char* kFileName = "installId.txt";
    // The id kept in `dataDir`, created there first if missing or unreadable.
    static std::string LoadOrCreate(const std::string& dataDir);
    // A fresh version-4 UUID text from the system's random source.
    static std::string Generate();
    static bool LooksValid(const std::string& id);
};
