/*
 * Loads a list of sprites from a JSON asset, checks it, and hands its entries to Sprites::Prepare
 * in stages. QueueAll loads the plan, then queues the match's list and the templates that follow
 * no moment; Reached later queues the followers of the moment it is given. Both work on one static
 * RunState, so Reached does nothing until QueueAll has loaded a usable plan. ToJson writes a plan
 * back in the form Parse reads.
 */
#include "content/PreparedSprites.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Debug.h"
#include "engine/io/JsonUtility.h"

using namespace engine;

namespace PreparedSprites {

namespace {

struct RunState {
    std::optional<Plan> plan;      // loaded by QueueAll
    std::set<std::string> queued;  // templates whose sprites were queued this run
};

RunState& R() {
    static RunState r;
    return r;
}

// Assigns `out` only once the whole entry has passed, so a refused entry leaves it untouched.
bool ReadEntry(const nlohmann::json& j, Sprites::Request& out, std::string& why) {
    if (!j.is_array() || (j.size() != 3 && j.size() != 7) || !j[0].is_string()) {
        why = "an entry is [name, width, height] or [name, width, height, l, b, r, t]";
        return false;
    }
    // Holds j[1] to j[6]; in the three-element form the last four stay 0, which means no borders.
    float v[6] = {};
    for (size_t i = 1; i < j.size(); ++i) {
        if (!j[i].is_number() || !std::isfinite(j[i].get<double>()) || j[i].get<double>() < 0) {
            why = "sizes and borders are numbers of at least 0";
            return false;
        }
        v[i - 1] = j[i].get<float>();
    }
    out = {j[0].get<std::string>(), {v[0], v[1]}, v[2], v[3], v[4], v[5]};
    return true;
}

// Stops at the first bad entry and names its place, as in "match[2]: ...". Entries read before it
// stay in `out`, so a caller must drop the list on failure, as Parse does with its whole plan.
bool ReadList(const nlohmann::json& j, const std::string& where, List& out, std::string& error) {
    if (!j.is_array()) {
        error = where + " must be a list";
        return false;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        Sprites::Request r;
        std::string why;
        if (!ReadEntry(j[i], r, why)) {
            error = StrCat(where, "[", i, "]: ", why);
            return false;
        }
        out.push_back(std::move(r));
    }
    return true;
}

nlohmann::json Line(const Sprites::Request& r) {
    nlohmann::json j = nlohmann::json::array({r.name, r.size.x, r.size.y});
    // One border above 0 writes all four, since ReadEntry takes 3 or 7 elements and nothing
    // between. The order l, b, r, t must match the one it reads.
    if (r.l > 0 || r.b > 0 || r.r > 0 || r.t > 0)
        for (float v : {r.l, r.b, r.r, r.t}) j.push_back(v);
    return j;
}

void Queue(const List& list) {
    for (const Sprites::Request& r : list) Sprites::Prepare(r);
}

void QueueTemplate(const std::string& name) {
    RunState& s = R();
    // The plan is tested first, so without one no name is marked as queued. The insert fails for a
    // name already there, which keeps a template from being queued twice.
    if (!s.plan || !s.queued.insert(name).second) return;
    if (auto it = s.plan->popups.find(name); it != s.plan->popups.end()) Queue(it->second);
}

}  // namespace

std::optional<Plan> Parse(const nlohmann::json& doc, std::string* error) {
    Plan plan;
    std::string err;
    auto fail = [&] {
        if (error) *error = err;
        return std::nullopt;
    };
    if (!doc.is_object()) {
        err = "the list must be an object";
        return fail();
    }
    // A missing section becomes null, which ReadList refuses, so "match" is required.
    if (!ReadList(doc.value("match", nlohmann::json()), "match", plan.match, err)) return fail();
    const nlohmann::json popups = doc.value("popups", nlohmann::json());
    if (!popups.is_object()) {
        err = "popups must be an object of template -> list";
        return fail();
    }
    // Indexing creates the entry even for an empty list, so a template that draws nothing still
    // counts as listed when "later" is checked below.
    for (const auto& [name, list] : popups.items())
        if (!ReadList(list, "popups." + name, plan.popups[name], err)) return fail();
    // May be left out, unlike the other two sections: the default is an empty object.
    const nlohmann::json later = doc.value("later", nlohmann::json::object());
    if (!later.is_object()) {
        err = "later must be an object of template -> templates";
        return fail();
    }
    for (const auto& [name, list] : later.items()) {
        if (!list.is_array()) {
            err = "later." + name + " must be a list of template names";
            return fail();
        }
        for (const auto& t : list) {
            // Only the followers must be popup templates. The moment itself is not checked,
            // because it may be a name such as kMatchBuilt.
            if (!t.is_string() || !plan.popups.count(t.get<std::string>())) {
                err = "later." + name + " names a template the popups do not list";
                return fail();
            }
            plan.later[name].push_back(t.get<std::string>());
        }
    }
    return plan;
}

nlohmann::json ToJson(const Plan& plan) {
    nlohmann::json doc = nlohmann::json::object();
    doc["match"] = nlohmann::json::array();
    for (const auto& r : plan.match) doc["match"].push_back(Line(r));
    doc["popups"] = nlohmann::json::object();
    for (const auto& [name, list] : plan.popups) {
        nlohmann::json& out = doc["popups"][name] = nlohmann::json::array();
        for (const auto& r : list) out.push_back(Line(r));
    }
    doc["later"] = nlohmann::json::object();
    for (const auto& [name, list] : plan.later) doc["later"][name] = list;
    return doc;
}

std::optional<Plan> Load() {
    std::string error;
    std::optional<Plan> plan;
    if (auto doc = JsonUtility::ReadAsset(kAsset, &error)) plan = Parse(*doc, &error);
    if (!plan)
        // The game still plays: each sprite is made when it is first asked for.
        Debug::LogError(
            StrCat("The list of sprites to prepare is unusable (", kAsset, "): ", error));
    return plan;
}

void QueueAll() {
    RunState& s = R();
    s.queued.clear();  // a new start: the splash again, with its own cache
    // Replaces the earlier plan even when loading fails; Reached then has nothing to work from.
    s.plan = Load();
    if (!s.plan) return;
    Queue(s.plan->match);
    // Gathers every template that follows some moment. With popups A and B and later {A: [B]}, A
    // is queued now and B waits for Reached("A").
    std::set<std::string> kept;
    for (const auto& [from, followers] : s.plan->later)
        kept.insert(followers.begin(), followers.end());
    for (const auto& [name, list] : s.plan->popups)
        if (!kept.count(name)) QueueTemplate(name);
}

// Goes one step only: queueing a follower does not reach that follower's own moment. A moment with
// no followers is ignored, and a repeated one queues nothing new.
void Reached(const std::string& moment) {
    RunState& s = R();
    if (!s.plan) return;
    if (auto it = s.plan->later.find(moment); it != s.plan->later.end())
        for (const std::string& next : it->second) QueueTemplate(next);
}

void Reset() {
    // Drops the plan as well as the queued names, so Reached is idle until the next QueueAll.
    R() = {};
}

}  // namespace PreparedSprites
