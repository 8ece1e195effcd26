// A recorded battle replayed with the same seed takes the same course: the same event stream,
// byte for byte.
#include <sstream>

#include "support/BattleFixture.h"
#include "engine/platform/InputReplay.h"

using namespace battletest;

namespace {

// A minute of play: the hero shoots at each enemy slot in turn, some shots fall short, one
// skill is bought; enemies shoot back.
std::string scriptedInput() {
    std::ostringstream out;
    int frame = 150;
    const float drags[][2] = {{-4.f, -1.f},  {-3.5f, -2.f},  {-4.2f, -0.5f},
                              {-2.f, -1.5f}, {-3.8f, -1.8f}, {-0.1f, 0.f}};
    for (int shot = 0; shot < 24; ++shot) {
        const auto& d = drags[shot % 6];
        // Logical pixels: the press in the middle of the field, the drag back and down.
        float px = 640.f, py = 360.f;
        float dx = px + d[0] * 64.f, dy = py - d[1] * 64.f;
        out << "{\"frame\":" << frame << ",\"event\":\"down\",\"x\":" << px << ",\"y\":" << py << "}\n";
        out << "{\"frame\":" << frame + 4 << ",\"event\":\"move\",\"x\":" << dx << ",\"y\":" << dy << "}\n";
        out << "{\"frame\":" << frame + 9 << ",\"event\":\"up\",\"x\":" << dx << ",\"y\":" << dy << "}\n";
        frame += 95;
    }
    return out.str();
}

struct Replay : BattleFixture {
    std::string run(game::GameMode m, uint64_t s) {
        mode = m;
        seed = s;
        missions = {level(3, 3), level(2, 2)};
        for (auto& w : missions[0].EnemyTurns)
            for (auto& e : w.enemyMissions) {
                e.minTime = 2.f;
                e.maxTime = 3.f;
                e.rateHit = 50;
                e.dame = 5;
            }
        coins = 200;
        start();
        engine::InputReplay replay;
        std::istringstream in(scriptedInput());
        std::string error;
        EXPECT_TRUE(replay.parse(in, "script", &error)) << error;
        replay.attach(rt->input);
        for (int f = 0; f < 60 * 45; ++f) {
            if (f == 600) gm->onClickBtnFire();
            rt->step();
        }
        replay.detach(rt->input);
        std::string text = game::EventStream::ins->text();
        TearDown();
        SetUp();
        return text;
    }
};

}  // namespace

TEST_F(Replay, SameSeedSameInputSameEventsByteForByte) {
    for (auto m : {game::GameMode::adventure, game::GameMode::survial}) {
        std::string a = run(m, 21);
        std::string b = run(m, 21);
        EXPECT_GT(std::count(a.begin(), a.end(), '\n'), 20);
        EXPECT_NE(a.find("\"event\":\"shot\""), std::string::npos);
        EXPECT_NE(a.find("\"event\":\"spawn\""), std::string::npos);
        EXPECT_EQ(a, b);
        // Another seed takes another course.
        EXPECT_NE(a, run(m, 22));
    }
}
