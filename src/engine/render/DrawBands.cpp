/*
 * Splits a row range between the caller and sleeping helper threads. Run publishes the work under
 * the mutex and raises the generation, then everyone claims band numbers from one atomic counter
 * in Take. Runs share these fields, so they must not overlap or nest.
 */
#include "engine/render/DrawBands.h"

#include <algorithm>

namespace engine {

namespace {
constexpr int kBandsPerThread = 4;
}

DrawBands::DrawBands(int threads) : threads_(std::clamp(threads, 1, 16)) {}

DrawBands::~DrawBands() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : helpers_) t.join();
}

int DrawBands::ForThisMachine() {
    const unsigned cores = std::thread::hardware_concurrency();
    // The core count may be reported as 0 when unknown; that becomes 1.
    return static_cast<int>(std::clamp(cores, 1u, 4u));
}

void DrawBands::Start() {
    helpers_.reserve(static_cast<size_t>(threads_ - 1));
    for (int i = 1; i < threads_; ++i) helpers_.emplace_back([this] { Helper(); });
}

void DrawBands::Take() {
    const int64_t rows = int64_t(y1_) - y0_;
    for (int k = nextPiece_.fetch_add(1); k < pieces_; k = nextPiece_.fetch_add(1)) {
        // Neighbours compute the same bound, so no row is skipped or drawn twice: 10 rows in 4
        // pieces give 0-2, 2-5, 5-7, 7-10.
        const int from = y0_ + static_cast<int>(rows * k / pieces_);
        const int to = y0_ + static_cast<int>(rows * (k + 1) / pieces_);
        if (from < to) work_(context_, from, to);
    }
}

void DrawBands::Run(int y0, int y1, Work work, void* context) {
    if (y1 <= y0) return;
    if (threads_ == 1 || y1 - y0 < threads_) {
        work(context, y0, y1);
        return;
    }
    if (helpers_.empty()) Start();
    {
        std::lock_guard lock(mutex_);
        work_ = work;
        context_ = context;
        y0_ = y0;
        y1_ = y1;
        pieces_ = std::min(y1 - y0, threads_ * kBandsPerThread);
        nextPiece_.store(0);
        pending_ = threads_ - 1;
        ++generation_;
    }
    wake_.notify_all();
    Take();
    std::unique_lock lock(mutex_);
    // Counts helpers, not bands: one that woke late may still be reading fields the next run
    // overwrites.
    done_.wait(lock, [this] { return pending_ == 0; });
}

void DrawBands::Helper() {
    uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            // Comparing generations ignores spurious wakes and catches a run published before this
            // wait began.
            wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
            if (stop_) return;
            seen = generation_;
        }
        Take();
        bool last = false;
        {
            std::lock_guard lock(mutex_);
            last = --pending_ == 0;
        }
        if (last) done_.notify_one();
    }
}

}  // namespace engine
