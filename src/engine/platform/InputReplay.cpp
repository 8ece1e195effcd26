/*
 * Reads a recorded input file, checks it line by line and hands its events to the input in the
 * frames they belong to. load turns away paths that are not regular files and passes the stream to
 * parse, which splits it into lines, has parseLine check each one that is not blank, and appends
 * the results to events_. Frames may repeat but not go back, and fill depends on that: it only
 * moves next_ forward, so it must be called with rising frame numbers. A malformed line empties
 * events_, so half a replay is not played.
 */
#include "engine/platform/InputReplay.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/LogText.h"
#include "engine/platform/JsonRecord.h"

namespace engine {

namespace {

// Far beyond any screen, but well inside a float: a larger value is a broken file.
constexpr double kMaxCoordinate = 1.0e6;
// Bounds the wheel's "dy" in either direction.
constexpr double kMaxWheel = 1000.0;
// A day of play at 60 frames a second: a later frame would keep a headless run going for ever.
constexpr int64_t kMaxFrame = InputReplay::kMaxFrame;
// A recorded line is well under 100 bytes and one object deep.
constexpr size_t kMaxLineBytes = InputReplay::kMaxLineBytes;
// The event object itself is level 1, which leaves room for one nested value in a member that
// parseLine does not look at.
constexpr int kMaxDepth = 2;

// The parser stores whole numbers without a minus sign as unsigned, so that case comes first, and
// values past INT64_MAX are refused before the cast could turn them negative. A number written as
// 12.0 is a float and gives nothing.
std::optional<int64_t> integerField(const nlohmann::json& j, const char* name) {
    auto it = j.find(name);
    if (it == j.end()) return std::nullopt;
    if (it->is_number_unsigned()) {
        auto v = it->get<uint64_t>();
        if (v > uint64_t(INT64_MAX)) return std::nullopt;
        return int64_t(v);
    }
    if (it->is_number_integer()) return it->get<int64_t>();
    return std::nullopt;
}

// Returns an empty text on success, otherwise what is wrong. out.frame is set before the event is
// checked, so out is complete only on success.
std::string parseLine(const std::string& line, InputReplay::Event& out) {
    nlohmann::json j;
    std::string error;
    if (!parseJson(line, j, error, {kMaxLineBytes, kMaxDepth})) return "not valid JSON (" + error + ")";
    if (!j.is_object()) return "expected a JSON object";
    auto frame = integerField(j, "frame");
    if (!frame) return "\"frame\" must be a whole number";
    // Frames count from 1, so a record with frame 0 is refused.
    if (*frame < 1 || *frame > kMaxFrame)
        return "\"frame\" " + std::to_string(*frame) + " out of range (1 to " + std::to_string(kMaxFrame) +
               ", a day of play)";
    out.frame = *frame;
    auto ev = j.find("event");
    if (ev == j.end() || !ev->is_string()) return "\"event\" missing or not a text";
    const std::string type = ev->get<std::string>();

    if (type == "key") {
        auto key = integerField(j, "key");
        // The missing case is tested first, since the range checks dereference the optional. They
        // also make the narrowing to int below lossless.
        if (!key || *key < INT32_MIN || *key > INT32_MAX) return "\"key\" must be a whole number";
        KeyEvent k;
        k.key = int(*key);
        // "down" and "pad" may be left out, and KeyEvent's own defaults then stand. When present
        // they must be booleans: 1 is not taken for true.
        auto down = j.find("down");
        if (down != j.end()) {
            if (!down->is_boolean()) return "\"down\" must be true or false";
            k.down = down->get<bool>();
        }
        if (auto pad = j.find("pad"); pad != j.end()) {
            if (!pad->is_boolean()) return "\"pad\" must be true or false";
            k.pad = pad->get<bool>();
        }
        out.event = k;
        return {};
    }

    // Both kinds below sit at a point of the screen.
    Vec2 at;
    // Fills `at` and returns an empty text, or names the first bad axis. The range is checked as a
    // double, because converting a double beyond float's range is undefined.
    auto point = [&]() -> std::string {
        for (const char* axis : {"x", "y"}) {
            auto it = j.find(axis);
            if (it == j.end() || !it->is_number()) return std::string("\"") + axis + "\" must be a number";
            double v = it->get<double>();
            if (!std::isfinite(v) || std::fabs(v) > kMaxCoordinate)
                return std::string("\"") + axis + "\" out of range";
            (axis[0] == 'x' ? at.x : at.y) = float(v);
        }
        return {};
    };

    if (type == "wheel") {
        if (std::string why = point(); !why.empty()) return why;
        auto dy = j.find("dy");
        if (dy == j.end() || !dy->is_number()) return "\"dy\" must be a number";
        const double v = dy->get<double>();
        // A real wheel reports a few notches a frame at most.
        if (!std::isfinite(v) || std::fabs(v) > kMaxWheel) return "\"dy\" out of range";
        out.event = WheelEvent{at, float(v)};
        return {};
    }

    PointerEvent p;
    // The event name is settled before the coordinates are read, so an unknown event is reported
    // as such even when x or y is missing as well.
    if (type == "down")
        p.type = PointerEvent::Type::Down;
    else if (type == "move")
        p.type = PointerEvent::Type::Move;
    else if (type == "up")
        p.type = PointerEvent::Type::Up;
    else
        return "unknown event " + quoted(type, 40);
    if (std::string why = point(); !why.empty()) return why;
    p.position = at;
    if (j.contains("pointer")) {
        auto id = integerField(j, "pointer");
        if (!id || *id < 0 || *id > 255) return "\"pointer\" must be a small whole number";
        p.pointerId = int(*id);
    }
    out.event = p;
    return {};
}

}  // namespace

bool InputReplay::load(const std::string& path, std::string* error, int* errorLine) {
    if (std::string why = notARegularFile(path); !why.empty()) {
        if (error) *error = path + ": " + why;
        if (errorLine) *errorLine = 0;
        events_.clear();
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = path + ": cannot open the replay file";
        if (errorLine) *errorLine = 0;
        return false;
    }
    return parse(in, path, error, errorLine);
}

bool InputReplay::parse(std::istream& in, const std::string& source, std::string* error, int* errorLine) {
    events_.clear();
    next_ = 0;
    std::string line;
    int number = 0;
    size_t inFrame = 0;  // events so far in the frame of the last one
    // Captures number by reference, so the message names the line being read at the time of the
    // call. It returns false so that callers can return its result directly.
    auto fail = [&](const std::string& why) {
        if (error) *error = source + ":" + std::to_string(number) + ": " + why;
        if (errorLine) *errorLine = number;
        events_.clear();
        return false;
    };
    // Lines are read by hand so that a line with no end is refused at the limit instead of
    // being held whole.
    std::streambuf* buf = in.rdbuf();
    bool more = buf != nullptr;
    while (more) {
        line.clear();
        bool tooLong = false;
        int c;
        // sbumpc returns an int, which keeps the byte 0xFF apart from the end of the stream; c
        // must not become a char.
        while ((c = buf->sbumpc()) != std::char_traits<char>::eof() && c != '\n') {
            if (line.size() >= kMaxLineBytes) {
                tooLong = true;
                continue;
            }
            line.push_back(char(c));
        }
        if (c == std::char_traits<char>::eof()) {
            more = false;
            // A text that ends in a newline leaves nothing after it, and that is not counted as a
            // line. A last line without a newline is still parsed.
            if (line.empty() && !tooLong) break;
        }
        // Tested before the increment, which would overflow at this value.
        if (number == INT32_MAX) return fail("more lines than a replay can hold");
        ++number;
        if (tooLong) return fail("line longer than " + std::to_string(kMaxLineBytes) + " bytes");
        // The file is opened in binary mode, so the carriage return of a CRLF line end is still
        // here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Blank lines hold no event but have been counted, so error messages keep the file's own
        // line numbers.
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        Event e;
        std::string why = parseLine(line, e);
        // Equal frames are fine, and their events keep the order of the file.
        if (why.empty() && !events_.empty() && e.frame < events_.back().frame)
            why = "frame " + std::to_string(e.frame) + " comes after frame " +
                  std::to_string(events_.back().frame);
        if (!why.empty()) return fail(why);
        // Frames 7, 7, 8 give counts 1, 2, 1. Because frames never go back, comparing with the
        // last event is enough.
        inFrame = !events_.empty() && events_.back().frame == e.frame ? inFrame + 1 : 1;
        if (inFrame > kMaxEventsPerFrame)
            return fail("frame " + std::to_string(e.frame) + " holds more than " +
                        std::to_string(kMaxEventsPerFrame) + " events");
        if (events_.size() >= kMaxEvents)
            return fail("more than " + std::to_string(kMaxEvents) + " events, a day of play's worth");
        try {
            events_.push_back(std::move(e));
        } catch (const std::bad_alloc&) {
            return fail("out of memory while reading the replay");
        }
    }
    return true;
}

void InputReplay::fill(Input& input, int64_t frame) {
    // Events of frames already past (a replay joined late) are dropped, not bunched up.
    while (next_ < events_.size() && events_[next_].frame < frame) ++next_;
    // Stops at the first event of a later frame, which waits for its own call. With events at 5, 5
    // and 9, fill for 5 queues two, fill for 6 queues none, and fill for 9 queues the last.
    while (next_ < events_.size() && events_[next_].frame == frame) {
        const auto& ev = events_[next_].event;
        if (const auto* p = std::get_if<PointerEvent>(&ev))
            input.queuePointer(*p);
        else if (const auto* k = std::get_if<KeyEvent>(&ev))
            input.queueKey(*k);
        else
            input.queueWheel(std::get<WheelEvent>(ev));
        ++next_;
    }
}

}  // namespace engine
