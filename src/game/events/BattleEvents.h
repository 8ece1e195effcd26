#pragma once
#include <initializer_list>
#include <span>

#include "game/events/EventStream.h"

namespace game {

// The battle's writer into the event stream: one per battle, owned by the battle scene's context
// and reached through it by the controller and the actors. It writes to the run's stream of the
// moment (a test may put its capture there, or take it away, while the battle runs). Its call
// lives beside the stream's own, in EventStream.cpp, so that writing an event goes into one
// place; with no capture and no file it returns at once.
class BattleEvents {
  public:
    void emit(const char* event, std::initializer_list<EventField> fields = {}) const;
    void emit(const char* event, std::span<const EventField> fields) const;
};

}  // namespace game
