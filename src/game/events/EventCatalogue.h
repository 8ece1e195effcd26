#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "game/events/EventStream.h"

namespace game {

// Every event the game writes, with its fields: the one list a writer, a reader and the stream's
// description in the events README go by. The stream is held against it while checking is on
// (EventStream::checkEvents), so a new event or field is added here first.
class EventCatalogue {
  public:
    // The kinds a field's value may have, as a mask of EventValue::Kind bits.
    enum Kinds : uint8_t {
        Int = 1 << int(EventValue::Kind::Int),
        Float = 1 << int(EventValue::Kind::Float),
        Text = 1 << int(EventValue::Kind::String),
        Bool = 1 << int(EventValue::Kind::Bool),
    };
    struct Field {
        const char* name;
        uint8_t kinds;
        const char* about;
        // When the field is there ("for a pickup"); null when it always is.
        const char* when = nullptr;
    };
    struct Event {
        const char* name;
        const char* writer;  // who writes it, for the description
        const char* about;
        std::span<const Field> fields;  // in the order they are written
    };

    static std::span<const Event> all();
    static const Event* find(std::string_view name);

    // What is wrong with an event of this name and these fields ("" when it is as listed): a
    // name not listed, a field not listed or given twice, one of another kind, one always there
    // that is missing. The order is not checked.
    static std::string check(std::string_view name, std::span<const EventField> fields);

    // The stream's description for the events README: one table per event.
    static std::string markdown();
};

}  // namespace game
