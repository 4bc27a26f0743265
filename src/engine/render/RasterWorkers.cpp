#include "engine/render/RasterWorkers.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif
#ifndef __EMSCRIPTEN__
#include <SDL2/SDL.h>
#endif

namespace engine {

namespace {

using State = RasterJob::State;

int DefaultThreads() {
#ifdef __EMSCRIPTEN__
    return 0;  // the page rasterises through its own canvas, on the main thread
#else
    // Two beside the main thread keep well ahead of the uploads and leave the rest of a
    // small machine to the frame.
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 0, 2);
#endif
}

void Rasterise(RasterJob& job, RgbaImage& image, bool& ok) {
    ok = job.svg && RasterizeSvg(*job.svg, job.width, job.height, image);
}

struct Pool {
    std::mutex mutex;
    std::condition_variable work;  // a job was queued, or the threads must stop
    std::condition_variable done;  // a job finished
    std::deque<std::shared_ptr<RasterJob>> queue;
    std::vector<std::thread> threads;
    bool stopping = false;
    int wanted = DefaultThreads();

    ~Pool() { Stop(); }

    void Stop() {
        std::vector<std::thread> joining;
        {
            std::lock_guard lock(mutex);
            stopping = true;
            for (auto& job : queue) job->state = State::Made;
            queue.clear();
            joining.swap(threads);
        }
        work.notify_all();
        for (auto& t : joining) t.join();
        std::lock_guard lock(mutex);
        stopping = false;
    }

    // Called with the lock held.
    void StartThreads() {
        if (threads.empty()) {
            ShareOneArena();
            KeepPixelFormat();
        }
        while (static_cast<int>(threads.size()) < wanted) threads.emplace_back([this] { Loop(); });
    }

    // A raster's buffers are big and short-lived, made on a worker and freed on the main
    // thread once uploaded. With an arena of its own per thread, what a worker freed only
    // serves that worker again, so each keeps megabytes the rest of the process cannot
    // use; one arena for all lets every freed buffer serve the next. (A fixed mapping
    // threshold would return them too, but maps every big buffer afresh, and the
    // software renderer then draws from them markedly slower.)
    static void ShareOneArena() {
#ifdef __GLIBC__
        static bool done = false;
        if (!done) mallopt(M_ARENA_MAX, 1);
        done = true;
#endif
    }

    // SDL shares one description per pixel format among the surfaces that use it, made
    // for the first and freed after the last. A raster's surfaces are all RGBA32, so on
    // workers that description would come and go between threads, under a lock of SDL's
    // own that the thread sanitizer cannot see. Held here, it is made once, on this thread.
    static void KeepPixelFormat() {
#ifndef __EMSCRIPTEN__
        static SDL_PixelFormat* kept = SDL_AllocFormat(SDL_PIXELFORMAT_RGBA32);
        (void)kept;
#endif
    }

    void Loop() {
        std::unique_lock lock(mutex);
        for (;;) {
            work.wait(lock, [this] { return stopping || !queue.empty(); });
            if (stopping) return;
            std::shared_ptr<RasterJob> job = std::move(queue.front());
            queue.pop_front();
            Execute(*job, lock);
        }
    }

    // Runs a job no one else has, without the lock while it rasterises.
    void Execute(RasterJob& job, std::unique_lock<std::mutex>& lock) {
        job.state = State::Running;
        lock.unlock();
        RgbaImage image;
        bool ok = false;
        Rasterise(job, image, ok);
        lock.lock();
        job.image = std::move(image);
        job.ok = ok;
        job.state = State::Done;
        done.notify_all();
    }
};

Pool& P() {
    static Pool pool;
    return pool;
}

}  // namespace

void RasterWorkers::Submit(const std::shared_ptr<RasterJob>& job) {
    if (!job) return;
    Pool& p = P();
    {
        std::lock_guard lock(p.mutex);
        if (job->state != State::Made) return;
        if (p.wanted <= 0) return;  // it runs when waited for
        p.StartThreads();
        job->state = State::Queued;
        p.queue.push_back(job);
    }
    p.work.notify_one();
}

bool RasterWorkers::Done(const RasterJob& job) {
    Pool& p = P();
    std::lock_guard lock(p.mutex);
    return job.state == State::Done;
}

void RasterWorkers::Wait(const std::shared_ptr<RasterJob>& job) {
    if (!job) return;
    Pool& p = P();
    std::unique_lock lock(p.mutex);
    if (job->state == State::Queued) {
        // Not started: quicker to do it here than to wait behind the others.
        p.queue.erase(std::find(p.queue.begin(), p.queue.end(), job));
        job->state = State::Made;
    }
    if (job->state == State::Made) {
        p.Execute(*job, lock);
        return;
    }
    p.done.wait(lock, [&] { return job->state == State::Done; });
}

void RasterWorkers::Stop() {
    P().Stop();
}

void RasterWorkers::SetThreadCount(int n) {
    Pool& p = P();
    p.Stop();
    std::lock_guard lock(p.mutex);
    p.wanted = std::max(0, n);
}

int RasterWorkers::threadCount() {
    Pool& p = P();
    std::lock_guard lock(p.mutex);
    return p.wanted;
}

}  // namespace engine
