#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>

// An array addressed 1 to N, as the cells are numbered; any other index is a fault.
template <class T, int N> class OneBasedArray {
public:
    static constexpr int kFirst = 1;
    static constexpr int kLast = N;

    T& operator[](int i) { return items_.at(Slot(i)); }
    const T& operator[](int i) const { return items_.at(Slot(i)); }

private:
    static std::size_t Slot(int i) {
        if (i < kFirst || i > kLast)
            throw std::out_of_range("index outside 1 to N");
        return static_cast<std::size_t>(i - 1);
    }

    std::array<T, N> items_{};
};
