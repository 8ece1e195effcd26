/*
 * Turns each event into one JSON line and one typed record, then hands them to a file, to memory
 * or to both. An emit call passes the active() gate and enters write(), which checks the event
 * against the catalogue, builds line and record in a single loop over the fields, and moves the
 * record into the capture last. The query methods scan that capture. The checking switch and its
 * handler are shared by all streams, while clock, sink and capture belong to each stream.
 */
#include "game/events/EventStream.h"

#include <fmt/format.h>

#include <cassert>
#include <cmath>
#include <cstdlib>

#include "engine/core.h"
#include "game/events/BattleEvents.h"
#include "game/events/EventCatalogue.h"

namespace game {
namespace {
EventStream runStream;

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
                // Without the cast, a signed char would make bytes from 0x80 up negative, hence
                // below 0x20, and they would be escaped.
                if (static_cast<unsigned char>(c) < 0x20)
                    out += fmt::format("\\u{:04x}", int(static_cast<unsigned char>(c)));
                else
                    out.push_back(c);
        }
    }
    out.push_back('"');
}

void failHard(const std::string& what) {
    engine::Log::error("Event stream: {}", what);
    assert(!"an event the catalogue does not describe");
    std::abort();  // checking asked for from outside a debug build
}

// Built once at static initialisation, so a later change to the environment has no effect. An
// empty value or "0" does not turn checking on, nor does it turn off what a debug build has set.
struct Check {
    bool on = false;
    EventStream::BadEvent onBad = &failHard;
    Check() {
#ifndef NDEBUG
        on = true;
#endif
        if (const char* v = std::getenv("BOWDUEL_CHECK_EVENTS"); v && *v && std::string_view(v) != "0")
            on = true;
    }
} g_check;

// A handler may return, and then write() carries on and the event is still written. A null name is
// checked as an empty one.
void checkAgainstCatalogue(const char* event, std::span<const EventField> fields) {
    const std::string what = EventCatalogue::check(event ? event : "", fields);
    if (!what.empty()) g_check.onBad(what);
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

const EventStream::Record::Field* EventStream::Record::field(std::string_view name) const {
    for (auto& f : fields)
        if (f.name == name) return &f;
    return nullptr;
}
// Converts between kinds: true reads as 1, and 2.9 as 2, cut toward zero. A string is not parsed
// and gives the fallback.
int64_t EventStream::Record::getInt(std::string_view name, int64_t fallback) const {
    auto* f = field(name);
    if (!f) return fallback;
    if (f->kind == EventValue::Kind::Int) return f->i;
    if (f->kind == EventValue::Kind::Bool) return f->b ? 1 : 0;
    if (f->kind == EventValue::Kind::Float) return int64_t(f->f);
    return fallback;
}
// Unlike in getInt, a bool is not converted here and gives the fallback.
float EventStream::Record::getFloat(std::string_view name, float fallback) const {
    auto* f = field(name);
    if (!f) return fallback;
    if (f->kind == EventValue::Kind::Float) return f->f;
    if (f->kind == EventValue::Kind::Int) return float(f->i);
    return fallback;
}
std::string EventStream::Record::getString(std::string_view name) const {
    auto* f = field(name);
    if (!f) return {};
    switch (f->kind) {
        case EventValue::Kind::String:
            return f->s;
        case EventValue::Kind::Int:
            return std::to_string(f->i);
        case EventValue::Kind::Bool:
            return f->b ? "true" : "false";
        case EventValue::Kind::Float:
            return fmt::format("{}", f->f);
    }
    return {};
}
bool EventStream::Record::getBool(std::string_view name, bool fallback) const {
    auto* f = field(name);
    if (!f) return fallback;
    if (f->kind == EventValue::Kind::Bool) return f->b;
    if (f->kind == EventValue::Kind::Int) return f->i != 0;
    return fallback;
}

bool EventStream::active() const { return capturing_ || sink_ != nullptr; }

// The span only views the list, whose array lives at least until this call returns, so nothing is
// copied before write().
void EventStream::emit(const char* event, std::initializer_list<EventField> fields) {
    if (!active()) return;
    write(event, {fields.begin(), fields.size()});
}

void EventStream::emit(const char* event, std::span<const EventField> fields) {
    if (!active()) return;
    write(event, fields);
}

void BattleEvents::emit(const char* event, std::initializer_list<EventField> fields) const {
    EventStream::ins->emit(event, fields);
}

void BattleEvents::emit(const char* event, std::span<const EventField> fields) const {
    EventStream::ins->emit(event, fields);
}

void EventStream::write(const char* event, std::span<const EventField> fields) {
    if (g_check.on) checkAgainstCatalogue(event, fields);
    Record rec;
    if (clock_) {
        rec.frame = clock_->frameCount;
        rec.t = clock_->time;
    }
    rec.event = event ? event : "";
    std::string& line = rec.line;
    line.reserve(64 + fields.size() * 16);
    // The line rounds the time to four decimals, 1.23456 to 1.2346, while the record keeps the
    // full double.
    line += fmt::format("{{\"frame\":{},\"t\":{:.4f},\"event\":", rec.frame, rec.t);
    appendEscaped(line, rec.event);
    for (const auto& f : fields) {
        line.push_back(',');
        appendEscaped(line, f.name ? f.name : "");
        line.push_back(':');
        Record::Field owned;
        owned.name = f.name ? f.name : "";
        owned.kind = f.value.kind;
        switch (f.value.kind) {
            case EventValue::Kind::Int:
                line += fmt::format("{}", f.value.i);
                owned.i = f.value.i;
                break;
            case EventValue::Kind::Float:
                appendFloat(line, f.value.f);
                // A NaN or infinity stays as it is in the record, though the line shows null.
                owned.f = f.value.f;
                break;
            case EventValue::Kind::Bool:
                line += f.value.b ? "true" : "false";
                owned.b = f.value.b;
                break;
            case EventValue::Kind::String:
                appendEscaped(line, f.value.s);
                // The value only views the caller's text; the record outlives the call and needs
                // its own copy.
                owned.s = std::string(f.value.s);
                break;
        }
        rec.fields.push_back(std::move(owned));
    }
    line.push_back('}');
    if (sink_ && !failed_) {
        std::fwrite(line.data(), 1, line.size(), sink_);
        std::fputc('\n', sink_);
        // Line by line, so that a tool can follow the stream while the game runs.
        if (std::fflush(sink_) != 0 || std::ferror(sink_)) {
            failed_ = true;
            engine::Log::error("Event stream {}: write failed; the stream stops here",
                               engine::quotedKey(path_));
        }
    }
    // Must come last: `line` refers into rec, and the move empties it.
    if (capturing_) records_.push_back(std::move(rec));
}

engine::Current<EventStream> EventStream::ins{&runStream};

// A null handler brings failHard back, so a call that only switches checking also drops a handler
// set earlier.
void EventStream::checkEvents(bool on, BadEvent onBad) {
    g_check.on = on;
    g_check.onBad = onBad ? onBad : &failHard;
}
bool EventStream::checkingEvents() { return g_check.on; }

void EventStream::startCapture() {
    records_.clear();
    capturing_ = true;
}

int EventStream::count(std::string_view event) const {
    int n = 0;
    for (auto& r : records_) n += r.event == event;
    return n;
}
// The pointers lead into records_: capturing another event, clear() or startCapture() can leave
// them dangling. The same holds for first() and last().
std::vector<const EventStream::Record*> EventStream::all(std::string_view event) const {
    std::vector<const Record*> out;
    for (auto& r : records_)
        if (r.event == event) out.push_back(&r);
    return out;
}
const EventStream::Record* EventStream::first(std::string_view event) const {
    for (auto& r : records_)
        if (r.event == event) return &r;
    return nullptr;
}
const EventStream::Record* EventStream::last(std::string_view event) const {
    for (auto it = records_.rbegin(); it != records_.rend(); ++it)
        if (it->event == event) return &*it;
    return nullptr;
}
std::string EventStream::text() const {
    std::string out;
    for (auto& r : records_) {
        out += r.line;
        out.push_back('\n');
    }
    return out;
}

// An earlier sink is closed first, and mode "w" empties an existing file. When opening fails,
// path_ and failed_ keep their earlier values.
bool EventStream::openFile(const std::string& path) {
    closeFile();
    sink_ = path == "-" ? stdout : std::fopen(path.c_str(), "w");
    if (!sink_) return false;  // the caller says so, once
    path_ = path;
    failed_ = false;
    return true;
}
bool EventStream::closeFile() {
    if (sink_) {
        // The run's standard output is flushed, not closed; a file is closed, and its last
        // buffered lines may still fail there.
        const bool ok = sink_ == stdout ? std::fflush(sink_) == 0 : std::fclose(sink_) == 0;
        if (!ok && !failed_) {
            failed_ = true;
            engine::Log::error("Event stream {}: write failed at the end", engine::quotedKey(path_));
        }
        // Makes a second call, such as the destructor's, a no-op that reports the same result.
        sink_ = nullptr;
    }
    return !failed_;
}

}  // namespace game
