#pragma once

#include <cstddef>
#include <string>

namespace bench {

// A table text of `size` bytes: lines of 8 to 60 printable bytes, each ended by CR LF, CR or LF
// in turn picked at random, the same bytes on every call. The last line may be cut short.
std::string MixedLineText(std::size_t size);

} // namespace bench
