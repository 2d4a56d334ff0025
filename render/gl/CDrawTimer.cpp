#include "render/gl/CDrawTimer.h"

#include <utility>

namespace korvel {

CDrawTimer::CDrawTimer(Clock clock, WaitCursor cursor)
    : m_clock(std::move(clock)), m_cursor(std::move(cursor)) {}

void CDrawTimer::Begin(bool shadowsShown, bool slowFlag) {
    m_bRunning = true;
    m_bTimed = shadowsShown;
    m_bCursor = false;
    if (!m_bTimed) {
        return;
    }
    if (slowFlag && m_cursor) {
        m_cursor(true);
        m_bCursor = true;
    }
    m_nStart = m_clock ? m_clock() : 0;
}

bool CDrawTimer::End(bool slowFlag) {
    if (!m_bRunning) {
        return slowFlag;
    }
    m_bRunning = false;
    bool result = slowFlag;
    if (m_bTimed) {
        // Unsigned difference: a clock that wraps still gives the elapsed time.
        const std::uint64_t now = m_clock ? m_clock() : m_nStart;
        m_nLastElapsed = now - m_nStart;
        result = IsSlow(m_nLastElapsed);
    }
    if (m_bCursor) {
        m_bCursor = false;
        if (m_cursor) {
            m_cursor(false);
        }
    }
    return result;
}

} // namespace korvel
