#pragma once
#include <memory>
#include <string>

#include "engine/render/RgbaImage.h"

namespace engine {

// One SVG document to rasterise at a pixel size, away from the frame. The text is shared,
// never changed once the job is made; the image belongs to whoever holds the job once it
// is done.
struct RasterJob {
    std::shared_ptr<const std::string> svg;
    int width = 0;
    int height = 0;
    RgbaImage image;
    bool ok = false;
    // Kept by RasterWorkers under its lock; read it through RasterWorkers::Done.
    enum class State { Made, Queued, Running, Done } state = State::Made;
};

// A few threads that rasterise sprites while the main thread goes on with its frames. The
// main thread hands jobs in and later takes the images out (textures are made on it
// alone). Where there are no threads (the browser) or none are wanted, a job runs on the
// main thread when it is waited for. Jobs run in the order they were handed in.
class RasterWorkers {
  public:
    static void Submit(const std::shared_ptr<RasterJob>& job);
    // True once the job has run (its image may be taken).
    static bool Done(const RasterJob& job);
    // Runs the job here if no worker has taken it yet, else waits for the worker.
    static void Wait(const std::shared_ptr<RasterJob>& job);
    // Drops the queued jobs, waits for the running ones and stops the threads; the next
    // Submit starts them again.
    static void Stop();
    // Threads to use from the next start (0: every job runs when waited for).
    static void SetThreadCount(int n);
    static int threadCount();
};

}  // namespace engine
