/*
 * Turns battle events into JSON lines and keeps them for later queries. emit hands over to write,
 * which builds one Record holding both the finished line and owned copies of the fields. The line
 * goes to the open file, if there is one, and while capturing the Record is moved into a list
 * shared by the static functions. The count, lookup and text functions scan that list in the order
 * of writing.
 */
#include "game/battle/BattleEvents.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core.h"
#include "engine/runtime.h"

namespace game {
namespace {
std::vector<BattleEvents::Record>& records() {
    static std::vector<BattleEvents::Record> r;
    return r;
}

void appendEscaped(std::string& out, std::string_view s) {
    out.push_back('"');
    for (char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20)
                    out += fmt::format("\\u{:04x}", int(static_cast<unsigned char>(c)));
                else
                    out.push_back(c);
        }
    }
    out.push_back('"');
}

void appendFloat(std::string& out, float v) {
    // JSON has no NaN or infinity; such a value would be a fault upstream, shown as null.
    if (!std::isfinite(v)) {
        out += "null";
        return;
    }
    // Shortest text that reads back as the same float: stable across runs.
    out += fmt::format("{}", v);
}
}  // namespace

// Linear search, so the first of two fields with the same name wins. The pointer leads into this
// record's own fields.
const BattleEvents::Record::Field* BattleEvents::Record::field(std::string_view name) const {
    for (auto& f : fields)
        if (f.name == name) return &f;
    return nullptr;
}
// A bool reads as 1 or 0 and a float loses its fraction, so 2.9 gives 2. A string is not parsed:
// it gives the fallback, as an absent field does.
int64_t BattleEvents::Record::getInt(std::string_view name, int64_t fallback) const {
    auto* f = field(name);
    if (!f) return fallback;
    if (f->kind == BattleValue::Kind::Int) return f->i;
    if (f->kind == BattleValue::Kind::Bool) return f->b ? 1 : 0;
    if (f->kind == BattleValue::Kind::Float) return int64_t(f->f);
    return fallback;
}
float BattleEvents::Record::getFloat(std::string_view name, float fallback) const {
    auto* f = field(name);
    if (!f) return fallback;
    if (f->kind == BattleValue::Kind::Float) return f->f;
    if (f->kind == BattleValue::Kind::Int) return float(f->i);
    return fallback;
}
// Numbers and bools are turned into text. An absent field and an empty string both give an empty
// result; has() tells them apart.
std::string BattleEvents::Record::getString(std::string_view name) const {
    auto* f = field(name);
    if (!f) return {};
    switch (f->kind) {
        case BattleValue::Kind::String:
            return f->s;
        case BattleValue::Kind::Int:
            return std::to_string(f->i);
        case BattleValue::Kind::Bool:
            return f->b ? "true" : "false";
        case BattleValue::Kind::Float:
            return fmt::format("{}", f->f);
    }
    return {};
}
bool BattleEvents::Record::getBool(std::string_view name, bool fallback) const {
    auto* f = field(name);
    if (!f) return fallback;
    if (f->kind == BattleValue::Kind::Bool) return f->b;
    if (f->kind == BattleValue::Kind::Int) return f->i != 0;
    return fallback;
}

void BattleEvents::write(const char* event, std::initializer_list<BattleField> fields) {
    Record rec;
    // Without a current Runtime the frame and time stay 0, and the event is still written.
    if (auto* rt = engine::Runtime::current()) {
        rec.frame = rt->time.frameCount;
        rec.t = rt->time.time;
    }
    rec.event = event ? event : "";
    std::string& line = rec.line;
    line.reserve(64 + fields.size() * 16);
    // Doubled braces are fmt's way to print one brace. The line holds the time to four decimals,
    // 1.5 as 1.5000, while rec.t keeps the full value.
    line += fmt::format("{{\"frame\":{},\"t\":{:.4f},\"event\":", rec.frame, rec.t);
    appendEscaped(line, rec.event);
    for (const auto& f : fields) {
        line.push_back(',');
        appendEscaped(line, f.name ? f.name : "");
        line.push_back(':');
        // A string value is just a view of the caller's data, so the record needs its own copy to
        // outlive this call.
        Record::Field owned;
        owned.name = f.name ? f.name : "";
        owned.kind = f.value.kind;
        switch (f.value.kind) {
            case BattleValue::Kind::Int:
                line += fmt::format("{}", f.value.i);
                owned.i = f.value.i;
                break;
            case BattleValue::Kind::Float:
                appendFloat(line, f.value.f);
                owned.f = f.value.f;
                break;
            case BattleValue::Kind::Bool:
                line += f.value.b ? "true" : "false";
                owned.b = f.value.b;
                break;
            case BattleValue::Kind::String:
                appendEscaped(line, f.value.s);
                owned.s = std::string(f.value.s);
                break;
        }
        rec.fields.push_back(std::move(owned));
    }
    line.push_back('}');
    if (sink_) {
        std::fwrite(line.data(), 1, line.size(), sink_);
        std::fputc('\n', sink_);
        // Line by line, so that a tool can follow the stream while the game runs.
        std::fflush(sink_);
    }
    // This must stay last: line refers into rec, and the move takes its contents away.
    if (capturing_) records().push_back(std::move(rec));
}

void BattleEvents::startCapture() {
    records().clear();
    capturing_ = true;
}
// The records stay, so they can still be read after a Capture object has gone out of scope.
void BattleEvents::stopCapture() { capturing_ = false; }
void BattleEvents::clear() { records().clear(); }
const std::vector<BattleEvents::Record>& BattleEvents::captured() { return records(); }

int BattleEvents::count(std::string_view event) {
    int n = 0;
    for (auto& r : records()) n += r.event == event;
    return n;
}
// The pointers lead into the shared list, so they hold until another event is captured or the list
// is cleared.
std::vector<const BattleEvents::Record*> BattleEvents::all(std::string_view event) {
    std::vector<const Record*> out;
    for (auto& r : records())
        if (r.event == event) out.push_back(&r);
    return out;
}
const BattleEvents::Record* BattleEvents::first(std::string_view event) {
    for (auto& r : records())
        if (r.event == event) return &r;
    return nullptr;
}
const BattleEvents::Record* BattleEvents::last(std::string_view event) {
    // Searching from the back meets the newest match first.
    for (auto it = records().rbegin(); it != records().rend(); ++it)
        if (it->event == event) return &*it;
    return nullptr;
}
std::string BattleEvents::text() {
    std::string out;
    for (auto& r : records()) {
        out += r.line;
        out.push_back('\n');
    }
    return out;
}

bool BattleEvents::openFile(const std::string& path) {
    // The old file is closed before the new one is tried, so a failed open leaves no sink at all.
    // Mode "w" empties an existing file.
    closeFile();
    sink_ = std::fopen(path.c_str(), "w");
    if (!sink_) return false;  // the caller says so, once
    return true;
}
void BattleEvents::closeFile() {
    if (sink_) {
        std::fclose(sink_);
        // Clearing the pointer lets active() see that the sink is gone and makes a second close do
        // nothing.
        sink_ = nullptr;
    }
}

}  // namespace game
