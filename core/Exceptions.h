#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// Failures carry a message and the name of their class: the table load's report shows both,
// the application's failure report shows the message.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
    virtual std::string_view ClassName() const { return "Exception"; }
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
