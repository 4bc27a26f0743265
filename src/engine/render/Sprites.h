#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/Renderer.h"

namespace engine {

// Sprites by name from assets/sprites/<name>.svg, rasterised for the screen's real pixel
// density: a sprite authored at W x H canvas units becomes W*pixelScale x H*pixelScale
// pixels. Missing files give a visible error sprite and a log line, never a crash.
// Without a renderer (logic tests) sprites have their size but no texture.
//
// A sprite the game will ask for later can be prepared: its texture is rasterised away
// from the frame (on worker threads where there are any) and made a little each frame
// by PrepareStep, so the Get that finally asks for it finds it ready. A prepared sprite
// stays at the current pixel scale from then on, made again the same way after a change.
class Sprites {
  public:
    // name: file name without ".svg"; size: authored size in canvas units (0,0 = the SVG's own).
    static std::shared_ptr<Sprite> Get(const std::string& name, Vector2 size = {0, 0});
    // 9-slice: borders in canvas units (left, bottom, right, top).
    static std::shared_ptr<Sprite> GetSliced(const std::string& name, Vector2 size, float l,
                                             float b, float r, float t);
    // The document's own size in canvas units, without rasterising it; nullopt when the
    // file is missing or unreadable.
    static std::optional<Vector2> NaturalSize(const std::string& name);
    // Canvas units -> pixels. Changing it re-rasterises: a sprite handed out keeps its
    // identity and gets a new texture at the next RefreshStale (the app calls it once a
    // frame) or Get; a prepared one no one holds yet is prepared again over the next steps.
    static void SetPixelScale(float s);
    static float pixelScale();
    static void RefreshStale();

    // What a Get or GetSliced asks for: name, size (0,0 = the document's own) and borders.
    struct Request {
        std::string name;
        Vector2 size;
        float l = 0, b = 0, r = 0, t = 0;
    };
    // Queues a sprite for preparation. Cheap: the file is read and the work done by later
    // steps, in the order asked.
    static void Prepare(const Request& request);
    // One frame's share of the preparation: takes finished rasters in (making their
    // textures) and hands out new ones, until `budgetSeconds` of this thread are spent;
    // at least one piece when one is ready. True while work is left. Cheap when idle.
    static bool PrepareStep(double budgetSeconds);
    // The share the app gives it each frame: a 60 Hz frame stays well inside its 16.7 ms.
    static constexpr double kStepBudgetSeconds = 0.004;
    static bool preparing();
    // What PrepareStep measures its budget with (seconds); tests give a clock of their
    // own, nullptr restores the steady clock.
    static void SetClock(std::function<double()> now);

    struct Stats {                // since the last Clear
        uint64_t rasterised = 0;  // textures made, every way
        uint64_t prepared = 0;    // of which by PrepareStep
        // Of which a Get or RefreshStale had to wait for: rasterised there and then, or a
        // preparation still under way. These are the ones that cost a frame.
        uint64_t onDemand = 0;
    };
    static Stats stats();
    // Called for every texture a Get or RefreshStale had to wait for, with the request as
    // the cache keeps it (the size resolved); tests name what was not prepared.
    static void SetOnDemandListener(std::function<void(const Request&)> listener);

    // Forgets every sprite no one holds that was not prepared, textures and all: the
    // pictures of a scene that has gone. Asked for again, such a sprite is made again.
    static void ReleaseUnused();
    static void Clear();
    static void SetDirectory(const std::string& dir);
};

}  // namespace engine
