#pragma once
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

// JSON text of plain records, written in declared order and read back over an existing record.
//
// A record lists its fields once, in declared order, with a static visit function that works for
// both a const and a mutable record:
//
//     struct HeroUnlock {
//         int id = 0, levelDame = 0, levelHp = 0;
//         template <class Self, class V>
//         static void visit(Self& self, V& v) { v("id", self.id); v("levelDame", self.levelDame); ... }
//     };
//
// Field types: bool, integers, float, double, std::string, enumerations (stored as their integer
// values), std::vector and std::array of any of these, and nested records.
//
// Reading overwrites in place: members absent from the text keep the record's values; a member of
// the wrong type keeps the record's value and is reported; unknown members are reported and
// skipped; a JSON array replaces a vector wholly.

using OrderedJson = nlohmann::ordered_json;

// One thing the reader could not take from the text, with where it was ("heroUnlocks[2].id").
struct JsonIssue {
    std::string path;
    std::string message;
};
// "path: message", the form every caller logs.
std::string describe(const JsonIssue& issue);

namespace json_detail {

struct ProbeVisitor {
    template <class T>
    void operator()(const char*, T&) {}
};

template <class T>
concept Record = requires(T& r, ProbeVisitor& v) {
    T::visit(r, v);
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsStdArray : std::false_type {};
template <class T, size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};

// Shortest decimal that reads back as the same float: 0.8f is written as 0.8, not 0.800000011920929.
double shortestDecimal(float f);

template <class T>
OrderedJson toValue(const T& v);

struct Writer {
    OrderedJson* out;
    template <class T>
    void operator()(const char* name, const T& value) {
        (*out)[name] = toValue(value);
    }
};

template <class T>
OrderedJson toValue(const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
        return OrderedJson(v);
    } else if constexpr (std::is_enum_v<T>) {
        return OrderedJson(int64_t(std::underlying_type_t<T>(v)));
    } else if constexpr (std::is_integral_v<T>) {
        return OrderedJson(v);
    } else if constexpr (std::is_same_v<T, float>) {
        return OrderedJson(std::isfinite(v) ? shortestDecimal(v) : 0.0);
    } else if constexpr (std::is_same_v<T, double>) {
        return OrderedJson(std::isfinite(v) ? v : 0.0);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return OrderedJson(v);
    } else if constexpr (IsVector<T>::value || IsStdArray<T>::value) {
        OrderedJson a = OrderedJson::array();
        for (const auto& e : v) a.push_back(toValue(e));
        return a;
    } else {
        static_assert(Record<T>, "field type not supported by JsonRecord");
        OrderedJson o = OrderedJson::object();
        Writer w{&o};
        T::visit(v, w);
        return o;
    }
}

std::string typeName(const nlohmann::json& j);
std::string typeName(const OrderedJson& j);
std::string indexPath(const std::string& path, size_t i);
std::string memberPath(const std::string& path, const char* name);
// The same for a name read from the text: quoted when it is not a plain name.
std::string outsideMemberPath(const std::string& path, const std::string& name);
constexpr size_t kMaxUnknownReported = 5;

template <class J, class T>
bool readValue(const J& j, T& v, const std::string& path, std::vector<JsonIssue>& issues);

// Set while a reader requires every member a record lists (content tables): an absent one is
// then reported, unless the record names it among its optional members.
inline thread_local bool requireMembers = false;

template <class T>
concept HasOptionalMembers = requires {
    T::kOptionalMembers;
};

template <class T>
bool isOptionalMember(std::string_view name) {
    if constexpr (HasOptionalMembers<T>) {
        for (std::string_view o : T::kOptionalMembers)
            if (o == name) return true;
    }
    return false;
}

template <class J, class Rec>
struct Reader {
    const J* obj;
    const std::string* path;
    std::vector<JsonIssue>* issues;
    std::vector<std::string_view> seen;
    template <class T>
    void operator()(const char* name, T& value) {
        seen.push_back(name);
        auto it = obj->find(name);
        if (it == obj->end()) {
            if (requireMembers && !isOptionalMember<Rec>(name))
                issues->push_back({memberPath(*path, name), "missing; this member is required"});
            return;
        }
        readValue(*it, value, memberPath(*path, name), *issues);
    }
};

template <class Int, class J>
bool readInteger(const J& j, Int& v, const std::string& path, std::vector<JsonIssue>& issues) {
    constexpr int64_t lo = int64_t(std::numeric_limits<Int>::min());
    constexpr int64_t hi =
        uint64_t(std::numeric_limits<Int>::max()) > uint64_t(std::numeric_limits<int64_t>::max())
            ? std::numeric_limits<int64_t>::max()
            : int64_t(std::numeric_limits<Int>::max());
    int64_t x = 0;
    bool clamped = false;
    if (j.is_number_unsigned()) {
        uint64_t u = j.template get<uint64_t>();
        if (u > uint64_t(hi)) {
            x = hi;
            clamped = true;
        } else {
            x = int64_t(u);
        }
    } else if (j.is_number_integer()) {
        x = j.template get<int64_t>();
    } else if (j.is_number_float()) {
        double d = j.template get<double>();
        if (!std::isfinite(d) || d != std::trunc(d)) {
            issues.push_back({path, "expected a whole number, found " + j.dump()});
            return false;
        }
        // Compare in double before converting: a double at or past the limit does not fit.
        if (d <= double(lo)) {
            x = lo;
            clamped = d < double(lo);
        } else if (d >= double(hi)) {
            x = hi;
            clamped = d > double(hi);
        } else {
            x = int64_t(d);
        }
    } else {
        issues.push_back({path, "expected a whole number, found " + typeName(j)});
        return false;
    }
    if (x < lo) {
        x = lo;
        clamped = true;
    } else if (x > hi) {
        x = hi;
        clamped = true;
    }
    if (clamped) issues.push_back({path, "number out of range, limited to " + std::to_string(x)});
    v = Int(x);
    return true;
}

template <class J, class T>
bool readValue(const J& j, T& v, const std::string& path, std::vector<JsonIssue>& issues) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) {
            issues.push_back({path, "expected true or false, found " + typeName(j)});
            return false;
        }
        v = j.template get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> u{};
        if (!readInteger(j, u, path, issues)) return false;
        v = T(u);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return readInteger(j, v, path, issues);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) {
            issues.push_back({path, "expected a number, found " + typeName(j)});
            return false;
        }
        double d = j.template get<double>();
        if (!std::isfinite(d) || std::abs(d) > double(std::numeric_limits<T>::max())) {
            issues.push_back({path, "number out of range"});
            return false;
        }
        v = T(d);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) {
            issues.push_back({path, "expected a text, found " + typeName(j)});
            return false;
        }
        v = j.template get<std::string>();
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) {
            issues.push_back({path, "expected an array, found " + typeName(j)});
            return false;
        }
        T out;
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) readValue(j[i], out[i], indexPath(path, i), issues);
        v = std::move(out);
        return true;
    } else if constexpr (IsStdArray<T>::value) {
        if (!j.is_array()) {
            issues.push_back({path, "expected an array, found " + typeName(j)});
            return false;
        }
        if (j.size() != v.size())
            issues.push_back({path, "expected " + std::to_string(v.size()) + " entries, found " +
                                        std::to_string(j.size())});
        for (size_t i = 0; i < j.size() && i < v.size(); ++i)
            readValue(j[i], v[i], indexPath(path, i), issues);
        return true;
    } else {
        static_assert(Record<T>, "field type not supported by JsonRecord");
        if (!j.is_object()) {
            issues.push_back({path, "expected an object, found " + typeName(j)});
            return false;
        }
        Reader<J, T> r{&j, &path, &issues, {}};
        T::visit(v, r);
        // Names from the text are quoted in messages, and a flood of them is said in one line.
        size_t unknown = 0;
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            for (auto s : r.seen)
                if (s == it.key()) {
                    known = true;
                    break;
                }
            if (!known && ++unknown <= kMaxUnknownReported)
                issues.push_back({outsideMemberPath(path, it.key()), "unknown member, ignored"});
        }
        if (unknown > kMaxUnknownReported)
            issues.push_back({path, std::to_string(unknown) + " unknown members in all, ignored"});
        return true;
    }
}

}  // namespace json_detail

template <class R>
concept JsonRecord = json_detail::Record<R>;

// The record as a JSON object, members in declared order.
template <JsonRecord R>
OrderedJson toJson(const R& r) {
    return json_detail::toValue(r);
}

// The record as compact JSON text.
template <JsonRecord R>
std::string toJsonText(const R& r) {
    return toJson(r).dump();
}

// As overwrite, but every member the record lists must be present (tables written by hand): an
// absent one is reported, except those the record lists in `kOptionalMembers`, which keep their
// values. Reading goes on past a missing member.
template <JsonRecord R, class J>
bool overwriteRequired(const J& j, R& r, std::vector<JsonIssue>& issues, const std::string& path = "") {
    struct Scope {
        bool before = json_detail::requireMembers;
        Scope() { json_detail::requireMembers = true; }
        ~Scope() { json_detail::requireMembers = before; }
    } scope;
    return json_detail::readValue(j, r, path, issues);
}

// Overwrites the record from a parsed JSON value (see the reading rules above). Returns false,
// leaving the record untouched, when the value is not an object.
template <JsonRecord R, class J>
bool overwrite(const J& j, R& r, std::vector<JsonIssue>& issues, const std::string& path = "") {
    return json_detail::readValue(j, r, path, issues);
}

// How much outside text a reader takes before parsing it: more bytes or deeper nesting than a
// real file of its kind could hold is refused up front, so a hostile file costs neither memory
// nor stack.
struct JsonLimits {
    size_t maxBytes = size_t(1) << 20;
    int maxDepth = 32;
};

// Parses text into a JSON value. On failure returns false and sets error to the reason: the
// parser's, or the limit the text goes past. Running out of memory is an error like any other.
bool parseJson(std::string_view text, nlohmann::json& out, std::string& error, JsonLimits limits = {});

// The deepest nesting of arrays and objects in the text, counted without parsing it; stops
// counting once past `stopAt`.
int jsonNestingDepth(std::string_view text, int stopAt);

// Reads a whole text file of at most maxBytes. False with the reason ("cannot open the file",
// "is 5000000 bytes, more than the 1048576 a file of its kind may hold") otherwise.
bool readTextFile(const std::string& path, size_t maxBytes, std::string& out, std::string& error);

// Why `path` cannot be read as a file's text without waiting or reading for ever ("is a pipe,
// not a regular file"), or empty when it is a regular file or is not there at all (the
// open says so). Looked at without opening it: opening a named pipe waits for a writer.
std::string notARegularFile(const std::string& path);

// Parses the text and overwrites the record. Returns false with the reason when the text is not a
// JSON object; the record is then untouched.
template <JsonRecord R>
bool overwriteFromText(std::string_view text, R& r, std::string& error, std::vector<JsonIssue>& issues,
                       JsonLimits limits = {}) {
    nlohmann::json j;
    if (!parseJson(text, j, error, limits)) return false;
    if (!j.is_object()) {
        error = "expected a JSON object, found " + json_detail::typeName(j);
        return false;
    }
    return overwrite(j, r, issues);
}

}  // namespace engine
