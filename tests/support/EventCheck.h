#pragma once
// The event stream held against its catalogue in every test (the tests' main turns it on, also
// for every game a test starts): an event the catalogue does not describe fails the test.
#include <string>

#include "game/events/EventStream.h"

namespace testsupport {

// Fails the running test with what is wrong with the event.
void failOnBadEvent(const std::string& what);

// For a test of the stream itself, which writes events of its own making: no check while it
// lives.
class UncheckedEvents {
  public:
    UncheckedEvents() : was_(game::EventStream::checkingEvents()) { game::EventStream::checkEvents(false); }
    ~UncheckedEvents() { game::EventStream::checkEvents(was_, &failOnBadEvent); }
    UncheckedEvents(const UncheckedEvents&) = delete;
    UncheckedEvents& operator=(const UncheckedEvents&) = delete;

  private:
    bool was_;
};

}  // namespace testsupport
