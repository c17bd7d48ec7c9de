#include "toolkit/win32/WinCanvas.h"

#include "toolkit/win32/WinColors.h"
#include "toolkit/win32/WinFonts.h"
#include "toolkit/win32/WinPictures.h"
#include "toolkit/win32/WinText.h"

#include <algorithm>
#include <vector>

namespace toolkit {

void FillSolid(HDC dc, const RECT& rect, COLORREF color) {
    // ETO_OPAQUE fills the rectangle even in the TRANSPARENT mode that WinCanvas sets.
    const COLORREF saved = ::SetBkColor(dc, color);
    ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    ::SetBkColor(dc, saved);
}

WinFontMetrics::WinFontMetrics(const TFont& font) {
    ::SelectObject(dc_.get(), WinLayoutFont(font));
    ::GetTextMetricsW(dc_.get(), &text_);
    // Outline fonts state their underline; bitmap fonts draw it on the row below the baseline.
    OUTLINETEXTMETRICW outline{};
    outline.otmSize = sizeof outline;
    if (::GetOutlineTextMetricsW(dc_.get(), sizeof outline, &outline) != 0) {
        outline_ = true;
        underlinePosition_ = std::max(1, -outline.otmsUnderscorePosition);
        lineThickness_ = std::max(1, static_cast<int>(outline.otmsUnderscoreSize));
    }
    // Keeps the underline inside the descent: with a descent of 3, a position of 4 becomes 2. A
    // descent of 1 would give 0, the baseline itself, so the cap is then skipped.
    if (text_.tmDescent > 1)
        underlinePosition_ = std::min(underlinePosition_, static_cast<int>(text_.tmDescent) - 1);
}

int WinFontMetrics::Advance(std::string_view text) const {
    const std::wstring wide = WideFromAnsi(text);
    SIZE size{};
    ::GetTextExtentPoint32W(dc_.get(), wide.c_str(), static_cast<int>(wide.size()), &size);
    return size.cx;
}

std::optional<ABC> WinFontMetrics::Widths(char c) const {
    // GetCharABCWidthsW works for TrueType fonts only; the overhang methods turn an empty result
    // into 0.
    if (!outline_)
        return std::nullopt;
    const wchar_t wide = WideFromAnsi(std::string_view(&c, 1))[0];
    ABC widths{};
    if (!::GetCharABCWidthsW(dc_.get(), wide, wide, &widths))
        return std::nullopt;
    return widths;
}

int WinFontMetrics::RightOverhang(char c) const {
    const auto widths = Widths(c);
    // abcC is negative where the glyph reaches past its advance: -2 gives an overhang of 2, while
    // positive spacing gives 0.
    return widths ? std::max(0, -widths->abcC) : 0;
}

int WinFontMetrics::LeftOverhang(char c) const {
    const auto widths = Widths(c);
    return widths ? std::max(0, -widths->abcA) : 0;
}

WinCanvas::WinCanvas(HDC dc, POINT origin, std::span<const TRect> damage)
    : dc_(dc), origin_(origin), savedState_(::SaveDC(dc)) {
    // The damage in device coordinates, where a clipping region lives.
    damage_ = os::RegionHandle(::CreateRectRgn(0, 0, 0, 0));
    // The parts are joined into one region that starts empty, so without damage nothing shows once
    // SetViewport selects it. With an origin of 10, a left edge of 30 becomes 20.
    for (const TRect& r : damage) {
        const os::RegionHandle part(::CreateRectRgn(r.left - origin.x, r.top - origin.y,
                                                    r.Right() - origin.x, r.Bottom() - origin.y));
        ::CombineRgn(damage_.get(), damage_.get(), part.get(), RGN_OR);
    }
    ::SetBkMode(dc_, TRANSPARENT);
    ::SetTextAlign(dc_, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
    ::SetMapMode(dc_, MM_TEXT);
}

WinCanvas::~WinCanvas() {
    ::RestoreDC(dc_, savedState_);
}

void WinCanvas::FillRect(const TRect& rect, TColor color) {
    if (rect.Empty())
        return;
    FillSolid(dc_, {rect.left, rect.top, rect.Right(), rect.Bottom()}, ToColorRef(color));
}

void WinCanvas::DrawText(int x, int baseline, std::string_view text, TColor color) {
    const std::wstring wide = WideFromAnsi(text);
    ::SetTextColor(dc_, ToColorRef(color));
    ::ExtTextOutW(dc_, x, baseline, 0, nullptr, wide.c_str(), static_cast<UINT>(wide.size()),
                  nullptr);
}

TColor WinCanvas::Resolve(TColor color) const {
    // A COLORREF holds red, green and blue in the layout's order.
    return static_cast<TColor>(ToColorRef(color));
}

void WinCanvas::DrawPicture(const TRect& target, const TPicture& picture) {
    const WinPicture* own = picture.Slot().Get<const WinPicture>();
    if (!own)
        return;
    const WinPicture& bitmap = *own;
    const os::MemoryDC source(dc_);
    ::SelectObject(source.get(), bitmap.Bitmap());
    if (target.width == bitmap.Width() && target.height == bitmap.Height()) {
        ::BitBlt(dc_, target.left, target.top, target.width, target.height, source.get(), 0, 0,
                 SRCCOPY);
        return;
    }
    // HALFTONE averages the pixels that one target pixel covers; it needs the brush origin set.
    const int mode = ::SetStretchBltMode(dc_, HALFTONE);
    POINT origin{};
    ::SetBrushOrgEx(dc_, 0, 0, &origin);
    ::StretchBlt(dc_, target.left, target.top, target.width, target.height, source.get(), 0, 0,
                 bitmap.Width(), bitmap.Height(), SRCCOPY);
    ::SetBrushOrgEx(dc_, origin.x, origin.y, nullptr);
    ::SetStretchBltMode(dc_, mode);
}

void WinCanvas::SetFont(const TFont& font, std::unique_ptr<TextCache>& cache) {
    // GDI draws a text as fast as it measures it: nothing is kept between paints.
    (void)cache;
    // The first call always passes, since font_ starts empty; repeating a font costs no new
    // metrics.
    if (font_ == font)
        return;
    font_ = font;
    ::SelectObject(dc_, WinLayoutFont(font));
    metrics_.emplace(font);
}

// The order matters. Selecting the damage first drops the previous viewport's clip, which
// IntersectClipRect could only shrink further. That call takes logical coordinates, so the origin
// must already be moved: bounds.left 50 with an origin of 10 puts x = 0 at device column 40.
void WinCanvas::SetViewport(const TRect& bounds) {
    ::SelectClipRgn(dc_, damage_.get());
    ::SetViewportOrgEx(dc_, bounds.left - origin_.x, bounds.top - origin_.y, nullptr);
    ::IntersectClipRect(dc_, 0, 0, bounds.width, bounds.height);
}

} // namespace toolkit
