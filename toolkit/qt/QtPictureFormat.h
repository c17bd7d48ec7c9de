#pragma once

#include <cstdint>

namespace toolkit {

// How a picture is compiled into the program: decoded when the program is built
// (QtDecodePicture.cpp), so that reading it at start-up is a copy. A header of four numbers,
// then the rows of pixels, each `bytesPerLine` long.
struct DecodedPictureHeader {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t format = 0; // a QImage::Format
    std::uint32_t bytesPerLine = 0;
};

} // namespace toolkit
