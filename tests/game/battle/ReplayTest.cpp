// A recorded battle replayed with the same seed takes the same course: the same event stream,
// byte for byte.
#include <algorithm>
#include <string>

#include "support/ScriptedBattle.h"

using namespace battletest;

namespace {

// Three quarters of a minute of play: the hero shoots at each enemy slot in turn, some shots
// fall short, one skill is bought; enemies shoot back.
const ShotScript kScript{
    {{-4.f, -1.f}, {-3.5f, -2.f}, {-4.2f, -0.5f}, {-2.f, -1.5f}, {-3.8f, -1.8f}, {-0.1f, 0.f}},
    /*shots*/ 24,
    /*firstFrame*/ 150,
    /*framesApart*/ 95,
    /*seconds*/ 45,
    /*skillFrame*/ 600};

// One battle in a fixture of its own (a fresh runtime, store and services); returns its event
// stream.
std::string playFresh(game::GameMode m, uint64_t s) {
    struct One : ScriptedBattle {
        void TestBody() override {}
    } one;
    one.SetUp();
    std::string text = one.play(m, s, kScript);
    one.TearDown();
    return text;
}

}  // namespace

TEST(Replay, SameSeedSameInputSameEventsByteForByte) {
    for (auto m : {game::GameMode::adventure, game::GameMode::survial}) {
        std::string a = playFresh(m, 21);
        std::string b = playFresh(m, 21);
        EXPECT_GT(std::count(a.begin(), a.end(), '\n'), 20);
        EXPECT_NE(a.find("\"event\":\"shot\""), std::string::npos);
        EXPECT_NE(a.find("\"event\":\"spawn\""), std::string::npos);
        EXPECT_EQ(a, b);
        // Another seed takes another course.
        EXPECT_NE(a, playFresh(m, 22));
    }
}
