/*
 * Picks the folder assets are read from: assetRoot() finds the running program's path once and
 * passes it to assetRootFor(), which chooses between the installed and built-in folders.
 */
#include "engine/core/AssetRoot.h"

#include <filesystem>
#include <system_error>

#ifndef BOWDUEL_ASSET_DIR
#define BOWDUEL_ASSET_DIR "assets"
#endif
// Where an installed game's assets lie, seen from its program's folder.
#ifndef BOWDUEL_ASSETS_FROM_BIN
#define BOWDUEL_ASSETS_FROM_BIN "../share/bowduel"
#endif

namespace engine {

namespace fs = std::filesystem;

std::string assetRootFor(const std::string& exe, const std::string& fromBin, const std::string& builtIn) {
    if (exe.empty()) return builtIn;
    std::error_code ec;
    // /opt/g/bin/bowduel with ../share/bowduel gives /opt/g/share/bowduel.
    const fs::path installed = (fs::path(exe).parent_path() / fromBin).lexically_normal();
    if (fs::is_directory(installed / "content", ec)) return installed.string();
    return builtIn;
}

const std::string& assetRoot() {
    static const std::string root = [] {
        std::error_code ec;
        // Where this link cannot be read, the empty path selects the built-in folder.
        const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        return assetRootFor(ec ? std::string() : exe.string(), BOWDUEL_ASSETS_FROM_BIN, BOWDUEL_ASSET_DIR);
    }();
    return root;
}

}  // namespace engine
