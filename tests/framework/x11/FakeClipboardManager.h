#pragma once

// A clipboard manager on the X display of the test, as desktops run one: it owns the
// CLIPBOARD_MANAGER selection, and when a program that owns the clipboard ends and asks it to
// save the clipboard (SAVE_TARGETS), it reads every format the program offers before it
// answers. It runs on a thread of its own with a display connection of its own.

#include <QByteArray>
#include <QString>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace korvel::test {

class FakeClipboardManager {
public:
    FakeClipboardManager() = default;
    ~FakeClipboardManager();
    FakeClipboardManager(const FakeClipboardManager&) = delete;
    FakeClipboardManager& operator=(const FakeClipboardManager&) = delete;

    // Connects to $DISPLAY and takes the manager's selection; an empty answer when it runs,
    // else why not.
    std::string Start();

    // What the last save read: the formats offered (in the program's order) and the bytes of
    // each, and whether a save has ended.
    struct Saved {
        bool bDone = false;
        std::vector<std::string> formats;
        std::map<std::string, QByteArray> data;
    };
    Saved LastSave() const;

private:
    void Run(void* display, unsigned long window);

    std::thread m_thread;
    std::atomic<bool> m_bStop{false};
    mutable std::mutex m_mutex;
    Saved m_saved;
};

} // namespace korvel::test
