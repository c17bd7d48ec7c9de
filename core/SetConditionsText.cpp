#include "core/SetConditionsText.h"

std::string ConditionName(std::string_view caption, std::size_t bit) {
    return caption.empty() ? "Bit " + std::to_string(bit) : std::string(caption);
}

std::string SetConditionsText(std::uint32_t word, std::span<const std::string> names) {
    std::string list;
    int count = 0;
    for (std::size_t bit = 0; bit < 32; ++bit) {
        if (!((word >> bit) & 1u))
            continue;
        if (count++ > 0)
            list += ", ";
        list += ConditionName(bit < names.size() ? std::string_view(names[bit]) : "", bit);
    }
    return count == 0 ? "none set" : std::to_string(count) + " set: " + list;
}
