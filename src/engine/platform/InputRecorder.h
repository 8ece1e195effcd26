#pragma once
#include <fstream>
#include <memory>
#include <ostream>
#include <string>

#include "engine/input/Input.h"

namespace engine {

// Writes every input event as it is dispatched, one JSON object a line:
//   {"frame": 12, "event": "down", "x": 310.5, "y": 88}    ("down" | "move" | "up")
//   {"frame": 40, "event": "key", "key": 27, "down": true}    ("pad": true from a game controller)
//   {"frame": 52, "event": "wheel", "x": 640, "y": 300, "dy": -1}
// x and y are logical screen pixels from the top left of the logical field; "pointer" is added
// for a pointer other than the first. Each line is flushed, so a crash keeps what came before.
class InputRecorder : public Input::Observer {
  public:
    explicit InputRecorder(std::ostream& out) : out_(&out) {}
    // Null (and `error` set, naming the file) when the file cannot be created.
    static std::unique_ptr<InputRecorder> toFile(const std::string& path, std::string* error = nullptr);

    // Starts and stops seeing the input's events.
    void attach(Input& input) { input.setObserver(this); }
    void detach(Input& input) { input.setObserver(nullptr); }

    void pointer(int64_t frame, const PointerEvent& e) override;
    void key(int64_t frame, const KeyEvent& e) override;
    void wheel(int64_t frame, const WheelEvent& e) override;

    int64_t eventsWritten() const { return written_; }
    bool failed() const { return failed_; }

    static std::string pointerLine(int64_t frame, const PointerEvent& e);
    static std::string keyLine(int64_t frame, const KeyEvent& e);
    static std::string wheelLine(int64_t frame, const WheelEvent& e);

  private:
    void write(const std::string& line);

    std::unique_ptr<std::ofstream> file_;
    std::ostream* out_;
    std::string path_;
    int64_t written_ = 0;
    bool failed_ = false;
};

}  // namespace engine
