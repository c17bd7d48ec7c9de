#pragma once

// The Windows API as the toolkit's backend includes it. Its DrawText macro would rename the
// canvas's DrawText in every file that sees both.
#include <windows.h>
#undef DrawText
