#include "framework/x11/FakeClipboardManager.h"

#include <poll.h>

#include <chrono>
#include <cstdlib>
#include <functional>

// Xlib last: its macros (None, Bool, Status) would clash with the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace korvel::test {

namespace {

using Clock = std::chrono::steady_clock;

// A transfer that does not end within this bound has failed (a program waits 5 s for its
// manager, so a working one answers long before).
constexpr std::chrono::seconds kTransferBound{60};

struct Atoms {
    Atom manager, save, clipboard, targets, incr, property, multiple, timestamp;
};

Atoms MakeAtoms(Display* d) {
    return {XInternAtom(d, "CLIPBOARD_MANAGER", False),
            XInternAtom(d, "SAVE_TARGETS", False),
            XInternAtom(d, "CLIPBOARD", False),
            XInternAtom(d, "TARGETS", False),
            XInternAtom(d, "INCR", False),
            XInternAtom(d, "KORVEL_FAKE_MANAGER", False),
            XInternAtom(d, "MULTIPLE", False),
            XInternAtom(d, "TIMESTAMP", False)};
}

std::string AtomName(Display* d, Atom atom) {
    char* name = XGetAtomName(d, atom);
    std::string text = name ? name : "";
    if (name)
        XFree(name);
    return text;
}

// The next event that matches, or false at the deadline or when the manager stops.
bool NextMatching(Display* d, const std::atomic<bool>& stop, Clock::time_point deadline,
                  const std::function<bool(const XEvent&)>& matches, XEvent* out) {
    const int fd = ConnectionNumber(d);
    while (!stop && Clock::now() < deadline) {
        while (XPending(d) > 0) {
            XNextEvent(d, out);
            if (matches(*out))
                return true;
        }
        pollfd p{fd, POLLIN, 0};
        ::poll(&p, 1, 20);
    }
    return false;
}

// Reads the property and deletes it: its bytes (format 8) or its items (format 32, as longs).
struct Property {
    Atom type = 0;
    int format = 0;
    QByteArray bytes;
    std::vector<unsigned long> items;
};

Property TakeProperty(Display* d, Window w, Atom property) {
    Property p;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, w, property, 0, 1L << 28, True, AnyPropertyType, &p.type, &p.format,
                           &count, &after, &data) != Success)
        return p;
    if (data) {
        if (p.format == 32) {
            const auto* items = reinterpret_cast<const unsigned long*>(data);
            p.items.assign(items, items + count);
        } else {
            p.bytes = QByteArray(reinterpret_cast<const char*>(data),
                                 qsizetype(count * unsigned(p.format / 8)));
        }
        XFree(data);
    }
    return p;
}

// One format of the clipboard, also when it comes in pieces (INCR).
bool Fetch(Display* d, Window w, const Atoms& a, Atom target, const std::atomic<bool>& stop,
           Property* out) {
    const Clock::time_point deadline = Clock::now() + kTransferBound;
    XConvertSelection(d, a.clipboard, target, a.property, w, CurrentTime);
    XFlush(d);
    XEvent ev;
    const bool notified = NextMatching(
        d, stop, deadline,
        [&](const XEvent& e) {
            return e.type == SelectionNotify && e.xselection.selection == a.clipboard &&
                   e.xselection.target == target;
        },
        &ev);
    if (!notified || ev.xselection.property == 0)
        return false;
    *out = TakeProperty(d, w, a.property);
    if (out->type != a.incr)
        return true;
    out->bytes.clear();
    for (;;) {
        const bool piece = NextMatching(
            d, stop, deadline,
            [&](const XEvent& e) {
                return e.type == PropertyNotify && e.xproperty.atom == a.property &&
                       e.xproperty.state == PropertyNewValue;
            },
            &ev);
        if (!piece)
            return false;
        const Property chunk = TakeProperty(d, w, a.property);
        if (chunk.bytes.isEmpty())
            return true;
        out->bytes += chunk.bytes;
    }
}

// A program that ends while it is being answered leaves a window that is gone: not a fault
// of the test (Xlib's own handler would end the test program).
int IgnoreXErrors(Display*, XErrorEvent*) {
    return 0;
}

} // namespace

FakeClipboardManager::~FakeClipboardManager() {
    m_bStop = true;
    if (m_thread.joinable())
        m_thread.join();
}

std::string FakeClipboardManager::Start() {
    XSetErrorHandler(IgnoreXErrors);
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        const char* name = std::getenv("DISPLAY");
        return std::string("cannot open the display ") + (name ? name : "(none)");
    }
    const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(d, w, PropertyChangeMask);
    const Atom manager = XInternAtom(d, "CLIPBOARD_MANAGER", False);
    XSetSelectionOwner(d, manager, w, CurrentTime);
    XSync(d, False);
    if (XGetSelectionOwner(d, manager) != w) {
        XCloseDisplay(d);
        return "another clipboard manager runs on this display";
    }
    m_thread = std::thread([this, d, w] { Run(d, w); });
    return {};
}

FakeClipboardManager::Saved FakeClipboardManager::LastSave() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_saved;
}

void FakeClipboardManager::Run(void* display, unsigned long window) {
    auto* d = static_cast<Display*>(display);
    const Window w = window;
    const Atoms a = MakeAtoms(d);
    XEvent ev;
    while (NextMatching(
        d, m_bStop, Clock::time_point::max(),
        [](const XEvent& e) { return e.type == SelectionRequest; }, &ev)) {
        const XSelectionRequestEvent request = ev.xselectionrequest;
        bool ok = false;
        if (request.selection == a.manager && request.target == a.save) {
            Saved saved;
            Property targets;
            if (Fetch(d, w, a, a.targets, m_bStop, &targets)) {
                ok = true;
                for (unsigned long item : targets.items) {
                    const Atom target = item;
                    const std::string name = AtomName(d, target);
                    saved.formats.push_back(name);
                    if (target == a.targets || target == a.multiple || target == a.timestamp ||
                        target == a.save)
                        continue;
                    Property value;
                    if (!Fetch(d, w, a, target, m_bStop, &value)) {
                        ok = false;
                        break;
                    }
                    saved.data[name] = value.bytes;
                }
            }
            saved.bDone = ok;
            std::lock_guard<std::mutex> lock(m_mutex);
            m_saved = std::move(saved);
        }
        // The answer: the property on success, none on failure.
        XEvent reply{};
        reply.xselection.type = SelectionNotify;
        reply.xselection.display = d;
        reply.xselection.requestor = request.requestor;
        reply.xselection.selection = request.selection;
        reply.xselection.target = request.target;
        reply.xselection.property = ok ? request.property : 0;
        reply.xselection.time = request.time;
        XSendEvent(d, request.requestor, False, 0, &reply);
        XFlush(d);
    }
    XCloseDisplay(d);
}

} // namespace korvel::test
