#pragma once
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Math.h"

// What the browser build learns from, and tells, its page.
namespace WebPlatform {
// The persistent folder: IndexedDB behind it, mounted and read back before the game
// starts (web/persistence.js), written back after every atomic write.
inline constexpr const char* kDataDir = "/persistent";

// The page address's query, "?a=1&b" or "".
std::string PageQuery();
// Android or iPhone from the browser's own report, else the desktop.
engine::RuntimePlatform Platform();
// env(safe-area-inset-*) as the screen's safe area: drawing-buffer pixels, origin at the
// bottom-left as Screen keeps it.
engine::Rect SafeArea(int pixelWidth, int pixelHeight, float density);
// Opens a link in a new tab, never in the game's own.
bool OpenUrl(const std::string& url);
// Reachability from navigator.onLine, kept current by the online/offline events;
// forcedOffline (--offline, ?offline) holds it at not reachable.
void FollowReachability(bool forcedOffline);
// Tells the page the game runs (it hides the loading bar).
void Started();
// A message on the page instead of the game.
void ShowFatal(const std::string& message);
}  // namespace WebPlatform
