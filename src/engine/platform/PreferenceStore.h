#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Persistent string and integer values by key. An absent key reads as "" or 0; so does a key
// that holds a value of the other kind. Every write is durable once the call returns, except
// inside a transaction: there the writes are held and become durable together at its commit.
class PreferenceStore {
  public:
    virtual ~PreferenceStore() = default;

    // Several writes as one, so that a kill or a failure between them can neither pay twice nor
    // pay for nothing: from begin() to the matching commit() the writes are kept together, and
    // the commit stores all of them or none. Reads in between see them. Pairs nest: an inner
    // commit only joins the outer one, and an inner rollback undoes the whole outer one.
    // commit() is false when the writes were not stored (a write or the commit itself failed,
    // or something rolled back); the store then holds what it held at the outermost begin().
    void begin();
    bool commit();
    void rollback();
    bool inTransaction() const { return depth_ > 0; }
    // Runs `done` with whether a write whose call returned `ok` was stored: at once outside a
    // transaction, at the end of the open one inside (false if anything in it failed).
    void whenStored(bool ok, std::function<void(bool stored)> done);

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

  protected:
    // What a backend does at the outermost begin, commit (keep true) or rollback (keep false).
    // finishWrites returns whether the writes are stored.
    virtual bool startWrites() { return true; }
    virtual bool finishWrites(bool keep) { return keep; }
    // A write inside the open transaction failed: nothing of it may be stored.
    void writeFailedInTransaction() {
        if (depth_ > 0) txFailed_ = true;
    }
    // A transaction that can no longer be stored: backends refuse its writes at once.
    bool transactionFailed() const { return depth_ > 0 && txFailed_; }

  private:
    bool end(bool keep);
    int depth_ = 0;
    bool txFailed_ = false;
    std::vector<std::function<void(bool)>> whenStored_;
};

// A transaction for one action: begun on construction, rolled back unless committed.
class PreferenceTransaction {
  public:
    explicit PreferenceTransaction(PreferenceStore* store) : store_(store) {
        if (store_) store_->begin();
    }
    ~PreferenceTransaction() {
        if (store_ && open_) store_->rollback();
    }
    PreferenceTransaction(const PreferenceTransaction&) = delete;
    PreferenceTransaction& operator=(const PreferenceTransaction&) = delete;
    // Whether the action's writes were stored (false without a store).
    bool commit() {
        if (!store_ || !open_) return false;
        open_ = false;
        return store_->commit();
    }

  private:
    PreferenceStore* store_;
    bool open_ = true;
};

// "text", "an integer", "a real number", "raw bytes" (for messages).
inline const char* describe(PreferenceStore::Kind k) {
    switch (k) {
        case PreferenceStore::Kind::Absent:
            return "nothing";
        case PreferenceStore::Kind::Text:
            return "text";
        case PreferenceStore::Kind::Integer:
            return "an integer";
        case PreferenceStore::Kind::Real:
            return "a real number";
        case PreferenceStore::Kind::Bytes:
            return "raw bytes";
    }
    return "an unknown kind";
}

}  // namespace engine
