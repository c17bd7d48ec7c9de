#pragma once

#include "toolkit/ApplicationPlatform.h"

#include <memory>

namespace toolkit {

// The display probe, the Qt application and its event loop (Backend::StartApplication).
std::unique_ptr<ApplicationPlatform> StartQtApplication();

} // namespace toolkit
