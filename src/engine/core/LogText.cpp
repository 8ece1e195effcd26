/*
 * Turns arbitrary bytes into log text without raw control bytes: other ASCII and valid UTF-8 pass
 * through, the rest become escapes. utf8Length() decides what is valid for both quoted() and
 * oneLine(). quoted() adds quotes and a byte limit, quotedKey() falls back on it for keys that are
 * not plain, and oneLine() keeps the whole text unquoted.
 */
#include "engine/core/LogText.h"

#include <cstdint>

namespace engine {

namespace {

// Length of the valid UTF-8 sequence starting at s[i], or 0 when there is none (overlong forms,
// surrogates and code points past U+10FFFF are not valid).
size_t utf8Length(std::string_view s, size_t i) {
    // char may be signed, and a negative value would fail the range checks below.
    auto b = [&](size_t k) { return uint8_t(s[k]); };
    uint8_t c = b(i);
    size_t n;
    uint32_t cp;
    // Control bytes count as valid here, so both callers sort them out before calling.
    if (c < 0x80) return 1;
    // C0 and C1 could only start overlong forms, and F5 upward only values past U+10FFFF; both end
    // in the last branch.
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: C3 A9 gives 3 << 6 | 0x29 = U+00E9.
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    // E0 80 AF decodes to 0x2F, which fits in one byte, so it is rejected as overlong.
    if ((n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000) || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    // C1 controls (U+0080..U+009F) act on terminals too.
    if (cp >= 0x80 && cp <= 0x9F) return 0;
    return n;
}

}  // namespace

std::string quoted(std::string_view text, size_t maxBytes) {
    static const char* kHex = "0123456789abcdef";
    std::string out = "\"";
    size_t i = 0;
    const size_t end = text.size() < maxBytes ? text.size() : maxBytes;
    while (i < end) {
        auto c = uint8_t(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
            ++i;
        } else if (c == '\n') {
            out += "\\n";
            ++i;
        } else if (c == '\t') {
            out += "\\t";
            ++i;
        } else if (c == '\r') {
            out += "\\r";
            ++i;
        } else if (c < 0x20 || c == 0x7F) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
            ++i;
        } else if (size_t n = utf8Length(text, i); n == 0) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
            // Only one byte is consumed, so a valid character right after a broken one still comes
            // through.
            ++i;
        } else if (i + n > end) {
            // The length was checked against the whole text, not the limit, so a cut character is
            // not mistaken for a malformed one.
            break;  // a character cut by the limit is left out whole
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
    out += '"';
    if (i < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

std::string quotedKey(std::string_view key) {
    // An empty key is quoted so that it stays visible in the log.
    bool plain = !key.empty() && key.size() <= 200;
    for (char c : key)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              std::string_view("_-./+:@,").find(c) != std::string_view::npos))
            plain = false;
    return plain ? std::string(key) : quoted(key);
}

std::string oneLine(std::string_view text) {
    static const char* kHex = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        auto c = uint8_t(text[i]);
        // 0 sends the byte to the escapes below.
        size_t n = c < 0x20 || c == 0x7F ? 0 : utf8Length(text, i);
        if (n > 0) {
            out.append(text.substr(i, n));
            i += n;
            continue;
        }
        if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\r')
            out += "\\r";
        else {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
        ++i;
    }
    return out;
}

}  // namespace engine
