/*
 * Keeps frame samples in a ring that overwrites the oldest once full; the readers go through at(),
 * which hides the wrap.
 */
#include "devtools/DevFrameTimes.h"

#include <algorithm>

void DevFrameTimes::Add(Sample s) {
    ring_[next_] = s;
    next_ = (next_ + 1) % kCapacity;
    count_ = std::min(count_ + 1, kCapacity);
}

const DevFrameTimes::Sample& DevFrameTimes::at(int i) const {
    // After 250 samples next_ is 10 and count_ 240, so at(0) reads slot 10, the oldest. Adding
    // kCapacity keeps the dividend from going negative.
    return ring_[(next_ - count_ + i + kCapacity) % kCapacity];
}

float DevFrameTimes::Fps() const {
    double ms = 0;
    for (int i = 0; i < count_; ++i) ms += at(i).totalMs();
    return ms > 0 ? static_cast<float>(count_ * 1000.0 / ms) : 0;
}

int DevFrameTimes::Series(float Sample::*field, float* out, int capacity) const {
    const int n = std::min(count_, capacity);
    // A short buffer gets the newest samples.
    for (int i = 0; i < n; ++i) out[i] = at(count_ - n + i).*field;
    return n;
}

int DevFrameTimes::TotalSeries(float* out, int capacity) const {
    const int n = std::min(count_, capacity);
    for (int i = 0; i < n; ++i) out[i] = at(count_ - n + i).totalMs();
    return n;
}
