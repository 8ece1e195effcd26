#pragma once
#include <string>
#include <string_view>

namespace engine {

// Outside text (a stored value, a key from a content file, a line of a replay) made safe for a
// log line: in double quotes, control characters and bytes that are not UTF-8 written as escapes
// (\n, \x1b), quotes and backslashes escaped, and cut after `maxBytes` bytes of the original
// with the full length said ("...", 1048576 bytes). Nothing in it can move a terminal's cursor or
// split the line.
std::string quoted(std::string_view text, size_t maxBytes = 120);

// A key, name or path for a message: as it is when it is plain (letters, digits and "_-./+:@,",
// at most 200 bytes), else quoted as above.
std::string quotedKey(std::string_view key);

// A whole message made safe to print as one line: control characters and bytes that are not
// UTF-8 written as escapes (\n, \x1b), everything else as it is. For messages that carry outside
// text in them (an argument, a path), so that none of it can split the line.
std::string oneLine(std::string_view text);

}  // namespace engine
