// Decodes a picture of resources/ when the program is built, into the form it is compiled in
// (QtPictureFormat.h), with the decoder that the file name's suffix names:
//   ulvox_decode_picture INPUT OUTPUT
#include "toolkit/qt/QtPictureFormat.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <cstdio>

// Exits with 2 for a wrong argument count and 1 when reading or writing fails, so a build step can
// tell that no usable output was made.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s INPUT OUTPUT\n", argv[0]);
        return 2;
    }
    const QString input = QString::fromLocal8Bit(argv[1]);
    QImageReader reader(input, QFileInfo(input).suffix().toLatin1());
    // Without this, Qt could fall back on the file's content and accept a picture whose suffix is
    // wrong.
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    if (image.isNull()) {
        std::fprintf(stderr, "%s: %s: %s\n", argv[0], argv[1], qPrintable(reader.errorString()));
        return 1;
    }
    // The row length is stored because rows may be padded: 3 pixels of 24 bits take 12 bytes, not
    // 9. The format is Qt's own enum number, and the fields are written in this machine's byte
    // order.
    const toolkit::DecodedPictureHeader header{static_cast<std::uint32_t>(image.width()),
                                               static_cast<std::uint32_t>(image.height()),
                                               static_cast<std::uint32_t>(image.format()),
                                               static_cast<std::uint32_t>(image.bytesPerLine())};
    QFile output(QString::fromLocal8Bit(argv[2]));
    // QFile buffers writes, so a full disk may show only at the flush.
    if (!output.open(QIODevice::WriteOnly) ||
        output.write(reinterpret_cast<const char*>(&header), sizeof header) != sizeof header ||
        output.write(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()) !=
            image.sizeInBytes() ||
        !output.flush()) {
        std::fprintf(stderr, "%s: %s: %s\n", argv[0], argv[2], qPrintable(output.errorString()));
        return 1;
    }
    return 0;
}
