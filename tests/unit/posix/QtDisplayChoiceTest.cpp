/*
 * Drives the choice of a display server, and the wording of a failed platform start, with tables
 * of made-up environments. For the choice, a callback gives ChooseDisplay the row's answers in
 * place of really opening X11 or Wayland and notes which servers were asked; platform, failure
 * text and order of asking are then compared with the row. For a failed start the row's
 * environment and an already chosen platform go straight into PlatformStartFailure, and its text
 * is compared whole.
 */
#include "toolkit/qt/QtDisplayChoice.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using toolkit::DisplayServer;

// Empty `platform` and `failure` together are no error: X11 opened by default, or QT_QPA_PLATFORM
// decides. The rows expect a platform text just where that variable is unset and Wayland is what
// opened.
struct ChoiceCase {
    const char* name;
    // Filled in the order QT_QPA_PLATFORM, DISPLAY, WAYLAND_DISPLAY, WAYLAND_SOCKET, as the
    // expected messages show; rows with three values leave the last at its default.
    toolkit::DisplayEnvironment environment;
    bool x11Opens;
    bool waylandOpens;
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
            // Noted before the answer is given, so a server that fails to open is listed as well.
            asked.push_back(server);
            return server == DisplayServer::X11 ? row.x11Opens : row.waylandOpens;
        });
    EXPECT_EQ(choice.platform, row.platform);
    EXPECT_EQ(choice.failure, row.failure);
    // Compares order and count too: asking a server twice, or going on after one has opened, fails
    // the row.
    EXPECT_EQ(asked, row.asked);
}

const std::optional<std::string> kUnset;
constexpr auto X11 = DisplayServer::X11;
constexpr auto Wayland = DisplayServer::Wayland;

// With DISPLAY ":7" and WAYLAND_DISPLAY "wayland-0" the callback refuses X11 and accepts Wayland,
// so both are asked and the platform is "wayland". A QT_QPA_PLATFORM list sets the order instead:
// "wayland-egl;xcb:nomitshm" asks Wayland first. Naming "xcb" asks X11 even with DISPLAY unset,
// and WAYLAND_DISPLAY then stays out of the message. In "xcb;offscreen" X11 fails, yet no failure
// text is expected, as "offscreen" needs no display server.
INSTANTIATE_TEST_SUITE_P(
    Rows, QtDisplayChoiceTest,
    ::testing::Values(
        ChoiceCase{"X11Opens", {kUnset, ":0", kUnset}, true, false, "", "", {X11}},
        ChoiceCase{
            "X11FirstWhenBothAreNamed", {kUnset, ":0", "wayland-0"}, true, true, "", "", {X11}},
        ChoiceCase{"OnlyWaylandIsNamed",
                   {kUnset, kUnset, "wayland-0"},
                   false,
                   true,
                   "wayland",
                   "",
                   {Wayland}},
        ChoiceCase{"WaylandWhenX11CannotBeOpened",
                   {kUnset, ":7", "wayland-0"},
                   false,
                   true,
                   "wayland",
                   "",
                   {X11, Wayland}},
        ChoiceCase{"NothingNamed",
                   {kUnset, kUnset, kUnset},
                   true,
                   true,
                   "",
                   "no display could be opened (DISPLAY is not set; WAYLAND_DISPLAY is not set)",
                   {}},
        ChoiceCase{"NamedButNotOpened",
                   {kUnset, ":7", "wayland-9"},
                   false,
                   false,
                   "",
                   "no display could be opened (DISPLAY=\":7\" could not be opened; "
                   "WAYLAND_DISPLAY=\"wayland-9\" could not be opened)",
                   {X11, Wayland}},
        ChoiceCase{"PlatformXcbOpens", {"xcb", ":0", kUnset}, true, false, "", "", {X11}},
        ChoiceCase{"PlatformXcbIgnoresWayland",
                   {"xcb", kUnset, "wayland-0"},
                   false,
                   true,
                   "",
                   "no display could be opened (QT_QPA_PLATFORM=\"xcb\"; DISPLAY is not set)",
                   {X11}},
        ChoiceCase{"PlatformWaylandWithDefaultSocket",
                   {"wayland", kUnset, kUnset},
                   false,
                   true,
                   "",
                   "",
                   {Wayland}},
        ChoiceCase{"PlatformListTriedInOrder",
                   {"wayland-egl;xcb:nomitshm", ":3", "w"},
                   false,
                   false,
                   "",
                   "no display could be opened (QT_QPA_PLATFORM=\"wayland-egl;xcb:nomitshm\"; "
                   "WAYLAND_DISPLAY=\"w\" could not be opened; DISPLAY=\":3\" could not be "
                   "opened)",
                   {Wayland, X11}},
        ChoiceCase{"PlatformListTakesTheFirstThatOpens",
                   {"wayland;xcb", ":0", "w"},
                   true,
                   false,
                   "",
                   "",
                   {Wayland, X11}},
        ChoiceCase{"PlatformWaylandNamesTheSocketHandedDown",
                   {"wayland", kUnset, "wayland-0", "7"},
                   false,
                   false,
                   "",
                   "no display could be opened (QT_QPA_PLATFORM=\"wayland\"; WAYLAND_SOCKET=\"7\" "
                   "could not be opened)",
                   {Wayland}},
        ChoiceCase{"PlatformWithoutADisplayServerIsLeftToQt",
                   {"offscreen", kUnset, kUnset},
                   false,
                   false,
                   "",
                   "",
                   {}},
        ChoiceCase{"DisplayServerBeforeOneWithout",
                   {"xcb;offscreen", kUnset, kUnset},
                   false,
                   false,
                   "",
                   "",
                   {X11}}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return info.param.name; });

} // namespace

namespace {

struct StartFailureCase {
    const char* name;
    toolkit::DisplayEnvironment environment;
    std::string platform; // the choice's
    std::string failure;
};

class QtPlatformStartFailureTest : public ::testing::TestWithParam<StartFailureCase> {};

TEST_P(QtPlatformStartFailureTest, NamesWhatQtWasAskedToStart) {
    const StartFailureCase& row = GetParam();
    // The choice handed over has an empty failure: here a platform had been settled and only its
    // start went wrong.
    EXPECT_EQ(toolkit::PlatformStartFailure(row.environment, {row.platform, ""}), row.failure);
}

// A set QT_QPA_PLATFORM is reported alone, without the ":0" of DISPLAY. When it is unset, an empty
// platform is reported as "xcb" on DISPLAY, even beside a WAYLAND_DISPLAY. For "wayland",
// WAYLAND_SOCKET "7" is named rather than WAYLAND_DISPLAY "wayland-0".
INSTANTIATE_TEST_SUITE_P(
    Rows, QtPlatformStartFailureTest,
    ::testing::Values(
        StartFailureCase{"PlatformNamed",
                         {"bogus", ":0", kUnset},
                         "",
                         "no display could be opened (QT_QPA_PLATFORM=\"bogus\" could not be "
                         "started)"},
        StartFailureCase{"X11ByDefault",
                         {kUnset, ":0", "wayland-0"},
                         "",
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
