// What a desktop program is expected to do of itself: the Window menu lists the open frames,
// menu items show their keys, a toolbar combo is wide enough for its items, and the help page
// is reachable even without a browser.

#include "AppHarness.h"

#include "framework/ui/CCommandTable.h"
#include "framework/ui/ControlMetrics.h"
#include "res/CommandTexts.h"

#include <QAction>
#include <QComboBox>
#include <QFontMetrics>
#include <QKeySequence>
#include <QMenu>
#include <QToolBar>

#include <map>

namespace korvel::test {
namespace {

// Starts the program for each fixture test and looks at the menus and toolbars of its main window.
// Two plain tests check WindowListText and CCommandTable without it, and the help test starts its
// own program with a URL opener that fails. The Window menu's list is made when the menu is about
// to show: WindowItems() sends that signal and reads the result, while WindowItem() takes the list
// as it then stands, so WindowItems() has to run first.
class ShellConventions : public ::testing::Test {
protected:
    void SetUp() override {
        run = std::make_unique<AppRun>(tree);
        ASSERT_TRUE(run->Start({QStringLiteral("-nothing")}));
        run->dialogs->Clear();
    }
    CGScCtrlBars& bars() const { return run->bars(); }

    // The frame items of the Window menu as it opens now: text and check state.
    std::vector<std::pair<QString, bool>> WindowItems() const {
        QMenu* menu = run->main()->FindMenu(QStringLiteral("Window"));
        EXPECT_TRUE(menu);
        if (!menu)
            return {};
        Q_EMIT menu->aboutToShow();
        std::vector<std::pair<QString, bool>> items;
        // Items without the property read as an invalid QVariant, which toBool() turns into false,
        // so the fixed items drop out.
        for (QAction* a : menu->actions())
            if (a->property("korvelWindowList").toBool() && !a->isSeparator())
                items.emplace_back(a->text(), a->isChecked());
        return items;
    }
    // Counts from 0 over the frame items alone: i++ stands last in the condition, so fixed items
    // and separators do not move the count. Null when the list is shorter than index + 1.
    QAction* WindowItem(int index) const {
        QMenu* menu = run->main()->FindMenu(QStringLiteral("Window"));
        int i = 0;
        for (QAction* a : menu->actions())
            if (a->property("korvelWindowList").toBool() && !a->isSeparator() && i++ == index)
                return a;
        return nullptr;
    }

    // Declared before run and so destroyed after it: the program may use the installed files until
    // it has ended.
    InstallTree tree;
    std::unique_ptr<AppRun> run;
};

TEST_F(ShellConventions, TheWindowMenuListsTheOpenFramesWithTheActiveOneChecked) {
    // Only the fixed items while no frame is open.
    EXPECT_TRUE(WindowItems().empty());
    QMdiSubWindow* a = run->AddOtherFrame();
    a->setWindowTitle(QStringLiteral("Bird Clear Sky Model"));
    QMdiSubWindow* b = run->AddOtherFrame();
    // [*] is Qt's placeholder for the modified mark and a single & would start a mnemonic, so the
    // list shows "R&&D" for this title.
    b->setWindowTitle(QStringLiteral("R&D[*]"));
    using Items = std::vector<std::pair<QString, bool>>;
    EXPECT_EQ(WindowItems(), (Items{{QStringLiteral("&1 Bird Clear Sky Model"), false},
                                    {QStringLiteral("&2 R&&D"), true}}));
    // Opened again, the list is made afresh (not appended).
    EXPECT_EQ(WindowItems().size(), 2u);

    // Choosing an item activates its frame.
    QAction* first = WindowItem(0);
    ASSERT_TRUE(first);
    first->trigger();
    Pump();
    EXPECT_EQ(run->main()->MDIGetActiveSubWindow(), a);
    // The check mark moves, the numbers stay: they follow the order of the frames and not the last
    // activation.
    EXPECT_EQ(WindowItems(), (Items{{QStringLiteral("&1 Bird Clear Sky Model"), true},
                                    {QStringLiteral("&2 R&&D"), false}}));

    // A closed frame leaves the list.
    b->close();
    Pump();
    EXPECT_EQ(WindowItems(), (Items{{QStringLiteral("&1 Bird Clear Sky Model"), true}}));
}

TEST(WindowListText, NumbersEscapesAndDropsTheModifiedMark) {
    struct Case {
        int index;
        const char* title;
        const char* text;
    };
    // The index counts from 0 and the shown number from 1: index 1 with "house.kv1[*]" gives "&2
    // house.kv1".
    const Case cases[] = {
        {0, "Scene1:1", "&1 Scene1:1"},
        {8, "Solar Year", "&9 Solar Year"},
        // From the tenth on, no mnemonic digit is left.
        {9, "Solar Day", "10 Solar Day"},
        {0, "A&B", "&1 A&&B"},
        {1, "house.kv1[*]", "&2 house.kv1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CMDIFrame::WindowListText(c.index, QString::fromUtf8(c.title)),
                  QString::fromUtf8(c.text))
            << c.title;
}

TEST_F(ShellConventions, MenuItemsShowTheirShortcutKeys) {
    struct Case {
        int id;
        const char* text;
        const char* key;
    };
    const Case cases[] = {
        {ID_FILE_NEW, "New Scene", "Ctrl+N"}, {ID_FILE_OPEN, "Open Scene File...", "Ctrl+O"},
        {ID_FILE_SAVE, "Save", "Ctrl+S"},     {ID_FILE_PRINT, "Print...", "Ctrl+P"},
        {ID_HTML_HELP, "HTML Help...", "F1"},
    };
    for (const Case& c : cases) {
        QAction* action = run->main()->Router().FindAction(c.id);
        ASSERT_TRUE(action) << c.id;
        EXPECT_EQ(action->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromUtf8(c.key))) << c.id;
    }
    // No key belongs to two commands.
    std::map<QString, int> owners;
    // The keys are gathered over the actions of the whole main window. Two QAction objects with
    // one key fail here even if they stand for the same command, so a menu and a toolbar must
    // share the action.
    for (QAction* action : run->main()->findChildren<QAction*>()) {
        if (action->shortcut().isEmpty())
            continue;
        const QString key = action->shortcut().toString(QKeySequence::PortableText);
        EXPECT_EQ(owners.count(key), 0u) << key.toStdString();
        owners[key] = 1;
    }
    // Keeps the check from passing on an empty scan: at least as many keys as the five above must
    // have been met.
    EXPECT_GE(owners.size(), std::size(cases));
}

TEST(CommandTableShortcuts, TheKeyFollowsATabInTheMenuText) {
    const CommandText entries[] = {
        {1, "A", "Open...\tCtrl+O", "Open\nOpen"},
        {2, "B", "Plain", "Plain\nPlain"},
        {3, "C", "", "Tool only\nTool"},
    };
    const CCommandTable table(entries);
    EXPECT_EQ(table.MenuText(1), QStringLiteral("Open..."));
    EXPECT_EQ(table.Shortcut(1), QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_EQ(table.MenuText(2), QStringLiteral("Plain"));
    EXPECT_TRUE(table.Shortcut(2).isEmpty());
    EXPECT_TRUE(table.Shortcut(3).isEmpty());
    EXPECT_TRUE(table.Shortcut(99).isEmpty());
}

TEST_F(ShellConventions, EveryToolbarComboFitsItsWidestItem) {
    // What the combos list later, besides what they hold now.
    const ObjectTypeRegistry& types = run->main()->GetObjectTypes();
    QStringList sceneRows;
    for (int t = 0; t < types.GetObjectTypeCount(); ++t)
        sceneRows.push_back(QStringLiteral("999. ") +
                            QString::fromStdString(types.GetObjectTypeName(t)));
    // The longest entries expected in combos that are filled later. A combo not in this map is
    // measured by its present items alone.
    const std::map<QComboBox*, QStringList> later = {
        {bars().SceneCombo(), sceneRows},
        {bars().ColorCombo(),
         {QStringLiteral("points"), QStringLiteral("edges"), QStringLiteral("surface"),
          QStringLiteral("zone 9"), QStringLiteral("zone 99")}},
        {bars().RefCombo(), {QStringLiteral("scene"), QStringLiteral("999, 999")}},
        {bars().TColCombo(), {QStringLiteral("C9"), QStringLiteral("C99")}},
    };
    int combos = 0;
    for (int band = 0; band < CGScCtrlBars::BAND_COUNT; ++band)
        for (QComboBox* combo : bars().GetToolBar(band)->findChildren<QComboBox*>()) {
            ++combos;
            const int field = ComboTextFieldWidth(*combo);
            const QFontMetrics fm(combo->font());
            QStringList texts;
            for (int r = 0; r < combo->count(); ++r)
                texts.push_back(combo->itemText(r));
            if (auto it = later.find(combo); it != later.end())
                texts += it->second;
            for (const QString& text : texts)
                EXPECT_GE(field, fm.horizontalAdvance(text))
                    << combo->property("korvelId").toInt() << " clips '" << text.toStdString()
                    << "'";
        }
    // Guards against a combo that the scan misses; a combo added to or taken from a toolbar
    // changes this number.
    EXPECT_EQ(combos, 9);
}

TEST(ShellHelpBrowser, WithoutABrowserTheMessageSaysWhereThePageIs) {
    InstallTree tree;
    AppRun run(tree);
    ASSERT_TRUE(run.Start({QStringLiteral("-nothing")}));
    // Messages from the start are dropped, so the count of 1 below is that of the help command
    // alone.
    run.dialogs->Clear();
    int tries = 0;
    // Returning false reports that the page could not be opened, the case of a machine without a
    // browser.
    run.app->SetUrlOpener([&](const QUrl&) {
        ++tries;
        return false;
    });
    // The command counts as done even though the opener failed; the failure shows in the message
    // alone.
    EXPECT_TRUE(run.main()->Router().Execute(ID_HTML_HELP));
    EXPECT_EQ(tries, 1);
    ASSERT_EQ(run.dialogs->Messages().size(), 1u);
    const QString text = run.dialogs->Messages()[0];
    EXPECT_TRUE(text.startsWith(QStringLiteral("Unable to open the Help file\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(
        QDir::toNativeSeparators(tree.Folder("Docs") + QStringLiteral("/KV_Collection_Help.html"))))
        << text.toStdString();
}

} // namespace
} // namespace korvel::test
