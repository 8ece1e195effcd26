/*
 * Records a bad event as a non-fatal failure, so the test continues.
 */
#include "support/EventCheck.h"

#include <gtest/gtest.h>

namespace testsupport {

void failOnBadEvent(const std::string& what) { ADD_FAILURE() << "Event stream: " << what; }

}  // namespace testsupport
