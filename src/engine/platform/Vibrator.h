#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Vibration of the device: timed, or a pattern of waits and vibrations. The desktop has none.
class Vibrator {
  public:
    virtual ~Vibrator() = default;
    virtual void vibrate(int milliseconds) = 0;
    // Waits and vibrations in turn, in milliseconds, a wait first (as a phone's vibrator takes
    // them); when it ends the pattern starts over from entry `repeat`, or stops when `repeat` is
    // -1. A new vibration or a cancel ends it.
    virtual void vibrate(const std::vector<int64_t>& pattern, int repeat) = 0;
    virtual void cancel() = 0;
    virtual bool isAvailable() const = 0;
    // Once a frame, with the unscaled step in seconds: a pattern plays on.
    virtual void advance(double seconds) { (void)seconds; }
};

class NullVibrator : public Vibrator {
  public:
    void vibrate(int) override {}
    void vibrate(const std::vector<int64_t>&, int) override {}
    void cancel() override {}
    bool isAvailable() const override { return false; }
};

// Remembers what it was asked: a vibration's length, or 0 for a cancel; patterns apart.
class FakeVibrator : public Vibrator {
  public:
    void vibrate(int milliseconds) override { calls.push_back(milliseconds); }
    void vibrate(const std::vector<int64_t>& pattern, int repeat) override {
        patterns.push_back({pattern, repeat});
    }
    void cancel() override { calls.push_back(0); }
    bool isAvailable() const override { return available; }

    struct Pattern {
        std::vector<int64_t> pattern;
        int repeat = -1;
    };
    std::vector<int> calls;
    std::vector<Pattern> patterns;
    bool available = true;
};

// Plays vibrations on a motor that can only be switched on for a time and off: timed ones at
// once, patterns segment by segment as the frames advance it. A backend says what the motor is.
class PatternVibrator : public Vibrator {
  public:
    void vibrate(int milliseconds) override;
    void vibrate(const std::vector<int64_t>& pattern, int repeat) override;
    void cancel() override;
    void advance(double seconds) override;

    // A pattern is playing (it may be in one of its waits).
    bool playing() const { return playing_; }

  protected:
    // Runs the motor for this long (it stops by itself then), or stops it now.
    virtual void motorOn(int milliseconds) = 0;
    virtual void motorOff() = 0;
    // Within advance(), how far into the step the segment being entered starts, in seconds.
    double intoStep() const { return consumedMs_ / 1000.0; }

  private:
    void enter(size_t index);
    void stopPattern();

    std::vector<int64_t> pattern_;
    int repeat_ = -1;
    size_t index_ = 0;
    double leftMs_ = 0.0;  // of the current segment
    double consumedMs_ = 0.0;
    bool playing_ = false;
    bool motorRunning_ = false;
};

// The headless twin of a real motor: plays the same vibrations on a clock of its own (the frames
// that advance it) and writes down when the motor went on, for how long, and when it went off.
class HeadlessVibrator : public PatternVibrator {
  public:
    struct Pulse {
        double at = 0.0;       // seconds since the vibrator was made
        int milliseconds = 0;  // how long it runs; 0 when it was stopped
    };
    bool isAvailable() const override { return available; }
    void advance(double seconds) override;

    std::vector<Pulse> pulses;
    bool available = true;

  protected:
    void motorOn(int milliseconds) override { pulses.push_back({now_ + intoStep(), milliseconds}); }
    void motorOff() override { pulses.push_back({now_ + intoStep(), 0}); }

  private:
    double now_ = 0.0;
};

}  // namespace engine
