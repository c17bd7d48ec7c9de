#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace toolkit {

// The program keeps its texts as 8-bit strings in its code page; these convert them at the
// edge to Qt's Unicode strings and back.
QString FromAnsi(std::string_view text);

// A failure message: bytes of the code page, except that paths come from the file system in
// UTF-8; a message that is valid UTF-8 is read as such, any other byte by byte.
QString FromMessageText(std::string_view text);

} // namespace toolkit
