#pragma once
#include <string>

namespace engine {

// The folder the game reads its assets from when no other is given. An installed game keeps them
// beside its program (bin/bowduel and share/bowduel), found at run time from where the program
// is, so an installed tree still works once moved (a package unpacked into any folder); a game
// run from its build tree has no such folder and reads the source tree's assets, whose path the
// build compiles in.
const std::string& assetRoot();

// The same choice for the program at `exe`: `exe`'s folder joined with `fromBin` when that holds
// a content folder, otherwise `builtIn`.
std::string assetRootFor(const std::string& exe, const std::string& fromBin, const std::string& builtIn);

}  // namespace engine
