#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// Failures carry a message and the name of their class: the table load's report shows both,
// the application's failure report shows the message.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message)
        : std::runtime_error(message), message_(message) {}
    // The whole message: what() ends at the first NUL, and a message may quote text that holds
    // one.
    std::string Message() const { return message_; }
    virtual std::string_view ClassName() const { return "Exception"; }

private:
    std::string message_;
};

#define ULVOX_DECLARE_EXCEPTION(Name)                                                              \
    class Name : public Exception {                                                                \
    public:                                                                                        \
        using Exception::Exception;                                                                \
        std::string_view ClassName() const override { return #Name; }                              \
    }

ULVOX_DECLARE_EXCEPTION(EConvertError);
ULVOX_DECLARE_EXCEPTION(EFOpenError);
ULVOX_DECLARE_EXCEPTION(EReadError);
ULVOX_DECLARE_EXCEPTION(EOutOfMemory);

#undef ULVOX_DECLARE_EXCEPTION

// The failure that stands for any allocation that could not be met.
inline EOutOfMemory OutOfMemory() {
    return EOutOfMemory("Out of memory");
}
