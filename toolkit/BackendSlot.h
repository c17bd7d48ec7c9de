#pragma once

#include <any>

namespace toolkit {

// Where a backend keeps its own object of one of its windows, so that it finds the window
// again as its own type without casting the portable interface: filled by the backend's window
// as it is made, it answers only to the type it was filled with, and to any other with null.
class BackendSlot {
public:
    template <class Object> void Fill(Object& object) { object_ = &object; }
    template <class Object> Object* Get() const {
        const auto* held = std::any_cast<Object*>(&object_);
        return held ? *held : nullptr;
    }

private:
    std::any object_;
};

} // namespace toolkit
