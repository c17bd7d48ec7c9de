#pragma once

#include "toolkit/Control.h"

#include <memory>
#include <string>
#include <string_view>

namespace toolkit {

// A picture drawn opaque at its own size from the box's top-left corner, clipped to the box;
// in a layout scaled for the screen, its own size is scaled alike.
class TImage : public TGraphicControl {
public:
    explicit TImage(TWinControl* parent) : TGraphicControl(parent) {}

    // A picture compiled into the program, by its resource name.
    void LoadPicture(std::string_view resource);
    const TPicture* Picture() const { return picture_.get(); }

    // What the picture shows, as assistive technology reads it, in the program's code page.
    const std::string& AccessibleName() const { return accessibleName_; }
    void SetAccessibleName(std::string_view name) { accessibleName_ = name; }

    // The picture's size is scaled with the layout.
    void ScaleTo(const LayoutScale& scale) override;
    // Where the picture is drawn: at its own size scaled with the layout, from the top-left
    // corner; empty without a picture.
    TRect DrawnSize() const;

    void Paint(Canvas& canvas) override;

protected:
    AccessibleDescription DescribeSelf() const override;

private:
    std::unique_ptr<TPicture> picture_;
    LayoutScale pictureScale_;
    std::string accessibleName_;
};

} // namespace toolkit
