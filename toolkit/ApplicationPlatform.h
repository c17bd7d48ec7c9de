#pragma once

#include <memory>
#include <span>
#include <string_view>

namespace toolkit {

// What the application object needs of the window system: started before anything else, it
// ends the program when there is no display to show windows on.
class ApplicationPlatform {
public:
    virtual ~ApplicationPlatform() = default;

    // The program's icon, from pictures compiled into the program, one for each size.
    virtual void SetIcon(std::span<const std::string_view> pictures) = 0;
    // Handles events until the main window, already shown, is closed.
    virtual void Run() = 0;
};

} // namespace toolkit
