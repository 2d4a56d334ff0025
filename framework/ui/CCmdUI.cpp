/*
 * Records the state that update handlers ask for and later transfers it to an action, a widget or
 * both. The setters only store values; Apply does the work, skips whatever was never set, and
 * compares with the current state first, so that repeated updates leave an unchanged control
 * alone.
 */
#include "framework/ui/CCmdUI.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace korvel {

CCmdUI::CCmdUI(int id, QAction* action, QWidget* widget)
    : m_nId(id), m_pAction(action), m_pWidget(widget) {}

void CCmdUI::Enable(bool on) {
    m_enabled = on;
}

void CCmdUI::SetCheck(int check) {
    // Any nonzero value counts as checked, so 2 gives the same result as 1.
    m_checked = (check != 0);
}

void CCmdUI::SetText(const QString& text) {
    m_text = text;
}

void CCmdUI::SetVisible(bool visible) {
    m_visible = visible;
}

void CCmdUI::Apply() const {
    if (QAction* action = m_pAction.data()) {
        if (m_enabled && action->isEnabled() != *m_enabled)
            action->setEnabled(*m_enabled);
        if (m_checked) {
            // Qt ignores setChecked on an action that is not checkable, so this must come first.
            // Even a check of 0 makes the action checkable.
            if (!action->isCheckable())
                action->setCheckable(true);
            if (action->isChecked() != *m_checked)
                action->setChecked(*m_checked);
        }
        if (m_text && action->text() != *m_text)
            action->setText(*m_text);
        if (m_visible && action->isVisible() != *m_visible)
            action->setVisible(*m_visible);
    }
    if (QWidget* widget = m_pWidget.data()) {
        if (m_enabled && widget->isEnabled() != *m_enabled)
            widget->setEnabled(*m_enabled);
        // Null for a widget that is not a button; the check state is then skipped.
        auto* button = qobject_cast<QAbstractButton*>(widget);
        if (m_checked && button) {
            if (!button->isCheckable())
                button->setCheckable(true);
            if (button->isChecked() != *m_checked)
                button->setChecked(*m_checked);
        }
        if (m_text) {
            if (button) {
                if (button->text() != *m_text)
                    button->setText(*m_text);
            } else if (auto* label = qobject_cast<QLabel*>(widget)) {
                if (label->text() != *m_text)
                    label->setText(*m_text);
            } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
                // Setting the text of a line edit moves its cursor, so equal text is left
                // untouched.
                if (edit->text() != *m_text)
                    edit->setText(*m_text);
            }
        }
        // isHidden is the opposite of visible, so equality means a change is needed. Unlike
        // isVisible, it does not turn false merely because a parent is not shown.
        if (m_visible && widget->isHidden() == *m_visible)
            widget->setVisible(*m_visible);
    }
}

} // namespace korvel
