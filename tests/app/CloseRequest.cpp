/*
 * Opens a connection of its own to the X server, goes through the root window's direct children
 * and applies one action to each whose name equals the title: a close message or a destroy
 * request.
 */
#include "tests/app/CloseRequest.h"

#include <X11/Xlib.h>

#include <memory>

namespace test {

namespace {

bool hasTitle(Display* display, ::Window window, std::string_view title) {
    // XFetchName allocates the name, so it is released here once compared. The whole name must
    // match, not a part of it.
    char* name = nullptr;
    const bool same = XFetchName(display, window, &name) && name && title == name;
    XFree(name);
    return same;
}

void sendDeleteRequest(Display* display, ::Window window) {
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = window;
    request.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    // Format 32 has Xlib read the data as longs, so the atom goes into l[0] and the time into
    // l[1].
    request.xclient.format = 32;
    request.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    request.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &request);
}

// Does that to each top-level window of the title; false if there was none.
bool forEachWindowTitled(std::string_view title, void (*act)(Display*, ::Window)) {
    const std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
    if (!display)
        return false;
    ::Window root = 0, parent = 0;
    ::Window* children = nullptr;
    unsigned count = 0;
    // With no children reported the loop is skipped and the result is false.
    XQueryTree(display.get(), DefaultRootWindow(display.get()), &root, &parent, &children, &count);
    bool found = false;
    for (unsigned child = 0; child < count; ++child) {
        if (hasTitle(display.get(), children[child], title)) {
            act(display.get(), children[child]);
            found = true;
        }
    }
    XFree(children);
    // Returns once the server has processed the requests sent above.
    XSync(display.get(), False);
    return found;
}

} // namespace

bool askToClose(std::string_view title) {
    return forEachWindowTitled(title, sendDeleteRequest);
}

bool destroyWindow(std::string_view title) {
    return forEachWindowTitled(title, [](Display* display, ::Window window) { XDestroyWindow(display, window); });
}

} // namespace test
