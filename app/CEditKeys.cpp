/*
 * Filters the key presses of a line edit before the edit sees them and runs a callback for Enter
 * or Escape. The filter is a child of the edit and is deleted with it.
 */
#include "app/CEditKeys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace korvel {

CEditKeys::CEditKeys(QLineEdit* edit, std::function<void()> onEnter, std::function<void()> onEscape)
    : QObject(edit), m_onEnter(std::move(onEnter)), m_onEscape(std::move(onEscape)) {
    edit->installEventFilter(this);
}

CEditKeys* CEditKeys::Install(QLineEdit* edit, std::function<void()> onEnter,
                              std::function<void()> onEscape) {
    return edit ? new CEditKeys(edit, std::move(onEnter), std::move(onEscape)) : nullptr;
}

bool CEditKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Keypad Enter carries KeypadModifier, so that bit is masked out; Ctrl+Enter is not plain
        // and goes on to the edit, as does a key whose callback is empty.
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (plain && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && m_onEnter) {
            m_onEnter();
            return true;
        }
        if (plain && key->key() == Qt::Key_Escape && m_onEscape) {
            m_onEscape();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace korvel
