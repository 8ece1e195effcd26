#pragma once
#include <string>

namespace engine {

// Where text finds its fonts: DejaVu from its Debian folder for body text unless a setting says
// otherwise, and a rounded bold display face for titles, numbers and buttons. A display face
// that cannot be opened falls back to the bold body face. A value: each run has its own
// (Runtime::fonts, from its settings), and the drawer is handed it (SdlDrawer::setFonts).
struct Fonts {
    // Which face a label is set in.
    enum class Face : unsigned char { Regular, Bold, Display };
    static constexpr const char* kDefaultDirectory = "/usr/share/fonts/truetype/dejavu";
    static constexpr const char* kDefaultDisplay = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";

    std::string regular = std::string(kDefaultDirectory) + "/DejaVuSans.ttf";
    std::string bold = std::string(kDefaultDirectory) + "/DejaVuSans-Bold.ttf";
    std::string display = kDefaultDisplay;

    const std::string& path(Face f) const {
        return f == Face::Display ? display : f == Face::Bold ? bold : regular;
    }
    // DejaVuSans.ttf and DejaVuSans-Bold.ttf from `dir`.
    void setDirectory(const std::string& dir) {
        regular = dir + "/DejaVuSans.ttf";
        bold = dir + "/DejaVuSans-Bold.ttf";
    }
    bool operator==(const Fonts&) const = default;
};

}  // namespace engine
