// What assistive technology reads of the controls through Active Accessibility: the object that
// a window hands out for its client area. (Wine cannot marshal that object to a client through
// WM_GETOBJECT, so the tests ask the object itself.)
#include "toolkit/win32/WinAccessibility.h"

#include "toolkit/Image.h"
#include "toolkit/Label.h"
#include "toolkit/MaskEdit.h"
#include "toolkit/Shape.h"
#include "toolkit/win32/WinBackend.h"
#include "toolkit/win32/WinMaskEditWindow.h"
#include "toolkit/win32/WinWindow.h"

#include <gtest/gtest.h>
#include <memory>
#include <oleacc.h>
#include <string>

using namespace toolkit;

namespace {

// The backend that the controls of these tests call.
WinBackend backend;
// Must stay below `backend`: globals in one source file are built in order and destroyed in
// reverse, so the installation never refers to a backend that is not there.
BackendInstallation installed(backend);

// A top-level window whose client area holds the root's window, as a form's does.
struct TopLevel {
    // STATIC is a system class, so no window class has to be registered. The handle is null when
    // no window can be created, hence the test in the destructor.
    HWND handle = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                                  nullptr, nullptr, nullptr);
    // Declaring the copy constructor, even as deleted, suppresses the implicit default one, so it
    // is asked for here.
    TopLevel() = default;
    TopLevel(const TopLevel&) = delete;
    TopLevel& operator=(const TopLevel&) = delete;
    ~TopLevel() {
        if (handle)
            DestroyWindow(handle);
    }
};

// Lets unique_ptr give back a COM reference with Release instead of delete. unique_ptr does not
// call it for a null pointer.
struct ComReleaser {
    void operator()(IUnknown* object) const { object->Release(); }
};
using AccessiblePtr = std::unique_ptr<IAccessible, ComReleaser>;

// The returned pointer gives up one reference when it goes. It may be empty, so the tests assert
// it before use.
AccessiblePtr ClientObject(HWND window) {
    return AccessiblePtr(CreateClientAccessible(window));
}

// Active Accessibility names a child by a VT_I4 variant: CHILDID_SELF, which is 0, is the object
// itself, and its children count from 1.
VARIANT Child(long id) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

std::wstring Name(IAccessible& object, long id) {
    BSTR name = nullptr;
    if (object.get_accName(Child(id), &name) != S_OK || !name)
        return L"<none>";
    std::wstring text(name, SysStringLen(name));
    SysFreeString(name);
    return text;
}

// A role may also come back as a string, so the type is checked before lVal is read; -1 stands for
// failure or another type.
long Role(IAccessible& object, long id) {
    VARIANT role;
    VariantInit(&role);
    return object.get_accRole(Child(id), &role) == S_OK && role.vt == VT_I4 ? role.lVal : -1;
}

// The -1 for failure has every bit set, so a comparison that masks two flags and expects just one
// of them fails on it.
long State(IAccessible& object, long id) {
    VARIANT state;
    VariantInit(&state);
    return object.get_accState(Child(id), &state) == S_OK && state.vt == VT_I4 ? state.lVal : -1;
}

class WinAccessibility : public ::testing::Test {
protected:
    void SetUp() override {
        // Windows need a display under Wine.
        if (!window_.Handle())
            GTEST_SKIP() << "no window could be created (no display)";
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        window_.SetControl(root_);
        root_.SetBounds(0, 0, 300, 200);
    }
    void TearDown() override {
        if (window_.Handle())
            CoUninitialize();
    }

    // TRect holds left, top, width and height, not right and bottom: {8, 30, 73, 49} ends before x
    // = 81 and y = 79. The tests use the returned pointer without ever deleting it.
    template <class Control> Control* Create(std::string_view name, TRect b) {
        return CreateControl<Control>(root_, &root_, name, b.left, b.top, b.width, b.height);
    }

    // The order of these three matters: window_ is built from top_'s handle and root_ from
    // window_, and they are destroyed the other way round.
    TopLevel top_;
    WinWindow window_{top_.handle, top_.handle};
    TWinControl root_{window_};
};

TEST_F(WinAccessibility, ChildrenAreTheControlsWithTheirRolesNamesAndStates) {
    auto* label = Create<TLabel>("Label1", {8, 8, 80, 13});
    label->SetAutoSize(false);
    label->SetCaption("Pump && valve \xE9"); // "&&" shows one "&"; 0xE9 is e-acute
    auto* shape = Create<TShape>("shpRealTimeError1", {8, 30, 73, 49});
    shape->SetAccessibleName("Supply voltage low");
    Create<TImage>("Image1", {100, 8, 20, 20});
    auto* field = Create<TMaskEdit>("MaskEdit1", {100, 40, 57, 21});
    field->SetText("80000001");
    field->SetAccessibleLabel(label);
    field->SetAccessibleDescription("2 set: Supply voltage low, Bit 31");

    const AccessiblePtr client = ClientObject(window_.Handle());
    ASSERT_TRUE(client);
    long count = 0;
    ASSERT_EQ(client->get_accChildCount(&count), S_OK);
    // The edit field counts as a child like the three others, although it has a window of its own.
    // Children are numbered here in order of creation.
    EXPECT_EQ(count, 4);
    EXPECT_EQ(Role(*client, CHILDID_SELF), ROLE_SYSTEM_CLIENT);

    EXPECT_EQ(Role(*client, 1), ROLE_SYSTEM_STATICTEXT);
    EXPECT_EQ(Name(*client, 1), L"Pump & valve \u00E9");
    EXPECT_EQ(Role(*client, 2), ROLE_SYSTEM_CHECKBUTTON);
    EXPECT_EQ(Name(*client, 2), L"Supply voltage low");
    // Masking both flags and expecting one checks two things at once: the shape is read-only, and
    // it is not checked yet.
    EXPECT_EQ(State(*client, 2) & (STATE_SYSTEM_CHECKED | STATE_SYSTEM_READONLY),
              STATE_SYSTEM_READONLY);
    // The object made before the change is asked again, so it has to report the control's present
    // state and not a copy from its creation.
    shape->SetAccessibleChecked(true);
    EXPECT_TRUE(State(*client, 2) & STATE_SYSTEM_CHECKED);
    EXPECT_EQ(Role(*client, 3), ROLE_SYSTEM_GRAPHIC);
    // What is only read is read-only, as on Linux.
    EXPECT_EQ(State(*client, 1) & (STATE_SYSTEM_READONLY | STATE_SYSTEM_FOCUSABLE),
              STATE_SYSTEM_READONLY);
    EXPECT_EQ(State(*client, 3) & (STATE_SYSTEM_READONLY | STATE_SYSTEM_FOCUSABLE),
              STATE_SYSTEM_READONLY);

    // The field is a window of its own, named by the label in front of it and valued by what
    // it shows.
    EXPECT_EQ(Role(*client, 4), ROLE_SYSTEM_TEXT);
    const HWND fieldWindow = WindowOf(*field)->Handle();
    // The field is asked twice: as child 4 of the form's object and as the object of its own
    // window, where it is CHILDID_SELF. Both must give the same role.
    const AccessiblePtr fieldObject = ClientObject(fieldWindow);
    ASSERT_TRUE(fieldObject);
    EXPECT_EQ(Role(*fieldObject, CHILDID_SELF), ROLE_SYSTEM_TEXT);
    EXPECT_EQ(Name(*fieldObject, CHILDID_SELF), L"Pump & valve \u00E9");
    BSTR value = nullptr;
    ASSERT_EQ(fieldObject->get_accValue(Child(CHILDID_SELF), &value), S_OK);
    EXPECT_EQ(std::wstring(value, SysStringLen(value)), L"80000001");
    SysFreeString(value);
    BSTR description = nullptr;
    ASSERT_EQ(fieldObject->get_accDescription(Child(CHILDID_SELF), &description), S_OK);
    EXPECT_EQ(std::wstring(description, SysStringLen(description)),
              L"2 set: Supply voltage low, Bit 31");
    SysFreeString(description);
    // The reverse of the label and the image: the field can take the focus and is not read-only.
    EXPECT_EQ(State(*fieldObject, CHILDID_SELF) & (STATE_SYSTEM_READONLY | STATE_SYSTEM_FOCUSABLE),
              STATE_SYSTEM_FOCUSABLE);
}

// A reader meets the children in the order the layout reads, whatever the order of creation.
TEST_F(WinAccessibility, ChildrenFollowTheReadingOrder) {
    auto* first = Create<TLabel>("Label1", {8, 30, 80, 13});
    first->SetCaption("First created");
    auto* second = Create<TLabel>("Label2", {8, 8, 80, 13});
    second->SetCaption("Read first");
    // Only the second label is listed. It moves to the front, and the label left out follows it;
    // by creation the order would be the other way round.
    root_.SetReadingOrder({second});
    const AccessiblePtr client = ClientObject(window_.Handle());
    ASSERT_TRUE(client);
    EXPECT_EQ(Name(*client, 1), L"Read first");
    EXPECT_EQ(Name(*client, 2), L"First created");
}

TEST_F(WinAccessibility, HitTestFindsTheTopmostControlAndLocationIsOnScreen) {
    Create<TShape>("shpRealTimeError1", {24, 36, 73, 49});
    auto* caption = Create<TLabel>("lblRealTimeError1", {29, 40, 64, 41});
    caption->SetAutoSize(false);
    const AccessiblePtr client = ClientObject(window_.Handle());
    ASSERT_TRUE(client);

    POINT origin{0, 0};
    // accLocation and accHitTest work in screen coordinates while the controls are placed in
    // client ones, so the client area's corner is added throughout.
    ClientToScreen(window_.Handle(), &origin);
    long left = 0, top = 0, width = 0, height = 0;
    ASSERT_EQ(client->accLocation(&left, &top, &width, &height, Child(1)), S_OK);
    EXPECT_EQ(left, origin.x + 24);
    EXPECT_EQ(top, origin.y + 36);
    EXPECT_EQ(width, 73);
    EXPECT_EQ(height, 49);

    // The shape covers x 24 to 96 and y 36 to 84, the caption x 29 to 92 and y 40 to 80. (30, 45)
    // lies in both and goes to the caption, created later; (25, 37) lies in the shape alone; (5,
    // 5) hits neither, so the answer is the client area itself.
    const struct {
        int x, y;
        long child;
    } hits[] = {{30, 45, 2}, {25, 37, 1}, {5, 5, CHILDID_SELF}};
    for (const auto& hit : hits) {
        VARIANT found;
        VariantInit(&found);
        ASSERT_EQ(client->accHitTest(origin.x + hit.x, origin.y + hit.y, &found), S_OK);
        EXPECT_EQ(found.vt, VT_I4);
        EXPECT_EQ(found.lVal, hit.child) << hit.x << "," << hit.y;
    }
}

TEST_F(WinAccessibility, AnObjectHeldAfterItsWindowForgotTheControlSaysItIsGone) {
    Create<TShape>("shpRealTimeError1", {24, 36, 73, 49});
    const AccessiblePtr client = ClientObject(window_.Handle());
    ASSERT_TRUE(client);
    // The client pointer keeps its reference across this call, so the object outlives the link to
    // its controls and has to answer with an error instead of reaching for them.
    ForgetAccessibleWindow(window_.Handle());
    long count = -1;
    EXPECT_EQ(client->get_accChildCount(&count), CO_E_OBJNOTCONNECTED);
    BSTR name = nullptr;
    EXPECT_EQ(client->get_accName(Child(1), &name), CO_E_OBJNOTCONNECTED);
    // The failed call must leave no string behind, since a caller would not free one after an
    // error.
    EXPECT_EQ(name, nullptr);
    // And the window leaves WM_GETOBJECT to the system's default object.
    EXPECT_EQ(AnswerGetObject(window_.Handle(), 0, static_cast<LPARAM>(OBJID_CLIENT)), 0);
}

} // namespace
