/*
 * Names the scripts folder under the data folder and lists the .txt files directly in it, in name
 * order.
 */
#include "devtools/DevScriptShelf.h"

#include <algorithm>
#include <filesystem>

namespace DevScriptShelf {

std::string FolderIn(const std::string& dataDir) {
    return (std::filesystem::path(dataDir) / "scripts").string();
}

std::vector<std::string> List(const std::string& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    // With ec, a folder that cannot be opened gives no entries instead of an exception.
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
        std::error_code fileEc;
        if (e.is_regular_file(fileEc) && e.path().extension() == ".txt")
            out.push_back(e.path().filename().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace DevScriptShelf
