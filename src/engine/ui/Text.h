#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/render/Fonts.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A UTF-8 label drawn inside its rectangle. The backend keeps the rendered texture until the
// text, size, style or wrapping changes (its `version`), so an unchanged label costs no
// rendering; colour is applied when drawing and never re-renders. Not a raycast target unless
// asked, so labels over the field do not block the pointer.
class Text : public Graphic {
  public:
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };
    Text() : Graphic(Kind::Text, false) {}
    explicit Text(std::string_view s, int size = 28)
        : Graphic(Kind::Text, false), text_(s), fontSize_(size) {}

    const std::string& text() const { return text_; }
    // Setting the same text again changes nothing (and allocates nothing).
    void setText(std::string_view s);
    int fontSize() const { return fontSize_; }
    void setFontSize(int px);
    bool bold() const { return bold_; }
    void setBold(bool b);
    // The display face (titles, numbers, buttons) instead of the body face.
    bool display() const { return display_; }
    void setDisplay(bool d);
    Fonts::Face face() const {
        return display_ ? Fonts::Face::Display : bold_ ? Fonts::Face::Bold : Fonts::Face::Regular;
    }
    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment a) { alignment_ = a; }
    // Wrap at the rectangle's width (otherwise one line, overflowing sideways).
    bool wrap() const { return wrap_; }
    void setWrap(bool w);
    // A one-line label wider than its rectangle is drawn scaled down to fit it (never up), so a
    // long number or a longer language stays inside its plate.
    bool fitWidth() const { return fitWidth_; }
    void setFitWidth(bool f) { fitWidth_ = f; }
    // A soft dark outline behind the glyphs, for labels over busy art.
    bool shadow() const { return shadow_; }
    void setShadow(bool s) { shadow_ = s; }

    // Increases whenever what the backend renders changes.
    uint64_t version() const { return version_; }

  private:
    std::string text_;
    int fontSize_ = 28;
    bool bold_ = false;
    bool display_ = false;
    bool wrap_ = false;
    bool shadow_ = false;
    bool fitWidth_ = false;
    Alignment alignment_ = Alignment::MiddleCenter;
    uint64_t version_ = 1;
};

}  // namespace engine
