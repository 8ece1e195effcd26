#pragma once
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

// Feeds a file written by InputRecorder back into the input, each event in the frame it was
// first dispatched in, so that a run with the same seed takes the same course.
// The whole file is read and checked before the run starts.
class InputReplay : public Input::Source {
  public:
    // Limits a file must keep to: the last frame (a day of play at 60 frames a second) and the
    // length of one line.
    static constexpr int64_t kMaxFrame = int64_t(24) * 60 * 60 * 60;
    static constexpr size_t kMaxLineBytes = 4096;

    struct Event {
        int64_t frame = 0;
        std::variant<PointerEvent, KeyEvent, WheelEvent> event;
    };

    // On a malformed line returns false with `error` as "FILE:LINE: what is wrong" and
    // `errorLine` set to the line's number (from 1).
    bool load(const std::string& path, std::string* error, int* errorLine = nullptr);
    bool parse(std::istream& in, const std::string& source, std::string* error, int* errorLine = nullptr);

    // Feeds the input from now on; its own events are added in each frame's dispatch.
    void attach(Input& input) { input.setSource(this); }
    void detach(Input& input) { input.setSource(nullptr); }
    // Queues the events recorded for `frame`.
    void fill(Input& input, int64_t frame) override;
    bool finished() const { return next_ >= events_.size(); }
    // The frame of the last event (0 when there is none).
    int64_t lastFrame() const { return events_.empty() ? 0 : events_.back().frame; }
    const std::vector<Event>& events() const { return events_; }

  private:
    std::vector<Event> events_;
    size_t next_ = 0;
};

}  // namespace engine
