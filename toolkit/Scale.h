#pragma once

namespace toolkit {

// The factor by which a layout of 96 pixels per inch is shown: `numerator` / `denominator`,
// kept as the two measures it comes from, so that it scales without a rounding of its own.
struct TScale {
    int numerator = 1;
    int denominator = 1;

    // `value` scaled, rounded to the nearest pixel, a half away from zero.
    int Of(int value) const {
        const long long product = static_cast<long long>(value) * numerator;
        const long long half = denominator / 2;
        return static_cast<int>(product >= 0 ? (product + half) / denominator
                                             : (product - half) / denominator);
    }
    bool IsOne() const { return numerator == denominator; }

    bool operator==(const TScale&) const = default;
};

} // namespace toolkit
