#pragma once
#include <string>

namespace engine {

// One writer per store file. The lock is advisory and belongs to the open file `fd`: the system
// drops it when the file is closed or its holder ends in any way (a kill included), so a game
// that died never leaves its store locked. Where there are no such locks (the browser, whose
// tabs are kept apart by the page) it always succeeds.
enum class StoreLockResult { Locked, InUse, Failed };
StoreLockResult lockStoreFile(int fd, std::string* why);

}  // namespace engine
