#pragma once

#include <thread>

namespace toolkit {

// Reads the system's font configuration on a thread of its own. Qt reads it on the main thread
// when the first font is used, and it is the longest single step of starting up; begun first,
// it runs while the display connection is set up and the program's icon is read.
class FontConfigurationPreload {
public:
    FontConfigurationPreload();
    // Waits, so that Qt never reads the configuration a second time beside the thread.
    ~FontConfigurationPreload();
    FontConfigurationPreload(const FontConfigurationPreload&) = delete;
    FontConfigurationPreload& operator=(const FontConfigurationPreload&) = delete;

    // Returns once the configuration is read; at once after the first call.
    void Wait();

private:
    std::thread reader_;
};

} // namespace toolkit
