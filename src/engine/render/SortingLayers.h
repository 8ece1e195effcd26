#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Named sorting layers, drawn in the order listed. Renderers sort by layer, then by order in
// the layer, then by creation. The defaults cover the game; `add` appends more on top.
class SortingLayers {
  public:
    static constexpr int kDefault = 1;  // index of "Default"
    // -1 when the name is unknown.
    static int indexOf(std::string_view name);
    // The index of `name`, or "Default" (with one log line) when it is unknown.
    static int resolve(std::string_view name);
    static const std::string& name(int index);
    static int count();
    static int add(std::string name);  // returns its index; an existing name keeps its place
    static const std::vector<std::string>& all();
};

}  // namespace engine
