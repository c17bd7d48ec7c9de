#pragma once

#include <QObject>
#include <functional>

namespace toolkit {

using TObject = QObject;
using TNotifyEvent = std::function<void(TObject* sender)>;
using TKeyPressEvent = std::function<void(TObject* sender, char& key)>;

// Runs an event handler of the program. A failure that escapes it is shown in the
// application's failure report and goes no further: it never crosses Qt's event dispatch.
void CallHandler(const std::function<void()>& handler);

} // namespace toolkit
