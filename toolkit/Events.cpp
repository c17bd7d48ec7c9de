/*
 * Passes exceptions that escape handlers to one sink shared by the whole process.
 */
#include "toolkit/Events.h"

#include <utility>

namespace toolkit {

namespace {
FailureSink& Sink() {
    static FailureSink sink;
    return sink;
}
} // namespace

void SetFailureSink(FailureSink sink) {
    Sink() = std::move(sink);
}

void CallHandler(const std::function<void()>& handler) {
    try {
        handler();
    } catch (...) {
        // An empty sink rethrows the original exception; one thrown by the sink itself also
        // reaches the caller.
        if (!Sink())
            throw;
        Sink()(std::current_exception());
    }
}

} // namespace toolkit
