#pragma once
#include <array>

// The last frames' times, split into update (everything before drawing), render (the
// game's drawing) and present, in milliseconds; newest last.
class DevFrameTimes {
  public:
    static constexpr int kCapacity = 240;
    struct Sample {
        float updateMs = 0, renderMs = 0, presentMs = 0;
        float totalMs() const { return updateMs + renderMs + presentMs; }
    };

    void Add(Sample s);
    int size() const { return count_; }
    // i = 0 is the oldest kept sample.
    const Sample& at(int i) const;
    // Frames per second over the kept samples' total time; 0 with none.
    float Fps() const;
    // One field of every kept sample, oldest first, for a graph; returns how many.
    int Series(float Sample::*field, float* out, int capacity) const;
    int TotalSeries(float* out, int capacity) const;

  private:
    std::array<Sample, kCapacity> ring_{};
    int next_ = 0, count_ = 0;
};
