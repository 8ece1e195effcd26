#pragma once
#include <string>
#include <vector>

namespace engine {

// Hands a link to the system (the store page for rating, for example).
class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    // False when the link was refused or the system could not open it.
    virtual bool open(const std::string& url) = 0;

    // A link must have a scheme and no spaces or control characters: it goes to another program.
    static bool looksValid(const std::string& url);
};

// The desktop's default handler through SDL, which starts it with the link as one argument
// (no shell ever sees the text).
class SdlUrlOpener : public UrlOpener {
  public:
    bool open(const std::string& url) override;
};

// Opens nothing; remembers and logs each link. Tests and headless runs use it.
class RecordingUrlOpener : public UrlOpener {
  public:
    bool open(const std::string& url) override;
    std::vector<std::string> opened;
};

}  // namespace engine
