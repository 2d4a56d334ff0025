#include "framework/ui/CCmdUI.h"
#include "framework/ui/CMdiActivationAdapter.h"
#include "framework/ui/CRecentFileList.h"
#include "framework/ui/StdCommandIds.h"

#include "UiHarness.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

namespace korvel::test {
namespace {

using Answer = IDialogs::Answer;

QString ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

CMDIChildFrame* FrameOf(CDocument* doc) {
    return doc && !doc->GetFrames().empty() ? doc->GetFrames().front() : nullptr;
}

TEST(DocTemplate, NewDocumentsAndSecondWindowsAreTitled) {
    Harness h;
    TextDocument* one = h.NewDoc();
    TextDocument* two = h.NewDoc();
    ASSERT_TRUE(one && two);
    EXPECT_EQ(one->GetTitle(), QStringLiteral("Scene1"));
    EXPECT_EQ(two->GetTitle(), QStringLiteral("Scene2"));
    EXPECT_EQ(h.FrameTitles(), (std::vector<QString>{"Scene1", "Scene2"}));
    EXPECT_EQ(h.main()->windowTitle(), QStringLiteral("Korvel - Scene2"));

    // Window / New Window on the first scene.
    FrameOf(one)->ActivateFrame();
    Pump();
    EXPECT_EQ(h.main()->windowTitle(), QStringLiteral("Korvel - Scene1"));
    EXPECT_TRUE(h.main()->Router().Execute(ID_WINDOW_NEW));
    Pump();
    EXPECT_EQ(h.FrameTitles(), (std::vector<QString>{"Scene1:1", "Scene2", "Scene1:2"}));
    EXPECT_EQ(one->GetFrames().size(), 2u);
    EXPECT_EQ(h.DocCount(), 2);

    // Closing one of the two frames asks nothing and leaves the other unnumbered.
    one->SetModifiedFlag(true);
    one->GetFrames().back()->close();
    Pump();
    EXPECT_EQ(h.FrameTitles(), (std::vector<QString>{"Scene1", "Scene2"}));
    EXPECT_TRUE(h.dialogs->Messages().empty());

    // Numbering goes on after a closed document.
    two->GetFrames().front()->close();
    Pump();
    EXPECT_EQ(h.NewDoc()->GetTitle(), QStringLiteral("Scene3"));
}

TEST(DocTemplate, ViewsAreInitialisedBeforeTheFrameShows) {
    Harness h;
    TextDocument* doc = h.NewDoc();
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->GetViews().size(), 1u);
    auto* view = dynamic_cast<LogView*>(doc->GetFirstView());
    ASSERT_TRUE(view);
    EXPECT_EQ(view->initialUpdates, 1);
    EXPECT_EQ(h.log.front(), "init F1 hidden");
    EXPECT_TRUE(FrameOf(doc)->isVisible());
}

TEST(DocTemplate, CommandsFollowTheRouteOfTheActiveFrame) {
    Harness h;
    TextDocument* doc = h.NewDoc();
    CCmdTarget bars;
    h.main()->SetFirstCommandTarget(&bars);
    CMDIChildFrame* frame = FrameOf(doc);
    const std::vector<CCmdTarget*> route = h.main()->Router().Route();
    const std::vector<CCmdTarget*> expected = {&bars,    doc->GetFirstView(), doc, frame,
                                               h.main(), h.app.get()};
    EXPECT_EQ(route, expected);

    // Without frames: the bar manager, the main frame and the application.
    frame->close();
    Pump();
    EXPECT_EQ(h.main()->Router().Route(), (std::vector<CCmdTarget*>{&bars, h.main(), h.app.get()}));
    EXPECT_FALSE(h.main()->Router().QueryState(ID_WINDOW_NEW).IsEnabled());
    EXPECT_FALSE(h.main()->Router().QueryState(ID_FILE_SAVE).IsEnabled());
    EXPECT_TRUE(h.main()->Router().QueryState(ID_FILE_NEW).IsEnabled());
}

TEST(DocTemplate, UpdateAllViewsSkipsTheSender) {
    Harness h;
    TextDocument* doc = h.NewDoc();
    FrameOf(doc)->ActivateFrame();
    h.main()->Router().Execute(ID_WINDOW_NEW);
    Pump();
    ASSERT_EQ(doc->GetViews().size(), 2u);
    auto* first = dynamic_cast<LogView*>(doc->GetViews()[0]);
    auto* second = dynamic_cast<LogView*>(doc->GetViews()[1]);
    first->updates = second->updates = 0;
    auto* object = reinterpret_cast<CObject*>(first);
    doc->UpdateAllViews(first, 7, object);
    EXPECT_EQ(first->updates, 0);
    EXPECT_EQ(second->updates, 1);
    EXPECT_EQ(second->lastSender, first);
    EXPECT_EQ(second->lastHint, 7);
    EXPECT_EQ(second->lastObject, object);
    doc->UpdateAllViews(nullptr);
    EXPECT_EQ(first->updates, 1);
    EXPECT_EQ(second->lastHint, 0);
    EXPECT_EQ(second->lastObject, nullptr);
}

TEST(DocTemplate, OpeningAnOpenPathActivatesItsDocument) {
    Harness h;
    const QString path = h.WriteFile(QStringLiteral("house.kv1"), "roof");
    TextDocument* doc = h.Open(path);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->content, QStringLiteral("roof"));
    EXPECT_EQ(doc->GetTitle(), QStringLiteral("house.kv1"));
    EXPECT_EQ(doc->GetPathName(), QFileInfo(path).absoluteFilePath());
    EXPECT_FALSE(doc->IsModified());
    h.NewDoc();
    ASSERT_NE(h.main()->MDIGetActive(), FrameOf(doc));

    // The same file by another spelling of its path.
    const QString again = QFileInfo(path).absolutePath() + QStringLiteral("/./house.kv1");
    EXPECT_EQ(h.Open(again), doc);
    EXPECT_EQ(h.DocCount(), 2);
    EXPECT_EQ(h.FrameCount(), 2);
    EXPECT_EQ(doc->loads, 1);
    EXPECT_EQ(h.main()->MDIGetActive(), FrameOf(doc));
    EXPECT_EQ(h.main()->windowTitle(), QStringLiteral("Korvel - house.kv1"));
}

TEST(DocTemplate, AFailedOpenLeavesNothingBehind) {
    Harness h;
    const QString bad = h.WriteFile(QStringLiteral("bad.kv1"), "BAD bytes");
    EXPECT_EQ(h.Open(bad), nullptr);
    EXPECT_EQ(h.Open(h.FilePath(QStringLiteral("missing.kv1"))), nullptr);
    EXPECT_EQ(h.DocCount(), 0);
    EXPECT_EQ(h.FrameCount(), 0);
    const std::vector<QString> messages = h.dialogs->Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], QStringLiteral("Unable to open the file\n") +
                               QDir::toNativeSeparators(bad) +
                               QStringLiteral("\nNot a text document."));
    EXPECT_TRUE(messages[1].startsWith(QStringLiteral("Unable to open the file\n")));
    EXPECT_EQ(h.app->GetRecentFileList()->Count(), 0);
}

TEST(DocTemplate, SaveModifiedAnswers) {
    struct Case {
        const char* what;
        bool modified;
        bool hasPath;
        std::vector<Answer> answers;
        std::optional<QString> saveAs; // reply of the Save As dialog, when it is asked
        bool result;
        bool written;
        int questions;
    };
    const std::vector<Case> cases = {
        {"not modified", false, true, {}, std::nullopt, true, false, 0},
        {"Yes with a path", true, true, {Answer::Yes}, std::nullopt, true, true, 1},
        {"Yes without a path",
         true,
         false,
         {Answer::Yes},
         QStringLiteral("new.kv1"),
         true,
         true,
         1},
        {"Yes, Save As cancelled", true, false, {Answer::Yes}, std::nullopt, false, false, 1},
        {"No", true, true, {Answer::No}, std::nullopt, true, false, 1},
        {"Cancel", true, true, {Answer::Cancel}, std::nullopt, false, false, 1},
    };
    for (const Case& c : cases) {
        Harness h;
        TextDocument* doc =
            c.hasPath ? h.Open(h.WriteFile(QStringLiteral("a.kv1"), "old")) : h.NewDoc();
        ASSERT_TRUE(doc) << c.what;
        doc->content = QStringLiteral("new");
        doc->SetModifiedFlag(c.modified);
        for (Answer a : c.answers)
            h.dialogs->PushAnswer(a);
        const bool asksSaveAs = !c.hasPath && !c.answers.empty() && c.answers[0] == Answer::Yes;
        if (asksSaveAs)
            h.dialogs->PushSaveFile(c.saveAs ? std::optional<QString>(h.FilePath(*c.saveAs))
                                             : std::nullopt);
        EXPECT_EQ(doc->SaveModified(), c.result) << c.what;
        EXPECT_EQ(int(h.dialogs->Messages().size()), c.questions) << c.what;
        if (c.questions > 0) {
            const auto& q = h.dialogs->Requests().front();
            EXPECT_EQ(q.buttons, IDialogs::Buttons::YesNoCancel) << c.what;
            const QString name = c.hasPath ? QDir::toNativeSeparators(h.FilePath("a.kv1"))
                                           : QStringLiteral("Scene1");
            EXPECT_EQ(q.text, QStringLiteral("Save changes to ") + name + QStringLiteral("?"))
                << c.what;
        }
        const QString target = c.hasPath ? h.FilePath("a.kv1") : h.FilePath("new.kv1");
        EXPECT_EQ(ReadFile(target) == QStringLiteral("new"), c.written) << c.what;
        EXPECT_EQ(doc->IsModified(), c.modified && !c.written) << c.what;
        if (asksSaveAs && c.saveAs) {
            EXPECT_EQ(doc->GetTitle(), QStringLiteral("new.kv1")) << c.what;
            const auto& request = h.dialogs->Requests().back();
            EXPECT_EQ(request.kind, CScriptedDialogs::Kind::SaveFile);
            EXPECT_EQ(request.file.fileName, QStringLiteral("Scene1.kv1"));
            EXPECT_EQ(request.file.filter, QStringLiteral("Scene Files (*.kv1)"));
            EXPECT_EQ(request.file.defaultSuffix, QStringLiteral("kv1"));
        }
        EXPECT_EQ(h.dialogs->Pending(), 0u) << c.what;
    }
}

TEST(DocTemplate, SaveOfANewDocumentAsksForAPath) {
    Harness h;
    TextDocument* fresh = h.NewDoc();
    fresh->content = QStringLiteral("fresh");
    h.dialogs->PushSaveFile(h.FilePath(QStringLiteral("fresh.kv1")));
    EXPECT_TRUE(h.main()->Router().Execute(ID_FILE_SAVE));
    EXPECT_EQ(ReadFile(h.FilePath(QStringLiteral("fresh.kv1"))), QStringLiteral("fresh"));
    EXPECT_EQ(fresh->GetTitle(), QStringLiteral("fresh.kv1"));
    EXPECT_EQ(h.FrameTitles().back(), QStringLiteral("fresh.kv1"));
    // Saving again writes to the same file without asking.
    fresh->content = QStringLiteral("again");
    EXPECT_TRUE(h.main()->Router().Execute(ID_FILE_SAVE));
    EXPECT_EQ(ReadFile(h.FilePath(QStringLiteral("fresh.kv1"))), QStringLiteral("again"));
    EXPECT_EQ(h.dialogs->Requests().size(), 1u);
}

TEST(DocTemplate, SaveOfAReadOnlyFileAsksForANewPath) {
    Harness h;
    const QString path = h.WriteFile(QStringLiteral("locked.kv1"), "old");
    TextDocument* doc = h.Open(path);
    ASSERT_TRUE(doc);
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    if (QFileInfo(path).isWritable())
        GTEST_SKIP() << "running with rights that ignore file permissions";
    doc->content = QStringLiteral("changed");
    h.dialogs->PushSaveFile(h.FilePath(QStringLiteral("copy.kv1")));
    EXPECT_TRUE(h.main()->Router().Execute(ID_FILE_SAVE));
    EXPECT_EQ(ReadFile(h.FilePath(QStringLiteral("copy.kv1"))), QStringLiteral("changed"));
    EXPECT_EQ(ReadFile(path), QStringLiteral("old"));
    EXPECT_EQ(doc->GetTitle(), QStringLiteral("copy.kv1"));
}

TEST(DocTemplate, AFailedSaveIsReportedAndKeepsTheDocumentModified) {
    Harness h;
    TextDocument* doc = h.Open(h.WriteFile(QStringLiteral("a.kv1"), "old"));
    ASSERT_TRUE(doc);
    doc->SetModifiedFlag(true);
    doc->failSave = true;
    EXPECT_FALSE(doc->DoFileSave());
    EXPECT_TRUE(doc->IsModified());
    ASSERT_EQ(h.dialogs->Messages().size(), 1u);
    EXPECT_EQ(h.dialogs->Messages()[0], QStringLiteral("Unable to save the file\n") +
                                            QDir::toNativeSeparators(h.FilePath("a.kv1")) +
                                            QStringLiteral("\nThe disk is full."));

    // Closing then: Yes fails to save, so the frame stays.
    h.dialogs->PushAnswer(Answer::Yes);
    FrameOf(doc)->close();
    Pump();
    EXPECT_EQ(h.DocCount(), 1);
    EXPECT_EQ(h.FrameCount(), 1);
}

TEST(DocTemplate, ClosingTheLastFrameOfAModifiedDocument) {
    Harness h;
    TextDocument* doc = h.NewDoc();
    doc->SetModifiedFlag(true);
    CMDIChildFrame* frame = FrameOf(doc);

    h.dialogs->PushAnswer(Answer::Cancel);
    frame->close();
    Pump();
    EXPECT_EQ(h.DocCount(), 1) << "Cancel keeps the scene";
    EXPECT_EQ(h.FrameCount(), 1);
    EXPECT_TRUE(doc->IsModified());

    h.dialogs->PushAnswer(Answer::No);
    h.log.clear();
    frame->close();
    Pump();
    EXPECT_EQ(h.DocCount(), 0);
    EXPECT_EQ(h.FrameCount(), 0);
    // The frame is told after the activation moved, while its document still exists.
    EXPECT_EQ(h.log, (Log{"F1-(-,F1)", "destroyed F1 docs 1"}));
    EXPECT_EQ(h.dialogs->Unanswered(), 0);
}

TEST(DocTemplate, ClosingADocumentClosesAllItsFrames) {
    Harness h;
    TextDocument* doc = h.NewDoc();
    h.main()->Router().Execute(ID_WINDOW_NEW);
    Pump();
    h.NewDoc();
    FrameOf(doc)->ActivateFrame();
    Pump();
    doc->SetModifiedFlag(true);
    h.dialogs->PushAnswer(Answer::No);
    EXPECT_TRUE(h.main()->Router().Execute(ID_FILE_CLOSE));
    Pump();
    EXPECT_EQ(h.DocCount(), 1);
    EXPECT_EQ(h.FrameTitles(), (std::vector<QString>{"Scene2"}));
    EXPECT_EQ(h.dialogs->Messages().size(), 1u);
}

TEST(DocTemplate, QuittingAsksEveryModifiedDocument) {
    Harness h;
    TextDocument* a = h.NewDoc();
    TextDocument* b = h.NewDoc();
    a->SetModifiedFlag(true);
    b->SetModifiedFlag(true);

    h.dialogs->PushAnswer(Answer::No);
    h.dialogs->PushAnswer(Answer::Cancel);
    EXPECT_TRUE(h.main()->Router().Execute(ID_APP_EXIT));
    Pump();
    EXPECT_TRUE(h.main()->isVisible()) << "Cancel keeps the program running";
    EXPECT_FALSE(h.main()->IsShuttingDown());
    EXPECT_EQ(h.DocCount(), 2);
    EXPECT_EQ(h.dialogs->Messages(),
              (std::vector<QString>{"Save changes to Scene1?", "Save changes to Scene2?"}));

    h.dialogs->Clear();
    h.dialogs->PushAnswer(Answer::No);
    h.dialogs->PushAnswer(Answer::No);
    h.log.clear();
    h.main()->close();
    Pump();
    EXPECT_FALSE(h.main()->isVisible());
    EXPECT_TRUE(h.main()->IsShuttingDown());
    EXPECT_EQ(h.DocCount(), 0);
    EXPECT_EQ(h.FrameCount(), 0);
    EXPECT_EQ(h.dialogs->Messages().size(), 2u);
    // While shutting down the frames hear no activation changes.
    for (const std::string& e : h.log)
        EXPECT_EQ(e.rfind("destroyed", 0), 0u) << e;
    EXPECT_TRUE(h.main()->Router().Route().empty());
}

TEST(DocTemplate, DroppedFilesOpen) {
    Harness h;
    const QString one = h.WriteFile(QStringLiteral("one.kv1"), "1");
    const QString two = h.WriteFile(QStringLiteral("two.txt"), "2");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(one), QUrl::fromLocalFile(two)});
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Delivered to the window as the platform's drag manager would (QApplication::notify only
    // passes drops while a drag is in progress).
    static_cast<QObject*>(h.main())->event(&drop);
    Pump();
    EXPECT_EQ(h.DocCount(), 2) << "dropped files are opened whatever their extension";
    EXPECT_TRUE(drop.isAccepted());
}

TEST(DocTemplate, RecentFilesOpenAndForgetFailures) {
    Harness h;
    const QString a = h.WriteFile(QStringLiteral("a.kv1"), "a");
    const QString b = h.WriteFile(QStringLiteral("b.kv1"), "b");
    h.Open(a);
    h.Open(b);
    CRecentFileList* recent = h.app->GetRecentFileList();
    ASSERT_EQ(recent->Count(), 2);
    EXPECT_EQ(recent->Entry(0), QFileInfo(b).absoluteFilePath());

    CCmdUI second = h.main()->Router().QueryState(ID_FILE_MRU_FILE1 + 1);
    EXPECT_TRUE(second.IsEnabled());
    EXPECT_EQ(second.Text().value_or(QString()),
              QStringLiteral("&2 ") + QDir::toNativeSeparators(QFileInfo(a).absoluteFilePath()));
    EXPECT_FALSE(h.main()->Router().QueryState(ID_FILE_MRU_FILE1 + 2).IsEnabled());
    EXPECT_FALSE(h.main()->Router().QueryState(ID_FILE_MRU_FILE1 + 2).Visible().value_or(true));

    // Closing and reopening through the list; a file gone from disk leaves the list.
    h.app->CloseAllDocuments();
    Pump();
    EXPECT_TRUE(h.main()->Router().Execute(ID_FILE_MRU_FILE1 + 1));
    Pump();
    EXPECT_EQ(h.DocCount(), 1);
    EXPECT_EQ(recent->Entry(0), QFileInfo(a).absoluteFilePath());
    QFile::remove(b);
    EXPECT_TRUE(h.main()->Router().Execute(ID_FILE_MRU_FILE1 + 1));
    Pump();
    EXPECT_EQ(h.DocCount(), 1);
    EXPECT_EQ(recent->Count(), 1);
    EXPECT_EQ(h.dialogs->Messages().size(), 1u);
}

} // namespace
} // namespace korvel::test

namespace korvel::test {
namespace {

TEST(MainFrame, TileVerticallyPutsTheFramesSideBySide) {
    Harness h;
    for (int i = 0; i < 3; ++i)
        h.NewDoc();
    QMdiSubWindow* minimised = h.area()->subWindowList().front();
    h.NewDoc();
    minimised->showMinimized();
    Pump();
    h.main()->TileVertically();
    Pump();
    const QSize room = h.area()->viewport()->size();
    std::vector<int> lefts;
    for (QMdiSubWindow* w : h.area()->subWindowList()) {
        if (w == minimised)
            continue;
        EXPECT_EQ(w->geometry().top(), 0);
        EXPECT_EQ(w->height(), room.height());
        EXPECT_NEAR(w->width(), room.width() / 3, 1);
        lefts.push_back(w->geometry().left());
    }
    std::sort(lefts.begin(), lefts.end());
    EXPECT_EQ(lefts.size(), 3u);
    EXPECT_EQ(lefts.front(), 0);
    EXPECT_NEAR(lefts.back(), room.width() * 2 / 3, 1);
    EXPECT_TRUE(minimised->isMinimized()) << "minimised frames stay where they are";
}

TEST(MainFrame, BarTogglesAndMenusFollowTheState) {
    Harness h;
    auto* bar = new QWidget(h.main());
    bar->show();
    h.main()->AddBarToggle(ID_VIEW_TOOLBAR, bar);
    QMenu menu;
    QAction* toggle = h.main()->Router().CreateAction(ID_VIEW_TOOLBAR, &menu);
    menu.addAction(toggle);
    h.main()->Router().BindMenu(&menu);
    emit menu.aboutToShow();
    EXPECT_TRUE(toggle->isChecked());
    toggle->trigger();
    EXPECT_TRUE(bar->isHidden());
    EXPECT_FALSE(toggle->isChecked());
    h.main()->Router().Execute(ID_VIEW_TOOLBAR);
    EXPECT_FALSE(bar->isHidden());
    EXPECT_TRUE(toggle->isChecked());
}

} // namespace
} // namespace korvel::test
