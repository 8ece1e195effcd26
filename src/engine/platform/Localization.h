#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

// Term key -> text, one table per language. A language's table is a JSON object of strings in
// `<folder>/<LANGUAGE>.json`, the language named by the file name ("ENGLISH.json" -> "ENGLISH").
// Term keys are case-sensitive.
class Localization {
  public:
    // A language file is a flat table of term -> text: a few hundred kilobytes at most.
    static constexpr size_t kMaxBytes = 4 * 1024 * 1024;
    // Loads every `*.json` in the folder; returns how many languages were loaded. Each broken
    // file is logged naming the file and what is wrong, and the others still load.
    int loadFolder(const std::string& folder);
    // Loads one language's table from a file or from JSON text; merges into what it holds.
    bool loadFile(const std::string& language, const std::string& path);
    bool loadText(const std::string& language, const std::string& jsonText,
                  const std::string& source = "<text>");
    void setTerm(const std::string& language, const std::string& term, const std::string& text);

    // Makes a language current. An unknown language is logged and kept as the name, while
    // lookups fall back to "ENGLISH" so that the player still reads something.
    bool setLanguage(const std::string& name);
    const std::string& language() const { return language_; }
    bool hasLanguage(const std::string& name) const { return tables_.count(name) != 0; }
    std::vector<std::string> languages() const;

    // The term's text in the current language. A missing term logs one error (once per term)
    // and returns the key itself.
    std::string get(const std::string& term) const;
    bool hasTerm(const std::string& term) const;

    static constexpr const char* kDefaultLanguage = "ENGLISH";

  private:
    const std::map<std::string, std::string>* table() const;

    std::map<std::string, std::map<std::string, std::string>> tables_;
    std::string language_ = kDefaultLanguage;
    mutable std::set<std::string> reported_;
};

}  // namespace engine
