/*
 * Loads a record from its JSON text in the preference store and writes it back, without losing
 * text it could not read. init picks the path: stored text goes through readAndInsert, an absent
 * or empty value is created by writePre. When reading finds a fault, keepBackup copies the stored
 * value to a spare key, and if that copy fails it blocks writePre for the rest of the object's
 * life. Failed and recovered saves go through reportSave, which logs only when the state changes.
 */
#include "game/data/E_DataAsset.h"

#include "engine/core.h"
#include "engine/platform.h"

namespace game {

std::string backupUnreadable(engine::PreferenceStore& store, const std::string& key) {
    for (int n = 1; n <= kMaxBackups; ++n) {
        // The first slot has no number: for key "profile" the order is "profile.backup",
        // "profile.backup.2", "profile.backup.3".
        std::string k = key + ".backup" + (n == 1 ? std::string() : "." + std::to_string(n));
        if (store.hasKey(k)) {
            // Reusing an equal copy keeps a faulty value that is read again at each start from
            // filling a new slot each time.
            if (store.sameValue(k, key)) return k;
            continue;
        }
        return store.copyValue(key, k) ? k : std::string();
    }
    engine::Log::error("Error : the {} backup keys of \"{}\" are all taken; none is replaced", kMaxBackups,
                       key);
    return {};
}

bool reportSave(bool ok, bool& failing, const char* label, const std::string& key,
                engine::PreferenceStore& store) {
    // Only a change of state is logged: results fail, fail, ok, ok give one error and one info
    // line.
    if (!ok && !failing) {
        std::string why = store.lastError();
        engine::Log::error(
            "Error : the {} could not be stored under key \"{}\"{}; progress is not being kept. The game "
            "plays "
            "on and tries again at the next save",
            label, key, why.empty() ? std::string() : " (" + why + ")");
    } else if (ok && failing) {
        engine::Log::info("The {} is stored again under key \"{}\"", label, key);
    }
    failing = !ok;
    return ok;
}

void E_DataAsset::init() {
    auto* s = store();
    if (!s) {
        engine::Log::error("Error : no preference store; the {} is not loaded", label());
        return;
    }
    const auto kind = s->kindOf(namePre);
    if (kind != engine::PreferenceStore::Kind::Absent && kind != engine::PreferenceStore::Kind::Text) {
        // Something else is there: corrupt, and kept as it is rather than taken for "nothing".
        engine::Log::error(
            "Error : the stored {} under key \"{}\" is {}, not text; the authored values are used", label(),
            namePre, engine::describe(kind));
        // The authored values stay in memory and the next writePre replaces the stored value, so
        // the copy has to be made here.
        keepBackup();
        return;
    }
    if (!s->getString(namePre).empty())
        readAndInsert();
    else
        writePre();
}

bool E_DataAsset::writePre() {
    auto* s = store();
    if (!s) {
        engine::Log::error("Error : no preference store; the {} is not stored", label());
        return false;
    }
    if (writeBlocked_) {
        engine::Log::error(
            "Error : the {} under key \"{}\" is not stored, so that its unreadable text is kept", label(),
            namePre);
        // Nor is the rest of an action this record is part of.
        if (s->inTransaction()) {
            s->begin();
            s->rollback();
        }
        return false;
    }
    // The callback holds a raw this and the store pointer, so both must outlive an open
    // transaction. It is the callback, not the return value, that updates saveFailing_.
    const bool ok = s->setString(namePre, toText());
    // Inside an action's transaction the outcome is known at its commit; said then.
    s->whenStored(ok, [this, s](bool stored) { reportSave(stored, saveFailing_, label(), namePre, *s); });
    return ok;
}

bool E_DataAsset::restore(const std::string& text) {
    nlohmann::json j;
    std::string error;
    if (!engine::parseJson(text, j, error) || !j.is_object()) return false;
    // The issues are dropped and repair is not run: the text is expected to come from this
    // record's own toText.
    std::vector<engine::JsonIssue> issues;
    const std::string key = namePre;
    const bool ok = readJson(j, issues);
    namePre = key;
    return ok;
}

bool E_DataAsset::keepBackup() {
    std::string k = backupUnreadable(*store(), namePre);
    if (k.empty()) {
        writeBlocked_ = true;
        engine::Log::error("Error : could not keep a copy of the stored {}; it will not be overwritten",
                           label());
        return false;
    }
    backupKey_ = k;
    engine::Log::info("The stored {} is kept under key \"{}\"", label(), k);
    return true;
}

void E_DataAsset::readAndInsert() {
    auto* s = store();
    if (!s) return;
    const std::string text = s->getString(namePre);
    const std::string key = namePre;  // the key is the asset's own, never the stored text's

    nlohmann::json j;
    std::string error;
    if (!engine::parseJson(text, j, error) || !j.is_object()) {
        if (error.empty()) error = "expected a JSON object, found " + engine::json_detail::typeName(j);
        engine::Log::error("Error : {} (stored {} under key \"{}\")", error, label(), key);
        keepBackup();
        return;
    }
    std::vector<engine::JsonIssue> issues;
    readJson(j, issues);
    namePre = key;
    std::vector<std::string> notes;
    repair(notes);
    for (auto& i : issues)
        engine::Log::error("Error : stored {} \"{}\": {}", label(), key, engine::describe(i));
    for (auto& n : notes) engine::Log::error("Error : stored {} \"{}\": {}", label(), key, n);
    // The text in the store is still the original here, because reading and repairing change
    // memory only. The copy must be made before the next writePre stores the repaired values over
    // it.
    if (!issues.empty() || !notes.empty()) keepBackup();
}

}  // namespace game
