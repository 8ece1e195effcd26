#pragma once
#include <string>

namespace engine {
class Runtime;
}

namespace app {

// Writes every active widget of the active canvases (the active scene's and the persistent
// scene's) to `path` as JSON lines: {"name", "text", "x", "y", "w", "h", "interactable"}, the
// rectangle in logical pixels of the field with a top-left origin. A button's text is its
// caption's. False (and a message in `error`) when the file cannot be written.
bool writeUiTree(engine::Runtime& rt, const std::string& path, std::string& error);

}  // namespace app
