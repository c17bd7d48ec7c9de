// Asks a top-level window to close the way a window manager's close button does: a
// WM_PROTOCOLS client message carrying WM_DELETE_WINDOW, sent to the window itself.
// Usage: send_wm_delete WINDOW_ID (decimal or 0x hex, as xdotool prints it).

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cstdio>
#include <cstdlib>

namespace {

// Set by the error handler and never cleared, so one X error at any point counts as failure in
// both later checks.
bool xErrorSeen = false;

// Xlib's default handler ends the process on a protocol error; returning from this one lets main
// report the failure and close the display itself.
int recordXError(Display*, XErrorEvent*) {
    xErrorSeen = true;
    return 0;
}

bool takesDeleteWindow(Display* display, Window window, Atom deleteWindow) {
    Atom* protocols = nullptr;
    int count = 0;
    // Zero means that the list could not be read, for instance because the window has no
    // WM_PROTOCOLS property, so there is nothing to free.
    if (XGetWMProtocols(display, window, &protocols, &count) == 0) {
        return false;
    }
    bool found = false;
    for (int i = 0; i < count; ++i) {
        found = found || protocols[i] == deleteWindow;
    }
    XFree(protocols);
    return found;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s WINDOW_ID\n", argv[0]);
        return 2;
    }
    char* end = nullptr;
    // Base 0 takes the radix from the prefix: 0x1f is 31, 31 is decimal, and 010 is octal 8.
    const unsigned long id = std::strtoul(argv[1], &end, 0);
    if (end == argv[1] || *end != '\0' || id == 0) {
        std::fprintf(stderr, "send_wm_delete: not a window id: %s\n", argv[1]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "send_wm_delete: cannot open display %s\n", XDisplayName(nullptr));
        return 1;
    }
    XSetErrorHandler(recordXError);

    const Window window = id;
    const Atom wmProtocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom wmDeleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    if (!takesDeleteWindow(display, window, wmDeleteWindow) || xErrorSeen) {
        std::fprintf(stderr, "send_wm_delete: window 0x%lx does not take WM_DELETE_WINDOW\n", id);
        XCloseDisplay(display);
        return 1;
    }

    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = wmProtocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(wmDeleteWindow);
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server sends the event to the client that created the window,
    // whatever events that client selected.
    XSendEvent(display, window, False, NoEventMask, &event);
    // XSendEvent only queues the request; the round trip delivers it and brings back any error
    // before the flag is read.
    XSync(display, False);
    const bool sent = !xErrorSeen;
    XCloseDisplay(display);
    if (!sent) {
        std::fprintf(stderr, "send_wm_delete: sending to window 0x%lx failed\n", id);
        return 1;
    }
    return 0;
}
