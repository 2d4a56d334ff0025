#pragma once

#include "framework/ui/CommandText.h"

#include <QKeySequence>
#include <QString>

#include <map>
#include <span>

class QAction;
class QWidget;

namespace korvel {

// Lookup of command texts by id, filled from one or more tables of CommandText.
// Prompt() is the status-bar text (before the line feed), ToolTip() the text after it with "&&"
// read as "&" (an empty tooltip falls back to nothing), MenuText() the menu entry and Shortcut()
// its key: as in a menu resource, a menu text may end in a tab and the key ("Open...\tCtrl+O").
class CCommandTable {
public:
    CCommandTable() = default;
    explicit CCommandTable(std::span<const CommandText> entries) { Add(entries); }

    // Later entries replace earlier ones of the same id.
    void Add(std::span<const CommandText> entries);

    const CommandText* Find(int id) const;
    QString Name(int id) const;
    QString MenuText(int id) const;
    QKeySequence Shortcut(int id) const;
    QString Prompt(int id) const;
    QString ToolTip(int id) const;
    std::size_t Size() const { return m_entries.size(); }

    // Gives the action its menu text (when the action has none yet), shortcut, status tip and
    // tooltip.
    void ApplyTo(QAction* action, int id) const;
    // Gives a toolbar control its status tip and tooltip.
    void ApplyTo(QWidget* widget, int id) const;

    // "Prompt\nTip" split at the first line feed.
    static QString PromptPart(const char* stringTableEntry);
    static QString ToolTipPart(const char* stringTableEntry);
    // "Menu text\tKey" split at the tab; no tab: the whole text and no key.
    static QString MenuPart(const char* menu);
    static QKeySequence ShortcutPart(const char* menu);

private:
    std::map<int, CommandText> m_entries;
};

} // namespace korvel
