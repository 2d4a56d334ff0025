#include "framework/ui/CDlgWinSize.h"
#include "framework/ui/NumberText.h"
#include "framework/ui/WindowImages.h"
#include "framework/ui/WindowSize.h"

#include "UiHarness.h"
#include "support/WaitFor.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMimeData>

namespace korvel::test {
namespace {

TEST(WindowSize, ClampSizePerAxis) {
    struct Case {
        QSize v, max, min, expected;
    };
    const Case cases[] = {
        {{400, 300}, {1280, 1024}, {50, 50}, {400, 300}},
        {{5000, 20}, {1280, 1024}, {50, 50}, {1280, 50}},
        {{-7, 2000}, {1280, 1024}, {100, 100}, {100, 1024}},
        {{50, 1024}, {1280, 1024}, {50, 50}, {50, 1024}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClampSize(c.v, c.max, c.min), c.expected);
}

// The dialog with the edits typed in and OK pressed.
struct Typing {
    const char* x;
    const char* y;
};

TEST(WindowSize, DialogIsWideEnoughForItsCaption) {
    CDlgWinSize dlg({400, 300}, {1280, 1024}, {100, 100});
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Set Window Size"));
    QFont bold = dlg.font();
    bold.setBold(true);
    const int caption = QFontMetrics(bold).horizontalAdvance(dlg.windowTitle());
    dlg.show();
    ASSERT_TRUE(WaitFor([&] { return dlg.isVisible(); }));
    EXPECT_GE(dlg.width(), caption + CDlgWinSize::kTitleBarExtras);
    EXPECT_GE(dlg.minimumWidth(), caption + CDlgWinSize::kTitleBarExtras);
    // Its own content still has room.
    EXPECT_GE(dlg.width(), dlg.minimumSizeHint().width());
}

TEST(WindowSize, DialogAsksTwiceThenCloses) {
    ScopedDialogs dialogs;
    CDlgWinSize dlg(QSize(400, 300), QSize(1280, 1024), QSize(50, 50));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Set Window Size"));
    EXPECT_EQ(dlg.EditX()->text(), QStringLiteral("400"));
    EXPECT_EQ(dlg.EditY()->text(), QStringLiteral("300"));

    dlg.EditX()->setText(QStringLiteral("5000"));
    dlg.accept();
    EXPECT_NE(dlg.result(), int(QDialog::Accepted));
    EXPECT_EQ(dlg.EditX()->text(), QStringLiteral("1280")) << "the corrected value is written back";
    dlg.EditX()->setText(QStringLiteral("5000"));
    dlg.EditY()->setText(QStringLiteral("10"));
    dlg.accept();
    EXPECT_NE(dlg.result(), int(QDialog::Accepted));
    EXPECT_EQ(dlg.EditY()->text(), QStringLiteral("50"));
    dlg.EditX()->setText(QStringLiteral("5000"));
    dlg.accept();
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted)) << "the third OK always closes";
    EXPECT_EQ(dlg.Value(), QSize(400, 300)) << "an invalid entry keeps the initial value";
    EXPECT_EQ(
        dialogs->Messages(),
        (std::vector<QString>{
            "Attempt 1 is wrong!\n\nPlease enter the right value for:\nX in range [ 50, 1280 ]",
            "Attempt 2 is wrong!\n\nPlease enter the right value for:\nX in range [ 50, 1280 "
            "]\nY in range [ 50, 1024 ]"}));
}

TEST(WindowSize, DialogTakesValidValues) {
    const Typing cases[] = {{"640", "480"}, {" 50", "1024 px"}};
    for (const Typing& t : cases) {
        ScopedDialogs dialogs;
        CDlgWinSize dlg(QSize(400, 300), QSize(1280, 1024), QSize(50, 50));
        dlg.EditX()->setText(QString::fromLatin1(t.x));
        dlg.EditY()->setText(QString::fromLatin1(t.y));
        dlg.accept();
        EXPECT_EQ(dlg.result(), int(QDialog::Accepted)) << t.x;
        EXPECT_EQ(dlg.Value(), QSize(AtoiC(t.x), AtoiC(t.y)));
        EXPECT_TRUE(dialogs->Messages().empty());
    }
}

struct FrameFixture : ::testing::Test {
    QMainWindow window;
    QMdiArea* area = new QMdiArea;
    ScopedDialogs dialogs;
    void SetUp() override {
        WindowSizes() = WindowSizeMemory{};
        window.setCentralWidget(area);
        window.resize(1000, 800);
        window.show();
        Pump();
    }
    void TearDown() override { WindowSizes() = WindowSizeMemory{}; }
    QMdiSubWindow* Frame() {
        auto* f = area->addSubWindow(new QLabel(QStringLiteral("pane")));
        f->resize(320, 240);
        f->show();
        Pump();
        return f;
    }
    // The user types x, y and presses OK.
    void User(const char* x, const char* y) {
        dialogs->PushDialog([x, y](QDialog& d) {
            auto& dlg = dynamic_cast<CDlgWinSize&>(d);
            dlg.EditX()->setText(QString::fromLatin1(x));
            dlg.EditY()->setText(QString::fromLatin1(y));
            dlg.accept();
            return dlg.result();
        });
    }
};

TEST_F(FrameFixture, SetWindowSizeOfFrameAppliesAndRemembers) {
    QMdiSubWindow* f = Frame();
    const QPoint topLeft = f->pos();
    dialogs->PushDialog([](QDialog& d) {
        auto& dlg = dynamic_cast<CDlgWinSize&>(d);
        EXPECT_EQ(dlg.Value(), QSize(320, 240)) << "the dialog starts from the frame's size";
        EXPECT_EQ(dlg.Minimum(), QSize(50, 50));
        EXPECT_EQ(dlg.Maximum(), GetScreenSize(&d));
        dlg.EditX()->setText(QStringLiteral("300"));
        dlg.EditY()->setText(QStringLiteral("200"));
        dlg.accept();
        return dlg.result();
    });
    SetWindowSizeOfFrame(f);
    EXPECT_EQ(f->size(), QSize(300, 200));
    EXPECT_EQ(f->pos(), topLeft);
    EXPECT_EQ(WindowSizes().sizeFrameWnd, QSize(300, 200));

    // Cancel changes nothing.
    dialogs->PushDialog([](QDialog&) { return int(QDialog::Rejected); });
    SetWindowSizeOfFrame(f);
    EXPECT_EQ(f->size(), QSize(300, 200));
}

TEST_F(FrameFixture, RepeatFrameSizeAsksOnceThenRepeats) {
    QMdiSubWindow* a = Frame();
    QMdiSubWindow* b = Frame();
    User("333", "222");
    RepeatFrameSize(a);
    EXPECT_EQ(a->size(), QSize(333, 222));
    EXPECT_TRUE(WindowSizes().bRepeatAsked);
    RepeatFrameSize(b);
    EXPECT_EQ(b->size(), QSize(333, 222));
    EXPECT_EQ(dialogs->Requests().size(), 1u) << "only the first use asks";
    EXPECT_EQ(dialogs->Pending(), 0u);
}

TEST_F(FrameFixture, AMaximisedFrameTakesTheSizeWhenRestored) {
    QMdiSubWindow* f = Frame();
    f->showMaximized();
    Pump();
    const QSize maximised = f->size();
    ApplyWindowSize(f, QSize(210, 160));
    Pump();
    EXPECT_EQ(f->size(), maximised);
    f->showNormal();
    Pump();
    EXPECT_EQ(f->size(), QSize(210, 160));
}

TEST_F(FrameFixture, MainWindowSizeUsesItsOwnMemoryAndMinimum) {
    dialogs->PushDialog([](QDialog& d) {
        auto& dlg = dynamic_cast<CDlgWinSize&>(d);
        EXPECT_EQ(dlg.Minimum(), QSize(100, 100));
        dlg.EditX()->setText(QStringLiteral("60")); // below the main window's minimum
        dlg.EditY()->setText(QStringLiteral("500"));
        dlg.accept();
        EXPECT_EQ(dlg.EditX()->text(), QStringLiteral("100"));
        dlg.EditX()->setText(QStringLiteral("700"));
        dlg.accept();
        return dlg.result();
    });
    ASSERT_GE(GetScreenSize(&window).width(), 700);
    ASSERT_GE(GetScreenSize(&window).height(), 500);
    SetWindowSizeOfMain(&window);
    EXPECT_EQ(dialogs->Messages().size(), 1u);
    EXPECT_EQ(WindowSizes().sizeMainWnd, QSize(700, 500));
    EXPECT_EQ(WindowSizes().sizeFrameWnd, QSize(400, 300));
    EXPECT_EQ(window.frameGeometry().size(), QSize(700, 500));
}

TEST_F(FrameFixture, WindowImagesGoToTheClipboard) {
    QMdiSubWindow* f = Frame();
    QGuiApplication::clipboard()->clear();
    CopyClientToClipboard(f);
    const QPixmap client = QGuiApplication::clipboard()->pixmap();
    ASSERT_FALSE(client.isNull());
    EXPECT_EQ(client.size() / client.devicePixelRatio(), f->contentsRect().size());
    // Other programs get one PNG, encoded now: nothing is left to convert when the program
    // ends and hands the clipboard to the desktop's clipboard manager.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->formats(), QStringList{QStringLiteral("image/png")});
    const QImage png = QImage::fromData(data->data(QStringLiteral("image/png")), "PNG");
    EXPECT_EQ(png.convertToFormat(QImage::Format_RGB32),
              client.toImage().convertToFormat(QImage::Format_RGB32));

    CopyWindowToClipboard(f);
    const QPixmap whole = QGuiApplication::clipboard()->pixmap();
    ASSERT_FALSE(whole.isNull());
    EXPECT_EQ(whole.size() / whole.devicePixelRatio(), f->size()) << "with the title bar";
    EXPECT_GT(whole.height(), client.height());

    EXPECT_FALSE(IsMinimized(f));
    f->showMinimized();
    Pump();
    EXPECT_TRUE(IsMinimized(f));
    EXPECT_FALSE(IsMinimized(nullptr));
}

} // namespace
} // namespace korvel::test
