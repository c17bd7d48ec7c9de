/*
 * Table-driven checks of how a platform is picked for Qt from the display environment, and of the
 * message given when none can be used. The first suite hands ChooseDisplay a callback in place of
 * real connections, so no display needs to be running; the callback notes which server is asked
 * and answers from the row. The second suite gives PlatformStartFailure an environment with a
 * platform already chosen for it and compares the text. Both suites write an unset variable as
 * kUnset.
 */
#include "toolkit/qt/QtDisplayChoice.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using toolkit::DisplayServer;

// One environment, the scripted outcome of each server, and what must come of them. In each row
// exactly one of `platform` and `failure` is non-empty: either something is left for Qt to start,
// or the text says why not.
struct ChoiceCase {
    // Becomes part of the test's name, so it must be unique within the suite and hold only
    // letters, digits and underscores.
    const char* name;
    // The rows fill this by position: QT_QPA_PLATFORM, DISPLAY, WAYLAND_DISPLAY and last
    // WAYLAND_SOCKET, which rows without a handed-down connection leave out. Reordering the
    // members of the struct would silently change what the rows mean, as they are of one kind.
    toolkit::DisplayEnvironment environment;
    // Why each server cannot be opened; nothing when it can.
    std::optional<std::string> x11Failure;
    std::optional<std::string> waylandFailure;
    std::string platform;
    std::string failure;
    // The servers asked, in order: none is asked that the environment does not name.
    std::vector<DisplayServer> asked;
};

class QtDisplayChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(QtDisplayChoiceTest, OpensWhatTheEnvironmentNamesOrSaysWhatWasTried) {
    const ChoiceCase& row = GetParam();
    std::vector<DisplayServer> asked;
    const toolkit::DisplayChoice choice =
        toolkit::ChooseDisplay(row.environment, [&](DisplayServer server) {
            // Noted before the answer is given, so a server that fails is listed too: with DISPLAY
            // ":7" failing and "wayland-0" opening, the list is X11, Wayland.
            asked.push_back(server);
            return server == DisplayServer::X11 ? row.x11Failure : row.waylandFailure;
        });
    EXPECT_EQ(choice.platform, row.platform);
    EXPECT_EQ(choice.failure, row.failure);
    // Compares order and number as well: a server asked twice, or asked without need, fails the
    // row even when the right platform came out.
    EXPECT_EQ(asked, row.asked);
}

// This and kOpens are the same empty optional. In a row, the one stands for a variable that is not
// set, the other for a server with no reason against it.
const std::optional<std::string> kUnset;
const std::optional<std::string> kOpens;
// No expected text contains this reason. Rows give it to a server that must not be asked, or whose
// failure is passed over because another platform is found.
const std::optional<std::string> kGone = "gone";
constexpr auto X11 = DisplayServer::X11;
constexpr auto Wayland = DisplayServer::Wayland;

// Without QT_QPA_PLATFORM, X11 is asked before Wayland, each only if named. With it, the list is
// taken entry by entry, and the entry that opens is returned with its options, as in
// "xcb:nomitshm". An xcb entry without DISPLAY is not asked, but a wayland entry without
// WAYLAND_DISPLAY is, because "wayland-0" is the default socket. An entry for neither server ends
// the asking and is passed on with all that follows it: "xcb;offscreen;minimal" becomes
// "offscreen;minimal" once X11 has failed.
INSTANTIATE_TEST_SUITE_P(
    Rows, QtDisplayChoiceTest,
    ::testing::Values(
        ChoiceCase{"X11Opens", {kUnset, ":0", kUnset}, kOpens, kGone, "xcb", "", {X11}},
        // Qt is told which, or it may take Wayland of its own accord.
        ChoiceCase{"X11FirstWhenBothAreNamed",
                   {kUnset, ":0", "wayland-0"},
                   kOpens,
                   kOpens,
                   "xcb",
                   "",
                   {X11}},
        ChoiceCase{"OnlyWaylandIsNamed",
                   {kUnset, kUnset, "wayland-0"},
                   kGone,
                   kOpens,
                   "wayland",
                   "",
                   {Wayland}},
        ChoiceCase{"OnlyAHandedDownWaylandConnection",
                   {kUnset, kUnset, kUnset, "9"},
                   kGone,
                   kOpens,
                   "wayland",
                   "",
                   {Wayland}},
        ChoiceCase{"WaylandWhenX11CannotBeOpened",
                   {kUnset, ":7", "wayland-0"},
                   kGone,
                   kOpens,
                   "wayland",
                   "",
                   {X11, Wayland}},
        ChoiceCase{"NothingNamed",
                   {kUnset, kUnset, kUnset},
                   kOpens,
                   kOpens,
                   "",
                   "no display could be opened (DISPLAY is not set; WAYLAND_DISPLAY is not set)",
                   {}},
        ChoiceCase{"EachTriedIsNamedWithItsReason",
                   {kUnset, ":7", "wayland-9"},
                   "no X server listens there",
                   "the compositor closed the connection",
                   "",
                   "no display could be opened (DISPLAY=\":7\" could not be opened: no X server "
                   "listens there; WAYLAND_DISPLAY=\"wayland-9\" could not be opened: the "
                   "compositor closed the connection)",
                   {X11, Wayland}},
        ChoiceCase{"ValuesShownEscaped",
                   {kUnset, "\x1b]0;x\a:1", kUnset},
                   "it is no X display name",
                   kGone,
                   "",
                   "no display could be opened (DISPLAY=\"\\x1b]0;x\\x07:1\" could not be opened: "
                   "it is no X display name; WAYLAND_DISPLAY is not set)",
                   {X11}},
        ChoiceCase{"PlatformXcbOpens", {"xcb", ":0", kUnset}, kOpens, kGone, "xcb", "", {X11}},
        ChoiceCase{"PlatformXcbWithoutDisplayIsNotProbed",
                   {"xcb", kUnset, "wayland-0"},
                   kOpens,
                   kOpens,
                   "",
                   "no display could be opened (QT_QPA_PLATFORM=\"xcb\"; DISPLAY is not set)",
                   {}},
        ChoiceCase{"PlatformWaylandWithDefaultSocket",
                   {"wayland", kUnset, kUnset},
                   kGone,
                   kOpens,
                   "wayland",
                   "",
                   {Wayland}},
        ChoiceCase{
            "PlatformWaylandWithoutDefaultSocket",
            {"wayland", kUnset, kUnset},
            kGone,
            "no compositor listens there",
            "",
            "no display could be opened (QT_QPA_PLATFORM=\"wayland\"; WAYLAND_DISPLAY is not "
            "set and \"wayland-0\" could not be opened: no compositor listens there)",
            {Wayland}},
        ChoiceCase{"PlatformListTriedInOrder",
                   {"wayland-egl;xcb:nomitshm", ":3", "w"},
                   "no X server listens there",
                   "no compositor listens there",
                   "",
                   "no display could be opened (QT_QPA_PLATFORM=\"wayland-egl;xcb:nomitshm\"; "
                   "WAYLAND_DISPLAY=\"w\" could not be opened: no compositor listens there; "
                   "DISPLAY=\":3\" could not be opened: no X server listens there)",
                   {Wayland, X11}},
        // Qt is asked for the entry that opened alone, or it would try the one before again.
        ChoiceCase{"PlatformListTakesTheFirstThatOpens",
                   {"wayland;xcb:nomitshm", ":0", "w"},
                   kOpens,
                   "the compositor closed the connection",
                   "xcb:nomitshm",
                   "",
                   {Wayland, X11}},
        ChoiceCase{"PlatformWaylandNamesTheSocketHandedDown",
                   {"wayland", kUnset, "wayland-0", "7"},
                   kGone,
                   "it is no open socket",
                   "",
                   "no display could be opened (QT_QPA_PLATFORM=\"wayland\"; WAYLAND_SOCKET=\"7\" "
                   "could not be opened: it is no open socket)",
                   {Wayland}},
        ChoiceCase{"PlatformWithoutADisplayServerIsLeftToQt",
                   {"offscreen", kUnset, kUnset},
                   kGone,
                   kGone,
                   "offscreen",
                   "",
                   {}},
        ChoiceCase{"PlatformsAfterAFailedDisplayServerAreLeftToQt",
                   {"xcb;offscreen;minimal", ":5", kUnset},
                   "no X server listens there",
                   kGone,
                   "offscreen;minimal",
                   "",
                   {X11}}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return info.param.name; });

} // namespace

namespace {

// A start that failed after the choice was made, so no server outcomes are needed here, only the
// environment, the chosen platform and the expected text.
struct StartFailureCase {
    const char* name;
    toolkit::DisplayEnvironment environment;
    std::string platform; // the choice's
    std::string failure;
};

class QtPlatformStartFailureTest : public ::testing::TestWithParam<StartFailureCase> {};

TEST_P(QtPlatformStartFailureTest, NamesWhatQtWasAskedToStart) {
    const StartFailureCase& row = GetParam();
    // The choice is built by hand with an empty failure text, since the case under test is a
    // platform that was chosen and then did not start.
    EXPECT_EQ(toolkit::PlatformStartFailure(row.environment, {row.platform, ""}), row.failure);
}

// The text names the variable that led to the platform: QT_QPA_PLATFORM if it is set, otherwise
// the one for the chosen server. X11Chosen therefore leaves out "wayland-0", though it is set.
// When both Wayland variables are set, the handed-down socket is reported: the last row shows
// WAYLAND_SOCKET="7" and not WAYLAND_DISPLAY.
INSTANTIATE_TEST_SUITE_P(
    Rows, QtPlatformStartFailureTest,
    ::testing::Values(
        StartFailureCase{"PlatformNamed",
                         {"bogus", ":0", kUnset},
                         "",
                         "no display could be opened (QT_QPA_PLATFORM=\"bogus\" could not be "
                         "started)"},
        StartFailureCase{"X11Chosen",
                         {kUnset, ":0", "wayland-0"},
                         "xcb",
                         "no display could be opened (Qt's platform \"xcb\" could not be started "
                         "on DISPLAY=\":0\")"},
        StartFailureCase{"WaylandChosen",
                         {kUnset, ":7", "wayland-0"},
                         "wayland",
                         "no display could be opened (Qt's platform \"wayland\" could not be "
                         "started on WAYLAND_DISPLAY=\"wayland-0\")"},
        StartFailureCase{"WaylandSocketHandedDown",
                         {kUnset, kUnset, "wayland-0", "7"},
                         "wayland",
                         "no display could be opened (Qt's platform \"wayland\" could not be "
                         "started on WAYLAND_SOCKET=\"7\")"}),
    [](const ::testing::TestParamInfo<StartFailureCase>& info) { return info.param.name; });

} // namespace
