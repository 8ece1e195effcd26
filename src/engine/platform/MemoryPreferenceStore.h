#pragma once
#include <map>
#include <string>
#include <variant>

#include "engine/platform/PreferenceStore.h"

namespace engine {

// The store's twin for tests: the same reading rules, nothing written anywhere.
class MemoryPreferenceStore : public PreferenceStore {
  public:
    std::string getString(const std::string& key) const override;
    int getInt(const std::string& key) const override;
    bool setString(const std::string& key, const std::string& value) override;
    bool setInt(const std::string& key, int value) override;
    bool hasKey(const std::string& key) const override { return values_.count(key) != 0; }
    bool deleteKey(const std::string& key) override;
    Kind kindOf(const std::string& key) const override;
    bool copyValue(const std::string& from, const std::string& to) override;

    // Tests: every write fails from now on (a full disk), until switched off.
    void setFailing(bool failing) { failing_ = failing; }
    std::string lastError() const override { return failing_ ? "writes are switched off" : ""; }

    size_t size() const { return values_.size(); }
    void clear() { values_.clear(); }

  protected:
    bool startWrites() override;
    bool finishWrites(bool keep) override;

  private:
    bool writable();
    std::map<std::string, std::variant<std::string, int>> values_;
    std::map<std::string, std::variant<std::string, int>> before_;  // at the transaction's begin
    bool failing_ = false;
};

}  // namespace engine
