/*
 * Drives a Runtime with queued pointer, key and wheel events while an InputRecorder writes them to
 * a stream as one JSON object per line, then feeds that text through InputReplay into a second
 * Runtime and compares the outcome. Events are queued on the input and reach the handlers in a
 * later step, so the frame number in each line decides when the replay delivers it. Recorder and
 * replay are attached to a runtime's input before its first step. The remaining tests give the
 * parser hand-written text and check what it accepts, what it refuses and which line it blames.
 */
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <sstream>

#include "engine/platform/InputRecorder.h"
#include "engine/platform/InputReplay.h"
#include "engine/runtime/Runtime.h"

using namespace engine;

namespace {

// Notes each event with its frame and a random draw, so that a replay must hit the same frames
// in the same order for the notes to match.
struct Notes : InputHandler {
    Runtime* rt;
    std::vector<std::string> log;
    explicit Notes(Runtime* r) : rt(r) {}
    bool onPointer(const PointerEvent& e) override {
        // Each draw advances the runtime's generator, so a pointer or key event that is lost or
        // added shifts the draws of the ones after it, and the logs part from there on.
        log.push_back(std::to_string(rt->time.frameCount) + " p" + std::to_string(int(e.type)) + " " +
                      std::to_string(e.position.x) + "," + std::to_string(e.position.y) + " #" +
                      std::to_string(e.pointerId) + " r" + std::to_string(rt->random.range(0, 1000)));
        return true;
    }
    bool onKey(const KeyEvent& k) override {
        log.push_back(std::to_string(rt->time.frameCount) + " k" + std::to_string(k.key) +
                      (k.down ? "d" : "u") + " r" + std::to_string(rt->random.range(0, 1000)));
        return true;
    }
    bool onWheel(const WheelEvent& w) override {
        // No random draw here, so a wheel event leaves the sequence seen by the pointer and key
        // notes as it was.
        log.push_back(std::to_string(rt->time.frameCount) + " w" + std::to_string(w.dy) + " " +
                      std::to_string(w.position.x) + "," + std::to_string(w.position.y));
        return true;
    }
};

PointerEvent ptr(PointerEvent::Type t, float x, float y, int id = 0) {
    PointerEvent e;
    e.type = t;
    e.position = {x, y};
    e.pointerId = id;
    return e;
}

}  // namespace

// The live run and the replay take the same seed and the same twelve steps. The only thing that
// differs is where the input comes from, so equal logs mean the record carried enough to rebuild
// it.
TEST(InputRecordReplay, AReplayedRunTakesTheSameCourse) {
    using T = PointerEvent::Type;
    // Declared outside the block because it outlives the recorder that writes to it. Taking str()
    // later does not move the read position, so parse still starts at the first line.
    std::stringstream record;
    std::vector<std::string> live;
    {
        Runtime rt(9);
        InputRecorder recorder(record);
        recorder.attach(rt.input);
        Notes notes(&rt);
        rt.input.addHandler(&notes);
        rt.steps(2);
        // Two steps have passed, so this event is handled in the third and is recorded with frame
        // 3.
        rt.input.queuePointer(ptr(T::Down, 10.5f, 20.25f));
        rt.step();
        for (int i = 0; i < 3; ++i) {
            // Multiples of 0.1f have no exact binary form, so these positions test that the number
            // text brings the coordinate back. The moves fall on frames 4, 5 and 6.
            rt.input.queuePointer(ptr(T::Move, 11.f + i, 0.1f * i));
            rt.step();
        }
        // Frames 7 to 10 have no input and leave no lines; the replay has to wait through the gap.
        rt.steps(4);
        // Three events share frame 11, a key between pointer events of two ids, so their order
        // within one frame is tested as well.
        rt.input.queueKey({27, true});
        rt.input.queuePointer(ptr(T::Up, 13.f, 0.3f));
        rt.input.queuePointer(ptr(T::Down, 500.f, 300.f, 1));
        rt.step();
        rt.input.queueKey({27, false});
        rt.input.queueWheel({{640.f, 300.5f}, -1.5f});
        rt.step();
        live = notes.log;
        // One down, three moves, three events on frame 11 and two on frame 12 make 9.
        EXPECT_EQ(recorder.eventsWritten(), 9);
    }
    std::string firstLine = record.str().substr(0, record.str().find('\n'));
    // The pointer id 0 is not written, which keeps the usual line short.
    EXPECT_EQ(firstLine, R"({"frame":3,"event":"down","x":10.5,"y":20.25})");

    Runtime rt(9);
    InputReplay replay;
    std::string error;
    ASSERT_TRUE(replay.parse(record, "record", &error)) << error;
    EXPECT_EQ(replay.lastFrame(), 12);
    replay.attach(rt.input);
    Notes notes(&rt);
    rt.input.addHandler(&notes);
    // Same total as the live run: 2 + 1 + 3 + 4 + 1 + 1 = 12, which is also the last recorded
    // frame, so the replay has nothing left afterwards.
    rt.steps(12);
    EXPECT_TRUE(replay.finished());
    EXPECT_EQ(notes.log, live);
    // The release on frame 12 has to reach the input's own key state, not just the handler.
    EXPECT_FALSE(rt.input.keyHeld(27));
}

// The text mixes what an editor may leave behind: a CRLF ending, an empty line, a line of spaces,
// members in another order, whole numbers for coordinates and no newline at the end. Blank lines
// yield no event, so four remain.
TEST(InputRecordReplay, ReadsHandWrittenLines) {
    std::istringstream in(
        "{\"frame\": 2, \"event\": \"down\", \"x\": 100, \"y\": 50}\r\n"
        "\n"
        "   \n"
        "{\"y\": 60.5, \"x\": 101, \"event\": \"move\", \"frame\": 2}\n"
        "{\"frame\": 4, \"event\": \"key\", \"key\": 32}\n"
        "{\"frame\": 4, \"event\": \"up\", \"x\": -3, \"y\": 0}");
    InputReplay replay;
    std::string error;
    ASSERT_TRUE(replay.parse(in, "hand", &error)) << error;
    ASSERT_EQ(replay.events().size(), 4u);
    // std::get throws if the variant holds another kind, so this also checks that the line became
    // a pointer event.
    const auto& move = std::get<PointerEvent>(replay.events()[1].event);
    EXPECT_EQ(move.type, PointerEvent::Type::Move);
    EXPECT_EQ(move.position.y, 60.5f);
    const auto& key = std::get<KeyEvent>(replay.events()[2].event);
    EXPECT_EQ(key.key, 32);
    // The line has no "down" member, and a key without one counts as pressed.
    EXPECT_TRUE(key.down);
}

TEST(InputRecordReplay, AMalformedLineIsReportedWithItsNumber) {
    const std::string good = R"({"frame": 1, "event": "down", "x": 1, "y": 2})";
    // A line that must be refused, with a piece of text the error has to contain so that it points
    // at the member at fault.
    struct Case {
        std::string bad;
        const char* why;
    };
    // Besides missing members and wrong types, the table covers ranges: frames start at 1 and must
    // be whole, 1e300 does not fit a float, and a dy of 1e9 is refused although a float could hold
    // it.
    const Case cases[] = {
        {"{\"frame\": 2, \"event\": \"down\", \"x\": 1", "not valid JSON"},
        {"[1, 2, 3]", "object"},
        {R"({"event": "down", "x": 1, "y": 2})", "frame"},
        {R"({"frame": "2", "event": "down", "x": 1, "y": 2})", "frame"},
        {R"({"frame": 2.5, "event": "down", "x": 1, "y": 2})", "frame"},
        {R"({"frame": 0, "event": "down", "x": 1, "y": 2})", "frame"},
        {R"({"frame": -4, "event": "down", "x": 1, "y": 2})", "frame"},
        {R"({"frame": 99999999999999999999, "event": "down", "x": 1, "y": 2})", "frame"},
        {R"({"frame": 2, "x": 1, "y": 2})", "event"},
        {R"({"frame": 2, "event": "jump", "x": 1, "y": 2})", "jump"},
        {R"({"frame": 2, "event": "move", "y": 2})", "\"x\""},
        {R"({"frame": 2, "event": "move", "x": "1", "y": 2})", "\"x\""},
        {R"({"frame": 2, "event": "move", "x": 1, "y": 1e300})", "\"y\""},
        {R"({"frame": 2, "event": "key"})", "key"},
        {R"({"frame": 2, "event": "key", "key": 5, "down": 1})", "down"},
        {R"({"frame": 2, "event": "key", "key": 5, "pad": "yes"})", "pad"},
        {R"({"frame": 2, "event": "up", "x": 1, "y": 2, "pointer": -1})", "pointer"},
        {R"({"frame": 2, "event": "wheel", "x": 1, "y": 2})", "dy"},
        {R"({"frame": 2, "event": "wheel", "x": 1, "y": 2, "dy": "up"})", "dy"},
        {R"({"frame": 2, "event": "wheel", "x": 1, "y": 2, "dy": 1e9})", "dy"},
        {R"({"frame": 2, "event": "wheel", "y": 2, "dy": 1})", "\"x\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bad);
        // The bad line comes third, after a good line and a blank one, so the reported number must
        // count blank lines too.
        std::istringstream in(good + "\n\n" + c.bad + "\n" + good + "\n");
        InputReplay replay;
        std::string error;
        int line = 0;
        EXPECT_FALSE(replay.parse(in, "run.jsonl", &error, &line));
        EXPECT_EQ(line, 3);
        // rfind with position 0 can match only at the start, so this asks whether the message
        // begins with the source name and line.
        EXPECT_EQ(error.rfind("run.jsonl:3: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        // The good first line must not survive: a failed parse leaves no events at all.
        EXPECT_TRUE(replay.events().empty());
    }
}

// A controller's keys are told from the keyboard's in the record and back in the replay, and the
// input knows which device the player used last (the battle's hint reads it).
TEST(InputRecordReplay, TheDeviceOfEachEventComesBackInTheReplay) {
    std::stringstream record;
    // One event to queue and the device that must count as last used once it has been handled.
    struct Step {
        std::function<void(Input&)> queue;
        InputDevice device;
    };
    const Step steps[] = {
        {[](Input& in) {
             in.queueKey({13, true, true});
         },
         InputDevice::Pad},
        {[](Input& in) {
             in.queueKey({13, false});
         },
         InputDevice::Keys},
        {[](Input& in) { in.queuePointer(ptr(PointerEvent::Type::Down, 5.f, 5.f, kPadPointerId)); },
         InputDevice::Pad},
        {[](Input& in) { in.queuePointer(ptr(PointerEvent::Type::Up, 5.f, 5.f, kPadPointerId)); },
         InputDevice::Pad},
        {[](Input& in) {
             in.queueWheel({{5.f, 5.f}, 1.f});
         },
         InputDevice::Pointer},
        {[](Input& in) {
             in.queueKey({32, true});
         },
         InputDevice::Keys},
        {[](Input& in) { in.queuePointer(ptr(PointerEvent::Type::Down, 5.f, 5.f)); }, InputDevice::Pointer},
    };
    std::vector<InputDevice> live;
    {
        Runtime rt(1);
        InputRecorder recorder(record);
        recorder.attach(rt.input);
        // Before any input the pointer counts as the last device, so the first step, a pad key,
        // already has to change it.
        EXPECT_EQ(rt.input.lastDevice(), InputDevice::Pointer);
        for (const Step& s : steps) {
            // One event per step puts entry i on frame i + 1, which lets the replay loop below
            // check the device after each step.
            s.queue(rt.input);
            rt.step();
            live.push_back(rt.input.lastDevice());
        }
    }
    EXPECT_NE(record.str().find(R"("key":13,"down":true,"pad":true})"), std::string::npos) << record.str();
    // The closing brace right after "down":false shows that "pad" is written only for a
    // controller's key.
    EXPECT_NE(record.str().find(R"("key":13,"down":false})"), std::string::npos) << record.str();
    Runtime rt(1);
    InputReplay replay;
    std::string error;
    ASSERT_TRUE(replay.parse(record, "record", &error)) << error;
    replay.attach(rt.input);
    for (size_t i = 0; i < std::size(steps); ++i) {
        rt.step();
        EXPECT_EQ(rt.input.lastDevice(), steps[i].device) << "step " << i;
        EXPECT_EQ(live[i], steps[i].device) << "step " << i;
    }
}

// Two events on frame 5 are fine, since one frame may hold several; the drop to 4 on the third
// line is the error.
TEST(InputRecordReplay, FramesMustNotGoBackwards) {
    std::istringstream in(
        "{\"frame\": 5, \"event\": \"down\", \"x\": 1, \"y\": 2}\n"
        "{\"frame\": 5, \"event\": \"move\", \"x\": 1, \"y\": 2}\n"
        "{\"frame\": 4, \"event\": \"up\", \"x\": 1, \"y\": 2}\n");
    InputReplay replay;
    std::string error;
    int line = 0;
    EXPECT_FALSE(replay.parse(in, "r", &error, &line));
    EXPECT_EQ(line, 3);
}

TEST(InputRecordReplay, AMissingFileIsReported) {
    InputReplay replay;
    std::string error;
    EXPECT_FALSE(replay.load("/nonexistent/bowduel/replay.jsonl", &error));
    EXPECT_NE(error.find("/nonexistent/bowduel/replay.jsonl"), std::string::npos);
}
