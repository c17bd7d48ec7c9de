#include "toolkit/qt/QtFontDatabasePreload.h"

#include <QFontDatabase>
#include <QStringList>
#include <fontconfig/fontconfig.h>
#include <system_error>

namespace toolkit {

FontDatabasePreload::FontDatabasePreload() {
    try {
        thread_ = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        // No thread to spare: Qt reads the configuration and fills the database itself.
        step_ = Step::Cancelled;
    }
}

void FontDatabasePreload::Finish() {
    {
        const std::lock_guard lock(mutex_);
        if (step_ != Step::FillDatabase)
            step_ = Step::Cancelled;
    }
    advanced_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void FontDatabasePreload::ApplicationCreated() {
    WaitFor(Step::ConfigurationRead);
    Advance(Step::FillDatabase);
}

void FontDatabasePreload::Run() {
    // FcInit loads the configuration once per process; Qt's own call then finds it loaded.
    FcInit();
    Advance(Step::ConfigurationRead);
    if (WaitFor(Step::FillDatabase) == Step::FillDatabase)
        (void)QFontDatabase::families();
}

// Returns the step reached once it is the one given, a later one, or the cancellation.
FontDatabasePreload::Step FontDatabasePreload::WaitFor(Step step) {
    std::unique_lock lock(mutex_);
    advanced_.wait(lock, [&] { return step_ >= step; });
    return step_;
}

void FontDatabasePreload::Advance(Step step) {
    {
        const std::lock_guard lock(mutex_);
        if (step_ < step && step_ != Step::Cancelled)
            step_ = step;
    }
    advanced_.notify_all();
}

} // namespace toolkit
