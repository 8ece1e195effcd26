#pragma once
#include <string>

namespace engine {

// Where text finds its fonts: DejaVu from its Debian folder for body text unless a setting says
// otherwise, and a rounded bold display face for titles, numbers and buttons. A display face
// that cannot be opened falls back to the bold body face.
struct Fonts {
    // Which face a label is set in.
    enum class Face : unsigned char { Regular, Bold, Display };
    static constexpr const char* kDefaultDirectory = "/usr/share/fonts/truetype/dejavu";
    static constexpr const char* kDefaultDisplay = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";
    static const std::string& regularPath() { return regular_; }
    static const std::string& boldPath() { return bold_; }
    static const std::string& displayPath() { return display_; }
    static void setDisplayPath(std::string display) { display_ = std::move(display); }
    static const std::string& path(Face f) {
        return f == Face::Display ? display_ : f == Face::Bold ? bold_ : regular_;
    }
    static void setPaths(std::string regular, std::string bold) {
        regular_ = std::move(regular);
        bold_ = std::move(bold);
    }
    // DejaVuSans.ttf and DejaVuSans-Bold.ttf from `dir`.
    static void setDirectory(const std::string& dir) {
        setPaths(dir + "/DejaVuSans.ttf", dir + "/DejaVuSans-Bold.ttf");
    }

private:
    static inline std::string regular_ = std::string(kDefaultDirectory) + "/DejaVuSans.ttf";
    static inline std::string bold_ = std::string(kDefaultDirectory) + "/DejaVuSans-Bold.ttf";
    static inline std::string display_ = kDefaultDisplay;
};

}  // namespace engine
