// The vibration utility on the headless twin of the rumble: timed vibrations, patterns played as
// the frames go by, their repeat, and cancel.
#include <gtest/gtest.h>

#include "engine/platform/Vibrator.h"
#include "engine/runtime/Runtime.h"
#include "game/services/Vibration.h"

using engine::HeadlessVibrator;
using game::Vibration;

namespace {

// Runs the vibration code against a motor that records its switching instead of rumbling, so tests
// can compare times and lengths.
struct VibrationTwin : ::testing::Test {
    engine::Runtime rt{1};
    HeadlessVibrator motor;
    void SetUp() override { rt.services.vibrator = &motor; }
    // The motor's switching as (seconds, milliseconds) pairs; 0 milliseconds is a stop.
    void expectPulses(const std::vector<std::pair<double, int>>& want) const {
        // A fatal check, because the loop indexes both lists by the size of want.
        ASSERT_EQ(motor.pulses.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            // Times build up frame by frame and need a tolerance; lengths are whole milliseconds
            // and must match exactly.
            EXPECT_NEAR(motor.pulses[i].at, want[i].first, 1e-6) << "pulse " << i;
            EXPECT_EQ(motor.pulses[i].milliseconds, want[i].second) << "pulse " << i;
        }
    }
};

}  // namespace

TEST_F(VibrationTwin, APatternPlaysItsWaitsAndVibrationsOnceAsTheFramesGo) {
    rt.seconds(0.5);
    motor.pulses.clear();
    const double t0 = 0.5;
    // Entries alternate between waiting and vibrating. From t0: wait 0.1, on for 0.2 until 0.3,
    // wait 0.05, on from 0.35 for 0.3 until 0.65. A repeat of -1 plays it once.
    Vibration::Vibrate(&rt.services, {100, 200, 50, 300}, -1);
    rt.seconds(0.3);
    expectPulses({{t0 + 0.1, 200}, {t0 + 0.3, 0}});
    rt.seconds(2.0);
    expectPulses({{t0 + 0.1, 200}, {t0 + 0.3, 0}, {t0 + 0.35, 300}, {t0 + 0.65, 0}});
    EXPECT_FALSE(motor.playing());
}

TEST_F(VibrationTwin, ARepeatStartsOverAtItsEntryUntilCancelled) {
    Vibration::Vibrate(&rt.services, {0, 100, 100}, 1);  // buzz at once, then 100 on, 100 off for ever
    rt.seconds(0.5);
    expectPulses({{0.0, 100}, {0.1, 0}, {0.2, 100}, {0.3, 0}, {0.4, 100}, {0.5, 0}});
    // Reaches 0.55 s, in the pause between the stop at 0.5 s and the buzz due at 0.6 s. That buzz
    // must not come after the cancel.
    rt.seconds(0.05);
    Vibration::Cancel(&rt.services);
    ASSERT_FALSE(motor.playing());
    const size_t n = motor.pulses.size();
    EXPECT_EQ(motor.pulses.back().milliseconds, 0) << "the cancel stops a running motor";
    rt.seconds(2.0);
    EXPECT_EQ(motor.pulses.size(), n) << "nothing after the cancel";
}

TEST_F(VibrationTwin, ATimedVibrationOrANewPatternReplacesTheOnePlaying) {
    Vibration::Vibrate(&rt.services, {0, 1000}, -1);
    rt.seconds(0.2);
    Vibration::Vibrate(&rt.services, 150);
    // The replaced pattern is stopped first, then the new vibration starts. A timed vibration adds
    // no stop entry of its own, so the count stays at 3 afterwards.
    expectPulses({{0.0, 1000}, {0.2, 0}, {0.2, 150}});
    rt.seconds(2.0);
    EXPECT_EQ(motor.pulses.size(), 3u) << "the old pattern plays no more";
    // Replaced before its first 50 ms wait is over, so this endless pattern never reaches the
    // motor.
    Vibration::Vibrate(&rt.services, {50, 50}, 0);
    Vibration::Vibrate(&rt.services, {0, 30}, -1);
    rt.seconds(1.0);
    ASSERT_FALSE(motor.pulses.empty());
    EXPECT_EQ(motor.pulses.back().milliseconds, 0);
    EXPECT_EQ(motor.pulses[motor.pulses.size() - 2].milliseconds, 30);
}

TEST_F(VibrationTwin, PatternsThatCannotPlayAsWrittenPlayWhatTheyCan) {
    struct Case {
        const char* what;
        std::vector<int64_t> pattern;
        int repeat;
        std::vector<std::pair<double, int>> pulses;
    };
    const std::vector<Case> cases = {
        {"empty", {}, -1, {}},
        {"empty, repeated", {}, 0, {}},
        {"a negative length counts as none", {-50, 100}, -1, {{0.0, 100}, {0.1, 0}}},
        {"a repeat past the end plays it once", {0, 100}, 5, {{0.0, 100}, {0.1, 0}}},
        {"a loop of no length plays once", {0, 100, 0, 0}, 2, {{0.0, 100}, {0.1, 0}}},
        {"waits only", {100, 0, 100}, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh motor clears the recorded pulses and starts its clock at zero, so each case
        // expects times from 0.0 although the runtime has moved on.
        motor = HeadlessVibrator{};
        // The loop of no length repeats from entry 2, where both remaining entries are 0.
        // Following it literally would go round without time ever passing.
        Vibration::Vibrate(&rt.services, c.pattern, c.repeat);
        rt.seconds(1.0);
        EXPECT_FALSE(motor.playing());
        ASSERT_EQ(motor.pulses.size(), c.pulses.size());
        for (size_t i = 0; i < c.pulses.size(); ++i) {
            EXPECT_NEAR(motor.pulses[i].at, c.pulses[i].first, 1e-6);
            EXPECT_EQ(motor.pulses[i].milliseconds, c.pulses[i].second);
        }
    }
}
