/*
 * Turns dispatched pointer, key and wheel events into lines of JSON and writes them to a stream.
 * The three observer methods build their text with the static line functions and hand it to write,
 * which flushes, counts and gives up for good after the first failure. A recorder made by toFile
 * owns its file; one built on a stream only borrows it, so that stream must outlive the recording.
 */
#include "engine/platform/InputRecorder.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

namespace {
const char* typeName(PointerEvent::Type t) {
    switch (t) {
        case PointerEvent::Type::Down:
            return "down";
        case PointerEvent::Type::Move:
            return "move";
        case PointerEvent::Type::Up:
            return "up";
    }
    // Reached only by a value outside the enumeration.
    return "move";
}
}  // namespace

std::unique_ptr<InputRecorder> InputRecorder::toFile(const std::string& path, std::string* error) {
    auto file = std::make_unique<std::ofstream>(path, std::ios::out | std::ios::trunc);
    if (!*file) {
        std::string msg = "Cannot create the input record " + path;
        if (error)
            *error = msg;  // the caller says it
        else
            Log::error("{}", msg);
        return nullptr;
    }
    // The recorder points at the stream before it owns it. Moving the unique_ptr leaves the
    // ofstream where it is, so out_ stays valid.
    std::unique_ptr<InputRecorder> r(new InputRecorder(*file));
    r->file_ = std::move(file);
    r->path_ = path;
    return r;
}

std::string InputRecorder::pointerLine(int64_t frame, const PointerEvent& e) {
    nlohmann::ordered_json j;
    j["frame"] = frame;
    j["event"] = typeName(e.type);
    j["x"] = e.position.x;
    j["y"] = e.position.y;
    // Pointer 0 is left out, and InputReplay then keeps the default id of PointerEvent.
    if (e.pointerId != 0) j["pointer"] = e.pointerId;
    return j.dump();
}

std::string InputRecorder::keyLine(int64_t frame, const KeyEvent& e) {
    nlohmann::ordered_json j;
    j["frame"] = frame;
    j["event"] = "key";
    j["key"] = e.key;
    j["down"] = e.down;
    if (e.pad) j["pad"] = true;
    return j.dump();
}

std::string InputRecorder::wheelLine(int64_t frame, const WheelEvent& e) {
    nlohmann::ordered_json j;
    j["frame"] = frame;
    j["event"] = "wheel";
    j["x"] = e.position.x;
    j["y"] = e.position.y;
    j["dy"] = e.dy;
    return j.dump();
}

void InputRecorder::pointer(int64_t frame, const PointerEvent& e) { write(pointerLine(frame, e)); }
void InputRecorder::wheel(int64_t frame, const WheelEvent& e) { write(wheelLine(frame, e)); }
void InputRecorder::key(int64_t frame, const KeyEvent& e) { write(keyLine(frame, e)); }

void InputRecorder::write(const std::string& line) {
    if (failed_) return;
    *out_ << line << '\n';
    out_->flush();
    // Checked after the flush, so a full disk shows up on this line rather than a later one, and
    // written_ counts only lines the stream accepted.
    if (!*out_) {
        failed_ = true;
        Log::error("Input record {}: write failed; recording stopped after {} events",
                   path_.empty() ? "<stream>" : path_, written_);
        return;
    }
    ++written_;
}

}  // namespace engine
