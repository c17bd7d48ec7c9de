#include "toolkit/FontConfiguration.h"

#include <fontconfig/fontconfig.h>
#include <system_error>

namespace toolkit {

FontConfigurationPreload::FontConfigurationPreload() {
    try {
        // FcInit loads the configuration once per process; Qt's own call then finds it loaded.
        reader_ = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to spare: Qt reads the configuration itself, as it would without this.
    }
}

FontConfigurationPreload::~FontConfigurationPreload() {
    Wait();
}

void FontConfigurationPreload::Wait() {
    if (reader_.joinable())
        reader_.join();
}

} // namespace toolkit
