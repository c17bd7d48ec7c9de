#include "toolkit/qt/QtPictures.h"

#include "toolkit/Backend.h"
#include "toolkit/qt/QtCanvas.h"

#include <QFileInfo>
#include <QImageReader>

namespace toolkit {

QImage ReadResourcePicture(const QString& path) {
    QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QString ResourcePath(std::string_view resource) {
    return QStringLiteral(":/") +
           QString::fromUtf8(resource.data(), static_cast<qsizetype>(resource.size()));
}

std::unique_ptr<TPicture> LoadPicture(std::string_view resource) {
    QImage image = ReadResourcePicture(ResourcePath(resource));
    if (image.isNull())
        return nullptr;
    return std::make_unique<QtPicture>(std::move(image));
}

} // namespace toolkit
