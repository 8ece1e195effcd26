/*
 * Writes log lines to a coloured standard error logger and, while capturing, keeps them in memory
 * as well. Capture and quiet are independent: write() stores a line before it looks at quiet.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>

namespace engine {
namespace {
struct LogState {
    std::shared_ptr<spdlog::logger> logger;
    bool capturing = false;
    bool quiet = false;
    std::vector<std::string> lines;
    LogState() {
        logger = spdlog::stderr_color_st("bowduel");
        logger->set_pattern("%^[%L]%$ %v");
        logger->set_level(spdlog::level::info);
    }
};
LogState& state() {
    // Built on first use, so logging also works from the initialisers of other static objects.
    static LogState s;
    return s;
}
}  // namespace

void Log::write(bool isError, const std::string& line) {
    auto& s = state();
    if (s.capturing) s.lines.push_back((isError ? "E " : "I ") + line);
    if (s.quiet) return;
    if (isError)
        s.logger->error(line);
    else
        s.logger->info(line);
}
// Starting drops the lines of an earlier capture; stopping keeps them, so they can be read
// afterwards.
void Log::startCapture() {
    state().capturing = true;
    state().lines.clear();
}
void Log::stopCapture() { state().capturing = false; }
const std::vector<std::string>& Log::captured() { return state().lines; }
bool Log::capturedContains(const std::string& fragment) {
    for (auto& l : state().lines)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}
void Log::setQuiet(bool quiet) { state().quiet = quiet; }

}  // namespace engine
