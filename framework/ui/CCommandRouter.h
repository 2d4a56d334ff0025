#pragma once

#include <QAction>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QMenu;
class QObject;

namespace korvel {

class CCmdTarget;
class CCmdUI;
class CCommandTable;

// Routes commands and command-state updates along a chain of targets, and keeps QActions and
// toolbar controls in step with the state the targets report.
//
// The route is supplied by a function (the main frame gives: its first handler, the active view,
// that view's document, the active child frame, the main frame, the application). Every call
// builds the route afresh, so it always follows the active window.
//
// Commands: Execute(id) first asks for the id's state; a disabled id does nothing. It then offers
// the command to each target in order until one takes it, and runs an update pass afterwards.
//
// State: QueryState(id) offers the update to each target in order until one with an update handler
// takes it (a handler may pass it on with CCmdUI::ContinueRouting). When no handler set the
// enabled state, the id is enabled exactly when some target has a command handler for it, so ids
// nobody handles are disabled.
//
// Update pass: RunUpdatePass() updates every bound action and control in the order they were bound
// (bind them menu by menu and toolbar by toolbar, left to right), then calls the idle handlers in
// the order they were added (the status bar). A pass runs after every command and, once per turn
// of the event loop, after user input (keys, mouse, wheel, focus changes) anywhere in the
// application. No pass runs while a command is executing (for example while its dialog is open)
// or while updates are suspended (program shutdown).
class CCommandRouter {
public:
    using RouteFn = std::function<std::vector<CCmdTarget*>()>;

    CCommandRouter();
    ~CCommandRouter();
    CCommandRouter(const CCommandRouter&) = delete;
    CCommandRouter& operator=(const CCommandRouter&) = delete;

    void SetRoute(RouteFn route) { m_route = std::move(route); }
    // The route of this moment, without null entries and without repeats.
    std::vector<CCmdTarget*> Route() const;

    // Texts for CreateAction and the Bind functions (status tips and tooltips); may be null.
    void SetTexts(const CCommandTable* texts) { m_pTexts = texts; }
    const CCommandTable* Texts() const { return m_pTexts; }

    // Returns whether a target handled the command.
    bool Execute(int id);
    // The state of the id as the route reports it (nothing is applied).
    CCmdUI QueryState(int id) const;
    // Updates one id into the given state object and applies it to its action or control.
    void UpdateOne(CCmdUI& ui);

    // A new action for the id, parented to parent, with the id's texts; triggering it executes it.
    QAction* CreateAction(int id, QObject* parent);
    // Binding an action or control again replaces its earlier binding.
    void BindAction(QAction* action, int id);
    // The menu's actions are brought up to date just before it opens.
    void BindMenu(QMenu* menu);
    // A toolbar control (combo, edit, spin, static) whose enabled state follows the id's state.
    // Its own notifications are handled by the program, not through Execute.
    void BindWidget(QWidget* widget, int id);
    void Unbind(QObject* actionOrWidget);
    QAction* FindAction(int id) const;

    void AddIdleHandler(std::function<void()> handler);

    void RunUpdatePass();
    // Runs one pass at the next turn of the event loop (several requests give one pass).
    void ScheduleUpdatePass();
    void SetUpdatesOnInput(bool on);
    void SetSuspended(bool suspended) { m_bSuspended = suspended; }
    bool IsSuspended() const { return m_bSuspended; }
    bool IsExecuting() const { return m_nExecuting > 0; }

private:
    class InputWatcher;
    void RouteUpdate(CCmdUI& ui) const;
    struct Binding {
        int id;
        QPointer<QAction> action;
        QPointer<QWidget> widget;
    };

    RouteFn m_route;
    const CCommandTable* m_pTexts = nullptr;
    std::vector<Binding> m_bindings;
    std::vector<std::function<void()>> m_idleHandlers;
    std::unique_ptr<InputWatcher> m_pWatcher;
    bool m_bPassPending = false;
    bool m_bInPass = false;
    bool m_bSuspended = false;
    int m_nExecuting = 0;
};

} // namespace korvel
