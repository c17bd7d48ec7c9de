#include "toolkit/qt/QtPictures.h"

#include "toolkit/Backend.h"
#include "toolkit/qt/QtCanvas.h"
#include "toolkit/qt/QtPictureFormat.h"

#include <QResource>
#include <cstring>

namespace toolkit {

QImage ReadResourcePicture(std::string_view resource) {
    const QResource file(
        QStringLiteral(":/") +
        QString::fromUtf8(resource.data(), static_cast<qsizetype>(resource.size())));
    if (!file.isValid())
        return {};
    const QByteArray bytes = file.uncompressedData();
    if (bytes.size() < static_cast<qsizetype>(sizeof(DecodedPictureHeader)))
        return {};
    DecodedPictureHeader header;
    std::memcpy(&header, bytes.constData(), sizeof header);
    const qint64 rows = static_cast<qint64>(header.height) * header.bytesPerLine;
    if (bytes.size() - static_cast<qsizetype>(sizeof header) != rows)
        return {};
    // Copied, not shared: the unpacked bytes live only as long as this call.
    QImage image(static_cast<int>(header.width), static_cast<int>(header.height),
                 static_cast<QImage::Format>(header.format));
    if (image.isNull() || image.bytesPerLine() != static_cast<qsizetype>(header.bytesPerLine))
        return {};
    std::memcpy(image.bits(), bytes.constData() + sizeof header, static_cast<std::size_t>(rows));
    return image;
}

std::unique_ptr<TPicture> LoadPicture(std::string_view resource) {
    QImage image = ReadResourcePicture(resource);
    if (image.isNull())
        return nullptr;
    return std::make_unique<QtPicture>(std::move(image));
}

} // namespace toolkit
