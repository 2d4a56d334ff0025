#include "framework/ui/CCommandTable.h"

#include <QAction>
#include <QKeySequence>
#include <QWidget>

namespace korvel {

void CCommandTable::Add(std::span<const CommandText> entries) {
    for (const CommandText& e : entries)
        m_entries[e.id] = e;
}

const CommandText* CCommandTable::Find(int id) const {
    auto it = m_entries.find(id);
    return it == m_entries.end() ? nullptr : &it->second;
}

QString CCommandTable::Name(int id) const {
    const CommandText* e = Find(id);
    return e && e->name ? QString::fromUtf8(e->name) : QString();
}

QString CCommandTable::MenuText(int id) const {
    const CommandText* e = Find(id);
    return e && e->menu ? MenuPart(e->menu) : QString();
}

QKeySequence CCommandTable::Shortcut(int id) const {
    const CommandText* e = Find(id);
    return e && e->menu ? ShortcutPart(e->menu) : QKeySequence();
}

QString CCommandTable::MenuPart(const char* menu) {
    if (!menu)
        return {};
    const QString text = QString::fromUtf8(menu);
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    return tab < 0 ? text : text.left(tab);
}

QKeySequence CCommandTable::ShortcutPart(const char* menu) {
    if (!menu)
        return {};
    const QString text = QString::fromUtf8(menu);
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    return tab < 0 ? QKeySequence()
                   : QKeySequence(text.mid(tab + 1).trimmed(), QKeySequence::PortableText);
}

QString CCommandTable::Prompt(int id) const {
    const CommandText* e = Find(id);
    return e ? PromptPart(e->prompt) : QString();
}

QString CCommandTable::ToolTip(int id) const {
    const CommandText* e = Find(id);
    return e ? ToolTipPart(e->prompt) : QString();
}

QString CCommandTable::PromptPart(const char* entry) {
    if (!entry)
        return {};
    const QString text = QString::fromUtf8(entry);
    const qsizetype lf = text.indexOf(QLatin1Char('\n'));
    return lf < 0 ? text : text.left(lf);
}

QString CCommandTable::ToolTipPart(const char* entry) {
    if (!entry)
        return {};
    const QString text = QString::fromUtf8(entry);
    const qsizetype lf = text.indexOf(QLatin1Char('\n'));
    if (lf < 0)
        return {};
    // Tooltips follow the menu convention: "&&" is one ampersand, a single '&' marks nothing.
    const QString tip = text.mid(lf + 1);
    QString out;
    out.reserve(tip.size());
    for (qsizetype i = 0; i < tip.size(); ++i) {
        if (tip[i] == QLatin1Char('&')) {
            if (i + 1 < tip.size() && tip[i + 1] == QLatin1Char('&')) {
                out += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        out += tip[i];
    }
    return out;
}

void CCommandTable::ApplyTo(QAction* action, int id) const {
    if (!action)
        return;
    if (action->text().isEmpty()) {
        const QString menu = MenuText(id);
        action->setText(menu.isEmpty() ? ToolTip(id) : menu);
    }
    // The menu shows the key beside the text, and the key works wherever the action's window
    // has the focus.
    const QKeySequence key = Shortcut(id);
    if (!key.isEmpty() && action->shortcut() != key)
        action->setShortcut(key);
    action->setStatusTip(Prompt(id));
    const QString tip = ToolTip(id);
    if (!tip.isEmpty())
        action->setToolTip(tip);
}

void CCommandTable::ApplyTo(QWidget* widget, int id) const {
    if (!widget)
        return;
    widget->setStatusTip(Prompt(id));
    const QString tip = ToolTip(id);
    if (!tip.isEmpty())
        widget->setToolTip(tip);
}

} // namespace korvel
