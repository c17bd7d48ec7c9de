#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The name by which assistive technology reads the condition of bit `bit`: its caption, or
// "Bit i" where it has none.
std::string ConditionName(std::string_view caption, std::size_t bit);

// What a screen reader says of an error word: how many conditions it sets and their names,
// bit 0 first, as "2 set: Supply voltage low, Fuse blown", or "none set". `names` holds the
// name of bit i at index i; a bit beyond them, or with an empty name, is named as ConditionName
// names it.
std::string SetConditionsText(std::uint32_t word, std::span<const std::string> names);
