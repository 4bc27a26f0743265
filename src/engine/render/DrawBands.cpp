#include "engine/render/DrawBands.h"

#include <algorithm>

namespace engine {

DrawBands::DrawBands(int bands) : bands_(std::clamp(bands, 1, 16)) {}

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
    return static_cast<int>(std::clamp(cores, 1u, 4u));
}

void DrawBands::Start() {
    helpers_.reserve(static_cast<size_t>(bands_ - 1));
    for (int band = 1; band < bands_; ++band) helpers_.emplace_back([this, band] { Helper(band); });
}

void DrawBands::Band(int band, int& from, int& to) const {
    const int64_t rows = int64_t(y1_) - y0_;
    from = y0_ + static_cast<int>(rows * band / bands_);
    to = y0_ + static_cast<int>(rows * (band + 1) / bands_);
}

void DrawBands::Run(int y0, int y1, Work work, void* context) {
    if (y1 <= y0) return;
    if (bands_ == 1 || y1 - y0 < bands_) {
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
        pending_ = bands_ - 1;
        ++generation_;
    }
    wake_.notify_all();
    int from = 0, to = 0;
    Band(0, from, to);
    work(context, from, to);
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return pending_ == 0; });
}

void DrawBands::Helper(int band) {
    uint64_t seen = 0;
    for (;;) {
        int from = 0, to = 0;
        Work work = nullptr;
        void* context = nullptr;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
            if (stop_) return;
            seen = generation_;
            Band(band, from, to);
            work = work_;
            context = context_;
        }
        if (from < to) work(context, from, to);
        bool last = false;
        {
            std::lock_guard lock(mutex_);
            last = --pending_ == 0;
        }
        if (last) done_.notify_one();
    }
}

}  // namespace engine
