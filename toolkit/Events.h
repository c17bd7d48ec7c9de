#pragma once

#include <exception>
#include <functional>

namespace toolkit {

// What raises an event: a control, or the window that it is part of.
class TObject {
public:
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* sender)>;
using TKeyPressEvent = std::function<void(TObject* sender, char& key)>;

// Runs an event handler of the program. A failure that escapes it goes to the failure sink
// (the application's failure report) and no further: it never crosses the platform's event
// dispatch. Without a sink it is thrown on.
void CallHandler(const std::function<void()>& handler);
using FailureSink = std::function<void(std::exception_ptr failure)>;
void SetFailureSink(FailureSink sink);

} // namespace toolkit
