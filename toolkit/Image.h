#pragma once

#include <QImage>
#include <QString>
#include <QWidget>
#include <string_view>

namespace toolkit {

// A picture compiled into the program, read by the decoder that its name's suffix names. It is
// not first offered to every image plugin, as QImage(path) does: that loads each plugin's
// library while the program starts.
QImage ReadResourcePicture(const QString& path);
// The path of a picture compiled into the program, by its resource name.
QString ResourcePath(std::string_view resource);

// A picture drawn opaque at its own size from the box's top-left corner, clipped to the box.
class TImage : public QWidget {
public:
    explicit TImage(QWidget* parent);

    void SetPicture(const QImage& picture);
    // A picture compiled into the program, by its resource name.
    void LoadPicture(std::string_view resource);
    const QImage& Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

} // namespace toolkit
