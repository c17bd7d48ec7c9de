/*
 * Holds one pointer to the current backend; each installation remembers the pointer it replaced,
 * so nested installations must end in reverse order of their creation.
 */
#include "toolkit/Backend.h"

#include <cstdio>
#include <cstdlib>

namespace toolkit {

namespace {

Backend* installed = nullptr;

} // namespace

Backend& CurrentBackend() {
    if (!installed) {
        std::fputs("toolkit: no backend installed\n", stderr);
        std::abort();
    }
    return *installed;
}

BackendInstallation::BackendInstallation(Backend& backend) : previous_(installed) {
    installed = &backend;
}

BackendInstallation::~BackendInstallation() {
    installed = previous_;
}

} // namespace toolkit
