#pragma once
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core.h"

namespace game {

// One field value of an event: an int, a float, a string or a bool. Cheap to build on
// the stack; strings are viewed, not copied, until the event is written.
struct EventValue {
    enum class Kind : uint8_t { Int, Float, String, Bool };
    Kind kind = Kind::Int;
    int64_t i = 0;
    float f = 0.f;
    bool b = false;
    std::string_view s;

    EventValue(bool v) : kind(Kind::Bool), b(v) {}                    // NOLINT
    EventValue(float v) : kind(Kind::Float), f(v) {}                  // NOLINT
    EventValue(double v) : kind(Kind::Float), f(float(v)) {}          // NOLINT
    EventValue(const char* v) : kind(Kind::String), s(v ? v : "") {}  // NOLINT
    EventValue(std::string_view v) : kind(Kind::String), s(v) {}      // NOLINT
    EventValue(const std::string& v) : kind(Kind::String), s(v) {}    // NOLINT
    template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
    EventValue(T v) : kind(Kind::Int), i(int64_t(v)) {}  // NOLINT
    template <class T, std::enable_if_t<std::is_enum_v<T>, int> = 0>
    EventValue(T v) : kind(Kind::Int), i(int64_t(v)) {}  // NOLINT
};

struct EventField {
    const char* name;
    EventValue value;
};

// The game's event stream, its black-box record for tests and tools. Each event is one JSON
// object with "frame", "t" (seconds since the start) and "event", then its own fields in the order
// given. Events go to the in-memory capture (tests) and/or a file sink (one JSON line per event).
// With neither set, emit returns at once and allocates nothing.
//
// One stream serves the run: `ins` points to it (the app opens its file sink; a test's Capture
// puts its own stream there for its lifetime). It is never null. The battle writes through the
// battle context its scene owns.
class EventStream {
  public:
    // An event as captured: its JSON line and its fields, owned.
    struct Record {
        int64_t frame = 0;
        double t = 0;
        std::string event;
        struct Field {
            std::string name;
            EventValue::Kind kind;
            int64_t i = 0;
            float f = 0.f;
            bool b = false;
            std::string s;
        };
        std::vector<Field> fields;
        std::string line;  // without the trailing newline

        const Field* field(std::string_view name) const;
        bool has(std::string_view name) const { return field(name) != nullptr; }
        int64_t getInt(std::string_view name, int64_t fallback = 0) const;
        float getFloat(std::string_view name, float fallback = 0.f) const;  // ints read as floats too
        std::string getString(std::string_view name) const;
        bool getBool(std::string_view name, bool fallback = false) const;
    };

    EventStream() = default;
    ~EventStream() { closeFile(); }
    EventStream(const EventStream&) = delete;
    EventStream& operator=(const EventStream&) = delete;

    // The run's stream (a test's capture while one lives).
    static engine::Current<EventStream> ins;

    // The clock each event is stamped with (frame and time): the run's unscaled clock, handed over by
    // whoever runs the run; without one, events read frame 0 at time 0.
    void setClock(const engine::Time* clock) { clock_ = clock; }

    bool active() const;
    void emit(const char* event, std::initializer_list<EventField> fields = {});
    // For a writer that puts an event together from parts.
    void emit(const char* event, std::span<const EventField> fields);

    // While checking is on, every event written is held against the catalogue
    // (EventCatalogue.h): a name it does not list, or a field missing, extra or of another kind,
    // goes to `onBad` with what is wrong. On in debug builds (where `onBad` asserts) and
    // wherever BOWDUEL_CHECK_EVENTS is set in the environment (the tests set it); a test's
    // handler may report instead. Off, it costs one test per event.
    using BadEvent = void (*)(const std::string& what);
    static void checkEvents(bool on, BadEvent onBad = nullptr);
    static bool checkingEvents();

    // Capture in memory (clears what was captured before).
    void startCapture();
    void stopCapture() { capturing_ = false; }
    void clear() { records_.clear(); }
    const std::vector<Record>& captured() const { return records_; }
    int count(std::string_view event) const;
    // Every captured event of this name, in order.
    std::vector<const Record*> all(std::string_view event) const;
    const Record* first(std::string_view event) const;
    const Record* last(std::string_view event) const;
    // The captured lines joined, each ending in a newline: what a file sink would hold.
    std::string text() const;

    // Write to a file, one line per event, each flushed as it is written. False when the file
    // cannot be opened (the caller reports it).
    bool openFile(const std::string& path);
    // Closes the file; false when some of the stream could not be written (a full disk): said
    // once in the log when it happened, and the run ends with a failure.
    bool closeFile();
    bool failed() const { return failed_; }

    // For tests: a capturing stream of its own, stamped by the given clock, is the run's stream for
    // the lifetime of the object (the run's own comes back after it).
    class Capture;

  private:
    void write(const char* event, std::span<const EventField> fields);
    bool capturing_ = false;
    const engine::Time* clock_ = nullptr;
    std::FILE* sink_ = nullptr;
    std::string path_;
    bool failed_ = false;
    std::vector<Record> records_;
};

// For tests: a capturing stream of its own is the run's stream for the lifetime of the object.
class EventStream::Capture {
  public:
    explicit Capture(const engine::Time* clock = nullptr) {
        stream_.setClock(clock);
        stream_.startCapture();
        claim_.take(ins, &stream_);
    }
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    EventStream& stream() { return stream_; }

  private:
    EventStream stream_;
    engine::Current<EventStream>::Claim claim_;  // lets go (back to the run's stream) before stream_ goes
};

}  // namespace game
