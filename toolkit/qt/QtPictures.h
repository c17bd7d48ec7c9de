#pragma once

#include <QImage>
#include <QString>
#include <string_view>

namespace toolkit {

// A picture compiled into the program, read by the decoder that its name's suffix names. It is
// not first offered to every image plugin, as QImage(path) does: that loads each plugin's
// library while the program starts.
QImage ReadResourcePicture(const QString& path);
// The path of a picture compiled into the program, by its resource name.
QString ResourcePath(std::string_view resource);

} // namespace toolkit
