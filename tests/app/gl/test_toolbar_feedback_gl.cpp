// What the toolbars tell the user: Enter and Escape in the value edits, the status bar's reason
// for a typed value that is not taken as it stands, and the message pane once a combo's list
// has closed.

#include "app/gl/SceneToolbarTest.h"
#include "support/WaitFor.h"

#include "app/CGScStatusBar.h"
#include "app/CToolCombo.h"
#include "app/CoordTexts.h"
#include "framework/ui/NumberText.h"
#include "scene/ArrayKit.h"
#include "scene/GObDefs.h"

#include <QAbstractItemView>
#include <QLineEdit>

namespace korvel::test {
namespace {

class ToolbarFeedback : public SceneToolbarTest {
protected:
    // Object i selected through the SCENE combo, as a chosen row.
    void Select(int i) { Choose(bars().SceneCombo(), i + 1); }
    void SelectParam(int k) { Choose(bars().ParCombo(), k + 1); }
    void SelectCoord(int k) { Choose(bars().CoordCombo(), k + 1); }
    static void Choose(QComboBox* combo, int row) {
        ASSERT_GE(row, 0);
        ASSERT_LT(row, combo->count());
        combo->setCurrentIndex(row);
        emit combo->activated(row);
        Settle();
    }
    // Text typed into the edit as the user types it: the edit is modified.
    void Type(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        edit->insert(text);
        router().RunUpdatePass();
    }
    QString Message() const { return bars().GetStatusBar()->currentMessage(); }
    int Param(int i, int k) const { return Obj(i)->GetParamN(k); }
};

TEST_F(ToolbarFeedback, EnterAppliesAndEscapePutsBackTheValue) {
    const int box = Add("3D_Box");
    Select(box);
    SelectParam(1); // dX, a real
    ASSERT_EQ(Obj(box)->GetParamKind(1).kind, GOBPAR_D);
    const int dX = Obj(box)->GetParamKind(1).index;
    QLineEdit* edit = bars().ParEdit();
    const QString shown = edit->text();

    // Escape: the value shown before; nothing applied.
    Type(edit, QStringLiteral("7.25"));
    ASSERT_TRUE(edit->isModified());
    SendKey(edit, Qt::Key_Escape);
    EXPECT_EQ(edit->text(), shown);
    EXPECT_FALSE(edit->isModified());
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(run->TakeEvents().empty());

    // Enter and the keypad's Enter apply as the Apply button does.
    for (int enter : {Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(enter);
        const double value = enter == Qt::Key_Return ? 7.25 : 3.5;
        Type(edit, QString::number(value));
        SendKey(edit, enter);
        EXPECT_EQ(Obj(box)->GetParamD(dX), value);
        EXPECT_EQ(edit->text(), FormatNumber("%-.2f", value));
        EXPECT_FALSE(edit->isModified());
        EXPECT_TRUE(doc->IsModified());
        EXPECT_EQ(run->TakeEvents(), std::vector<int>{SCEVT_PARAM_APPLIED});
        doc->SetModifiedFlag(false);
    }
    // Enter with nothing typed does what the disabled button does: nothing.
    SendKey(edit, Qt::Key_Return);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(run->TakeEvents().empty());

    // The coordinate edit: the same two keys.
    SelectCoord(6); // X
    QLineEdit* coord = bars().CoordEdit();
    ASSERT_TRUE(coord->isEnabled());
    const QString x = coord->text();
    Type(coord, QStringLiteral("12.5"));
    SendKey(coord, Qt::Key_Escape);
    router().RunUpdatePass();
    EXPECT_EQ(coord->text(), x);
    EXPECT_FALSE(coord->isModified());
    EXPECT_TRUE(run->TakeEvents().empty());
    Type(coord, QStringLiteral("12.5"));
    SendKey(coord, Qt::Key_Return);
    router().RunUpdatePass();
    EXPECT_EQ(Obj(box)->GetOrigin().x, 12.5);
    EXPECT_EQ(coord->text(), QStringLiteral("12.50"));
    EXPECT_EQ(run->TakeEvents(), std::vector<int>{SCEVT_COORD_APPLIED});
}

TEST_F(ToolbarFeedback, ARefusedOrClampedValueSaysSoAndWhy) {
    const int array = Add("Arr Rect1s");
    Select(array);
    QLineEdit* edit = bars().ParEdit();
    const CParN* nx = Obj(array)->ParN(0);
    ASSERT_TRUE(nx);

    // nx at 100 leaves room for 10 rows; 20 rows are refused and the old value stays.
    SelectParam(0);
    Type(edit, QStringLiteral("100"));
    SendKey(edit, Qt::Key_Return);
    ASSERT_EQ(Param(array, 0), 100);
    EXPECT_TRUE(Message().isEmpty()) << Message().toStdString();
    SelectParam(1);
    const int rows = Param(array, 1);
    ASSERT_LE(100 * rows, arr::kMaxElements);
    run->TakeEvents();
    doc->SetModifiedFlag(false);
    Type(edit, QStringLiteral("20"));
    SendKey(edit, Qt::Key_Return);
    EXPECT_EQ(Param(array, 1), rows);
    EXPECT_EQ(edit->text(), QString::number(rows));
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(run->TakeEvents().empty());
    EXPECT_EQ(Message(), QStringLiteral("ny = 20 was refused: an array holds at most %1 "
                                        "elements, and nx x ny would be 100 x 20 = 2000. ny "
                                        "stays %2.")
                             .arg(arr::kMaxElements)
                             .arg(rows));

    // Beyond its bounds the value is clamped, and the message gives the range.
    SelectParam(0);
    Type(edit, QStringLiteral("0"));
    SendKey(edit, Qt::Key_Return);
    EXPECT_EQ(Param(array, 0), nx->min);
    EXPECT_EQ(Message(), QStringLiteral("nx = 0 is outside its range %1 to %2: nx is set to %1.")
                             .arg(nx->min)
                             .arg(nx->max));

    // Text without a number changes nothing and says so.
    Type(edit, QStringLiteral("many"));
    SendKey(edit, Qt::Key_Return);
    EXPECT_EQ(Param(array, 0), nx->min);
    EXPECT_EQ(Message(), QStringLiteral("'many' is not a number: nx stays %1.").arg(nx->min));

    // A value taken as typed leaves the message pane alone.
    bars().GetStatusBar()->clearMessage();
    Type(edit, QStringLiteral("2"));
    SendKey(edit, Qt::Key_Return);
    EXPECT_EQ(Param(array, 0), 2);
    EXPECT_TRUE(Message().isEmpty());

    // Another object's refusal gives the general reason.
    const int box = Add("3D_Box");
    Select(box);
    SelectParam(1); // dX > 0
    Type(edit, QStringLiteral("0"));
    SendKey(edit, Qt::Key_Return);
    EXPECT_EQ(Message(), QStringLiteral("dX = 0 was refused: the object would not be valid with "
                                        "it (its other parameters do not allow it). dX stays "
                                        "%1.")
                             .arg(FormatNumber("%-.2f", Obj(box)->GetParamD(0))));
    Select(array);

    // A real beyond its range, and a coordinate without a number.
    SelectParam(2); // dX
    const CParD* dX = Obj(array)->ParD(0);
    ASSERT_TRUE(dX);
    Type(edit, QStringLiteral("1e6"));
    SendKey(edit, Qt::Key_Return);
    EXPECT_EQ(Obj(array)->GetParamD(0), dX->max);
    EXPECT_EQ(Message(), QStringLiteral("dX = 1e6 is outside its range %1 to %2: dX is set to %2.")
                             .arg(FormatNumber("%-.2f", dX->min), FormatNumber("%-.2f", dX->max)));
    SelectCoord(0);
    Type(bars().CoordEdit(), QStringLiteral("east"));
    SendKey(bars().CoordEdit(), Qt::Key_Return);
    EXPECT_EQ(Message(), QStringLiteral("'east' is not a number: x stays 0.00."));
}

TEST_F(ToolbarFeedback, TheMessagePaneLetsGoOfAComboRowsHelpWhenTheListCloses) {
    auto* coord = dynamic_cast<CToolCombo*>(bars().CoordCombo());
    ASSERT_TRUE(coord);
    Add("3D_Box");
    Select(0);
    router().RunUpdatePass();
    CGScStatusBar* status = bars().GetStatusBar();
    status->clearMessage();

    coord->showPopup();
    ASSERT_TRUE(WaitFor([&] { return coord->view()->isVisible(); }));
    coord->view()->setCurrentIndex(coord->model()->index(1, 0));
    router().RunUpdatePass();
    const QString help = status->currentMessage();
    EXPECT_EQ(help, QString::fromStdString(GetCoordDescription(0)));

    coord->hidePopup();
    Settle();
    router().RunUpdatePass();
    EXPECT_NE(status->currentMessage(), help);

    // A message of a command written after the list closed stays.
    status->showMessage(QStringLiteral("done"));
    router().RunUpdatePass();
    EXPECT_EQ(status->currentMessage(), QStringLiteral("done"));
}

} // namespace
} // namespace korvel::test
