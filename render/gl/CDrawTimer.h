#pragma once

#include <cstdint>
#include <functional>

namespace korvel {

// The drawing-time rule of the 3D view: while shadows are shown every drawing is
// timed; a drawing shows the wait cursor when the document's last timed drawing took
// more than 500 ms, and afterwards the document's flag says whether this one did.
// Drawings without shadows neither read nor change the flag. The clock and the cursor
// are given by the caller (the view uses QElapsedTimer and the override cursor).
class CDrawTimer {
public:
    // Milliseconds of a monotonic clock.
    using Clock = std::function<std::uint64_t()>;
    // Shows (true) or hides (false) the wait cursor.
    using WaitCursor = std::function<void(bool)>;

    static constexpr std::uint64_t kSlowDrawingMs = 500;

    // A drawing that took this long is slow: more than 500 ms.
    static constexpr bool IsSlow(std::uint64_t elapsedMs) { return elapsedMs > kSlowDrawingMs; }

    CDrawTimer(Clock clock, WaitCursor cursor);

    // Starts a drawing. Timed only when shadows are shown; the wait cursor shows when
    // the flag says the last timed drawing was slow.
    void Begin(bool shadowsShown, bool slowFlag);
    // Ends it: the new value of the document's flag (the old one for an untimed
    // drawing); the wait cursor, if shown, ends.
    bool End(bool slowFlag);

    bool Running() const { return m_bRunning; }
    bool Timed() const { return m_bTimed; }
    bool CursorShown() const { return m_bCursor; }
    // Milliseconds the last timed drawing took.
    std::uint64_t LastElapsedMs() const { return m_nLastElapsed; }

private:
    Clock m_clock;
    WaitCursor m_cursor;
    std::uint64_t m_nStart = 0;
    std::uint64_t m_nLastElapsed = 0;
    bool m_bRunning = false;
    bool m_bTimed = false;
    bool m_bCursor = false;
};

// Times one drawing for its scope and writes the document's flag at its end.
class CDrawTimingScope {
public:
    CDrawTimingScope(CDrawTimer& timer, bool shadowsShown, bool& slowFlag)
        : m_timer(timer), m_flag(slowFlag) {
        m_timer.Begin(shadowsShown, m_flag);
    }
    ~CDrawTimingScope() { m_flag = m_timer.End(m_flag); }
    CDrawTimingScope(const CDrawTimingScope&) = delete;
    CDrawTimingScope& operator=(const CDrawTimingScope&) = delete;

private:
    CDrawTimer& m_timer;
    bool& m_flag;
};

} // namespace korvel
