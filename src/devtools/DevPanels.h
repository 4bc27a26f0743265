#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "devtools/DevFrameTimes.h"
#include "devtools/DevInspector.h"

// The contents of the overlay's tabs (ImGui calls inside an open tab). Each reads the
// state dump's sections, as a dump file would show them.
namespace DevPanels {
void Settings();
void Profile();
void Difficulty();
void Ads();
void Analytics();
void Inspector(const DevInspection& at);
void Frames(const DevFrameTimes& times, bool& fpsReadout);
// The form; true when Send was pressed.
bool Report(char* text, size_t capacity, const std::string& note);
// The scripts of `folder`; the path of the one to run when Run was pressed.
std::optional<std::string> Tests(const std::string& folder, int& selected,
                                 const std::string& status, const std::string& note);
}  // namespace DevPanels
