/*
 * Counts nested begin and end calls so that the backend hooks run only for the outermost pair,
 * while one shared failure flag decides the whole outcome.
 */
#include "engine/platform/PreferenceStore.h"

namespace engine {

void PreferenceStore::begin() {
    if (depth_++ > 0) return;
    txFailed_ = !startWrites();
}

bool PreferenceStore::commit() { return end(true); }

void PreferenceStore::rollback() { end(false); }

// After two begins, an inner rollback leaves depth 1 and the flag set, so the outer commit calls
// finishWrites(false) and returns false.
bool PreferenceStore::end(bool keep) {
    if (depth_ == 0) return false;
    if (!keep) txFailed_ = true;
    if (--depth_ > 0) return !txFailed_;
    const bool stored = finishWrites(!txFailed_) && !txFailed_;
    txFailed_ = false;
    // Told after the store is settled, so that a listener may write again.
    auto waiting = std::move(whenStored_);
    whenStored_.clear();
    for (auto& f : waiting) f(stored);
    return stored;
}

void PreferenceStore::whenStored(bool ok, std::function<void(bool)> done) {
    if (!done) return;
    if (depth_ == 0) {
        done(ok);
        return;
    }
    if (!ok) txFailed_ = true;
    whenStored_.push_back(std::move(done));
}

}  // namespace engine
