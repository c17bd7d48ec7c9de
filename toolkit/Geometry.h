/*
 * Integer rectangle arithmetic in which the right and bottom edges are exclusive, so rectangles
 * that merely touch do not intersect.
 */
#pragma once

#include <algorithm>

namespace toolkit {

// A rectangle of whole pixels: its top-left corner and its size.
struct TRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    int Right() const { return left + width; }
    int Bottom() const { return top + height; }
    bool Empty() const { return width <= 0 || height <= 0; }
    TRect Translated(int dx, int dy) const { return {left + dx, top + dy, width, height}; }
    // Where the spans are apart the size is clamped to zero instead of going negative: 0 to 10
    // against 20 to 30 gives left 20, width 0.
    TRect Intersected(const TRect& other) const {
        const int l = std::max(left, other.left), t = std::max(top, other.top);
        const int r = std::min(Right(), other.Right()), b = std::min(Bottom(), other.Bottom());
        return {l, t, std::max(0, r - l), std::max(0, b - t)};
    }
    bool Intersects(const TRect& other) const { return !Intersected(other).Empty(); }
    bool operator==(const TRect&) const = default;
};

} // namespace toolkit
