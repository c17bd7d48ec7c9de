#pragma once

#include <cstdint>
#include <span>
#include <string>

// What a screen reader says of an error word: how many conditions it sets and their names,
// bit 0 first, as "2 set: Supply voltage low, Fuse blown", or "none set". `names` holds the
// name of bit i at index i; a bit beyond them is named "Bit i".
std::string SetConditionsText(std::uint32_t word, std::span<const std::string> names);
