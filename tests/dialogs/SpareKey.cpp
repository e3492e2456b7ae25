/*
 * Borrows a key code on the X server for the lifetime of an object. The constructor opens its own
 * connection, picks a code and maps the two characters to it; the destructor clears the mapping
 * before closing the connection. If either of the first two steps fails, the members stay null or
 * 0 and the destructor skips what was not done.
 */
#include "tests/dialogs/SpareKey.h"

#include <X11/Xlib.h>

namespace Zorvel::Testing {

namespace {

Display* display(void* handle)
{
    return static_cast<Display*>(handle);
}

// The highest key code that types nothing, or 0.
int unusedKeyCode(Display* display)
{
    int first = 0;
    int last = 0;
    XDisplayKeycodes(display, &first, &last);
    int perCode = 0;
    KeySym* map = XGetKeyboardMapping(display, static_cast<KeyCode>(first), last - first + 1, &perCode);
    int unused = 0;
    // The table holds perCode symbols for each code, starting at first: with first 8 and perCode
    // 4, code 10 owns entries 8 to 11.
    for (int code = last; code >= first && !unused; --code) {
        bool empty = true;
        for (int level = 0; level < perCode; ++level)
            empty = empty && map[(code - first) * perCode + level] == NoSymbol;
        if (empty)
            unused = code;
    }
    XFree(map);
    return unused;
}

} // namespace

SpareKey::SpareKey(int character, int capital)
    : pDisplay_(XOpenDisplay(nullptr))
{
    if (!pDisplay_)
        return;
    iKeyCode_ = unusedKeyCode(display(pDisplay_));
    if (!iKeyCode_)
        return;
    // Latin-1 characters are their own key symbols.
    KeySym symbols[] = {static_cast<KeySym>(character), static_cast<KeySym>(capital)};
    XChangeKeyboardMapping(display(pDisplay_), iKeyCode_, 2, symbols, 1);
    // Xlib buffers requests, so this waits until the server has processed the new mapping before a
    // key is pressed.
    XSync(display(pDisplay_), False);
}

SpareKey::~SpareKey()
{
    if (!pDisplay_)
        return;
    if (iKeyCode_) {
        KeySym nothing[] = {NoSymbol, NoSymbol};
        XChangeKeyboardMapping(display(pDisplay_), iKeyCode_, 2, nothing, 1);
        XSync(display(pDisplay_), False);
    }
    XCloseDisplay(display(pDisplay_));
}

} // namespace Zorvel::Testing
