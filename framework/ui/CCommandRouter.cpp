#include "framework/ui/CCommandRouter.h"

#include "framework/ui/CCmdTarget.h"
#include "framework/ui/CCmdUI.h"
#include "framework/ui/CCommandTable.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace korvel {

// Watches the application's input and asks for an update pass after it; also hosts the timer of
// scheduled passes, so that nothing fires after the router is gone.
class CCommandRouter::InputWatcher : public QObject {
public:
    explicit InputWatcher(CCommandRouter& router) : m_router(router) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::FocusIn:
        case QEvent::WindowActivate:
            m_router.ScheduleUpdatePass();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

    void SetWatching(bool on) {
        if (on == m_bWatching || !QCoreApplication::instance())
            return;
        if (on)
            QCoreApplication::instance()->installEventFilter(this);
        else
            QCoreApplication::instance()->removeEventFilter(this);
        m_bWatching = on;
    }

private:
    CCommandRouter& m_router;
    bool m_bWatching = false;
};

CCommandRouter::CCommandRouter() : m_pWatcher(std::make_unique<InputWatcher>(*this)) {}

CCommandRouter::~CCommandRouter() {
    m_pWatcher->SetWatching(false);
}

std::vector<CCmdTarget*> CCommandRouter::Route() const {
    std::vector<CCmdTarget*> route;
    if (!m_route)
        return route;
    for (CCmdTarget* t : m_route())
        if (t && std::find(route.begin(), route.end(), t) == route.end())
            route.push_back(t);
    return route;
}

void CCommandRouter::RouteUpdate(CCmdUI& ui) const {
    const std::vector<CCmdTarget*> route = Route();
    for (CCmdTarget* t : route) {
        if (!t->HasUpdateHandler(ui.Id()))
            continue;
        if (t->OnUpdateCmdUI(ui))
            break;
    }
    if (!ui.IsEnableSet()) {
        const bool handled = std::any_of(route.begin(), route.end(), [&](CCmdTarget* t) {
            return t->HasCommandHandler(ui.Id());
        });
        ui.Enable(handled);
    }
}

void CCommandRouter::UpdateOne(CCmdUI& ui) {
    RouteUpdate(ui);
    ui.Apply();
}

CCmdUI CCommandRouter::QueryState(int id) const {
    CCmdUI ui(id);
    RouteUpdate(ui);
    return ui;
}

bool CCommandRouter::Execute(int id) {
    if (m_bSuspended)
        return false;
    if (!QueryState(id).IsEnabled())
        return false;
    bool handled = false;
    ++m_nExecuting;
    for (CCmdTarget* t : Route()) {
        if (t->OnCmdMsg(id)) {
            handled = true;
            break;
        }
    }
    --m_nExecuting;
    if (m_nExecuting == 0)
        RunUpdatePass();
    return handled;
}

QAction* CCommandRouter::CreateAction(int id, QObject* parent) {
    auto* action = new QAction(parent);
    BindAction(action, id);
    return action;
}

void CCommandRouter::BindAction(QAction* action, int id) {
    if (!action)
        return;
    Unbind(action);
    if (m_pTexts)
        m_pTexts->ApplyTo(action, id);
    m_bindings.push_back({id, action, nullptr});
    QObject::connect(action, &QAction::triggered, m_pWatcher.get(), [this, id] { Execute(id); });
}

void CCommandRouter::BindMenu(QMenu* menu) {
    if (menu)
        QObject::connect(menu, &QMenu::aboutToShow, m_pWatcher.get(), [this] { RunUpdatePass(); });
}

void CCommandRouter::BindWidget(QWidget* widget, int id) {
    if (!widget)
        return;
    Unbind(widget);
    if (m_pTexts)
        m_pTexts->ApplyTo(widget, id);
    m_bindings.push_back({id, nullptr, widget});
}

void CCommandRouter::Unbind(QObject* object) {
    std::erase_if(m_bindings, [object](const Binding& b) {
        return b.action.data() == object || b.widget.data() == object;
    });
    if (object)
        QObject::disconnect(object, nullptr, m_pWatcher.get(), nullptr);
}

QAction* CCommandRouter::FindAction(int id) const {
    for (const Binding& b : m_bindings)
        if (b.id == id && b.action)
            return b.action.data();
    return nullptr;
}

void CCommandRouter::AddIdleHandler(std::function<void()> handler) {
    m_idleHandlers.push_back(std::move(handler));
}

void CCommandRouter::RunUpdatePass() {
    m_bPassPending = false;
    if (m_bSuspended || m_bInPass || m_nExecuting > 0)
        return;
    m_bInPass = true;
    std::erase_if(m_bindings, [](const Binding& b) { return !b.action && !b.widget; });
    // Indexes, not iterators: a handler may bind further items.
    for (std::size_t i = 0; i < m_bindings.size(); ++i) {
        const Binding b = m_bindings[i];
        if (!b.action && !b.widget)
            continue;
        CCmdUI ui(b.id, b.action.data(), b.widget.data());
        UpdateOne(ui);
        if (m_bSuspended)
            break;
    }
    for (std::size_t i = 0; i < m_idleHandlers.size() && !m_bSuspended; ++i) {
        auto handler = m_idleHandlers[i];
        handler();
    }
    m_bInPass = false;
}

void CCommandRouter::ScheduleUpdatePass() {
    if (m_bPassPending || m_bSuspended)
        return;
    m_bPassPending = true;
    QTimer::singleShot(0, m_pWatcher.get(), [this] {
        if (m_bPassPending)
            RunUpdatePass();
    });
}

void CCommandRouter::SetUpdatesOnInput(bool on) {
    m_pWatcher->SetWatching(on);
}

} // namespace korvel
