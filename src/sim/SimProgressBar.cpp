/*
 * Draws a one-line progress bar that rewrites itself in place on a terminal and prints nothing to
 * a pipe or file.
 */
#include "sim/SimProgressBar.h"

#include <unistd.h>

#include <algorithm>

SimProgressBar::SimProgressBar(std::FILE* out)
    : out_(out), terminal_(out && isatty(fileno(out)) == 1) {}

std::string SimProgressBar::Format(int done, int total, int width) {
    const double f = total > 0 ? std::clamp(static_cast<double>(done) / total, 0.0, 1.0) : 1.0;
    const int filled = static_cast<int>(f * width + 1e-9);
    std::string s = "[" + std::string(filled, '#') + std::string(width - filled, '.') + "] ";
    // The tiny addition keeps rounding from losing a step: 0.29 * 100 comes out just under 29 and
    // would show as 28%.
    const int percent = static_cast<int>(f * 100 + 1e-9);
    std::string p = std::to_string(percent) + "%";
    s += std::string(4 - std::min<size_t>(4, p.size()), ' ') + p + "  " + std::to_string(done) +
         "/" + std::to_string(total) + " matches";
    return s;
}

void SimProgressBar::Update(int done, int total) {
    if (!terminal_) return;
    const int percent = total > 0 ? done * 100 / total : 100;
    // Redraws only when the whole percent changes, so frequent calls cost little output.
    if (drawn_ && percent == lastPercent_) return;
    lastPercent_ = percent;
    drawn_ = true;
    std::fprintf(out_, "\r%s", Format(done, total, 40).c_str());
    std::fflush(out_);
}

void SimProgressBar::Finish() {
    // Ends the bar's line; clearing drawn_ keeps a second Finish from adding another newline.
    if (terminal_ && drawn_) std::fputs("\n", out_);
    drawn_ = false;
}
