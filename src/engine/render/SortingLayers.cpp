/*
 * Keeps one list of layer names for the whole process, where a name's position is its sorting
 * index. Lookups scan the list from the front, and entries are appended but not removed or
 * reordered, so an index stays right once given.
 */
#include "engine/render/SortingLayers.h"

#include "engine/core/Log.h"

namespace engine {
namespace {
std::vector<std::string>& layers() {
    static std::vector<std::string> l{"Background", "Default", "Platform", "Character", "Weapon",
                                      "Effect",     "UI",      "Popup",    "Top"};
    return l;
}
}  // namespace

int SortingLayers::indexOf(std::string_view name) {
    auto& l = layers();
    for (size_t i = 0; i < l.size(); ++i)
        if (l[i] == name) return int(i);
    return -1;
}

int SortingLayers::resolve(std::string_view name) {
    int i = indexOf(name);
    if (i >= 0) return i;
    Log::error("Unknown sorting layer \"{}\"; using \"Default\"", std::string(name));
    return kDefault;
}

const std::string& SortingLayers::name(int index) {
    auto& l = layers();
    // An index out of range, such as -1 from indexOf, gives the name at kDefault.
    return l[size_t(index >= 0 && index < int(l.size()) ? index : kDefault)];
}

int SortingLayers::count() { return int(layers().size()); }

int SortingLayers::add(std::string name) {
    int i = indexOf(name);
    if (i >= 0) return i;
    layers().push_back(std::move(name));
    return int(layers().size()) - 1;
}

const std::vector<std::string>& SortingLayers::all() { return layers(); }

}  // namespace engine
