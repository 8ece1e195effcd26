/*
 * Ties one advert player to two simulated networks, installs them as the client libraries in
 * awake() and feeds all three the same UI time step.
 */
#include "game/services/AdSimulation.h"

#include "game/services/AdsManager.h"

namespace game {

AdSimulation::AdSimulation(const AdSettings& settings)
    : networkA(player, settings.networkA), networkB(player, settings.networkB) {
    player.autoCloseSeconds = settings.closeAfterEndSeconds;
}

AdSimulation::~AdSimulation() { uninstall(); }

void AdSimulation::awake() {
    NetworkAClient::install(&networkA);
    NetworkBClient::Install(&networkB);
}

void AdSimulation::update() {
    float dt = scene()->uiTime().deltaTime;
    player.update(dt);
    networkA.update(dt);
    networkB.update(dt);
}

void AdSimulation::onDestroy() { uninstall(); }

// Runs from both onDestroy() and the destructor. Each slot is cleared only if it still points
// here, so another simulation's registration survives.
void AdSimulation::uninstall() {
    if (AdsManager::screenPlayer == &player) AdsManager::screenPlayer = nullptr;
    if (NetworkAClient::installed() == &networkA) NetworkAClient::install(nullptr);
    if (NetworkBClient::Installed() == &networkB) NetworkBClient::Install(nullptr);
}

}  // namespace game
