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
};

}  // namespace engine
