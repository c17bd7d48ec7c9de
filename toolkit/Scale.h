#pragma once

namespace toolkit {

// The one factor by which a layout made at 96 pixels per inch is scaled, numerator /
// denominator, kept as the two measures it comes from so that it adds no rounding of its own;
// each value scaled alone, rounded to the nearest pixel, halves up.
struct LayoutScale {
    int numerator = 1;
    int denominator = 1;

    bool Scales() const { return numerator != denominator; }
    int Of(int value) const {
        return static_cast<int>((static_cast<long long>(value) * numerator + denominator / 2) /
                                denominator);
    }

    bool operator==(const LayoutScale&) const = default;
};

} // namespace toolkit
