#pragma once
#include <spdlog/spdlog.h>

#include <string>
#include <vector>

namespace engine {

// The platform log: information and error levels, to standard error.
// Tests can capture the lines to check what the game reported.
class Log {
  public:
    template <typename... Args>
    static void info(fmt::format_string<Args...> f, Args&&... args) {
        write(false, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void error(fmt::format_string<Args...> f, Args&&... args) {
        write(true, fmt::format(f, std::forward<Args>(args)...));
    }
    static void write(bool isError, const std::string& line);

    // Captured lines are kept as "I " or "E " followed by the text.
    static void startCapture();
    static void stopCapture();
    static const std::vector<std::string>& captured();
    static bool capturedContains(const std::string& fragment);
    static void setQuiet(bool quiet);  // tests silence the console; capture still works
};

}  // namespace engine
