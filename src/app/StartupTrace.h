#pragma once

namespace app {

// With BOWDUEL_PROFILE set in the environment, each mark writes one line to the error stream:
// the milliseconds since the process started (its loading of libraries included) and what was
// just done. Used to find where a cold start spends its time; a no-op otherwise.
namespace startupTrace {
bool enabled();
void mark(const char* what);
void mark(const char* what, const char* detail);
}  // namespace startupTrace

}  // namespace app
