/*
 * Keeps a mutex-guarded queue of callbacks that other threads fill and Drain empties.
 */
#include "engine/core/MainThread.h"

#include <mutex>
#include <thread>
#include <vector>

namespace engine {

namespace {
std::mutex mtx;
std::vector<std::function<void()>> pending;
std::thread::id mainId = std::this_thread::get_id();
}  // namespace

void MainThread::Post(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(mtx);
    pending.push_back(std::move(fn));
}

void MainThread::Drain() {
    std::vector<std::function<void()>> run;
    {
        // The lock covers only the swap: callbacks run unlocked, so one may call Post itself, and
        // its entry waits for the next Drain.
        std::lock_guard<std::mutex> lock(mtx);
        run.swap(pending);
    }
    for (auto& fn : run) fn();
}

bool MainThread::IsMainThread() {
    return std::this_thread::get_id() == mainId;
}
void MainThread::BindToCurrentThread() {
    mainId = std::this_thread::get_id();
}

}  // namespace engine
