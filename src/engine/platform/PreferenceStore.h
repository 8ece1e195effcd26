#pragma once
#include <cstdint>
#include <string>

namespace engine {

// Persistent string and integer values by key. An absent key reads as "" or 0; so does a key
// that holds a value of the other kind. Every write is durable once the call returns.
class PreferenceStore {
  public:
    virtual ~PreferenceStore() = default;

    virtual std::string getString(const std::string& key) const = 0;
    virtual int getInt(const std::string& key) const = 0;
    // False when the value could not be stored (the store logs why); the old value stays.
    virtual bool setString(const std::string& key, const std::string& value) = 0;
    virtual bool setInt(const std::string& key, int value) = 0;
    virtual bool hasKey(const std::string& key) const = 0;
    virtual bool deleteKey(const std::string& key) = 0;

    // What a key holds as stored, whatever its kind: a value that is not text (a number, raw
    // bytes) reads as "" through getString, and a reader that wants to tell "absent" from
    // "something else is there" asks here.
    enum class Kind { Absent, Text, Integer, Real, Bytes };
    virtual Kind kindOf(const std::string& key) const { return hasKey(key) ? Kind::Text : Kind::Absent; }
    // Copies the value under `from` to `to` exactly as stored (same kind, same bytes). False when
    // `from` is absent or the copy could not be stored.
    virtual bool copyValue(const std::string& from, const std::string& to) {
        return hasKey(from) && setString(to, getString(from));
    }
    // True when both keys hold the same kind and bytes.
    virtual bool sameValue(const std::string& a, const std::string& b) const {
        return kindOf(a) == kindOf(b) && getString(a) == getString(b) && getInt(a) == getInt(b);
    }
    // Why the last write failed ("" when it did not).
    virtual std::string lastError() const { return {}; }
};

// "text", "an integer", "a real number", "raw bytes" (for messages).
inline const char* describe(PreferenceStore::Kind k) {
    switch (k) {
        case PreferenceStore::Kind::Absent: return "nothing";
        case PreferenceStore::Kind::Text: return "text";
        case PreferenceStore::Kind::Integer: return "an integer";
        case PreferenceStore::Kind::Real: return "a real number";
        case PreferenceStore::Kind::Bytes: return "raw bytes";
    }
    return "an unknown kind";
}

}  // namespace engine
