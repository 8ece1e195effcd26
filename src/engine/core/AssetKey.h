#pragma once
#include <string_view>

namespace engine {

// Whether a sprite or sound key names a file inside its asset folder: "set/name" or "name" made
// of letters, digits, "_", "-" and "." with "/" between parts, no part "." or "..", nothing
// absolute, at most 128 bytes. A key that is not one is never turned into a path.
inline bool isAssetKey(std::string_view key) {
    if (key.empty() || key.size() > 128 || key.front() == '/' || key.back() == '/') return false;
    size_t start = 0;
    while (start <= key.size()) {
        size_t end = key.find('/', start);
        if (end == std::string_view::npos) end = key.size();
        std::string_view part = key.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        for (char c : part)
            if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '-' || c == '.'))
                return false;
        start = end + 1;
    }
    return true;
}

}  // namespace engine
