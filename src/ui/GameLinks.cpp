/*
 * Loads the link settings from a JSON asset, blanks those that are not web addresses and opens
 * links in the browser. Get() loads on first use and keeps the result, even that of a failed load,
 * so only Reload() reads the file again. Open() checks its address once more, since it accepts any
 * string.
 */
#include "ui/GameLinks.h"

#include <optional>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/io/JsonUtility.h"

using namespace engine;

namespace {

struct LinksFile {
    std::string linkGame, siblingGame, privacyPolicy, termsOfUse;
    FD_JSON_FIELDS(linkGame, siblingGame, privacyPolicy, termsOfUse)
};

std::string Checked(const std::string& url, const char* name) {
    // An empty setting passes without a log here; Open() refuses it later.
    if (url.empty() || GameLinks::IsWebAddress(url)) return url;
    Debug::LogError(StrCat("The link setting ", name, " is not a web address; it is not used"));
    return "";
}

GameLinks Load() {
    GameLinks links;
    std::string err;
    auto doc = JsonUtility::ReadAsset(GameLinks::kAsset, &err);
    LinksFile file;
    if (!doc) {
        Debug::LogError("The link settings are unreadable: " + err);
        return links;
    }
    if (auto r = JsonUtility::FromJson(*doc, file); !r) {
        Debug::LogError("The link settings are unreadable: " + r.error);
        return links;
    }
    links.linkGame = Checked(file.linkGame, "linkGame");
    links.siblingGame = Checked(file.siblingGame, "siblingGame");
    links.privacyPolicy = Checked(file.privacyPolicy, "privacyPolicy");
    links.termsOfUse = Checked(file.termsOfUse, "termsOfUse");
    return links;
}

std::optional<GameLinks>& Cache() {
    static std::optional<GameLinks> links;
    return links;
}

}  // namespace

const GameLinks& GameLinks::Get() {
    if (!Cache()) Cache() = Load();
    return *Cache();
}

void GameLinks::Reload() {
    // Once something is loaded this assigns into the same object, so references from Get() stay
    // valid and see the new values.
    Cache() = Load();
}

bool GameLinks::IsWebAddress(const std::string& url) {
    std::string rest;
    if (url.rfind("https://", 0) == 0)
        rest = url.substr(8);
    else if (url.rfind("http://", 0) == 0)
        rest = url.substr(7);
    else
        return false;
    if (rest.empty() || rest.front() == '/' || rest.front() == '.') return false;
    // As unsigned char, bytes of 0x80 and above, as in UTF-8, cannot turn negative and fail the
    // 0x20 test.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F || c == '"' || c == '\\' || c == '<' || c == '>') return false;
    return true;
}

bool GameLinks::Open(const std::string& url, const char* what) {
    if (!IsWebAddress(url)) {
        Debug::LogError(StrCat("No web address for ", what, "; nothing opened"));
        return false;
    }
    if (!Application::OpenURL(url)) {
        Debug::LogError(StrCat("The browser did not open ", what));
        return false;
    }
    return true;
}
