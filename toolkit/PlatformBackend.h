#pragma once

#include "toolkit/Backend.h"

#include <memory>

namespace toolkit {

// The backend of the system the program is built for, made once by the main block: defined by
// the backend library it links (toolkit/qt/QtBackend.cpp, toolkit/win32/WinBackend.cpp). The
// portable toolkit never calls it.
std::unique_ptr<Backend> CreatePlatformBackend();

} // namespace toolkit
