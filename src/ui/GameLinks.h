#pragma once
#include <string>

// The addresses the game sends the player to: its store listing, the sibling game, the
// privacy policy and the terms of use. They are settings (assets/data/links.json), read
// once; a setting that is missing or not a plain web address is refused and that button
// then opens nothing.
struct GameLinks {
    std::string linkGame;
    std::string siblingGame;
    std::string privacyPolicy;
    std::string termsOfUse;

    static constexpr const char* kAsset = "data/links.json";

    static const GameLinks& Get();
    // Reads the settings again (tests, a new assets folder).
    static void Reload();
    // Only http and https addresses with a host and no spaces or control characters:
    // anything else could make the system open a file or run a handler.
    static bool IsWebAddress(const std::string& url);
    // Opens a web address in the browser; anything else is logged and refused.
    static bool Open(const std::string& url, const char* what);
};
