#include "game/data/E_DataAsset.h"

#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/Runtime.h"

namespace game {

engine::PreferenceStore* defaultPreferenceStore() {
    auto* rt = engine::Runtime::current();
    return rt ? rt->services.prefs : nullptr;
}

std::string backupUnreadable(engine::PreferenceStore& store, const std::string& key, const std::string& text) {
    constexpr int kMaxBackups = 100;
    for (int n = 1; n <= kMaxBackups; ++n) {
        std::string k = key + ".backup" + (n == 1 ? std::string() : "." + std::to_string(n));
        if (store.hasKey(k)) {
            if (store.getString(k) == text) return k;
            if (n < kMaxBackups) continue;
        }
        return store.setString(k, text) ? k : std::string();
    }
    return {};
}

engine::PreferenceStore* E_DataAsset::store() const { return store_ ? store_ : defaultPreferenceStore(); }

void E_DataAsset::init() {
    auto* s = store();
    if (!s) {
        engine::Log::error("Error : no preference store; the {} is not loaded", label());
        return;
    }
    if (!s->getString(namePre).empty())
        readAndInsert();
    else
        writePre();
}

void E_DataAsset::writePre() {
    auto* s = store();
    if (!s) {
        engine::Log::error("Error : no preference store; the {} is not stored", label());
        return;
    }
    if (writeBlocked_) {
        engine::Log::error("Error : the {} under key \"{}\" is not stored, so that its unreadable text is kept",
                           label(), namePre);
        return;
    }
    s->setString(namePre, toText());
}

bool E_DataAsset::keepBackup(const std::string& text) {
    std::string k = backupUnreadable(*store(), namePre, text);
    if (k.empty()) {
        writeBlocked_ = true;
        engine::Log::error("Error : could not keep a copy of the stored {}; it will not be overwritten", label());
        return false;
    }
    backupKey_ = k;
    engine::Log::info("The stored {} text is kept under key \"{}\"", label(), k);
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
        keepBackup(text);
        return;
    }
    std::vector<engine::JsonIssue> issues;
    readJson(j, issues);
    namePre = key;
    std::vector<std::string> notes;
    repair(notes);
    for (auto& i : issues) engine::Log::error("Error : stored {} \"{}\": {}", label(), key, engine::describe(i));
    for (auto& n : notes) engine::Log::error("Error : stored {} \"{}\": {}", label(), key, n);
    if (!issues.empty() || !notes.empty()) keepBackup(text);
}

}  // namespace game
