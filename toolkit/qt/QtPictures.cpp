#include "toolkit/qt/QtPictures.h"

#include "toolkit/qt/QtCanvas.h"
#include "toolkit/qt/QtPictureFormat.h"

#include <QResource>
#include <cstring>
#include <memory>

namespace toolkit {

QImage ReadResourcePicture(std::string_view resource) {
    const QResource file(
        QStringLiteral(":/") +
        QString::fromUtf8(resource.data(), static_cast<qsizetype>(resource.size())));
    if (!file.isValid())
        return {};
    auto bytes = std::make_unique<QByteArray>(file.uncompressedData());
    if (bytes->size() < static_cast<qsizetype>(sizeof(DecodedPictureHeader)))
        return {};
    DecodedPictureHeader header;
    std::memcpy(&header, bytes->constData(), sizeof header);
    const qint64 rows = static_cast<qint64>(header.height) * header.bytesPerLine;
    if (bytes->size() - static_cast<qsizetype>(sizeof header) != rows)
        return {};
    // The image takes the unpacked bytes as they are and releases them with itself: a picture
    // of 256 pixels square copied once more costs its pages again at start-up.
    auto* const pixels = reinterpret_cast<uchar*>(bytes->data()) + sizeof header;
    QImage image(
        pixels, static_cast<int>(header.width), static_cast<int>(header.height),
        static_cast<qsizetype>(header.bytesPerLine), static_cast<QImage::Format>(header.format),
        [](void* owner) { std::unique_ptr<QByteArray>(static_cast<QByteArray*>(owner)); },
        bytes.get());
    if (image.isNull())
        return {};
    bytes.release();
    return image;
}

std::unique_ptr<TPicture> LoadQtPicture(std::string_view resource) {
    QImage image = ReadResourcePicture(resource);
    if (image.isNull())
        return nullptr;
    return std::make_unique<QtPicture>(std::move(image));
}

} // namespace toolkit
