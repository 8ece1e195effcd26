/*
 * Setters compare before they store, so version_ rises only on a real change.
 */
#include "engine/ui/Text.h"

#include <algorithm>

namespace engine {

void Text::setText(std::string_view s) {
    if (s == text_) return;
    text_.assign(s.data(), s.size());
    ++version_;
}

void Text::setFontSize(int px) {
    // Clamped before the comparison, so asking for 600 when the size is already 512 leaves the
    // version alone.
    px = std::clamp(px, 1, 512);
    if (px == fontSize_) return;
    fontSize_ = px;
    ++version_;
}

void Text::setBold(bool b) {
    if (b == bold_) return;
    bold_ = b;
    ++version_;
}

void Text::setDisplay(bool d) {
    if (d == display_) return;
    display_ = d;
    ++version_;
}

void Text::setWrap(bool w) {
    if (w == wrap_) return;
    wrap_ = w;
    ++version_;
}

}  // namespace engine
