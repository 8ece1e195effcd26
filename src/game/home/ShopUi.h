#pragma once
// The small steps every shop screen takes on its widgets, each a no-op on a widget the scene
// left out.
#include <string>

#include "engine/scene.h"
#include "engine/ui.h"
#include "game/services/NotificationPopup.h"
#include "game/ui/GemControl.h"

namespace game::shop {

inline void show(engine::GameObject* o, bool on) {
    if (o) o->setActive(on);
}
inline void show(engine::Image* i, bool on) {
    if (i) i->gameObject()->setActive(on);
}
inline void setText(engine::Text* t, const std::string& s) {
    if (t) t->setText(s);
}
// The message dialog: OK only, or OK with its action and a second button that only closes.
inline void dialog(const std::string& text, NotificationPopup::Action ok = nullptr) {
    if (!NotificationPopup::ins) return;
    if (ok)
        NotificationPopup::ins->onShow(text, std::move(ok));
    else
        NotificationPopup::ins->onShow(text);
}
inline void refreshCounters() {
    if (GemControl::ins) GemControl::ins->UpdateTotal();
}

}  // namespace game::shop
