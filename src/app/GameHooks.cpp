/*
 * Keeps the one hook table in a function-local static, built on first call, so registrars running
 * during static initialisation can use it.
 */
#include "app/GameHooks.h"

namespace app {

GameHooks& gameHooks() {
    static GameHooks hooks;
    return hooks;
}

}  // namespace app
