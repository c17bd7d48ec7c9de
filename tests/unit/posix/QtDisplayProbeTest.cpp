/*
 * Feeds hand-built names and bytes to the display probe's parsers, without opening a connection.
 * It covers X display names, the X server's set-up answer, the Wayland compositor's answer to a
 * sync request, and the escaping of text for a terminal. Small helpers build whole answers, which
 * the rows then shorten, lengthen or join in another order. Both answer readers are held to the
 * same outcomes: accepted, refused with a reason, incomplete while the bytes so far could still
 * become an answer, or not the protocol.
 */
#include "toolkit/qt/QtDisplayProbe.h"

#include "toolkit/qt/QtDisplayChoice.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using toolkit::Answer;

struct NameCase {
    const char* name;
    const char* display;
    // Nothing when the name must be rejected.
    std::optional<toolkit::X11DisplayName> parsed;
};

class X11DisplayNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(X11DisplayNameTest, ParsesAsXDefinesIt) {
    const NameCase& row = GetParam();
    const std::optional<toolkit::X11DisplayName> parsed = toolkit::ParseX11DisplayName(row.display);
    // Has to stop the test on a mismatch: the lines below read through both optionals, and after
    // this check they are either both filled or both empty.
    ASSERT_EQ(parsed.has_value(), row.parsed.has_value());
    if (!parsed)
        return;
    EXPECT_EQ(parsed->protocol, row.parsed->protocol);
    EXPECT_EQ(parsed->host, row.parsed->host);
    EXPECT_EQ(parsed->display, row.parsed->display);
    EXPECT_EQ(parsed->screen, row.parsed->screen);
}

// The value a screen number is held to when it does not fit in 64 bits.
constexpr std::uint64_t kHuge = std::numeric_limits<std::uint64_t>::max();

// A "unix" host is moved to the protocol and leaves the host empty, the brackets around an IPv6
// address are dropped, and a missing screen means 0. The two numbers differ when too large: the
// screen is capped, while a display such as 99999999999 makes the whole name invalid.
INSTANTIATE_TEST_SUITE_P(
    Rows, X11DisplayNameTest,
    ::testing::Values(
        NameCase{"Local", ":0", toolkit::X11DisplayName{"", "", 0, 0}},
        NameCase{"LocalScreen", ":12.3", toolkit::X11DisplayName{"", "", 12, 3}},
        NameCase{"UnixHost", "unix:1.0", toolkit::X11DisplayName{"unix", "", 1, 0}},
        NameCase{"Host", "example.org:10.0", toolkit::X11DisplayName{"", "example.org", 10, 0}},
        NameCase{"Protocol", "tcp/localhost:2", toolkit::X11DisplayName{"tcp", "localhost", 2, 0}},
        NameCase{"Ipv6", "[::1]:3.1", toolkit::X11DisplayName{"", "::1", 3, 1}},
        // A screen number past any type's range is past every server's screens.
        NameCase{"ScreenPastTheInt", ":0.2147483648",
                 toolkit::X11DisplayName{"", "", 0, 2147483648u}},
        NameCase{"ScreenPastEveryType", ":0.99999999999999999999999",
                 toolkit::X11DisplayName{"", "", 0, kHuge}},
        NameCase{"NegativeScreen", ":0.-1", std::nullopt},
        NameCase{"UnixNegativeScreen", "unix:0.-1", std::nullopt},
        NameCase{"EmptyScreen", ":0.", std::nullopt},
        NameCase{"SignedScreen", ":0.+1", std::nullopt},
        NameCase{"ScreenWithTail", ":0.1x", std::nullopt},
        NameCase{"NoDisplay", "host:", std::nullopt},
        NameCase{"NegativeDisplay", ":-1", std::nullopt},
        NameCase{"DisplayPastTheType", ":99999999999", std::nullopt},
        NameCase{"NoColon", "0", std::nullopt}, NameCase{"DecnetNode", "node::0", std::nullopt},
        NameCase{"UnknownProtocol", "carrier/host:0", std::nullopt}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return info.param.name; });

// A set-up answer: the status, the byte after it, protocol 11.0, and `data` padded.
std::vector<unsigned char> SetupAnswer(unsigned char status, unsigned char second,
                                       const std::vector<unsigned char>& data) {
    // Rounded up to whole 4-byte words: 7 bytes of data take 2 words. The vector starts zeroed, so
    // the padding is zeros.
    const std::size_t words = (data.size() + 3) / 4;
    std::vector<unsigned char> bytes(8 + 4 * words);
    bytes[0] = status;
    bytes[1] = second;
    // The major version, low byte first. Bytes 3 to 5 stay zero, which makes the minor version 0.
    bytes[2] = 11;
    // The length counts the words after the 8-byte header, low byte first whatever the machine's
    // own order. It has two bytes, so `data` must stay below 65536 words.
    bytes[6] = static_cast<unsigned char>(words & 0xFF);
    bytes[7] = static_cast<unsigned char>(words >> 8);
    std::copy(data.begin(), data.end(), bytes.begin() + 8);
    return bytes;
}

std::vector<unsigned char> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// An accepted set-up's fixed part: the resource ids' base and mask, and the number of screens.
std::vector<unsigned char> Accepted(std::uint32_t base, std::uint32_t mask, unsigned char screens) {
    // With the header this makes a 40-byte answer. Fields not set here stay zero, and no screen
    // records follow even when `screens` is 2; the rows still expect such an answer to be
    // accepted.
    std::vector<unsigned char> data(32);
    for (int i = 0; i < 4; ++i) {
        data[4 + i] = static_cast<unsigned char>(base >> (8 * i));
        data[8 + i] = static_cast<unsigned char>(mask >> (8 * i));
    }
    data[20] = screens;
    return SetupAnswer(1, 0, data);
}

// Keeps the first `size` bytes. A larger `size` than the input would add zeros instead.
std::vector<unsigned char> Cut(std::vector<unsigned char> bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

// Adds one byte beyond the length that the header states.
std::vector<unsigned char> Longer(std::vector<unsigned char> bytes) {
    bytes.push_back(0);
    return bytes;
}

struct SetupCase {
    const char* name;
    std::vector<unsigned char> bytes;
    Answer answer;
    std::string reason;
    unsigned screens;
    // Whether the ids' base is the first step above the mask: 1 << 21 equals kMask256 + 1, so it
    // is true, while 63 << 23 is 63 such steps of kMask64 + 1, so it is false.
    bool firstSlot;
};

class X11SetupAnswerTest : public ::testing::TestWithParam<SetupCase> {};

TEST_P(X11SetupAnswerTest, ReadsTheServersAnswer) {
    const SetupCase& row = GetParam();
    const toolkit::X11SetupAnswer answer = toolkit::ReadX11SetupAnswer(row.bytes);
    EXPECT_EQ(answer.answer, row.answer);
    EXPECT_EQ(answer.reason, row.reason);
    // Other answers carry no screens or slot to compare; their rows just fill in 0 and false.
    if (row.answer == Answer::Accepted) {
        EXPECT_EQ(answer.screens, row.screens);
        EXPECT_EQ(answer.firstSlot, row.firstSlot);
    }
}

// The base of the first client's ids with the default 256 clients, and of the 63rd with 64.
constexpr std::uint32_t kMask256 = (1u << 21) - 1, kMask64 = (1u << 23) - 1;

// With status 0 the second byte is the reason's length, so padding is left out: 7 picks "No way\n"
// from 8 bytes. Status 2 has no such length, and the reason is all the padded data, "More\n" with
// three NULs. A length of 200 over 8 bytes of data cannot be right, nor can an acceptance whose
// header promises only 8 bytes, so neither is merely incomplete.
INSTANTIATE_TEST_SUITE_P(
    Rows, X11SetupAnswerTest,
    ::testing::Values(
        SetupCase{"FirstClient", Accepted(1u << 21, kMask256, 1), Answer::Accepted, "", 1, true},
        SetupCase{"LastOfSixtyFourClients", Accepted(63u << 23, kMask64, 2), Answer::Accepted, "",
                  2, false},
        SetupCase{"AcceptedInPart", Cut(Accepted(1u << 21, kMask256, 1), 20), Answer::Incomplete,
                  "", 0, false},
        SetupCase{"HeaderInPart", Bytes("\1\0\13"), Answer::Incomplete, "", 0, false},
        SetupCase{"Refused", SetupAnswer(0, 7, Bytes("No way\n")), Answer::Refused, "No way\n", 0,
                  false},
        SetupCase{"RefusedWithControlBytes", SetupAnswer(0, 5, Bytes(std::string("a\0\x1b[J", 5))),
                  Answer::Refused, std::string("a\0\x1b[J", 5), 0, false},
        SetupCase{"AuthenticationWanted", SetupAnswer(2, 0, Bytes("More\n")), Answer::Refused,
                  std::string("More\n\0\0\0", 8), 0, false},
        SetupCase{"ReasonLongerThanTheAnswer", SetupAnswer(0, 200, Bytes("short")),
                  Answer::NotTheProtocol, "", 0, false},
        SetupCase{"TooShortForAnAcceptance", SetupAnswer(1, 0, std::vector<unsigned char>(8)),
                  Answer::NotTheProtocol, "", 0, false},
        SetupCase{"MoreThanTheAnswer", Longer(Accepted(1u << 21, kMask256, 1)),
                  Answer::NotTheProtocol, "", 0, false},
        SetupCase{"Text", Bytes("HTTP/1.1 400 Bad Request\r\n"), Answer::NotTheProtocol, "", 0,
                  false}),
    [](const ::testing::TestParamInfo<SetupCase>& info) { return info.param.name; });

// A Wayland message in the machine's byte order: object, opcode, then the argument words.
std::vector<unsigned char> Message(std::uint32_t object, std::uint32_t opcode,
                                   std::vector<std::uint32_t> arguments,
                                   std::string_view text = {}) {
    // The second word is for size and opcode and stays 0 until the padded length is known.
    std::vector<std::uint32_t> words{object, 0};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<unsigned char> bytes(words.size() * 4);
    std::memcpy(bytes.data(), words.data(), bytes.size());
    bytes.insert(bytes.end(), text.begin(), text.end());
    // Pads with zeros to a whole word, and the size below includes the padding: five words and
    // "bad" are 23 bytes, sent as 24.
    bytes.resize((bytes.size() + 3) / 4 * 4);
    // The size goes in the upper 16 bits and the opcode in the lower, so both must stay below
    // 65536. For kDone, 12 bytes and opcode 0 give 0x000C0000.
    const std::uint32_t sizeAndOpcode = static_cast<std::uint32_t>(bytes.size()) << 16 | opcode;
    std::memcpy(bytes.data() + 4, &sizeAndOpcode, 4);
    return bytes;
}

std::vector<unsigned char> Join(std::vector<std::vector<unsigned char>> parts) {
    std::vector<unsigned char> bytes;
    for (const auto& part : parts)
        bytes.insert(bytes.end(), part.begin(), part.end());
    return bytes;
}

// The sync callback, object 2, reports done (opcode 0) with 7 as its data.
const auto kDone = Message(2, 0, {7});
// The display, object 1, releases id 2 (opcode 1).
const auto kDeleteCallback = Message(1, 1, {2});
// wl_display.error on object 3, code 1: the message's length counts its NUL.
const auto kError = Message(1, 0, {3, 1, 12}, std::string_view("bad\x1b[31m id\0", 12));

struct WaylandCase {
    const char* name;
    std::vector<unsigned char> bytes;
    Answer answer;
    std::string reason;
};

class WaylandAnswerTest : public ::testing::TestWithParam<WaylandCase> {};

TEST_P(WaylandAnswerTest, ReadsTheRoundTrip) {
    const WaylandCase& row = GetParam();
    const toolkit::WaylandAnswer answer = toolkit::ReadWaylandAnswer(row.bytes);
    EXPECT_EQ(answer.answer, row.answer);
    EXPECT_EQ(answer.reason, row.reason);
}

// Acceptance takes done, then the release of id 2, and nothing more. Less than that is incomplete;
// another order, id or object is not the protocol. A whole error counts as a refusal even after
// done. Its text length must fit the message: 12 does, and the closing NUL is left out of the
// reason, but 40 does not fit in the 4 bytes that "bad" takes when padded.
INSTANTIATE_TEST_SUITE_P(
    Rows, WaylandAnswerTest,
    ::testing::Values(
        WaylandCase{"DoneAndTheIdReleased", Join({kDone, kDeleteCallback}), Answer::Accepted, ""},
        WaylandCase{"DoneAlone", kDone, Answer::Incomplete, ""},
        WaylandCase{"DoneInPart", Cut(kDone, 10), Answer::Incomplete, ""},
        WaylandCase{"Nothing", {}, Answer::Incomplete, ""},
        WaylandCase{"Error", kError, Answer::Refused, "bad\x1b[31m id"},
        WaylandCase{"ErrorAfterDone", Join({kDone, kError}), Answer::Refused, "bad\x1b[31m id"},
        WaylandCase{"ErrorInPart", Cut(kError, 20), Answer::Incomplete, ""},
        WaylandCase{"ErrorLengthPastTheMessage", Message(1, 0, {3, 1, 40}, "bad"),
                    Answer::NotTheProtocol, ""},
        WaylandCase{"ReleaseBeforeDone", Join({kDeleteCallback, kDone}), Answer::NotTheProtocol,
                    ""},
        WaylandCase{"ReleaseOfAnotherId", Join({kDone, Message(1, 1, {3})}), Answer::NotTheProtocol,
                    ""},
        WaylandCase{"DoneTwice", Join({kDone, kDone}), Answer::NotTheProtocol, ""},
        WaylandCase{"MoreAfterTheRoundTrip", Join({kDone, kDeleteCallback, kDone}),
                    Answer::NotTheProtocol, ""},
        WaylandCase{"AnotherObject", Message(5, 0, {1}), Answer::NotTheProtocol, ""},
        WaylandCase{"Text", Bytes("HTTP/1.1 400 Bad Request\r\n"), Answer::NotTheProtocol, ""}),
    [](const ::testing::TestParamInfo<WaylandCase>& info) { return info.param.name; });

// The request is 12 bytes: object 1, size and opcode 0, then the new id 2. The answer rows depend
// on that id, as done comes from object 2 and the release names it.
TEST(WaylandSyncRequestTest, IsTheDisplaysSyncMakingCallbackTwo) {
    const std::vector<unsigned char> want = Message(1, 0, {2});
    const auto request = toolkit::WaylandSyncRequest();
    EXPECT_EQ(std::vector<unsigned char>(request.begin(), request.end()), want);
}

struct PlainCase {
    const char* name;
    // A std::string, so that a row can hold a NUL: Controls passes 7 bytes with one in the middle.
    std::string bytes;
    std::string shown;
};

class PlainTextTest : public ::testing::TestWithParam<PlainCase> {};

TEST_P(PlainTextTest, ShowsBytesAsTerminalSafeText) {
    EXPECT_EQ(toolkit::PlainText(GetParam().bytes), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PlainTextTest,
    ::testing::Values(
        PlainCase{"Ascii", "wayland-0", "wayland-0"},
        PlainCase{"QuoteAndBackslash", "a\"b\\c", "a\\\"b\\\\c"},
        PlainCase{"Controls", std::string("\x1b[2J\0\n\x7f", 7), "\\x1b[2J\\x00\\x0a\\x7f"},
        PlainCase{"Utf8Kept", "/run/Jos\xc3\xa9/\xe2\x82\xac", "/run/Jos\xc3\xa9/\xe2\x82\xac"},
        PlainCase{"SecondControlSet",
                  "a\xc2\x9b"
                  "2J",
                  "a\\u009b2J"},
        PlainCase{"NoUtf8", "\xff\xc3(", "\\xff\\xc3("},
        PlainCase{"Overlong", "\xc0\xaf", "\\xc0\\xaf"},
        PlainCase{"Surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
        PlainCase{"CutSequence", "\xe2\x82", "\\xe2\\x82"}),
    [](const ::testing::TestParamInfo<PlainCase>& info) { return info.param.name; });

} // namespace
