/*
 * Plays vibration on a gamepad through SDL. open() keeps a pad that is still attached or scans for
 * another, and motorOn calls it before rumbling, so a pad swapped between pulses is picked up. The
 * destructor closes the pad before it gives up the subsystem.
 */
#include "engine/platform/SdlRumbleVibrator.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

SdlRumbleVibrator::SdlRumbleVibrator() {
    // The subsystem is counted: the window's own start and stop of it are unaffected.
    subsystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!subsystem_) {
        Log::info("No gamepad support ({}): vibration does nothing on this machine", SDL_GetError());
        return;
    }
    if (!open())
        Log::info("No gamepad with rumble connected: vibration does nothing until one is plugged in");
}

SdlRumbleVibrator::~SdlRumbleVibrator() {
    close();
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlRumbleVibrator::open() {
    if (pad_ && SDL_GameControllerGetAttached(pad_)) return true;
    close();
    for (int i = 0, n = SDL_NumJoysticks(); i < n; ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* p = SDL_GameControllerOpen(i);
        if (!p) continue;
        if (SDL_GameControllerHasRumble(p)) {
            pad_ = p;
            return true;
        }
        // Pads without rumble are closed again, so only the kept one stays open.
        SDL_GameControllerClose(p);
    }
    return false;
}

void SdlRumbleVibrator::close() {
    if (pad_) SDL_GameControllerClose(pad_);
    pad_ = nullptr;
}

void SdlRumbleVibrator::motorOn(int milliseconds) {
    // Rejecting zero and negative lengths matters for the cast below: -1 would become 4294967295
    // milliseconds.
    if (!subsystem_ || milliseconds <= 0 || !open()) return;
    SDL_GameControllerRumble(pad_, 0xC000, 0xC000, Uint32(milliseconds));
}

// Does not search, so stopping never opens a pad.
void SdlRumbleVibrator::motorOff() {
    if (pad_ && SDL_GameControllerGetAttached(pad_)) SDL_GameControllerRumble(pad_, 0, 0, 0);
}

bool SdlRumbleVibrator::isAvailable() const { return pad_ && SDL_GameControllerGetAttached(pad_); }

}  // namespace engine
