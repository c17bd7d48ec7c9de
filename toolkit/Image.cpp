#include "toolkit/Image.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPaintEvent>
#include <QPainter>

namespace toolkit {

QImage ReadResourcePicture(const QString& path) {
    QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

TImage::TImage(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TImage::SetPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

QString ResourcePath(std::string_view resource) {
    return QStringLiteral(":/") +
           QString::fromUtf8(resource.data(), static_cast<qsizetype>(resource.size()));
}

void TImage::LoadPicture(std::string_view resource) {
    SetPicture(ReadResourcePicture(ResourcePath(resource)));
}

void TImage::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.drawImage(QPoint(0, 0), picture_);
}

} // namespace toolkit
