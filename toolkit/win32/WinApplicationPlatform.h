#pragma once

#include "toolkit/ApplicationPlatform.h"

#include <memory>

namespace toolkit {

// The program's icon and the message loop (Backend::StartApplication).
std::unique_ptr<ApplicationPlatform> StartWinApplication();

} // namespace toolkit
