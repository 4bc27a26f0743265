#pragma once
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// Cuts a run of pixel rows into contiguous bands and draws them side by side, one on the
// calling thread and the rest on helpers kept for the purpose. Rows are independent, so
// the pixels do not depend on how many bands there are. The helpers start with the first
// run that wants them and sleep between runs.
class DrawBands {
  public:
    // How many bands a run is cut into; 1 draws everything on the caller.
    explicit DrawBands(int bands);
    ~DrawBands();
    DrawBands(const DrawBands&) = delete;
    DrawBands& operator=(const DrawBands&) = delete;

    int bands() const { return bands_; }
    // Calls work(context, from, to) for each band of [y0, y1) and returns when all are done.
    using Work = void (*)(void* context, int from, int to);
    void Run(int y0, int y1, Work work, void* context);

    // A band count for this machine: its cores, at most four.
    static int ForThisMachine();

  private:
    void Start();
    void Helper(int band);
    void Band(int band, int& from, int& to) const;

    int bands_;
    std::vector<std::thread> helpers_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    uint64_t generation_ = 0;
    int pending_ = 0;
    bool stop_ = false;
    Work work_ = nullptr;
    void* context_ = nullptr;
    int y0_ = 0, y1_ = 0;
};

}  // namespace engine
