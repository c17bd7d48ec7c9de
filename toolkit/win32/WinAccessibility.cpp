/*
 * Presents the toolkit's controls to assistive technology through Active Accessibility. A window
 * property ties each registered window to its control, and AnswerGetObject hands out an object
 * that looks the control up there whenever it needs it. Graphic children are answered by number
 * from their parent's object, while windowed children are passed on to the objects of their own
 * windows. Changes go the other way, from NotifyAccessibleChange to a system event that carries
 * the same child numbers. A window must be registered before it can answer, and forgotten before
 * its control goes.
 */
#include "toolkit/win32/WinAccessibility.h"

#include "toolkit/Accessibility.h"
#include "toolkit/win32/WinText.h"
#include "toolkit/win32/WinWindow.h"

#include <atomic>
#include <string>
#include <string_view>
#include <unordered_map>

namespace toolkit {

namespace {

// The mapping of a control's description (TControl::Describe) to Active Accessibility's.

long WinRole(AccessibleRole role) {
    switch (role) {
    case AccessibleRole::StaticText:
        return ROLE_SYSTEM_STATICTEXT;
    case AccessibleRole::CheckButton:
        return ROLE_SYSTEM_CHECKBUTTON;
    case AccessibleRole::Graphic:
        return ROLE_SYSTEM_GRAPHIC;
    case AccessibleRole::EditableText:
        return ROLE_SYSTEM_TEXT;
    case AccessibleRole::Client:
        break;
    }
    return ROLE_SYSTEM_CLIENT;
}

// These flags are the control's own; get_accState adds invisibility, which it takes from the
// window.
long WinState(const AccessibleStates& states) {
    long s = 0;
    if (states.focusable)
        s |= STATE_SYSTEM_FOCUSABLE;
    if (states.focused)
        s |= STATE_SYSTEM_FOCUSED;
    // An editable control is what Active Accessibility calls not read-only.
    if (states.readOnly)
        s |= STATE_SYSTEM_READONLY;
    if (states.checked)
        s |= STATE_SYSTEM_CHECKED;
    return s;
}

// The property holds a plain TWinControl pointer without owning it. ControlOf casts it straight
// back, so exactly that type must be stored.
constexpr const wchar_t* kControlProperty = L"ulvox.control";

// Null for a window that is gone, was never registered or has been forgotten.
TWinControl* ControlOf(HWND window) {
    return IsWindow(window) ? static_cast<TWinControl*>(GetPropW(window, kControlProperty))
                            : nullptr;
}

// The length is passed along, so a NUL inside the text does not cut it. A null result means that
// memory ran out; otherwise the string belongs to whoever receives it.
BSTR AllocText(std::string_view ansi) {
    const std::wstring wide = WideFromAnsi(ansi);
    return SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

// Carries the control sought into the enumeration's callback, and the window found back out,
// through its single LPARAM.
struct ChildWindowSearch {
    const TWinControl* control;
    HWND found;
};

// TRUE moves on to the next window; FALSE ends the enumeration at the match.
BOOL CALLBACK MatchChildWindow(HWND child, LPARAM search) {
    auto* s = reinterpret_cast<ChildWindowSearch*>(search);
    if (GetPropW(child, kControlProperty) != s->control)
        return TRUE;
    s->found = child;
    return FALSE;
}

// The window that shows a windowed child of the control that `parent` shows.
HWND WindowOf(HWND parent, const TWinControl& child) {
    // EnumChildWindows also visits windows deeper than the direct children, so the match rests on
    // the control's address alone. Null when the child has no window below this one.
    ChildWindowSearch search{&child, nullptr};
    EnumChildWindows(parent, MatchChildWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The number of `control` among the children of the control that `window` shows, from 1.
LONG ChildIdOf(HWND window, const TControl& control) {
    const TWinControl* shown = ControlOf(window);
    if (!shown)
        return -1;
    // The numbering is the one that Child reads back, so both must use the order of
    // AccessibleChildren. The first child is 1, as 0 is CHILDID_SELF; -1 therefore can mean that
    // there is no number.
    const auto children = AccessibleChildren(*shown);
    for (std::size_t i = 0; i < children.size(); ++i)
        if (children[i] == &control)
            return static_cast<LONG>(i + 1);
    return -1;
}

// The object of one window's client area. It holds the window, never the control: a control
// that has gone leaves an object that answers so.
class ClientAccessible final : public IAccessible {
public:
    explicit ClientAccessible(HWND window) : window_(window) {}

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
        if (!object)
            return E_POINTER;
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) ||
            IsEqualIID(riid, IID_IAccessible)) {
            *object = static_cast<IAccessible*>(this);
            // The pointer given out counts as a reference of its own, which the receiver must
            // release.
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        // The result of the atomic decrement is kept, because after it another thread may release
        // the last reference and the member can no longer be read.
        const ULONG left = --references_;
        if (left == 0)
            delete this;
        return left;
    }

    // IDispatch: assistive technology calls the methods directly.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (!count)
            return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        if (!parent)
            return E_POINTER;
        *parent = nullptr;
        // A client may hold this object after its control has gone, and gets this answer from then
        // on.
        if (!Control())
            return CO_E_OBJNOTCONNECTED;
        // The client area's parent is the window object of the same window. AnswerGetObject
        // answers nothing for that id, so the system supplies its standard one.
        return AccessibleObjectFromWindow(window_, static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch,
                                          reinterpret_cast<void**>(parent));
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
        if (!count)
            return E_POINTER;
        *count = 0;
        const TWinControl* control = Control();
        if (!control)
            return CO_E_OBJNOTCONNECTED;
        *count = static_cast<long>(AccessibleChildren(*control).size());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        TControl* control = nullptr;
        // CHILDID_SELF fails here, since Child takes numbers from 1 only.
        if (const HRESULT hr = Child(child, control); hr != S_OK)
            return hr;
        auto* windowed = dynamic_cast<TWinControl*>(control);
        if (!windowed)
            return S_FALSE; // a simple element, answered by this object
        // A windowed child whose window is not found is treated like a graphic one: S_FALSE tells
        // the client to go on asking this object by number.
        const HWND childWindow = WindowOf(window_, *windowed);
        if (!childWindow)
            return S_FALSE;
        return AccessibleObjectFromWindow(childWindow, static_cast<DWORD>(OBJID_WINDOW),
                                          IID_IDispatch, reinterpret_cast<void**>(object));
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        if (!name)
            return E_POINTER;
        *name = nullptr;
        TControl* control = nullptr;
        if (const HRESULT hr = Subject(child, control); hr != S_OK)
            return hr;
        return Text(control->Describe().name, name);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        if (!value)
            return E_POINTER;
        *value = nullptr;
        TControl* control = nullptr;
        if (const HRESULT hr = Subject(child, control); hr != S_OK)
            return hr;
        const AccessibleDescription description = control->Describe();
        // A missing value differs from an empty one: the first says that the control has no such
        // property, the second gives an empty string.
        if (!description.value)
            return DISP_E_MEMBERNOTFOUND;
        *value = AllocText(*description.value);
        return *value ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
        if (!text)
            return E_POINTER;
        *text = nullptr;
        TControl* control = nullptr;
        if (const HRESULT hr = Subject(child, control); hr != S_OK)
            return hr;
        return Text(control->Describe().description, text);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (!role)
            return E_POINTER;
        // Emptied first, so that on failure the caller finds a valid variant with nothing in it.
        VariantInit(role);
        TControl* control = nullptr;
        if (const HRESULT hr = Subject(child, control); hr != S_OK)
            return hr;
        role->vt = VT_I4;
        role->lVal = WinRole(control->Describe().role);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        if (!state)
            return E_POINTER;
        VariantInit(state);
        TControl* control = nullptr;
        if (const HRESULT hr = Subject(child, control); hr != S_OK)
            return hr;
        state->vt = VT_I4;
        // Visibility is the window's, so a graphic child is reported invisible along with it.
        state->lVal = WinState(control->Describe().states) |
                      (IsWindowVisible(window_) ? 0 : STATE_SYSTEM_INVISIBLE);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR* text) override { return NoText(text); }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, long* topic) override {
        if (file)
            *file = nullptr;
        if (topic)
            *topic = 0;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT, BSTR* text) override {
        return NoText(text);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
        if (!focus)
            return E_POINTER;
        VariantInit(focus);
        if (!Control())
            return CO_E_OBJNOTCONNECTED;
        // Only focus on this very window counts. When a child window has it, the answer here is
        // S_FALSE and that window's own object reports the focus.
        if (GetFocus() != window_)
            return S_FALSE;
        focus->vt = VT_I4;
        focus->lVal = CHILDID_SELF;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        if (!selection)
            return E_POINTER;
        VariantInit(selection);
        // An empty variant with S_FALSE says that no child is selected.
        return Control() ? S_FALSE : CO_E_OBJNOTCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT, BSTR* text) override {
        return NoText(text);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long, VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override {
        if (!left || !top || !width || !height)
            return E_POINTER;
        *left = *top = *width = *height = 0;
        TControl* control = nullptr;
        if (const HRESULT hr = Subject(child, control); hr != S_OK)
            return hr;
        RECT client{};
        GetClientRect(window_, &client);
        POINT origin{0, 0};
        // Both cases start from client coordinates: the whole client area for the window's own
        // control, BoundsRect for a child. Only the corner is then moved to the screen. With the
        // client area's corner at 300, 200, a child at 10, 20 is reported at 310, 220, its size
        // unchanged.
        TRect bounds{0, 0, client.right, client.bottom};
        if (control != Control())
            bounds = control->BoundsRect();
        origin.x = bounds.left;
        origin.y = bounds.top;
        ClientToScreen(window_, &origin);
        *left = origin.x;
        *top = origin.y;
        *width = bounds.width;
        *height = bounds.height;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long, VARIANT, VARIANT* end) override {
        if (end)
            VariantInit(end);
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* hit) override {
        if (!hit)
            return E_POINTER;
        VariantInit(hit);
        const TWinControl* control = Control();
        if (!control)
            return CO_E_OBJNOTCONNECTED;
        // The point arrives in screen coordinates, while the client rectangle and the children's
        // places are relative to the window.
        POINT p{x, y};
        ScreenToClient(window_, &p);
        RECT client{};
        GetClientRect(window_, &client);
        if (!PtInRect(&client, p))
            return S_FALSE;
        // The window's own control is the answer until a child turns up under the point.
        hit->vt = VT_I4;
        hit->lVal = CHILDID_SELF;
        TControl* found = AccessibleChildAt(*control, p.x, p.y);
        if (!found)
            return S_OK;
        if (auto* windowed = dynamic_cast<TWinControl*>(found)) {
            const HWND childWindow = WindowOf(window_, *windowed);
            IDispatch* object = nullptr;
            if (childWindow && AccessibleObjectFromWindow(
                                   childWindow, static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch,
                                   reinterpret_cast<void**>(&object)) == S_OK) {
                // The reference that came with the object passes to the caller in the variant, so
                // it is not released here.
                hit->vt = VT_DISPATCH;
                hit->pdispVal = object;
                return S_OK;
            }
        }
        // Reached by a graphic child, and by a windowed one whose object could not be had. The
        // variant is still VT_I4 from above, so only the number changes.
        hit->lVal = ChildIdOf(window_, *found);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    // Private, so that the object can end only through Release and cannot be made on the stack.
    ~ClientAccessible() = default;

    TWinControl* Control() const { return ControlOf(window_); }

    static HRESULT NoText(BSTR* text) {
        if (!text)
            return E_POINTER;
        *text = nullptr;
        return S_FALSE;
    }

    // `text` as the answer, none when it is empty.
    static HRESULT Text(std::string_view text, BSTR* out) {
        // The callers have already set the answer to null, which is what goes with S_FALSE.
        if (text.empty())
            return S_FALSE;
        *out = AllocText(text);
        return *out ? S_OK : E_OUTOFMEMORY;
    }

    // The child that `id` numbers, from 1.
    HRESULT Child(const VARIANT& id, TControl*& child) const {
        const TWinControl* control = Control();
        if (!control)
            return CO_E_OBJNOTCONNECTED;
        if (id.vt != VT_I4)
            return E_INVALIDARG;
        const auto children = AccessibleChildren(*control);
        // The lower bound is tested first, so a negative number never reaches the unsigned
        // comparison. With 3 children, 1 to 3 pass while 0 and 4 fail.
        if (id.lVal < 1 || static_cast<std::size_t>(id.lVal) > children.size())
            return E_INVALIDARG;
        child = children[static_cast<std::size_t>(id.lVal - 1)];
        return S_OK;
    }

    // The control that `id` names: this window's own for CHILDID_SELF, else a child.
    HRESULT Subject(const VARIANT& id, TControl*& subject) const {
        TWinControl* control = Control();
        if (!control)
            return CO_E_OBJNOTCONNECTED;
        // CHILDID_SELF must be caught before Child, which would refuse it as a number below 1.
        if (id.vt == VT_I4 && id.lVal == CHILDID_SELF) {
            subject = control;
            return S_OK;
        }
        return Child(id, subject);
    }

    HWND window_;
    // Starts at 1 for the creator, who owes one Release.
    std::atomic<ULONG> references_{1};
};

// The thread of the windows in a single-threaded COM apartment, from the first WM_GETOBJECT to
// the end of the program: only assistive technology needs COM, and a start without it is
// quicker.
bool JoinComApartment() {
    // COM is joined by thread but this static is made once, so every call has to come from the
    // windows' thread. A failure is kept too and not tried again. S_FALSE, for a thread that had
    // already joined, counts as success and needs its CoUninitialize like any other.
    static const struct Apartment {
        bool joined = SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
        ~Apartment() {
            if (joined)
                ::CoUninitialize();
        }
    } apartment;
    return apartment.joined;
}

DWORD WinEvent(AccessibleChange change) {
    // Text maps to a change of value, matching get_accValue, while Name maps to the event for what
    // get_accName returns.
    switch (change) {
    case AccessibleChange::Text:
        return EVENT_OBJECT_VALUECHANGE;
    case AccessibleChange::Caret:
        return EVENT_OBJECT_LOCATIONCHANGE;
    case AccessibleChange::Selection:
        return EVENT_OBJECT_TEXTSELECTIONCHANGED;
    case AccessibleChange::State:
        return EVENT_OBJECT_STATECHANGE;
    case AccessibleChange::Name:
        return EVENT_OBJECT_NAMECHANGE;
    case AccessibleChange::Description:
        break;
    }
    return EVENT_OBJECT_DESCRIPTIONCHANGE;
}

} // namespace

void RegisterAccessibleWindow(HWND window, TWinControl& control) {
    // The window does not own the control: the property has to be removed before the control is
    // destroyed, or ControlOf would return a dangling pointer.
    SetPropW(window, kControlProperty, &control);
}

void ForgetAccessibleWindow(HWND window) {
    // Objects that clients still hold find no control from here on and answer that they are not
    // connected.
    RemovePropW(window, kControlProperty);
}

IAccessible* CreateClientAccessible(HWND window) {
    // A COM object owns itself through its reference count, which starts at the caller's one.
    return new ClientAccessible(window);
}

LRESULT AnswerGetObject(HWND window, WPARAM wParam, LPARAM lParam) {
    // Both ids are cut to 32 bits, since OBJID_CLIENT is negative and lParam may be wider. The
    // order of the tests matters: COM is joined only once the request is known to be for the
    // client area of a registered window.
    if (static_cast<LONG>(lParam) != static_cast<LONG>(OBJID_CLIENT) || !ControlOf(window) ||
        !JoinComApartment())
        return 0;
    IAccessible* object = CreateClientAccessible(window);
    // The system takes references of its own for the asking program; ours is given back.
    const LRESULT result = LresultFromObject(IID_IAccessible, wParam, object);
    object->Release();
    return result;
}

void NotifyAccessibleChange(TControl& control, AccessibleChange change) {
    // The caret is the system's, whose moves the system announces.
    if (change == AccessibleChange::Caret)
        return;
    // A windowed control is its own window's client area; a graphic one a child of its
    // parent's.
    auto* windowed = dynamic_cast<const TWinControl*>(&control);
    // This overload takes the control alone and gives the toolkit's window, not a handle. A
    // graphic control must already be inside a parent when it announces a change.
    const WinWindow* shown = WindowOf(windowed ? *windowed : *control.Parent());
    // Nothing is announced before the window is first shown.
    if (!shown || !shown->Shown())
        return;
    const HWND window = shown->Handle();
    const LONG child = windowed ? CHILDID_SELF : ChildIdOf(window, control);
    // A graphic control that is not among its parent's accessible children has no number to
    // announce. CHILDID_SELF is 0 and passes.
    if (child < 0)
        return;
    // A client that hears the event asks back with the same pair: OBJID_CLIENT leads it to
    // AnswerGetObject, and the child number to Subject.
    NotifyWinEvent(WinEvent(change), window, OBJID_CLIENT, child);
}

} // namespace toolkit
