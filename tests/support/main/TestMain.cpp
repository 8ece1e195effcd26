// The entry point of the game's and the app's tests: gtest's, with every event written held
// against the event catalogue, in the test's own process and in every game it starts.
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/events/EventStream.h"
#include "support/EventCheck.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::setenv("BOWDUEL_CHECK_EVENTS", "1", 1);
    game::EventStream::checkEvents(true, &testsupport::failOnBadEvent);
    return RUN_ALL_TESTS();
}
