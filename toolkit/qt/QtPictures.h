#pragma once

#include "toolkit/Picture.h"

#include <QImage>
#include <memory>
#include <string_view>

namespace toolkit {

// A picture compiled into the program, by its resource name (its file's path under
// resources/); null when there is none. The pictures are decoded when the program is built:
// decoding at start-up would search Qt's image plugins and run the decoder while the window
// waits to be shown.
QImage ReadResourcePicture(std::string_view resource);
// The same as a picture that a canvas draws.
std::unique_ptr<TPicture> LoadQtPicture(std::string_view resource);

} // namespace toolkit
