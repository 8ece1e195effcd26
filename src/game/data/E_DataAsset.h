#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform.h"

namespace engine {
class PreferenceStore;
}

namespace game {

// Base of the records kept as JSON text in the preference store, under their namePre key.
class E_DataAsset {
  public:
    std::string namePre;  // preference key; authored with the asset, distinct and non-empty

    virtual ~E_DataAsset() = default;

    // Load-or-create: overwrite this record from the stored text when there is one (fields absent
    // from it keep their values), else store the record as it stands.
    virtual void init();
    // Store the record now, as JSON text under namePre. False when it was not stored: the record
    // stays as it is in memory, the first failure in a row says that progress is not being kept,
    // and the next call tries again. Inside a store transaction the write is held for its commit,
    // and the commit's outcome is what is said (and what saveFailing tells).
    bool writePre();
    // True while the last store of this record failed.
    bool saveFailing() const { return saveFailing_; }
    // Overwrite the record from the stored text, under a guard. Unreadable text is logged as
    // "Error : ..." and copied to a backup key first; the record keeps its values for what it
    // could not read, and values out of range are repaired with a logged line.
    void readAndInsert();

    // The store this record uses, bound by its owner (the data holder binds its run's); without
    // one the record is neither read nor stored.
    void bindStore(engine::PreferenceStore* store) { store_ = store; }
    engine::PreferenceStore* store() const { return store_; }

    // The JSON text that writePre stores.
    virtual std::string toText() const = 0;
    // Puts the record back as `text` (an earlier toText) has it: an action whose store failed is
    // undone in memory, so it is neither kept nor stored by a later save. False, and nothing
    // changed, when the text is not a record.
    bool restore(const std::string& text);

    // Where unreadable stored text was kept, empty if it never was.
    const std::string& backupKey() const { return backupKey_; }

  protected:
    // Overwrites the record's fields from parsed JSON (namePre excluded). False when the value is
    // not an object.
    virtual bool readJson(const nlohmann::json& j, std::vector<engine::JsonIssue>& issues) = 0;
    // Brings read values back into the ranges the game relies on; one note per change.
    virtual void repair(std::vector<std::string>& /*notes*/) {}
    // What the record is called in messages ("profile", "daily gift calendar").
    virtual const char* label() const = 0;

  private:
    bool keepBackup();

    engine::PreferenceStore* store_ = nullptr;
    std::string backupKey_;
    // Set when the stored text was unreadable and no backup could be made: storing would then
    // destroy the player's only copy, so writePre refuses.
    bool writeBlocked_ = false;
    bool saveFailing_ = false;
};

// Keeps the value under `key`, byte for byte and of the same kind, under "<key>.backup" (or the
// first free "<key>.backup.N", N up to kMaxBackups), unless one of those already holds the very
// same value. A backup is never overwritten: with every slot taken, nothing is copied and ""
// comes back, as it does when the copy cannot be stored. Returns the key used.
constexpr int kMaxBackups = 1000;
std::string backupUnreadable(engine::PreferenceStore& store, const std::string& key);

// Says once per failing streak that a record could not be stored; `failing` is the record's flag.
// Returns `ok`.
bool reportSave(bool ok, bool& failing, const char* label, const std::string& key,
                engine::PreferenceStore& store);

}  // namespace game
