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
    // Limits a file must keep to: the last frame (a day of play at 60 frames a second), the
    // length of one line, the events of one frame (a flood of input in one stalled frame is far
    // fewer) and the events of the whole file (one for every frame of that day), so that what is
    // held stays bounded however long the file.
    static constexpr int64_t kMaxFrame = int64_t(24) * 60 * 60 * 60;
    static constexpr size_t kMaxLineBytes = 4096;
    static constexpr size_t kMaxEventsPerFrame = 4096;
    static constexpr size_t kMaxEvents = size_t(kMaxFrame);

    struct Event {
        int64_t frame = 0;
        std::variant<PointerEvent, KeyEvent, WheelEvent> event;
    };

    // On a malformed line returns false with `error` as "FILE:LINE: what is wrong" and
    // `errorLine` set to the line's number (from 1). Only a regular file is read: a named pipe
    // or a device is refused before it is opened ("FILE: is a pipe...", line 0).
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
