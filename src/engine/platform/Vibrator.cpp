#include "engine/platform/Vibrator.h"

#include <algorithm>
#include <limits>

namespace engine {

void PatternVibrator::vibrate(int milliseconds) {
    // A new vibration replaces whatever plays.
    stopPattern();
    if (milliseconds <= 0) return;
    motorOn(milliseconds);
    motorRunning_ = true;
}

void PatternVibrator::vibrate(const std::vector<int64_t>& pattern, int repeat) {
    stopPattern();
    if (pattern.empty()) return;
    pattern_.clear();
    // A negative length counts as none; one past an int's milliseconds is as long as it gets.
    for (int64_t v : pattern) pattern_.push_back(std::clamp<int64_t>(v, 0, std::numeric_limits<int>::max()));
    // A repeat outside the pattern plays it once; so does a loop with no length, which would
    // otherwise turn for ever within one frame.
    repeat_ = repeat >= 0 && size_t(repeat) < pattern_.size() ? repeat : -1;
    if (repeat_ >= 0) {
        int64_t loop = 0;
        for (size_t i = size_t(repeat_); i < pattern_.size(); ++i) loop += pattern_[i];
        if (loop <= 0) repeat_ = -1;
    }
    playing_ = true;
    enter(0);
    advance(0.0);  // a pattern that starts without a wait starts now
}

void PatternVibrator::cancel() { stopPattern(); }

void PatternVibrator::stopPattern() {
    playing_ = false;
    pattern_.clear();
    if (motorRunning_) motorOff();
    motorRunning_ = false;
}

void PatternVibrator::enter(size_t index) {
    index_ = index;
    leftMs_ = double(pattern_[index]);
    const bool vibrating = index % 2 == 1;
    if (motorRunning_) {
        motorOff();
        motorRunning_ = false;
    }
    if (vibrating && pattern_[index] > 0) {
        motorOn(int(pattern_[index]));
        motorRunning_ = true;
    }
}

void PatternVibrator::advance(double seconds) {
    consumedMs_ = 0.0;
    if (!playing_) return;
    double ms = seconds * 1000.0;
    while (playing_ && ms >= leftMs_) {
        ms -= leftMs_;
        consumedMs_ += leftMs_;
        if (index_ + 1 < pattern_.size()) {
            enter(index_ + 1);
        } else if (repeat_ >= 0) {
            enter(size_t(repeat_));
        } else {
            stopPattern();
        }
    }
    if (playing_) leftMs_ -= ms;
    consumedMs_ = 0.0;
}

void HeadlessVibrator::advance(double seconds) {
    // What the step switches is stamped where in the step it falls.
    PatternVibrator::advance(seconds);
    now_ += seconds;
}

}  // namespace engine
