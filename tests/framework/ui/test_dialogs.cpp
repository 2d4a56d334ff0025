#include "framework/ui/CQtDialogs.h"
#include "framework/ui/CScriptedDialogs.h"

#include "UiHarness.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace korvel::test {
namespace {

using Answer = IDialogs::Answer;
using Buttons = IDialogs::Buttons;

// Waits for the message box the seam opens, records what it shows and presses a button.
struct BoxSeen {
    Qt::TextFormat format = Qt::AutoText;
    QString text;
    QString title;
    int buttons = 0;
    int defaultButton = 0;
};

void AnswerNextBox(BoxSeen& seen, QMessageBox::StandardButton press) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, &seen, press] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen.format = box->textFormat();
        seen.text = box->text();
        seen.title = box->windowTitle();
        seen.buttons = int(box->standardButtons());
        seen.defaultButton = int(box->standardButton(box->defaultButton()));
        if (QAbstractButton* b = box->button(press))
            b->click();
        else
            box->reject();
        timer->stop();
        timer->deleteLater();
    });
    timer->start();
}

TEST(QtDialogs, MessageBoxesShowPlainText) {
    CQtDialogs dialogs;
    const QString text = QStringLiteral("The selected file '<b>x</b>&amp;.kv1'\ndoes not match");
    struct Case {
        Buttons buttons;
        QMessageBox::StandardButton press;
        Answer expected;
        int shown;
        int defaultButton;
    };
    const Case cases[] = {
        {Buttons::Ok, QMessageBox::Ok, Answer::Ok, QMessageBox::Ok, QMessageBox::Ok},
        {Buttons::YesNo, QMessageBox::No, Answer::No, QMessageBox::Yes | QMessageBox::No,
         QMessageBox::Yes},
        {Buttons::YesNoDefaultNo, QMessageBox::Yes, Answer::Yes, QMessageBox::Yes | QMessageBox::No,
         QMessageBox::No},
        {Buttons::YesNoCancel, QMessageBox::Yes, Answer::Yes,
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes},
        {Buttons::YesNoCancel, QMessageBox::Cancel, Answer::Cancel,
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes},
        {Buttons::OkCancel, QMessageBox::Cancel, Answer::Cancel,
         QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok},
    };
    for (const Case& c : cases) {
        BoxSeen seen;
        AnswerNextBox(seen, c.press);
        EXPECT_EQ(dialogs.MessageBox(nullptr, text, c.buttons, IDialogs::Icon::Warning,
                                     QStringLiteral("Korvel")),
                  c.expected);
        EXPECT_EQ(seen.format, Qt::PlainText);
        EXPECT_EQ(seen.text, text);
        EXPECT_EQ(seen.title, QStringLiteral("Korvel"));
        EXPECT_EQ(seen.buttons, c.shown);
        EXPECT_EQ(seen.defaultButton, c.defaultButton);
    }
}

TEST(QtDialogs, ProgramDialogsRunModally) {
    CQtDialogs dialogs;
    QDialog dialog;
    QTimer::singleShot(10, &dialog, [&dialog] { dialog.accept(); });
    EXPECT_EQ(dialogs.Exec(dialog), int(QDialog::Accepted));
}

TEST(ScriptedDialogs, AnswersFromTheScriptAndCountsWhatWasNotScripted) {
    CScriptedDialogs d;
    d.PushAnswer(Answer::Yes);
    d.PushOpenFile(QStringLiteral("/tmp/a.kv1"));
    d.PushColor(QColor(10, 20, 30));
    d.PushDialog([](QDialog&) { return int(QDialog::Accepted); });

    EXPECT_EQ(d.MessageBox(nullptr, "Save?", Buttons::YesNoCancel, IDialogs::Icon::Question, {}),
              Answer::Yes);
    EXPECT_EQ(d.MessageBox(nullptr, "Done.", Buttons::Ok, IDialogs::Icon::None, {}), Answer::Ok);
    EXPECT_EQ(d.Unanswered(), 0) << "plain information needs no script";
    EXPECT_EQ(d.GetOpenFileName(nullptr, {"Open Scene File", {}, {}, {}, {}}),
              std::optional<QString>(QStringLiteral("/tmp/a.kv1")));
    EXPECT_EQ(d.GetColor(nullptr, QColor(192, 192, 192)),
              std::optional<QColor>(QColor(10, 20, 30)));
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Set Window Size"));
    EXPECT_EQ(d.Exec(dialog), int(QDialog::Accepted));
    EXPECT_EQ(d.Pending(), 0u);

    // Unscripted questions are answered as cancelled and counted.
    EXPECT_EQ(d.MessageBox(nullptr, "Repair?", Buttons::YesNo, IDialogs::Icon::Question, {}),
              Answer::No);
    EXPECT_EQ(d.MessageBox(nullptr, "Save?", Buttons::YesNoCancel, IDialogs::Icon::None, {}),
              Answer::Cancel);
    EXPECT_EQ(d.GetSaveFileName(nullptr, {}), std::nullopt);
    EXPECT_EQ(d.GetColor(nullptr, QColor()), std::nullopt);
    EXPECT_EQ(d.Exec(dialog), int(QDialog::Rejected));
    EXPECT_EQ(d.Unanswered(), 5);

    EXPECT_EQ(d.Messages(), (std::vector<QString>{"Save?", "Done.", "Repair?", "Save?"}));
    ASSERT_EQ(d.Requests().size(), 10u);
    EXPECT_EQ(d.Requests()[2].kind, CScriptedDialogs::Kind::OpenFile);
    EXPECT_EQ(d.Requests()[2].text, QStringLiteral("Open Scene File"));
    EXPECT_EQ(d.Requests()[3].initialColor, QColor(192, 192, 192));
    EXPECT_EQ(d.Requests()[4].text, QStringLiteral("Set Window Size"));
}

TEST(ScriptedDialogs, InstalledSeamIsUsedAndRestored) {
    IDialogs* before = &UiDialogs();
    {
        ScopedDialogs scripted;
        EXPECT_EQ(&UiDialogs(), &*scripted);
        UiDialogs().MessageBox(nullptr, QStringLiteral("hello"));
        EXPECT_EQ(scripted->Messages(), std::vector<QString>{"hello"});
    }
    EXPECT_EQ(&UiDialogs(), before);
}

} // namespace
} // namespace korvel::test
