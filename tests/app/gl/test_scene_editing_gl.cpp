// Editing a scene in the running program: the object commands of the Factory toolbar and the
// Edit menu, the parameter, coordinate and parent commands, the object tree and the parameter
// table, and what every edit does to the modified flag, the scene events and the views.

#include "app/AppHarness.h"
#include "support/WaitFor.h"

#include "app/CGScStatusBar.h"
#include "app/CGScViewTb.h"
#include "app/CGScViewTr.h"
#include "app/CSpinButton.h"
#include "framework/ui/CCmdUI.h"
#include "render/view/CGScView3D.h"
#include "scene/CGOb.h"
#include "scene/CGOb_2D_4.h"
#include "scene/CGOb_3D_Box.h"
#include "scene/GObDefs.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QTreeWidget>

#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace korvel::test {
namespace {

class ShellEditing : public ::testing::Test {
protected:
    void SetUp() override {
        KV_REQUIRE_GL();
        run = std::make_unique<AppRun>(tree);
        ASSERT_TRUE(run->Start({QStringLiteral("-nothing")}));
        ASSERT_TRUE(run->CloseStartScene());
        run->OpenSolarSinks();
        run->TakeEvents();
        run->dialogs->Clear();
    }
    void TearDown() override { run.reset(); }

    CGScCtrlBars& bars() const { return run->bars(); }
    CCommandRouter& router() const { return run->main()->Router(); }

    CGScDoc* NewScene() {
        CGScDoc* doc = run->New();
        run->TakeEvents();
        return doc;
    }
    // A scene file written from a scene built by the test, then opened.
    CGScDoc* OpenBuilt(const QString& name, const std::function<void(CGSc&)>& build) {
        CGSc scene;
        build(scene);
        const QString path = tree.File(name);
        EXPECT_FALSE(SaveSceneFile(scene, FsPath(path)).IsError());
        CGScDoc* doc = run->Open(path);
        run->TakeEvents();
        run->dialogs->Clear();
        return doc;
    }

    // A row chosen in a closed combo, as keys or the wheel choose it.
    static void Choose(QComboBox* combo, int row) {
        ASSERT_GE(row, 0);
        ASSERT_LT(row, combo->count());
        combo->setCurrentIndex(row);
        emit combo->activated(row);
        Pump();
    }
    void ChooseType(const char* name) {
        Choose(bars().TypeCombo(), bars().TypeCombo()->findText(QLatin1String(name)));
    }
    void SelectObject(int i) { Choose(bars().SceneCombo(), i + 1); }
    void SelectParam(int k) { Choose(bars().ParCombo(), k + 1); }
    void SelectCoord(int k) { Choose(bars().CoordCombo(), k + 1); }
    void SelectRef(int data) { Choose(bars().RefCombo(), bars().RefCombo()->findData(data)); }
    void DropRef() {
        bars().OnRefComboDropDown();
        Pump();
    }

    bool Enabled(int id) {
        router().RunUpdatePass();
        return router().QueryState(id).IsEnabled();
    }
    bool Exec(int id) {
        router().RunUpdatePass();
        const bool done = router().Execute(id);
        Pump();
        router().RunUpdatePass();
        return done;
    }
    static void Type(QLineEdit* edit, const QString& text) {
        edit->setText(text);
        edit->setModified(true);
    }

    std::vector<QString> SceneRows() const {
        std::vector<QString> rows;
        for (int r = 0; r < bars().SceneCombo()->count(); ++r)
            rows.push_back(bars().SceneCombo()->itemText(r));
        return rows;
    }
    // The tree's items in order, each indented by two blanks per level.
    static std::vector<std::string> TreeLines(const QTreeWidget* tree) {
        std::vector<std::string> lines;
        std::function<void(const QTreeWidgetItem*, int)> walk = [&](const QTreeWidgetItem* item,
                                                                    int depth) {
            lines.push_back(std::string(std::size_t(2 * depth), ' ') + item->text(0).toStdString());
            for (int c = 0; c < item->childCount(); ++c)
                walk(item->child(c), depth + 1);
        };
        for (int t = 0; t < tree->topLevelItemCount(); ++t)
            walk(tree->topLevelItem(t), 0);
        return lines;
    }
    static CGScViewTr* TreeOf(CGScDoc* doc, int frame = 0) {
        CGScChildFrm2* f = AppRun::FrameOf(doc, frame);
        return f ? f->GetTreeView() : nullptr;
    }
    static CGScViewTb* TableOf(CGScDoc* doc, int frame = 0) {
        CGScChildFrm2* f = AppRun::FrameOf(doc, frame);
        return f ? f->GetParamView() : nullptr;
    }

    InstallTree tree;
    std::unique_ptr<AppRun> run;
};

// Three quads: a family whose child (0) has a lower index than its parent (1), and a
// grandchild (2) under the child.
void LowChildFamily(CGSc& scene) {
    for (int i = 0; i < 3; ++i)
        scene.AddObject(CGOb_2D_4::Create());
    scene.GetObjectAt(0)->StoreParentIndex(1);
    scene.GetObjectAt(0)->StoreOrigin({2.0, 0.0, 1.0});
    scene.GetObjectAt(1)->StoreOrigin({10.0, 5.0, 0.0});
    scene.GetObjectAt(1)->StoreEuler({0.5, 0.0, 0.0});
    scene.GetObjectAt(2)->StoreParentIndex(0);
    scene.GetObjectAt(2)->StoreRefCSIndex(0);
    scene.GetObjectAt(2)->StoreOrigin({0.0, 3.0, 0.0});
    scene.PlaceRoots();
}

// Five quads: 0 and 1 parents of each other, 2 under 1, 3 with a parent index that names no
// object, 4 with one of 999 (which no edit could set).
void BrokenLinks(CGSc& scene) {
    for (int i = 0; i < 5; ++i)
        scene.AddObject(CGOb_2D_4::Create());
    const int parents[5] = {1, 0, 1, 7, 999};
    for (int i = 0; i < 5; ++i)
        scene.GetObjectAt(i)->StoreParentIndex(parents[i]);
    scene.GetObjectAt(3)->StoreRefCSIndex(2);
}

TEST_F(ShellEditing, ANewBoxShowsInTheSceneComboTheTreeAndTheTable) {
    CGScDoc* doc = NewScene();
    ASSERT_TRUE(doc);
    EXPECT_FALSE(Enabled(ID_NEW_OBJECT)) << "no type chosen";
    ChooseType("3D_Box");
    ASSERT_TRUE(Enabled(ID_NEW_OBJECT));
    ASSERT_TRUE(Exec(ID_NEW_OBJECT));

    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(run->TakeEvents(), (std::vector<int>{SCEVT_OBJECT_CREATED}));
    // The status bar counts the box's six faces.
    EXPECT_EQ(bars().GetStatusBar()->PaneText(CGScStatusBar::PANE_FACES), QStringLiteral("6"));
    EXPECT_EQ(SceneRows(),
              (std::vector<QString>{QStringLiteral(" SCENE"), QStringLiteral("1. 3D_Box")}));
    EXPECT_EQ(bars().SceneCombo()->currentIndex(), 1);
    EXPECT_EQ(doc->GetScene().GetSelected(), 0);
    EXPECT_EQ(bars().TypeCombo()->currentIndex(), 0);
    // The PAR list of the box: its four parameters and the name.
    std::vector<QString> par;
    for (int r = 0; r < bars().ParCombo()->count(); ++r)
        par.push_back(bars().ParCombo()->itemText(r));
    EXPECT_EQ(par, (std::vector<QString>{"PAR", "mapT", "dX", "dY", "dZ", "Name"}));

    EXPECT_EQ(TreeLines(TreeOf(doc)),
              (std::vector<std::string>{"SCENE", "  1", "1 object", "1 level"}));
    EXPECT_EQ(TreeOf(doc)->currentItem(), TreeOf(doc)->ObjectItem(0));

    const QString table = QStringLiteral("PAR\tValue\r\nmapT\t0\r\ndX\t10.00\r\ndY\t10.00\r\n"
                                         "dZ\t10.00\r\nName\t\r\n");
    EXPECT_EQ(TableOf(doc)->ParTableText(), table);
    QGuiApplication::clipboard()->clear();
    // The table's command while the table is the active view.
    TableOf(doc)->setFocus();
    AppRun::FrameOf(doc)->SetActiveView(TableOf(doc), true);
    ASSERT_TRUE(Exec(ID_COPY_PAR_TEXT));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), table);

    // The information rows come and go with 32874.
    ASSERT_TRUE(Exec(ID_SUN_MARKS));
    EXPECT_EQ(TableOf(doc)->ParTableText(),
              table +
                  QStringLiteral("Object #\t1\r\nType\t3D_Box\r\nParent #\t0\r\nRefCS #\t0\r\n"));
    ASSERT_TRUE(Exec(ID_SUN_MARKS));
    EXPECT_EQ(TableOf(doc)->ParTableText(), table);
}

TEST_F(ShellEditing, TheTypeComboReportsItsCloseUpThroughItsList) {
    CGScDoc* doc = NewScene();
    ChooseType("3D_Box");
    ASSERT_TRUE(Exec(ID_NEW_OBJECT));
    ASSERT_EQ(doc->GetScene().GetSelected(), 0);
    QComboBox* type = bars().TypeCombo();
    type->showPopup();
    Pump();
    type->setCurrentIndex(type->findText(QStringLiteral("3D_Cyl")));
    type->hidePopup();
    Pump();
    // Choosing a type deselects the object.
    EXPECT_EQ(doc->GetScene().GetSelected(), -1);
    EXPECT_EQ(bars().SceneCombo()->currentIndex(), 0);
    EXPECT_EQ(bars().ParCombo()->count(), 1);
    EXPECT_EQ(TreeOf(doc)->currentItem(), TreeOf(doc)->RootItem());
}

TEST_F(ShellEditing, EditedParametersAndCoordinatesAreSavedAndReadBack) {
    CGScDoc* doc = NewScene();
    ChooseType("3D_Box");
    ASSERT_TRUE(Exec(ID_NEW_OBJECT));
    run->TakeEvents();
    doc->SetModifiedFlag(false);

    SelectParam(1); // dX
    EXPECT_EQ(bars().ParEdit()->text(), QStringLiteral("10.00"));
    EXPECT_FALSE(Enabled(ID_APPLY_PARAM)) << "nothing typed";
    Type(bars().ParEdit(), QStringLiteral("2.5"));
    ASSERT_TRUE(Exec(ID_APPLY_PARAM));
    EXPECT_EQ(bars().ParEdit()->text(), QStringLiteral("2.50"));
    EXPECT_EQ(run->TakeEvents(), (std::vector<int>{SCEVT_PARAM_APPLIED}));
    EXPECT_TRUE(doc->IsModified());

    SelectParam(4); // the name: 8-bit bytes shown one byte one character
    const int rebuilds = TreeOf(doc)->RebuildCount();
    Type(bars().ParEdit(), QString::fromUtf8("S\xc3\xbc"
                                             "d"));
    ASSERT_TRUE(Exec(ID_APPLY_PARAM));
    EXPECT_EQ(TreeOf(doc)->RebuildCount(), rebuilds) << "a new name only rewrites its item";
    EXPECT_EQ(doc->GetScene().GetObjectAt(0)->GetName(), std::string("S\xfc"
                                                                     "d"));
    EXPECT_TRUE(run->TakeEvents().empty()) << "a new name sends no event";
    EXPECT_EQ(TreeLines(TreeOf(doc))[1], std::string("  1 S\xc3\xbc"
                                                     "d"));

    SelectCoord(0); // x
    router().RunUpdatePass();
    EXPECT_EQ(bars().CoordEdit()->text(), QStringLiteral("0.00"));
    Type(bars().CoordEdit(), QStringLiteral("3.25"));
    ASSERT_TRUE(Exec(ID_APPLY_COORD));
    EXPECT_EQ(run->TakeEvents(), (std::vector<int>{SCEVT_COORD_APPLIED}));
    EXPECT_EQ(bars().CoordEdit()->text(), QStringLiteral("3.25"));
    SelectCoord(3); // E1: the remainder of 370 degrees
    Type(bars().CoordEdit(), QStringLiteral("370"));
    ASSERT_TRUE(Exec(ID_APPLY_COORD));
    EXPECT_NEAR(doc->GetScene().GetObjectAt(0)->GetEuler().x, 10.0 * M_PI / 180.0, 1e-12);
    run->TakeEvents();

    const QString path = tree.File(QStringLiteral("edited.kv1"));
    run->dialogs->PushSaveFile(path);
    ASSERT_TRUE(Exec(ID_FILE_SAVE_AS));
    EXPECT_FALSE(doc->IsModified());
    const std::vector<std::uint8_t> expected = WriteSceneFile(doc->GetScene());
    const QByteArray bytes = ReadBytes(path);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), expected);

    doc->OnCloseDocument();
    Pump();
    CGScDoc* again = run->Open(path);
    ASSERT_TRUE(again);
    const CGOb* box = again->GetScene().GetObjectAt(0);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->GetParamD(0), 2.5);
    EXPECT_EQ(box->GetShift().x, 3.25);
    EXPECT_EQ(box->GetName(), std::string("S\xfc"
                                          "d"));
    EXPECT_EQ(TreeLines(TreeOf(again))[1], std::string("  1 S\xc3\xbc"
                                                       "d"));
}

struct TypedCase {
    int param; // of a cylinder: 0 n (3 to 36), 1 rt, 4 the name
    const char* text;
    bool applied;      // the document becomes modified and event 120 (none for a name) follows
    const char* shown; // the edit afterwards
};

TEST_F(ShellEditing, TypedInputAppliesOnlyWhatIsANumberOfTheParameter) {
    CGScDoc* doc = NewScene();
    ChooseType("3D_Cyl");
    ASSERT_TRUE(Exec(ID_NEW_OBJECT));
    const TypedCase cases[] = {
        {0, "20abc", true, "20"},
        {0, "20", false, "20"},
        {0, "abc", false, "20"},
        {0, "99999999999", true, "36"},
        {0, "-99999999999", true, "3"},
        {1, "7.5xyz", true, "7.50"},
        {1, "abc", false, "7.50"},
        {1, "nan", false, "7.50"},
        {1, "inf", false, "7.50"},
        {1, "1e999", false, "7.50"},
        {1, "-1e999", false, "7.50"},
        {1, "12", true, "12.00"},
        {4, "Name\twith tab", true, "Name\twith tab"},
        {4, "Name\twith tab", false, "Name\twith tab"},
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(c.text);
        doc->SetModifiedFlag(false);
        run->TakeEvents();
        SelectParam(c.param);
        Type(bars().ParEdit(), QString::fromLatin1(c.text));
        ASSERT_TRUE(Exec(ID_APPLY_PARAM));
        EXPECT_EQ(doc->IsModified(), c.applied);
        const bool event = c.applied && c.param != 4;
        EXPECT_EQ(run->TakeEvents(),
                  event ? std::vector<int>{SCEVT_PARAM_APPLIED} : std::vector<int>{});
        EXPECT_EQ(bars().ParEdit()->text(), QString::fromLatin1(c.shown));
        EXPECT_FALSE(bars().ParEdit()->isModified());
    }
    // The tab of the name does not break the copied table's columns.
    const QString text = TableOf(doc)->ParTableText();
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\nName\tName with tab\r\n"))) << text.toStdString();

    // A character beyond one byte is refused with a message; nothing changes.
    doc->SetModifiedFlag(false);
    SelectParam(4);
    Type(bars().ParEdit(), QString::fromUtf8("\xe6\x9d\xb1"));
    ASSERT_TRUE(Exec(ID_APPLY_PARAM));
    ASSERT_EQ(run->dialogs->Messages().size(), 1u);
    EXPECT_TRUE(run->dialogs->Messages()[0].contains(QStringLiteral("Latin-1")));
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->GetScene().GetObjectAt(0)->GetName(), "Name\twith tab");
    EXPECT_TRUE(run->TakeEvents().empty());

    // The spin steps the count and stands disabled on the name.
    SelectParam(0);
    doc->SetModifiedFlag(false);
    bars().ParSpin()->Step(1);
    EXPECT_EQ(doc->GetScene().GetObjectAt(0)->GetParamN(0), 4);
    EXPECT_EQ(run->TakeEvents(), (std::vector<int>{SCEVT_PARAM_STEPPED}));
    EXPECT_TRUE(doc->IsModified());
    bars().ParSpin()->Step(-1);
    bars().ParSpin()->Step(-1);
    EXPECT_EQ(run->TakeEvents(), (std::vector<int>{SCEVT_PARAM_STEPPED})) << "3 is the least";
    SelectParam(4);
    EXPECT_FALSE(Enabled(IDC_PAR_SPIN));
}

TEST_F(ShellEditing, CoordinatesSnapToTheStepGridAndRefuseWhatIsNoNumber) {
    CGScDoc* doc = NewScene();
    ChooseType("3D_Box");
    ASSERT_TRUE(Exec(ID_NEW_OBJECT));
    CGOb* box = doc->GetScene().GetObjectAt(0);
    struct Case {
        int coord;
        const char* typed; // applied first
        int delta;         // then one spin click (0: none)
        double degreesOrUnits;
        bool changed;
    };
    const Case cases[] = {
        {0, "0.4", 1, 1.0, true},    {3, "359", 1, 3.0, true},  {3, "1.5", -1, 0.0, true},
        {6, "-2.5", -1, -4.0, true}, {0, "nan", 0, 1.0, false}, {0, "1e999", 0, 1.0, false},
        {0, "abc", 0, 1.0, false},   {0, "1.0", 0, 1.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        SelectCoord(c.coord);
        Type(bars().CoordEdit(), QString::fromLatin1(c.typed));
        ASSERT_TRUE(Exec(ID_APPLY_COORD));
        doc->SetModifiedFlag(false);
        run->TakeEvents();
        if (c.delta != 0) {
            bars().CoordSpin()->Step(c.delta);
            EXPECT_EQ(run->TakeEvents(), (std::vector<int>{SCEVT_COORD_STEPPED}));
        } else {
            EXPECT_TRUE(run->TakeEvents().empty());
        }
        EXPECT_EQ(doc->IsModified(), c.changed);
        const double v = c.coord < 3   ? box->GetShift().x
                         : c.coord < 6 ? box->GetEuler().x * 180.0 / M_PI
                                       : box->GetOrigin().x;
        EXPECT_NEAR(v, c.degreesOrUnits, 1e-9);
    }
    // A refused or unchanged typed value sends nothing either.
    SelectCoord(0);
    for (const char* typed : {"nan", "1.0", "x"}) {
        doc->SetModifiedFlag(false);
        Type(bars().CoordEdit(), QString::fromLatin1(typed));
        ASSERT_TRUE(Exec(ID_APPLY_COORD));
        EXPECT_FALSE(doc->IsModified()) << typed;
        EXPECT_TRUE(run->TakeEvents().empty()) << typed;
        EXPECT_EQ(bars().CoordEdit()->text(), QStringLiteral("1.00")) << typed;
    }
}

TEST_F(ShellEditing, CopyAndPasteAFamilyIntoTheSameAndAnotherScene) {
    CGScDoc* doc = OpenBuilt(QStringLiteral("family.kv1"), LowChildFamily);
    ASSERT_TRUE(doc);
    const CGSc& scene = doc->GetScene();
    SelectObject(1);
    EXPECT_FALSE(Enabled(ID_PASTE_OBJECT));
    ASSERT_TRUE(Exec(ID_COPY_OBJECT));
    ASSERT_EQ(bars().GetObjectCopyCount(), 3);
    EXPECT_FALSE(doc->IsModified()) << "copying changes nothing";
    EXPECT_TRUE(run->TakeEvents().empty());
    EXPECT_EQ(bars().GetObjectCopy(0)->GetParentIndex(), -1);
    EXPECT_EQ(bars().GetObjectCopy(1)->GetParentIndex(), 0);
    EXPECT_EQ(bars().GetObjectCopy(2)->GetParentIndex(), 1);
    EXPECT_EQ(bars().GetObjectCopy(2)->GetRefCSIndex(), 0);

    ASSERT_TRUE(Exec(ID_PASTE_OBJECT));
    EXPECT_EQ(bars().GetObjectCopyCount(), 0);
    EXPECT_FALSE(Enabled(ID_PASTE_OBJECT));
    ASSERT_EQ(scene.GetCount(), 6);
    EXPECT_EQ(run->TakeEvents(), (std::vector<int>{SCEVT_OBJECTS_PASTED}));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(scene.GetSelected(), 3);
    EXPECT_EQ(bars().SceneCombo()->currentIndex(), 4);
    const int parents[6] = {1, -1, 0, -1, 3, 4};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(scene.GetObjectAt(i)->GetParentIndex(), parents[i]) << i;
    // The pasted family stands where the original does.
    for (int i = 0; i < 3; ++i) {
        const int original = i == 0 ? 1 : i == 1 ? 0 : 2;
        const auto& a = scene.GetObjectAt(original)->GetVertices();
        const auto& b = scene.GetObjectAt(3 + i)->GetVertices();
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t v = 0; v < a.size(); ++v) {
            EXPECT_NEAR(a[v].x, b[v].x, 1e-9);
            EXPECT_NEAR(a[v].y, b[v].y, 1e-9);
            EXPECT_NEAR(a[v].z, b[v].z, 1e-9);
        }
    }
    EXPECT_EQ(TreeLines(TreeOf(doc)),
              (std::vector<std::string>{"SCENE", "  2", "    1", "      3", "  4", "    5",
                                        "      6", "6 objects", "3 levels"}));

    // The memory survives closing the source scene and goes into a new one.
    SelectObject(0);
    ASSERT_TRUE(Exec(ID_COPY_OBJECT));
    ASSERT_EQ(bars().GetObjectCopyCount(), 2);
    doc->SetModifiedFlag(false);
    doc->OnCloseDocument();
    Pump();
    CGScDoc* other = NewScene();
    ASSERT_TRUE(Exec(ID_PASTE_OBJECT));
    ASSERT_EQ(other->GetScene().GetCount(), 2);
    EXPECT_EQ(other->GetScene().GetObjectAt(0)->GetParentIndex(), -1);
    EXPECT_EQ(other->GetScene().GetObjectAt(1)->GetParentIndex(), 0);
    EXPECT_EQ(other->GetScene().GetObjectAt(1)->GetRefCSIndex(), 0);
}

TEST_F(ShellEditing, WithTheSceneToolbarHiddenNewAndPasteKeepTheSelection) {
    CGScDoc* doc = OpenBuilt(QStringLiteral("family.kv1"), LowChildFamily);
    SelectObject(2);
    ASSERT_TRUE(Exec(ID_COPY_OBJECT));
    bars().GetToolBar(CGScCtrlBars::BAND_SCENE)->hide();
    ASSERT_TRUE(Exec(ID_PASTE_OBJECT));
    EXPECT_EQ(doc->GetScene().GetCount(), 4);
    EXPECT_EQ(doc->GetScene().GetSelected(), 2);
    EXPECT_EQ(TreeOf(doc)->currentItem(), TreeOf(doc)->ObjectItem(2));
    ChooseType("3D_Box");
    ASSERT_TRUE(Exec(ID_NEW_OBJECT));
    EXPECT_EQ(doc->GetScene().GetCount(), 5);
    EXPECT_EQ(doc->GetScene().GetSelected(), -1) << "choosing the type deselected the object";
}

TEST_F(ShellEditing, DeletingAParentHandsItsChildrenToItsParent) {
    CGScDoc* doc = OpenBuilt(QStringLiteral("family.kv1"), LowChildFamily);
    SelectObject(0); // the child of 1 and the parent of 2
    ASSERT_TRUE(Exec(ID_DELETE_OBJECT));
    const CGSc& scene = doc->GetScene();
    ASSERT_EQ(scene.GetCount(), 2);
    EXPECT_EQ(scene.GetObjectAt(1)->GetParentIndex(), 0);
    EXPECT_EQ(run->TakeEvents(), (std::vector<int>{SCEVT_OBJECT_DELETED}));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(SceneRows(), (std::vector<QString>{" SCENE", "1. 2D_4", "2. 2D_4"}));
    EXPECT_EQ(scene.GetSelected(), -1);
    EXPECT_FALSE(Enabled(ID_DELETE_OBJECT));
    EXPECT_EQ(TreeLines(TreeOf(doc)),
              (std::vector<std::string>{"SCENE", "  1", "    2", "2 objects", "2 levels"}));
    // The last object too; the document stays modified.
    for (int i = 0; i < 2; ++i) {
        SelectObject(0);
        ASSERT_TRUE(Exec(ID_DELETE_OBJECT));
    }
    EXPECT_EQ(scene.GetCount(), 0);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(TreeLines(TreeOf(doc)).empty());
    EXPECT_FALSE(Enabled(IDC_SCENE_COMBO));
}

TEST_F(ShellEditing, NewObjectStandsDisabledAtTheLimitOfObjects) {
    CGScDoc* doc = OpenBuilt(QStringLiteral("full.kv1"), [](CGSc& scene) {
        for (int i = 0; i < GSC_MAX_OBJECTS - 1; ++i)
            scene.AddObject(CGOb_2D_4::Create());
    });
    ASSERT_TRUE(doc);
    SelectObject(0);
    ASSERT_TRUE(Exec(ID_COPY_OBJECT));
    ChooseType("3D_Box");
    EXPECT_TRUE(Enabled(ID_PASTE_OBJECT));
    ASSERT_TRUE(Exec(ID_NEW_OBJECT));
    EXPECT_EQ(doc->GetScene().GetCount(), GSC_MAX_OBJECTS);
    ChooseType("3D_Box");
    EXPECT_FALSE(Enabled(ID_NEW_OBJECT));
    EXPECT_FALSE(Exec(ID_NEW_OBJECT));
    EXPECT_FALSE(Enabled(ID_PASTE_OBJECT)) << "999 + 1 copy";
    EXPECT_EQ(doc->GetScene().GetCount(), GSC_MAX_OBJECTS);
    EXPECT_EQ(SceneRows().back(), QStringLiteral("999. 3D_Box"));
}

TEST_F(ShellEditing, ParentsAndReferenceFramesThroughTheRefCombo) {
    CGScDoc* doc = OpenBuilt(QStringLiteral("family.kv1"), LowChildFamily);
    const CGSc& scene = doc->GetScene();
    SelectObject(0);
    router().RunUpdatePass();
    EXPECT_EQ(bars().ParentStatic()->text(), QStringLiteral("2"));
    DropRef();
    // Never the object itself (1) or its descendant (3); the current parent's row is chosen.
    std::vector<QString> rows;
    for (int r = 0; r < bars().RefCombo()->count(); ++r)
        rows.push_back(bars().RefCombo()->itemText(r));
    EXPECT_EQ(rows, (std::vector<QString>{"REF CS", "scene", "2", "2, 1", "2, 2"}));
    EXPECT_EQ(bars().RefCombo()->currentText(), QStringLiteral("2"));
    EXPECT_FALSE(Enabled(ID_APPLY_PARENT)) << "the current attachment";

    // Attach to the parent's second face: applied once.
    SelectRef(2002);
    doc->SetModifiedFlag(false);
    const int rebuilds = TreeOf(doc)->RebuildCount();
    ASSERT_TRUE(Exec(ID_APPLY_PARENT));
    EXPECT_EQ(TreeOf(doc)->RebuildCount(), rebuilds) << "the same parent, another frame";
    EXPECT_EQ(scene.GetObjectAt(0)->GetRefCSIndex(), 1);
    EXPECT_EQ(run->TakeEvents(), (std::vector<int>{SCEVT_PARENT_APPLIED}));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(bars().ParentStatic()->text(), QStringLiteral("2, 2"));

    // To the scene; then a 'far' parent makes the whole family 'far'.
    DropRef();
    SelectRef(0);
    ASSERT_TRUE(Exec(ID_APPLY_PARENT));
    EXPECT_EQ(scene.GetObjectAt(0)->GetParentIndex(), -1);
    EXPECT_GT(TreeOf(doc)->RebuildCount(), rebuilds) << "a new parent rebuilds the tree";
    EXPECT_EQ(bars().ParentStatic()->text(), QStringLiteral("scene"));
    SelectObject(1);
    EXPECT_TRUE(Enabled(ID_FAR_OBJECT));
    doc->SetModifiedFlag(false);
    run->TakeEvents();
    ASSERT_TRUE(Exec(ID_FAR_OBJECT));
    EXPECT_TRUE(scene.GetObjectAt(1)->HasFlag(GOB_FAR));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(run->TakeEvents().empty()) << "Far sends no event";
    SelectObject(0);
    DropRef();
    SelectRef(2000);
    ASSERT_TRUE(Exec(ID_APPLY_PARENT));
    EXPECT_TRUE(scene.GetObjectAt(0)->HasFlag(GOB_FAR));
    EXPECT_TRUE(scene.GetObjectAt(2)->HasFlag(GOB_FAR));
    EXPECT_FALSE(Enabled(ID_FAR_OBJECT)) << "only for objects attached to the scene";
}

TEST_F(ShellEditing, BrokenParentLinksLetEveryCommandFinish) {
    CGScDoc* doc = OpenBuilt(QStringLiteral("broken.kv1"), BrokenLinks);
    ASSERT_TRUE(doc);
    const CGSc& scene = doc->GetScene();
    // The tree: the cycle and the dangling parents under the root, built once.
    CGScViewTr* tree = TreeOf(doc);
    EXPECT_EQ(TreeLines(tree), (std::vector<std::string>{"SCENE", "  1", "  2", "  3", "  4", "  5",
                                                         "5 objects", "1 level"}));
    const int rebuilds = tree->RebuildCount();
    doc->UpdateAllViews(nullptr);
    doc->UpdateAllViews(nullptr);
    EXPECT_EQ(tree->RebuildCount(), rebuilds);

    // The parent texts do not look into objects that are not there.
    struct Shown {
        int object;
        const char* text;
    };
    for (const Shown& s : {Shown{0, "2"}, Shown{3, "8, +3"}, Shown{4, "1000"}}) {
        SelectObject(s.object);
        router().RunUpdatePass();
        EXPECT_EQ(bars().ParentStatic()->text(), QLatin1String(s.text));
    }

    // REF of object 0 (on the cycle): neither 0 nor its descendants 1 and 2.
    SelectObject(0);
    DropRef();
    std::vector<QString> rows;
    for (int r = 0; r < bars().RefCombo()->count(); ++r)
        rows.push_back(bars().RefCombo()->itemText(r).section(QLatin1Char(','), 0, 0));
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    EXPECT_EQ(rows, (std::vector<QString>{"REF CS", "scene", "4", "5"}));
    EXPECT_EQ(bars().RefCombo()->currentIndex(), 0) << "the parent is not offered";

    // Far on the cycle, copy of a member of the cycle.
    SelectObject(4);
    doc->SetModifiedFlag(false);
    EXPECT_FALSE(Enabled(ID_FAR_OBJECT));
    SelectObject(0);
    ASSERT_TRUE(Exec(ID_COPY_OBJECT));
    EXPECT_EQ(bars().GetObjectCopyCount(), 3);

    // Apply Parent that is refused reports nothing; 999 may stand in a file but not be set.
    SelectObject(3);
    DropRef();
    SelectRef(1000);
    ASSERT_TRUE(Exec(ID_APPLY_PARENT));
    EXPECT_EQ(scene.GetObjectAt(3)->GetParentIndex(), 0);
    run->TakeEvents();
    doc->SetModifiedFlag(false);
    SelectObject(2);
    DropRef();
    bars().RefCombo()->addItem(QStringLiteral("1000"), 1000 * 1000);
    Choose(bars().RefCombo(), bars().RefCombo()->count() - 1);
    // No button that does nothing: Apply stands disabled.
    EXPECT_FALSE(Enabled(ID_APPLY_PARENT));
    EXPECT_FALSE(Exec(ID_APPLY_PARENT));
    EXPECT_EQ(scene.GetObjectAt(2)->GetParentIndex(), 1);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(run->TakeEvents().empty());

    // Delete a member of the cycle; the tree and the rows follow.
    SelectObject(1);
    ASSERT_TRUE(Exec(ID_DELETE_OBJECT));
    EXPECT_EQ(scene.GetCount(), 4);
    EXPECT_EQ(int(TreeLines(tree).size()), 4 + 3);
}

// A scene file may hold more than 999 objects, but an object can only name a parent up to
// object 999: the REF list offers the later objects, their Apply stands disabled, and the status
// bar says why, while the list shows such a row and once it is chosen.
TEST_F(ShellEditing, ObjectsFromOneThousandOnCannotBecomeParents) {
    CGScDoc* doc = OpenBuilt(QStringLiteral("many.kv1"), [](CGSc& scene) {
        for (int i = 0; i < GSC_MAX_OBJECTS + 2; ++i)
            scene.AddObject(CGOb_2D_4::Create());
        // Nothing to draw: the view of a thousand objects is no part of this test.
        scene.StoreDisplayOptions(0);
    });
    ASSERT_TRUE(doc);
    const CGSc& scene = doc->GetScene();
    ASSERT_EQ(scene.GetCount(), GSC_MAX_OBJECTS + 2);
    CGScStatusBar* status = bars().GetStatusBar();
    QComboBox* ref = bars().RefCombo();
    const QString attach = QStringLiteral("The object selected in the combo box SCENE will be "
                                          "attached to this parent denoted by the object index / "
                                          "Ref CS index");
    struct Case {
        const char* row;
        int data;
        const char* refusal; // null: the row can be applied
    };
    const Case cases[] = {
        {"999", 999 * 1000, nullptr},
        {"999, 1", 999 * 1000 + 1, nullptr},
        {"1000", 1000 * 1000,
         "Object 1000 cannot be a parent: an object can only be attached "
         "to the objects 1 to 999"},
        {"1001, 1", 1001 * 1000 + 1,
         "Object 1001 cannot be a parent: an object can only be "
         "attached to the objects 1 to 999"},
    };
    SelectObject(0);
    // Looking through the list.
    ref->showPopup();
    ASSERT_TRUE(WaitFor([&] { return ref->view()->isVisible(); }));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const int row = ref->findData(c.data);
        ASSERT_GT(row, 1) << "offered";
        EXPECT_EQ(ref->itemText(row), QLatin1String(c.row));
        ref->view()->setCurrentIndex(ref->model()->index(row, 0));
        EXPECT_EQ(status->DroppedComboHelp(), c.refusal ? QLatin1String(c.refusal) : attach);
    }
    ref->hidePopup();
    Pump();
    // Chosen.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const QString refusal = c.refusal ? QLatin1String(c.refusal) : QString();
        status->clearMessage();
        SelectRef(c.data);
        EXPECT_EQ(Enabled(ID_APPLY_PARENT), !c.refusal);
        if (c.refusal) {
            EXPECT_EQ(status->currentMessage(), refusal);
            EXPECT_FALSE(Exec(ID_APPLY_PARENT));
            EXPECT_EQ(scene.GetObjectAt(0)->GetParentIndex(), -1);
            EXPECT_FALSE(doc->IsModified());
            EXPECT_TRUE(run->TakeEvents().empty());
        } else {
            EXPECT_TRUE(status->currentMessage().isEmpty());
        }
    }
    // Object 999 is the last that takes a child.
    SelectObject(0);
    SelectRef(999 * 1000);
    ASSERT_TRUE(Exec(ID_APPLY_PARENT));
    EXPECT_EQ(scene.GetObjectAt(0)->GetParentIndex(), 998);
    EXPECT_EQ(run->TakeEvents(), (std::vector<int>{SCEVT_PARENT_APPLIED}));
}

// Parent and reference frame indexes as a file may hold them, up to the ends of a 32-bit int:
// the parent text, the information rows and the Apply rule count them without overflow, and
// Apply Parent attaches such an object to the scene.
TEST_F(ShellEditing, ParentIndexesAtTheEndsOfTheIntRangeAreShownAndMended) {
    struct Case {
        int parent;
        int refCS;
        const char* shown; // the current-parent text
        const char* parentRow;
        const char* refRow;
    };
    const Case cases[] = {
        {3000000, -1, "3000001", "3000001", "0"},
        {INT_MAX, INT_MAX, "2147483648, +2147483648", "2147483648", "2147483648"},
        {INT_MIN, INT_MIN, "scene", "-2147483647", "-2147483647"},
    };
    CGScDoc* doc = OpenBuilt(QStringLiteral("far_links.kv1"), [&cases](CGSc& scene) {
        for (const Case& c : cases) {
            scene.AddObject(CGOb_2D_4::Create());
            CGOb* obj = scene.GetObjectAt(scene.GetCount() - 1);
            obj->StoreParentIndex(c.parent);
            obj->StoreRefCSIndex(c.refCS);
        }
    });
    ASSERT_TRUE(doc);
    const CGSc& scene = doc->GetScene();
    ASSERT_EQ(scene.GetObjectAt(1)->GetParentIndex(), INT_MAX) << "kept as the file holds it";
    TableOf(doc)->ToggleInfoRows();
    for (int i = 0; i < 3; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.shown);
        SelectObject(i);
        router().RunUpdatePass();
        EXPECT_EQ(bars().ParentStatic()->text(), QLatin1String(c.shown));
        const QString text = TableOf(doc)->ParTableText();
        EXPECT_TRUE(text.contains(QStringLiteral("\r\nParent #\t%1\r\nRefCS #\t%2\r\n")
                                      .arg(QLatin1String(c.parentRow), QLatin1String(c.refRow))))
            << text.toStdString();
        DropRef();
        SelectRef(0);
        ASSERT_TRUE(Enabled(ID_APPLY_PARENT));
        doc->SetModifiedFlag(false);
        run->TakeEvents();
        ASSERT_TRUE(Exec(ID_APPLY_PARENT));
        EXPECT_EQ(scene.GetObjectAt(i)->GetParentIndex(), -1);
        EXPECT_EQ(scene.GetObjectAt(i)->GetRefCSIndex(), -1);
        EXPECT_TRUE(doc->IsModified());
        EXPECT_EQ(run->TakeEvents(), (std::vector<int>{SCEVT_PARENT_APPLIED}));
        EXPECT_EQ(bars().ParentStatic()->text(), QStringLiteral("scene"));
    }
}

// Every object command gives the keyboard back to the frame's active view (here the 3D view),
// also those that send no event.
TEST_F(ShellEditing, TheObjectCommandsGiveTheKeyboardBackToTheThreeDView) {
    CGScDoc* doc = OpenBuilt(QStringLiteral("family.kv1"), LowChildFamily);
    ASSERT_TRUE(doc);
    // Without a window manager the main window is made the active one by hand.
    QApplication::setActiveWindow(run->main());
    Pump();
    ASSERT_EQ(QApplication::activeWindow(), run->main());
    CGScView3D* view = AppRun::FrameOf(doc)->GetView3D();
    struct Case {
        const char* name;
        int id;
    };
    const Case cases[] = {
        {"Copy Object", ID_COPY_OBJECT},
        {"Far Object", ID_FAR_OBJECT},
        {"Far Object again", ID_FAR_OBJECT},
        {"Paste Object", ID_PASTE_OBJECT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SelectObject(1);
        SelectCoord(0);
        // The keyboard in a toolbar's edit, as after typing into it.
        router().RunUpdatePass();
        ASSERT_TRUE(bars().CoordEdit()->isEnabled());
        bars().CoordEdit()->setFocus();
        Pump();
        ASSERT_EQ(QApplication::focusWidget(), bars().CoordEdit());
        ASSERT_TRUE(Exec(c.id));
        EXPECT_EQ(QApplication::focusWidget(), view->Widget());
    }
}

TEST_F(ShellEditing, TwoFramesOnOneSceneStayInStep) {
    CGScDoc* doc = OpenBuilt(QStringLiteral("family.kv1"), LowChildFamily);
    ASSERT_TRUE(Exec(ID_WINDOW_NEW));
    ASSERT_EQ(doc->GetFrames().size(), 2u);
    CGScViewTr* first = TreeOf(doc, 0);
    CGScViewTr* second = TreeOf(doc, 1);
    // Choosing an object in the tree selects it in the toolbars and in every view.
    second->setCurrentItem(second->ObjectItem(2));
    Pump();
    EXPECT_EQ(bars().SceneCombo()->currentIndex(), 3);
    EXPECT_EQ(doc->GetScene().GetSelected(), 2);
    EXPECT_EQ(first->currentItem(), first->ObjectItem(2));
    EXPECT_EQ(TableOf(doc, 0)->ShownObject(), doc->GetScene().GetObjectAt(2));
    EXPECT_EQ(bars().GetStatusBar()->currentMessage(),
              QString::fromStdString(doc->GetScene().GetObjectAt(2)->GetTypeDescription()));
    // A summary item does not take the selection.
    second->setCurrentItem(second->topLevelItem(1));
    Pump();
    EXPECT_EQ(second->currentItem(), second->ObjectItem(2));

    SelectParam(1);
    Type(bars().ParEdit(), QStringLiteral("4"));
    ASSERT_TRUE(Exec(ID_APPLY_PARAM));
    for (int f = 0; f < 2; ++f) {
        const QTableWidgetItem* value = TableOf(doc, f)->item(1, 1);
        ASSERT_TRUE(value);
        EXPECT_EQ(value->text(), QStringLiteral("4.00")) << f;
    }
    // A click in one table selects the parameter in the toolbar and in the other table.
    TableOf(doc, 0)->OnRowClicked(2);
    EXPECT_EQ(bars().ParCombo()->currentIndex(), 3);
    EXPECT_EQ(TableOf(doc, 1)->currentRow(), 2);
    EXPECT_EQ(bars().GetStatusBar()->currentMessage(),
              QString::fromStdString(doc->GetScene().GetObjectAt(2)->GetParamDescription(2)));
}

TEST_F(ShellEditing, TheTreeOfAnotherSceneLeavesTheToolbarsAlone) {
    CGScDoc* a = OpenBuilt(QStringLiteral("a.kv1"), LowChildFamily);
    CGScDoc* b = NewScene();
    ASSERT_TRUE(a && b);
    ChooseType("3D_Box");
    ASSERT_TRUE(Exec(ID_NEW_OBJECT));
    ASSERT_EQ(bars().GetActiveDocument(), b);
    run->TakeEvents();
    CGScViewTr* treeA = TreeOf(a);
    treeA->setCurrentItem(treeA->ObjectItem(1));
    Pump();
    EXPECT_EQ(SceneRows(), (std::vector<QString>{" SCENE", "1. 3D_Box"}));
    EXPECT_EQ(bars().SceneCombo()->currentIndex(), 1);
    EXPECT_EQ(b->GetScene().GetSelected(), 0);
    EXPECT_EQ(a->GetScene().GetSelected(), -1);
    EXPECT_TRUE(run->TakeEvents().empty());
}

TEST_F(ShellEditing, ChoosingAParameterHighlightsItInEveryTable) {
    CGScDoc* doc = OpenBuilt(QStringLiteral("family.kv1"), LowChildFamily);
    ASSERT_TRUE(Exec(ID_WINDOW_NEW));
    SelectObject(1);
    for (int k : {2, 0, -1}) {
        SCOPED_TRACE(k);
        Choose(bars().ParCombo(), k + 1);
        for (int f = 0; f < 2; ++f) {
            EXPECT_EQ(TableOf(doc, f)->GetClickedParam(), k) << f;
        }
        EXPECT_EQ(bars().ParEdit()->text().isEmpty(), k < 0);
    }
}

// While PAR is dropped down, the value edit shows the value of the highlighted parameter, also
// when PAR stood at its title row (as after every change of the selected object); the title row
// itself shows nothing.
TEST_F(ShellEditing, TheValueEditPreviewsTheHighlightedParameterFromTheTitleRowOn) {
    ASSERT_TRUE(NewScene());
    ChooseType("3D_Box");
    ASSERT_TRUE(Exec(ID_NEW_OBJECT));
    SelectParam(2);
    Type(bars().ParEdit(), QStringLiteral("4"));
    ASSERT_TRUE(Exec(ID_APPLY_PARAM));
    QComboBox* par = bars().ParCombo();
    QLineEdit* edit = bars().ParEdit();
    struct Case {
        int row;
        const char* text;
        bool enabled;
    };
    // PAR rows: PAR, mapT, dX, dY, dZ, Name.
    const Case cases[] = {
        {3, "4.00", true}, {2, "10.00", true}, {1, "0", true}, {5, "", true}, {0, "", false},
    };
    struct Start {
        int row;           // where PAR stands when its list opens
        const char* shown; // the edit once the list closed again without a choice
    };
    for (const Start& start : {Start{0, ""}, Start{2, "10.00"}}) {
        SCOPED_TRACE(start.row);
        Choose(par, start.row);
        router().RunUpdatePass();
        ASSERT_EQ(edit->isEnabled(), start.row > 0);
        par->showPopup();
        ASSERT_TRUE(WaitFor([&] { return par->view()->isVisible(); }));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.row);
            par->view()->setCurrentIndex(par->model()->index(c.row, 0));
            router().RunUpdatePass();
            EXPECT_EQ(edit->text(), QLatin1String(c.text));
            EXPECT_EQ(edit->isEnabled(), c.enabled);
        }
        par->hidePopup();
        Pump();
        router().RunUpdatePass();
        EXPECT_EQ(par->currentIndex(), start.row);
        EXPECT_EQ(edit->text(), QLatin1String(start.shown));
        EXPECT_EQ(edit->isEnabled(), start.row > 0);
    }
}

} // namespace
} // namespace korvel::test
