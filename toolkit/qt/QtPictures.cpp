#include "toolkit/qt/QtPictures.h"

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

} // namespace toolkit
