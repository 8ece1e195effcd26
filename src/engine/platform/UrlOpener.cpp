/*
 * Checks the form of a link, then either passes it to SDL or records it; both openers share
 * looksValid(), so they refuse the same links.
 */
#include "engine/platform/UrlOpener.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

bool UrlOpener::looksValid(const std::string& url) {
    size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    // The first character must be a letter, later ones may be digits or signs: "a1:x" passes,
    // "1a:x" does not.
    for (size_t i = 0; i < colon; ++i) {
        char c = url[i];
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                  (i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'));
        if (!ok) return false;
    }
    // Unsigned, so that UTF-8 bytes from 0x80 up do not turn negative and fail the test.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

bool SdlUrlOpener::open(const std::string& url) {
    if (!looksValid(url)) {
        Log::error("Refused to open the link \"{}\": not a well-formed link", url);
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::error("Could not open the link {}: {}", url, SDL_GetError());
        return false;
    }
    return true;
}

bool RecordingUrlOpener::open(const std::string& url) {
    if (!looksValid(url)) {
        Log::error("Refused to open the link \"{}\": not a well-formed link", url);
        return false;
    }
    opened.push_back(url);
    Log::info("Open link: {}", url);
    return true;
}

}  // namespace engine
