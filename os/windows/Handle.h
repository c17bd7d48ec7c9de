#pragma once

#include <windows.h>

namespace os {

// A kernel handle, closed when the object goes. Both of the system's "no handle" values count as
// none: CreateFileW gives INVALID_HANDLE_VALUE, other calls a null handle.
class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() {
        if (valid())
            ::CloseHandle(handle_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }

private:
    HANDLE handle_;
};

} // namespace os
