#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// Cuts a run of pixel rows into contiguous bands and draws them side by side, on the
// calling thread and on helpers kept for the purpose, each taking the next band left
// until none is (four bands a thread, so a busy stretch of the frame does not hold the
// rest up). Rows are independent, so the pixels do not depend on how the rows are cut.
// The helpers start with the first run that wants them and sleep between runs.
class DrawBands {
  public:
    // How many threads draw (the caller among them); 1 draws everything on the caller.
    explicit DrawBands(int threads);
    ~DrawBands();
    DrawBands(const DrawBands&) = delete;
    DrawBands& operator=(const DrawBands&) = delete;

    int threads() const { return threads_; }
    // Calls work(context, from, to) for each band of [y0, y1) and returns when all are done.
    using Work = void (*)(void* context, int from, int to);
    void Run(int y0, int y1, Work work, void* context);

    // A thread count for this machine: its cores, at most four.
    static int ForThisMachine();

  private:
    void Start();
    void Helper();
    void Take();  // draws bands until none is left

    int threads_;
    int pieces_ = 0;  // bands of the current run
    std::atomic<int> nextPiece_{0};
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
