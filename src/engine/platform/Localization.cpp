/*
 * Keeps one term-to-text table per language and answers lookups from the current one. loadFolder
 * hands each .json file to loadFile, which reads it under the size limit and passes the text to
 * loadText to be parsed and merged. get and hasTerm both go through table(), so the fallback rule
 * lives in one place.
 */
#include "engine/platform/Localization.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "engine/platform/JsonRecord.h"

namespace engine {

int Localization::loadFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        Log::error("Localization: folder {} does not exist", folder);
        return 0;
    }
    std::vector<fs::path> files;
    // With ec given, a folder that cannot be opened yields no entries instead of throwing, and
    // loaded stays 0.
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    int loaded = 0;
    for (const auto& f : files)
        if (loadFile(f.stem().string(), f.string())) ++loaded;
    if (loaded == 0) Log::error("Localization: no language table in {}", folder);
    return loaded;
}

bool Localization::loadFile(const std::string& language, const std::string& path) {
    std::string text, error;
    if (!readTextFile(path, kMaxBytes, text, error)) {
        Log::error("Localization: {}: {}", path, error);
        return false;
    }
    return loadText(language, text, path);
}

bool Localization::loadText(const std::string& language, const std::string& jsonText,
                            const std::string& source) {
    nlohmann::json j;
    std::string error;
    if (!parseJson(jsonText, j, error, {kMaxBytes, 4})) {
        Log::error("Localization: {} is not valid JSON: {}", source, error);
        return false;
    }
    if (!j.is_object()) {
        Log::error("Localization: {} must hold an object of term -> text", source);
        return false;
    }
    // Reached only once the text has parsed as an object, so a rejected text registers no
    // language. A repeated term takes the new text; a skipped one keeps what it had.
    auto& table = tables_[language];
    for (const auto& [term, text] : j.items()) {
        if (!text.is_string()) {
            Log::error("Localization: {}: term {} is not a text; skipped", source, engine::quoted(term));
            continue;
        }
        table[term] = text.get<std::string>();
    }
    return true;
}

void Localization::setTerm(const std::string& language, const std::string& term, const std::string& text) {
    tables_[language][term] = text;
}

bool Localization::setLanguage(const std::string& name) {
    // Stored before the check, so a table loaded later under this name takes effect without
    // another call.
    language_ = name;
    if (!hasLanguage(name)) {
        Log::error("Localization: unknown language \"{}\"; showing {} texts", name, kDefaultLanguage);
        return false;
    }
    return true;
}

std::vector<std::string> Localization::languages() const {
    std::vector<std::string> names;
    for (const auto& [name, table] : tables_) names.push_back(name);
    return names;
}

const std::map<std::string, std::string>* Localization::table() const {
    auto it = tables_.find(language_);
    // Fallback is by whole table, not by term: a term absent from a loaded language is not looked
    // up in the default one.
    if (it == tables_.end()) it = tables_.find(kDefaultLanguage);
    return it == tables_.end() ? nullptr : &it->second;
}

bool Localization::hasTerm(const std::string& term) const {
    const auto* t = table();
    return t && t->count(term) != 0;
}

std::string Localization::get(const std::string& term) const {
    if (const auto* t = table()) {
        auto it = t->find(term);
        if (it != t->end()) return it->second;
    }
    // The newline separates language from term in the key, so a term missing in two languages is
    // logged once for each.
    if (reported_.insert(language_ + '\n' + term).second)
        Log::error("Localization: missing term \"{}\" in language {}", term, language_);
    return term;
}

}  // namespace engine
