/*
 * Fills the overlay's tabs with ImGui calls. Settings, Profile, Difficulty, Ads and Analytics
 * fetch state dump sections as JSON on each call and show them as tables, trees or lines of text,
 * with a short message when a section is absent; Short, Text and Tree format the values.
 * Inspector, Frames, Report and Tests work on data the caller passes in, and the last three hand
 * the user's input back through references, buffers or return values. Lasting state belongs to the
 * caller, and each function must be called again in every frame its tab shows.
 */
#include "devtools/DevPanels.h"

#include <imgui.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <vector>

#include "devtools/DevAnalyticsTap.h"
#include "devtools/DevScriptShelf.h"
#include "engine/io/StateDump.h"

using namespace engine;

namespace DevPanels {

namespace {

// Strings come back whole and without quotes. Other values are dumped as JSON, and past 160 bytes
// cut to 157 plus three dots, so 200 bytes become exactly 160.
std::string Short(const nlohmann::json& v) {
    if (v.is_string()) return v.get<std::string>();
    std::string s = v.dump();
    return s.size() > 160 ? s.substr(0, 157) + "..." : s;
}

// An empty array counts as flat. One nested object or array is enough to make it a tree.
bool IsFlatArray(const nlohmann::json& v) {
    if (!v.is_array()) return false;
    for (const auto& e : v)
        if (e.is_structured()) return false;
    return true;
}

// A JSON value as a tree: objects and arrays open, flat arrays (grid rows) on one line.
void Tree(const char* label, const nlohmann::json& v) {
    if (!v.is_structured() || IsFlatArray(v)) {
        ImGui::BulletText("%s: %s", label, Short(v).c_str());
        return;
    }
    // A closed node returns false: its children are not formatted, and TreePop, which pairs only
    // with an open node, is not called.
    if (ImGui::TreeNode(label)) {
        int i = 0;
        for (auto it = v.begin(); it != v.end(); ++it, ++i) {
            // Object entries are labelled by key, array elements by position, as [0] and [1]; only
            // object iterators have a key to ask for.
            const std::string key = v.is_object() ? it.key() : "[" + std::to_string(i) + "]";
            Tree(key.c_str(), *it);
        }
        ImGui::TreePop();
    }
}

void Section(const char* title, const char* name, bool open = true) {
    const nlohmann::json v = StateDump::BuildSection(name);
    if (v.is_null()) {
        ImGui::TextDisabled("%s: not loaded", title);
        return;
    }
    // ImGuiCond_Once applies the state only the first time, so a node the user has folded stays
    // folded. It acts on the next item, so it must stand right before Tree.
    ImGui::SetNextItemOpen(open, ImGuiCond_Once);
    Tree(title, v);
}

// A field's value as text (kept by the caller for the length of one printf).
std::string Text(const nlohmann::json& j, const char* key, const char* fallback = "-") {
    // Checked first because operator[] on a const object must not be given a missing key.
    if (!j.is_object() || !j.contains(key)) return fallback;
    return Short(j[key]);
}

}  // namespace

void Settings() {
    const nlohmann::json config = StateDump::BuildSection("config");
    const nlohmann::json source = StateDump::BuildSection("configSource");
    if (!config.is_object()) {
        ImGui::TextDisabled("The remote configuration is not running yet.");
        return;
    }
    ImGui::Text("Fetch done: %s", Text(config, "isDoneFetch").c_str());
    const ImGuiTableFlags flags = ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersInnerV |
                                  ImGuiTableFlags_ScrollY | ImGuiTableFlags_Resizable;
    if (ImGui::BeginTable("config", 3, flags)) {
        ImGui::TableSetupScrollFreeze(0, 1);
        ImGui::TableSetupColumn("setting", ImGuiTableColumnFlags_WidthStretch, 1.2f);
        ImGui::TableSetupColumn("value in force", ImGuiTableColumnFlags_WidthStretch, 1.4f);
        ImGui::TableSetupColumn("from", ImGuiTableColumnFlags_WidthFixed);
        ImGui::TableHeadersRow();
        for (auto it = config.begin(); it != config.end(); ++it) {
            if (it.key() == "isDoneFetch") continue;
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(it.key().c_str());
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(Short(*it).c_str());
            // The cell may hold a shortened value; the tooltip has it whole, indented by 2.
            if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", it->dump(2).c_str());
            ImGui::TableNextColumn();
            // source is not checked above: Text gives "default" both for a setting it does not
            // list and for a source that is not an object.
            ImGui::TextUnformatted(Text(source, it.key().c_str(), "default").c_str());
        }
        ImGui::EndTable();
    }
}

void Profile() {
    Section("Player file (userData.dat, gameTuneData.dat)", "profile");
    Section("Saved match (saveGame.dat)", "savedMatch");
    Section("Match in play", "match", false);
}

void Difficulty() {
    const nlohmann::json d = StateDump::BuildSection("difficulty");
    if (!d.is_object()) {
        ImGui::TextDisabled("The difficulty manager is not running yet.");
        return;
    }
    // A missing playerModel becomes an empty object, so its three fields show as "-".
    const nlohmann::json model = d.value("playerModel", nlohmann::json::object());
    ImGui::Text("Player modelling: answer %s, type %s, settled %s", Text(model, "answer").c_str(),
                Text(model, "type").c_str(), Text(model, "complete").c_str());
    ImGui::Text("Level table: %s   level %s (index %s)   ready %s", Text(d, "table").c_str(),
                Text(d, "level").c_str(), Text(d, "levelIndex").c_str(), Text(d, "ready").c_str());
    ImGui::Text("Colours %s   starting grass key %s   last-colour discount %s",
                Text(d, "colorCount").c_str(), Text(d, "vacantTile").c_str(),
                Text(d, "lastColorDiscount").c_str());
    ImGui::Separator();
    ImGui::SetNextItemOpen(true, ImGuiCond_Once);
    // Missing parts become null and show as such, so the tree keeps its three entries whatever the
    // section holds.
    Tree("Quotas (targets and hand-outs this match)",
         nlohmann::json{{"pieceSizes", d.value("pieceSizes", nlohmann::json())},
                        {"distinctColours", d.value("distinctColours", nlohmann::json())},
                        {"colours", d.value("colours", nlohmann::json())}});
}

void Ads() {
    const nlohmann::json ads = StateDump::BuildSection("ads");
    if (ads.is_null()) {
        ImGui::TextWrapped(
            "No ad system runs in this build. Its counters show here as soon as it adds an "
            "\"ads\" section to the state dump.");
        return;
    }
    ImGui::SetNextItemOpen(true, ImGuiCond_Once);
    Tree("Ad counters", ads);
}

void Analytics() {
    const nlohmann::json run = StateDump::BuildSection("analyticsRun");
    if (!run.is_object()) {
        ImGui::TextDisabled("No analytics service is installed.");
        return;
    }
    const nlohmann::json& events = run["events"];
    ImGui::Text("%s events this run, newest first (up to %zu kept)", Text(run, "seen").c_str(),
                DevAnalyticsTap::kCapacity);
    const ImGuiTableFlags flags = ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersInnerV |
                                  ImGuiTableFlags_ScrollY | ImGuiTableFlags_Resizable;
    if (ImGui::BeginTable("events", 3, flags)) {
        ImGui::TableSetupScrollFreeze(0, 1);
        ImGui::TableSetupColumn("time (s)", ImGuiTableColumnFlags_WidthFixed);
        ImGui::TableSetupColumn("event", ImGuiTableColumnFlags_WidthStretch, 1);
        ImGui::TableSetupColumn("parameters", ImGuiTableColumnFlags_WidthStretch, 2);
        ImGui::TableHeadersRow();
        // Walks backwards, so the entry at the end of the array comes out on top.
        for (auto it = events.rbegin(); it != events.rend(); ++it) {
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            ImGui::Text("%.1f", (*it)["time"].get<double>());
            ImGui::TableNextColumn();
            ImGui::TextUnformatted((*it)["name"].get<std::string>().c_str());
            ImGui::TableNextColumn();
            std::string params;
            // Joins the parameters into one line: level 3 and score 50 become "level=3, score=50".
            for (auto p = (*it)["parameters"].begin(); p != (*it)["parameters"].end(); ++p)
                params += (params.empty() ? "" : ", ") + p.key() + "=" + Short(*p);
            ImGui::TextWrapped("%s", params.c_str());
        }
        ImGui::EndTable();
    }
}

void Inspector(const DevInspection& at) {
    ImGui::TextWrapped("Point at the game with the mouse. The object under it is outlined.");
    ImGui::Text("Pointer: %.0f, %.0f (canvas units)", at.pointer.x, at.pointer.y);
    ImGui::Separator();
    // found covers the rectangle search alone. The raycast target is reported separately below, as
    // a press can reach something or nothing in either case.
    if (!at.found) {
        ImGui::TextDisabled("Nothing under the pointer.");
    } else {
        ImGui::Text("Object:");
        ImGui::SameLine();
        ImGui::TextWrapped("%s", at.path.c_str());
        ImGui::Text("Rectangle: x %.1f  y %.1f  w %.1f  h %.1f", at.rect.x, at.rect.y,
                    at.rect.width, at.rect.height);
        ImGui::Text("Alpha: %.2f", at.alpha);
        if (!at.text.empty()) ImGui::TextWrapped("Text: %s", at.text.c_str());
    }
    ImGui::Text("Raycast target:");
    ImGui::SameLine();
    if (at.raycastTarget.empty())
        ImGui::TextDisabled("none (a press here reaches nothing)");
    else
        ImGui::TextWrapped("%s", at.raycastTarget.c_str());
}

void Frames(const DevFrameTimes& times, bool& fpsReadout) {
    ImGui::Checkbox("Frames-per-second readout", &fpsReadout);
    ImGui::Text("%.1f fps over the last %d frames", times.Fps(), times.size());
    // One scratch buffer serves all four plots: each plot call reads it before the next one
    // refills it.
    static float series[DevFrameTimes::kCapacity];
    const float width = ImGui::GetContentRegionAvail().x;
    struct Line {
        const char* name;
        float DevFrameTimes::Sample::*field;
    };
    const Line lines[] = {{"update", &DevFrameTimes::Sample::updateMs},
                          {"render", &DevFrameTimes::Sample::renderMs},
                          {"present", &DevFrameTimes::Sample::presentMs}};
    for (const Line& l : lines) {
        const int n = times.Series(l.field, series, DevFrameTimes::kCapacity);
        float mean = 0;
        // Dividing each term by n gives the mean: 2, 4, 6 and 8 ms add 0.5 + 1 + 1.5 + 2 = 5. With
        // n at 0 the loop does not run and the mean stays 0.
        for (int i = 0; i < n; ++i) mean += series[i] / n;
        char overlay[64];
        std::snprintf(overlay, sizeof overlay, "%s  %.2f ms", l.name, mean);
        const std::string id = std::string("##") + l.name;
        // The leading ## hides the label but keeps the ids distinct. FLT_MAX leaves the upper end
        // of the scale to ImGui, while the lower end is fixed at 0.
        ImGui::PlotLines(id.c_str(), series, n, 0, overlay, 0, FLT_MAX, ImVec2(width, 48));
    }
    const int n = times.TotalSeries(series, DevFrameTimes::kCapacity);
    ImGui::PlotHistogram("##total", series, n, 0, "frame total (ms)", 0, FLT_MAX,
                         ImVec2(width, 60));
}

// ImGui edits text in place, and capacity includes the closing zero. Button is true only in the
// frame of the click, so the caller must act on the result or remember it.
bool Report(char* text, size_t capacity, const std::string& note) {
    ImGui::TextWrapped(
        "What went wrong? Send saves your text, the state dump and a screenshot "
        "in the data folder's reports/.");
    ImGui::InputTextMultiline("##report", text, capacity,
                              ImVec2(-1, ImGui::GetTextLineHeight() * 8));
    const bool send = ImGui::Button("Send");
    if (!note.empty()) ImGui::TextWrapped("%s", note.c_str());
    return send;
}

std::optional<std::string> Tests(const std::string& folder, int& selected,
                                 const std::string& status, const std::string& note) {
    // Read again on every call, so files added to the folder appear without a restart.
    const std::vector<std::string> scripts = DevScriptShelf::List(folder);
    ImGui::TextWrapped("Input scripts (*.txt, the --script format) in %s", folder.c_str());
    if (scripts.empty()) ImGui::TextDisabled("No scripts there yet.");
    // selected is an index into this fresh list. With 2 selected and only two files left, 2 >= 2
    // resets it to none.
    if (selected >= static_cast<int>(scripts.size())) selected = -1;
    if (ImGui::BeginListBox("##scripts", ImVec2(-1, ImGui::GetTextLineHeightWithSpacing() * 8))) {
        for (int i = 0; i < static_cast<int>(scripts.size()); ++i)
            if (ImGui::Selectable(scripts[i].c_str(), selected == i)) selected = i;
        ImGui::EndListBox();
    }
    std::optional<std::string> run;
    // A disabled button cannot be pressed, so scripts[selected] below is not reached with -1.
    ImGui::BeginDisabled(selected < 0);
    if (ImGui::Button("Run")) run = (std::filesystem::path(folder) / scripts[selected]).string();
    ImGui::EndDisabled();
    if (!status.empty()) ImGui::TextWrapped("%s", status.c_str());
    if (!note.empty()) ImGui::TextWrapped("%s", note.c_str());
    return run;
}

}  // namespace DevPanels
