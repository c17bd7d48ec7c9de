#include "toolkit/qt/QtPictures.h"

#include "toolkit/qt/QtCanvas.h"
#include "toolkit/qt/QtPictureFormat.h"

#include <QResource>
#include <cstring>

namespace toolkit {

QImage ReadResourcePicture(std::string_view resource) {
    const QResource file(
        QStringLiteral(":/") +
        QString::fromUtf8(resource.data(), static_cast<qsizetype>(resource.size())));
    if (!file.isValid() || file.compressionAlgorithm() != QResource::NoCompression ||
        file.size() < static_cast<qint64>(sizeof(DecodedPictureHeader)))
        return {};
    DecodedPictureHeader header;
    std::memcpy(&header, file.data(), sizeof header);
    const qint64 rows = static_cast<qint64>(header.height) * header.bytesPerLine;
    if (file.size() - static_cast<qint64>(sizeof header) != rows)
        return {};
    // Copied, not shared: the resource's bytes are not aligned for the painter's pixel reads.
    QImage image(static_cast<int>(header.width), static_cast<int>(header.height),
                 static_cast<QImage::Format>(header.format));
    if (image.isNull() || image.bytesPerLine() != static_cast<qsizetype>(header.bytesPerLine))
        return {};
    std::memcpy(image.bits(), file.data() + sizeof header, static_cast<std::size_t>(rows));
    return image;
}

std::unique_ptr<TPicture> LoadQtPicture(std::string_view resource) {
    QImage image = ReadResourcePicture(resource);
    if (image.isNull())
        return nullptr;
    return std::make_unique<QtPicture>(std::move(image));
}

} // namespace toolkit
