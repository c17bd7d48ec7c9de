#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

namespace toolkit {

// Reads the system's font configuration, and then fills Qt's font database, on a thread of its
// own: the two longest steps of starting up, and neither needs the window. The configuration is
// read while the display connection is set up; the database is filled while the main window's
// controls are created. Qt's font database serialises its users, so the first font that the
// window measures waits for the filling to end instead of filling it a second time.
class FontDatabasePreload {
public:
    // Starts reading the configuration.
    FontDatabasePreload();
    ~FontDatabasePreload() { Finish(); }
    FontDatabasePreload(const FontDatabasePreload&) = delete;
    FontDatabasePreload& operator=(const FontDatabasePreload&) = delete;

    // Called once the Qt application exists, which the database needs: waits until the
    // configuration is read, so that Qt never reads it a second time beside the thread, and
    // lets the thread fill the database.
    void ApplicationCreated();

    // Waits for the thread to end; a database not begun is left to Qt. The Qt application
    // must outlive the filling, so this is called before it is destroyed.
    void Finish();

private:
    // In the order they are reached; Cancelled comes last, so that it ends every wait.
    enum class Step { ReadingConfiguration, ConfigurationRead, FillDatabase, Cancelled };

    void Run();
    Step WaitFor(Step step);
    void Advance(Step step);

    std::mutex mutex_;
    std::condition_variable advanced_;
    Step step_ = Step::ReadingConfiguration;
    std::thread thread_;
};

} // namespace toolkit
