#pragma once

#include <QImage>
#include <QWidget>

namespace toolkit {

// A picture drawn opaque at its own size from the box's top-left corner, clipped to the box.
class TImage : public QWidget {
public:
    explicit TImage(QWidget* parent);

    void SetPicture(const QImage& picture);
    const QImage& Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

} // namespace toolkit
