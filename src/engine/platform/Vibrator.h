#pragma once
#include <vector>

namespace engine {

// Timed vibration of the device. The desktop has none.
class Vibrator {
  public:
    virtual ~Vibrator() = default;
    virtual void vibrate(int milliseconds) = 0;
    virtual void cancel() = 0;
    virtual bool isAvailable() const = 0;
};

class NullVibrator : public Vibrator {
  public:
    void vibrate(int) override {}
    void cancel() override {}
    bool isAvailable() const override { return false; }
};

// Remembers what it was asked: a vibration's length, or 0 for a cancel.
class FakeVibrator : public Vibrator {
  public:
    void vibrate(int milliseconds) override { calls.push_back(milliseconds); }
    void cancel() override { calls.push_back(0); }
    bool isAvailable() const override { return available; }

    std::vector<int> calls;
    bool available = true;
};

}  // namespace engine
