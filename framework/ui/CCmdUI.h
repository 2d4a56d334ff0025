#pragma once

#include <QAction>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

namespace korvel {

// The state of one command id as the update pass computes it.
//
// An update handler (CCmdTarget::OnUpdateCommand) receives a CCmdUI and calls Enable, SetCheck,
// SetText or SetVisible; what it leaves alone stays as it is on the action or control. The router
// then applies the state to the bound QAction or control (Apply). When no handler calls Enable,
// the router enables the id exactly when some target of the route has a command handler for it.
//
// Action() and Widget() give the handler the bound QAction or control (either may be null, for
// example when the state is only queried).
class CCmdUI {
public:
    explicit CCmdUI(int id, QAction* action = nullptr, QWidget* widget = nullptr);

    int Id() const { return m_nId; }
    QAction* Action() const { return m_pAction; }
    QWidget* Widget() const { return m_pWidget; }

    void Enable(bool on = true);
    // 0 unchecked, any other value checked. Makes the action or button checkable.
    void SetCheck(int check = 1);
    void SetText(const QString& text);
    void SetVisible(bool visible);
    // Lets the update go on to the next target of the route after this handler returns.
    void ContinueRouting() { m_bContinue = true; }

    bool IsEnableSet() const { return m_enabled.has_value(); }
    bool IsEnabled() const { return m_enabled.value_or(false); }
    std::optional<bool> Checked() const { return m_checked; }
    std::optional<QString> Text() const { return m_text; }
    std::optional<bool> Visible() const { return m_visible; }
    bool ContinueRequested() const { return m_bContinue; }
    void ResetContinue() { m_bContinue = false; }

    // Writes the state into the action and the control: enabled state, check state, text (only
    // where it differs, so an edit keeps its cursor) and visibility.
    void Apply() const;

private:
    int m_nId;
    QPointer<QAction> m_pAction;
    QPointer<QWidget> m_pWidget;
    std::optional<bool> m_enabled;
    std::optional<bool> m_checked;
    std::optional<QString> m_text;
    std::optional<bool> m_visible;
    bool m_bContinue = false;
};

} // namespace korvel
