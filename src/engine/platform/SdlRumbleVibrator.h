#pragma once
#include "engine/platform/Vibrator.h"

struct _SDL_GameController;

namespace engine {

// The desktop's vibration: the rumble of a connected gamepad. It opens the first gamepad with
// rumble when asked to vibrate (so one plugged in later is found), and with none connected at
// start it says so once in the log and then does nothing. Patterns play on the rumble segment by
// segment, as the frames advance them.
class SdlRumbleVibrator : public PatternVibrator {
  public:
    SdlRumbleVibrator();
    ~SdlRumbleVibrator() override;
    SdlRumbleVibrator(const SdlRumbleVibrator&) = delete;
    SdlRumbleVibrator& operator=(const SdlRumbleVibrator&) = delete;

    bool isAvailable() const override;

  protected:
    void motorOn(int milliseconds) override;
    void motorOff() override;

  private:
    bool open();
    void close();
    bool subsystem_ = false;
    _SDL_GameController* pad_ = nullptr;
};

}  // namespace engine
