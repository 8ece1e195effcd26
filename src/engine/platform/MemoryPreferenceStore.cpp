/*
 * Keeps preferences in an in-memory map of string-or-int variants and answers reads straight from
 * it. The setters, deleteKey and copyValue first pass writable(), which refuses them while
 * failures are switched on or the open transaction has already failed. The base class calls
 * startWrites and finishWrites around the outermost transaction, and a rollback works by putting
 * back a full copy of the map.
 */
#include "engine/platform/MemoryPreferenceStore.h"

namespace engine {

std::string MemoryPreferenceStore::getString(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return {};
    const auto* s = std::get_if<std::string>(&it->second);
    return s ? *s : std::string();
}

int MemoryPreferenceStore::getInt(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return 0;
    const auto* i = std::get_if<int>(&it->second);
    return i ? *i : 0;
}

// Also marks an open transaction as failed, so switching failures off again before the commit
// cannot save it.
bool MemoryPreferenceStore::writable() {
    if (failing_) writeFailedInTransaction();
    return !failing_ && !transactionFailed();
}

bool MemoryPreferenceStore::startWrites() {
    before_ = values_;
    return true;
}

bool MemoryPreferenceStore::finishWrites(bool keep) {
    // A full disk at the commit keeps nothing of the transaction either.
    if (!keep || failing_) values_ = std::move(before_);
    before_.clear();
    return keep && !failing_;
}

bool MemoryPreferenceStore::setString(const std::string& key, const std::string& value) {
    if (!writable()) return false;
    values_[key] = value;
    return true;
}

bool MemoryPreferenceStore::setInt(const std::string& key, int value) {
    if (!writable()) return false;
    values_[key] = value;
    return true;
}

bool MemoryPreferenceStore::deleteKey(const std::string& key) {
    if (!writable()) return false;
    values_.erase(key);
    return true;
}

PreferenceStore::Kind MemoryPreferenceStore::kindOf(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return Kind::Absent;
    return std::holds_alternative<int>(it->second) ? Kind::Integer : Kind::Text;
}

bool MemoryPreferenceStore::copyValue(const std::string& from, const std::string& to) {
    auto it = values_.find(from);
    // The source is checked first, so an absent key returns false without failing the open
    // transaction.
    if (it == values_.end() || !writable()) return false;
    auto v = it->second;
    values_[to] = std::move(v);
    return true;
}

}  // namespace engine
