#pragma once
#include <string>

namespace engine {

// Where text finds its fonts: DejaVu from its Debian folder unless a setting says otherwise.
struct Fonts {
    static constexpr const char* kDefaultDirectory = "/usr/share/fonts/truetype/dejavu";
    static const std::string& regularPath() { return regular_; }
    static const std::string& boldPath() { return bold_; }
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
};

}  // namespace engine
