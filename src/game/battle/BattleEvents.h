#pragma once
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace game {

// One field value of a battle event: an int, a float, a string or a bool. Cheap to build on
// the stack; strings are viewed, not copied, until the event is written.
struct BattleValue {
    enum class Kind : uint8_t { Int, Float, String, Bool };
    Kind kind = Kind::Int;
    int64_t i = 0;
    float f = 0.f;
    bool b = false;
    std::string_view s;

    BattleValue(bool v) : kind(Kind::Bool), b(v) {}                    // NOLINT
    BattleValue(float v) : kind(Kind::Float), f(v) {}                  // NOLINT
    BattleValue(double v) : kind(Kind::Float), f(float(v)) {}          // NOLINT
    BattleValue(const char* v) : kind(Kind::String), s(v ? v : "") {}  // NOLINT
    BattleValue(std::string_view v) : kind(Kind::String), s(v) {}      // NOLINT
    BattleValue(const std::string& v) : kind(Kind::String), s(v) {}    // NOLINT
    template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
    BattleValue(T v) : kind(Kind::Int), i(int64_t(v)) {}  // NOLINT
    template <class T, std::enable_if_t<std::is_enum_v<T>, int> = 0>
    BattleValue(T v) : kind(Kind::Int), i(int64_t(v)) {}  // NOLINT
};

struct BattleField {
    const char* name;
    BattleValue value;
};

// The battle's event stream, for tests and tools. Each event is one JSON object with "frame",
// "t" (game seconds) and "event", then its own fields in the order given. Events go to the
// in-memory capture (tests) and/or a file sink (one JSON line per event). With neither set,
// emit returns at once and allocates nothing.
class BattleEvents {
  public:
    // An event as captured: its JSON line and its fields, owned.
    struct Record {
        int64_t frame = 0;
        double t = 0;
        std::string event;
        struct Field {
            std::string name;
            BattleValue::Kind kind;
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

    static bool active() { return capturing_ || sink_ != nullptr; }
    static void emit(const char* event, std::initializer_list<BattleField> fields = {}) {
        if (!active()) return;
        write(event, fields);
    }

    // Capture in memory (clears what was captured before).
    static void startCapture();
    static void stopCapture();
    static void clear();
    static const std::vector<Record>& captured();
    static int count(std::string_view event);
    // Every captured event of this name, in order.
    static std::vector<const Record*> all(std::string_view event);
    static const Record* first(std::string_view event);
    static const Record* last(std::string_view event);
    // The captured lines joined, each ending in a newline: what a file sink would hold.
    static std::string text();

    // Write to a file, one line per event, each flushed as it is written. False when the file
    // cannot be opened (the caller reports it).
    static bool openFile(const std::string& path);
    static void closeFile();

    // Test helper: captures for the lifetime of the object.
    struct Capture {
        Capture() { startCapture(); }
        ~Capture() { stopCapture(); }
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;
    };

  private:
    static void write(const char* event, std::initializer_list<BattleField> fields);
    static inline bool capturing_ = false;
    static inline std::FILE* sink_ = nullptr;
};

}  // namespace game
