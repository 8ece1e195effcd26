/*
 * Delays a callback by holding it in a coroutine's frame, taken by value so it outlives the
 * caller's scope.
 */
#include "game/core/E_Behaviour.h"

#include <utility>

namespace game {

void E_Behaviour::delayFunction(float time, std::function<void()> action) {
    startCoroutine(ieDelayFunction(time, std::move(action)));
}

engine::Routine E_Behaviour::ieDelayFunction(float time, std::function<void()> action) {
    co_await engine::WaitForSeconds{time};
    if (action) action();
}

}  // namespace game
