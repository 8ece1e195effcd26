#pragma once
#include <string>

namespace engine {
class PreferenceStore;
}

namespace game {

// Base of plain records stored as JSON text under a key the caller names.
class DataPrefBase {
  public:
    virtual ~DataPrefBase() = default;
    // Stores this record's JSON text under keyPrefs; false when it was not stored (said once per
    // failing streak; the next call tries again).
    virtual bool Save(const std::string& keyPrefs) = 0;

    // The store Save writes to, bound by its owner (the data holder binds its run's); without one
    // nothing is stored.
    void BindStore(engine::PreferenceStore* store) { store_ = store; }
    engine::PreferenceStore* Store() const { return store_; }
    // After stored text that could not be kept safe: Save then refuses to overwrite it.
    void BlockSaves() { saveBlocked_ = true; }
    bool SavesBlocked() const { return saveBlocked_; }
    bool SaveFailing() const { return saveFailing_; }

  protected:
    bool saveFailing_ = false;

  private:
    engine::PreferenceStore* store_ = nullptr;
    bool saveBlocked_ = false;
};

}  // namespace game
