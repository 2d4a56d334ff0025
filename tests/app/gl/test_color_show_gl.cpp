// The Color and Show toolbars on a scene in a real scene frame: the colour list of the selected
// object by item data, Set Color, the colour-scheme flags with their scene events, the landscape
// colours, the display toggles, the landscape switches, and Hide and Show Toolbars.

#include "SceneToolbarTest.h"
#include "support/WaitFor.h"

#include "app/CGScMainFrame.h"
#include "app/CGScStatusBar.h"
#include "framework/ui/CCmdUI.h"
#include "render/texture/CTx.h"
#include "render/texture/TextureTypeRegistry.h"
#include "render/view/CGScView3D.h"
#include "scene/CGOb.h"
#include "scene/GObDefs.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QToolBar>

#include <string>
#include <string_view>

namespace korvel::test {
namespace {

// Fixture for the COLOR toolbar tests. A test adds objects, calls Select to make one current and
// refill the COLOR list, picks a row by its item data with ChooseItem, then runs commands through
// the router. Results are read back from the object, the scene, the document's modified flag and
// the recorded scene events.
class ColorShow : public SceneToolbarTest {
protected:
    // Selects object i the way a user would see it: the mark alone leaves the COLOR list as it
    // was, so the list is refilled and an update pass brings the command states up to date. The
    // list ends on its title row, so a test must call ChooseItem after Select, not before it.
    void Select(int i) {
        MarkSelected(i);
        bars().FillColorCombo();
        router().RunUpdatePass();
    }
    // A command that reports no check state at all reads as unchecked here, so a false result does
    // not tell the two apart.
    bool Checked(int id) const { return router().QueryState(id).Checked().value_or(false); }
    QStringList ColorTexts() const {
        QStringList texts;
        for (int r = 0; r < bars().ColorCombo()->count(); ++r)
            texts.push_back(bars().ColorCombo()->itemText(r));
        return texts;
    }
    // The item data in row order. A row without data would read as 0, the same number as the title
    // row.
    std::vector<int> ColorData() const {
        std::vector<int> data;
        for (int r = 0; r < bars().ColorCombo()->count(); ++r)
            data.push_back(bars().ColorCombo()->itemData(r).toInt());
        return data;
    }
    // Opens a second frame on the same document and returns it; index 1 is the frame after the
    // fixture's own. ASSERT macros need a function that returns void, so only EXPECT is used here
    // and the callers must check the pointer themselves.
    CGScChildFrm2* SecondFrame() {
        EXPECT_TRUE(router().Execute(ID_WINDOW_NEW));
        Pump();
        return AppRun::FrameOf(doc, 1);
    }
};

// Builds the expected zone rows, so Zones(2) gives "zone 1" and "zone 2". The numbers are not
// padded, which matches the list only while an object has fewer than ten zones.
QStringList Zones(int n) {
    QStringList texts;
    for (int z = 1; z <= n; ++z)
        texts.push_back(QStringLiteral("zone %1").arg(z));
    return texts;
}

// ----- the COLOR list --------------------------------------------------------------------------

TEST_F(ColorShow, TheColorListShowsTheItemsOfTheSelectedObject) {
    struct Case {
        const char* type;
        QStringList texts;
    };
    // The four fixed rows of an object with faces. Zone rows follow them, so a box with six zones
    // has ten rows.
    const QStringList head{QStringLiteral("COLOR"), QStringLiteral("points"),
                           QStringLiteral("edges"), QStringLiteral("surface")};
    const std::vector<Case> cases = {
        {"3D_Box", head + Zones(6)},
        {"3D_Sph", head + Zones(6)},
        {"Arr Rect1s", head + Zones(1)},
        {"Arr RectInc", head + Zones(2)},
        // A grid of lines has no faces: neither surface nor zones.
        {"2D_GrR", {QStringLiteral("COLOR"), QStringLiteral("points"), QStringLiteral("edges")}},
    };
    // The objects pile up in one scene, so each round also proves that the list was rebuilt and
    // kept no rows of the object before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const int i = Add(c.type);
        ASSERT_GE(i, 0);
        Select(i);
        EXPECT_EQ(ColorTexts(), c.texts);
        EXPECT_EQ(bars().ColorCombo()->currentIndex(), 0);
        // The item data name the items whatever rows are present.
        const std::vector<int> data = ColorData();
        const CGOb* obj = Obj(i);
        // Title, points and edges are 0, 1 and 2 for each type. With faces, 3 is the surface and
        // zone z is 4 + z, so a box gives 0 to 9 and the line grid stops at 2.
        std::vector<int> expected{0, 1, 2};
        if (obj->GetFaceCount() > 0)
            expected.push_back(3);
        for (int z = 0; z < obj->GetZoneCount(); ++z)
            expected.push_back(CGScCtrlBars::COLOR_ZONE0 + z);
        EXPECT_EQ(data, expected);
    }
    // No object selected: the title alone.
    bars().SceneCombo()->setCurrentIndex(0);
    // The list is filled directly, because Select would mark an object again.
    bars().FillColorCombo();
    EXPECT_EQ(ColorTexts(), QStringList{QStringLiteral("COLOR")});
}

TEST_F(ColorShow, TenOrMoreZonesAreNumberedInTwoPlaces) {
    // The list is emptied so that only the rows added below are compared.
    bars().ColorCombo()->clear();
    // The second argument is the object's zone count and decides the padding: zone 0 of 9 reads
    // "zone 1", zone 0 of 12 reads "zone  1" with two spaces. The data do not depend on it: both
    // rows carry 4, and zone 11 carries 4 + 11 = 15.
    bars().AddZoneItem(0, 9);
    bars().AddZoneItem(8, 9);
    bars().AddZoneItem(0, 12);
    bars().AddZoneItem(11, 12);
    EXPECT_EQ(ColorTexts(), (QStringList{QStringLiteral("zone 1"), QStringLiteral("zone 9"),
                                         QStringLiteral("zone  1"), QStringLiteral("zone 12")}));
    EXPECT_EQ(ColorData(), (std::vector<int>{4, 12, 4, 15}));
}

// The selection may change without the SCENE combo's own drop-down (Paste Object, New Object by
// keyboard or wheel, the tree): the list never keeps the previous object's zones, and a zone
// item is checked against the object before any command uses it.
TEST_F(ColorShow, TheColorListFollowsEveryChangeOfTheSelectedObject) {
    const int box = Add("3D_Box");
    const int array = Add("Arr Rect1s");
    Select(box);
    // Zone index 4 exists on the box, which has six zones, but not on the array, which has one.
    // That makes the item stale once the array is selected.
    ASSERT_TRUE(ChooseItem(CGScCtrlBars::COLOR_ZONE0 + 4));
    EXPECT_EQ(bars().GetSelectedColorZone(), 4);

    // Another object becomes selected behind the list's back: before any update, the stale
    // zone item names no zone of the new object, so nothing acts on it.
    MarkSelected(array);
    EXPECT_EQ(bars().GetSelectedColorZone(), -1);
    const std::uint32_t zoneFlags = Obj(array)->GetZoneFlags(0);
    // The results of these two calls are not checked; what counts is that they leave the flags,
    // the events and the document as they were.
    router().Execute(ID_HIDE_ITEM);
    router().Execute(ID_SHADOWER);
    EXPECT_EQ(Obj(array)->GetZoneFlags(0), zoneFlags);
    EXPECT_TRUE(run->TakeEvents().empty());
    EXPECT_FALSE(doc->IsModified());
    // The next update lists the array's items.
    router().RunUpdatePass();
    EXPECT_EQ(ColorTexts(), (QStringList{QStringLiteral("COLOR"), QStringLiteral("points"),
                                         QStringLiteral("edges"), QStringLiteral("surface")} +
                             Zones(1)));
    EXPECT_EQ(bars().ColorCombo()->currentIndex(), 0);

    // A pasted or new object selected at once (as the keyboard does in the SCENE combo).
    ASSERT_TRUE(ChooseItem(CGScCtrlBars::COLOR_ZONE0));
    const int sphere = Add("3D_Sph");
    MarkSelected(sphere);
    router().RunUpdatePass();
    EXPECT_EQ(ColorTexts().size(), 4 + 6);
    EXPECT_EQ(bars().ColorCombo()->currentIndex(), 0);
}

// ----- Set Color -------------------------------------------------------------------------------

TEST_F(ColorShow, SetColorOnTheSurfacePaintsEveryZone) {
    const int i = Add("3D_Sph");
    CGOb* obj = Obj(i);
    // Zones 0 and 3 start with different colours and with alphas below 1, so the loop below can
    // see that both colour and alpha were overwritten.
    ASSERT_TRUE(obj->SetZoneColor(0, 0.2f, 0.4f, 0.6f, 0.5f));
    ASSERT_TRUE(obj->SetZoneColor(3, 1.0f, 0.0f, 0.0f, 0.25f));
    Select(i);
    ASSERT_TRUE(ChooseItem(CGScCtrlBars::COLOR_SURFACE));
    ASSERT_TRUE(Enabled(ID_SET_COLOR));

    // The dialog starts from zone 0 and gives it back unchanged: every zone still takes it.
    const QColor zone0(int(0.2f * 255.0f), int(0.4f * 255.0f), int(0.6f * 255.0f));
    // The answer is queued before the command runs, because the dialog takes it during Execute.
    run->dialogs->PushColor(zone0);
    EXPECT_TRUE(router().Execute(ID_SET_COLOR));
    ASSERT_FALSE(run->dialogs->Requests().empty());
    EXPECT_EQ(run->dialogs->Requests().back().initialColor.rgb(), zone0.rgb());
    for (int z = 0; z < obj->GetZoneCount(); ++z) {
        // The -1 values cannot pass for a colour, so a getter that writes nothing fails the test.
        float rgba[4] = {-1, -1, -1, -1};
        obj->GetZoneColor(z, rgba);
        // The floats are compared exactly, so the expected value repeats the same arithmetic, byte
        // times 1/255. A division by 255 may round differently in the last bit.
        EXPECT_EQ(rgba[0], float(zone0.red()) * (1.0f / 255.0f)) << z;
        EXPECT_EQ(rgba[1], float(zone0.green()) * (1.0f / 255.0f)) << z;
        EXPECT_EQ(rgba[2], float(zone0.blue()) * (1.0f / 255.0f)) << z;
        // The dialog's colour is opaque, so even zone 3, set to 0.25 above, ends with alpha 1.
        EXPECT_EQ(rgba[3], 1.0f) << z;
    }
    EXPECT_TRUE(doc->IsModified());
    // Colours send no scene event.
    EXPECT_TRUE(run->TakeEvents().empty());
}

TEST_F(ColorShow, SetColorOfPointsEdgesAndAZone) {
    const int i = Add("3D_Box");
    CGOb* obj = Obj(i);
    Select(i);
    struct Case {
        int item;
        QColor chosen;
    };
    const Case cases[] = {
        {CGScCtrlBars::COLOR_POINTS, QColor(255, 0, 0)},
        {CGScCtrlBars::COLOR_EDGES, QColor(0, 255, 0)},
        {CGScCtrlBars::COLOR_ZONE0 + 2, QColor(10, 20, 30)},
    };
    // Reads the current colour of an item as bytes. Points and edges have three components and a
    // zone has four, so the buffer has room for four and the first two getters see only its first
    // three.
    auto read = [obj](int item) {
        float c[4] = {0, 0, 0, 1};
        if (item == CGScCtrlBars::COLOR_POINTS)
            obj->GetPointsColor(reinterpret_cast<float(&)[3]>(c));
        else if (item == CGScCtrlBars::COLOR_EDGES)
            obj->GetEdgesColor(reinterpret_cast<float(&)[3]>(c));
        else
            obj->GetZoneColor(item - CGScCtrlBars::COLOR_ZONE0, c);
        return QColor(int(c[0] * 255.0f), int(c[1] * 255.0f), int(c[2] * 255.0f));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        ASSERT_TRUE(ChooseItem(c.item));
        const QColor before = read(c.item);
        // Cleared for each item, otherwise the change made for the previous one would hide a wrong
        // or missing mark here.
        doc->SetModifiedFlag(false);

        // Cancelled, or the same colour: nothing changes.
        run->dialogs->PushColor(std::nullopt);
        router().Execute(ID_SET_COLOR);
        // For a single item the unchanged colour is no edit at all. The surface differs: there the
        // same answer still repaints the zones, since they may not all have had zone 0's colour.
        run->dialogs->PushColor(before);
        router().Execute(ID_SET_COLOR);
        EXPECT_EQ(read(c.item).rgb(), before.rgb());
        EXPECT_FALSE(doc->IsModified());

        run->dialogs->PushColor(c.chosen);
        router().Execute(ID_SET_COLOR);
        EXPECT_EQ(read(c.item).rgb(), c.chosen.rgb());
        EXPECT_TRUE(doc->IsModified());
    }
    // Only zone 2 changed of the zones.
    float rgba[4] = {-1, -1, -1, -1};
    // Zone 1 is the direct neighbour of the painted zone 2, so an index that is off by one shows
    // up here.
    obj->GetZoneColor(1, rgba);
    EXPECT_NE(QColor(int(rgba[0] * 255), int(rgba[1] * 255), int(rgba[2] * 255)).rgb(),
              QColor(10, 20, 30).rgb());
    EXPECT_TRUE(run->TakeEvents().empty());
}

TEST_F(ColorShow, TheSwatchShowsTheItemsColoursInStripes) {
    const int i = Add("3D_Sph");
    CGOb* obj = Obj(i);
    const QColor colours[6] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan, Qt::magenta};
    for (int z = 0; z < 6; ++z)
        ASSERT_TRUE(obj->SetZoneColor(z, float(colours[z].redF()), float(colours[z].greenF()),
                                      float(colours[z].blueF()), 1.0f));
    Select(i);
    // Select leaves the title row current, and the title has no colour to show.
    EXPECT_FALSE(Enabled(IDC_COLOR_STATIC));
    ASSERT_TRUE(ChooseItem(CGScCtrlBars::COLOR_SURFACE));
    EXPECT_TRUE(Enabled(IDC_COLOR_STATIC));
    const int w = bars().ColorStatic()->pixmap().width();
    // Six stripes are sampled at twelfths of the width. A picture wider than 12 pixels keeps the
    // sample points apart.
    ASSERT_GT(w, 12);
    // Samples the middle of each stripe: with a width of 120 the stripes are 20 wide and the
    // points are 10, 30, 50, 70, 90 and 110. The middle avoids rounding at the stripe borders.
    for (int z = 0; z < 6; ++z)
        EXPECT_EQ(bars().SwatchColorAt((2 * z + 1) * w / 12).rgb(), colours[z].rgb()) << z;
    ASSERT_TRUE(ChooseItem(CGScCtrlBars::COLOR_ZONE0 + 3));
    // One zone fills the whole swatch, so the first and the last column show the same colour.
    EXPECT_EQ(bars().SwatchColorAt(0).rgb(), colours[3].rgb());
    EXPECT_EQ(bars().SwatchColorAt(w - 1).rgb(), colours[3].rgb());
}

TEST_F(ColorShow, TheSwatchKeepsItsSizeWhileItsColourChanges) {
    const int i = Add("3D_Box");
    CGOb* obj = Obj(i);
    Select(i);
    ASSERT_TRUE(ChooseItem(CGScCtrlBars::COLOR_ZONE0));
    // The layout has to settle first, since the height read below is the reference for the whole
    // loop.
    Pump();
    QLabel* swatch = bars().ColorStatic();
    const int height = swatch->height();
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan};
    for (const QColor& c : colours) {
        SCOPED_TRACE(c.name().toStdString());
        // The colour is set on the object directly, without Set Color, so it is the update pass
        // that must notice it and repaint the swatch.
        ASSERT_TRUE(obj->SetZoneColor(0, float(c.redF()), float(c.greenF()), float(c.blueF()), 1));
        router().RunUpdatePass();
        Pump();
        // The picture fills the inside of the frame, so the label asks for no more room.
        EXPECT_EQ(swatch->pixmap().size(), swatch->contentsRect().size());
        // A label's size hint is its picture plus its frame. A picture as large as the whole label
        // would ask for more room at every repaint, and the height would creep up round by round.
        EXPECT_EQ(swatch->height(), height);
        EXPECT_EQ(bars().SwatchColorAt(0).rgb(), c.rgb());
    }
}

// ----- the colour-scheme flags -----------------------------------------------------------------

TEST_F(ColorShow, TheSchemeFlagsToggleWithTheirChecksAndEvents) {
    const int sphere = Add("3D_Sph");
    CGOb* obj = Obj(sphere);
    struct Case {
        const char* name;
        int command;
        int item;
        std::uint32_t objectFlag; // the object flag it toggles, or 0
        std::uint32_t zoneFlag;   // the flag of zone (item - 4) it toggles, or 0
        bool checkedWhenSet;      // the check mark shows the flag set (not cleared)
        std::vector<int> events;
    };
    // The item of zone index 1, with data 5. Index 0 stays free as the zone that must not change.
    const int zone2 = CGScCtrlBars::COLOR_ZONE0 + 1;
    // The check mark always means that the effect is on, but the flags differ in sense. Specular
    // on the surface is a NO flag, so it is checked while the flag is clear; specular on a zone is
    // a positive flag, so it is checked while the flag is set. Hiding the edges sends no event,
    // hiding the surface or a zone does.
    const std::vector<Case> cases = {
        {"hide edges", ID_HIDE_ITEM, CGScCtrlBars::COLOR_EDGES, GOB_HIDE_EDGES, 0, true, {}},
        {"hide surface",
         ID_HIDE_ITEM,
         CGScCtrlBars::COLOR_SURFACE,
         GOB_HIDE_SURFACE,
         0,
         true,
         {SCEVT_VISIBILITY_CHANGED}},
        {"hide zone", ID_HIDE_ITEM, zone2, 0, GOBZ_HIDDEN, true, {SCEVT_VISIBILITY_CHANGED}},
        {"specular surface",
         ID_SPECULAR,
         CGScCtrlBars::COLOR_SURFACE,
         GOB_NO_SPECULAR,
         0,
         false,
         {}},
        {"specular zone", ID_SPECULAR, zone2, 0, GOBZ_SPECULAR, true, {}},
        {"smooth surface", ID_SMOOTH, CGScCtrlBars::COLOR_SURFACE, GOB_SMOOTH, 0, true, {}},
        {"shadower surface",
         ID_SHADOWER,
         CGScCtrlBars::COLOR_SURFACE,
         GOB_NO_SHADOWER,
         0,
         false,
         {SCEVT_SHADOWER_CHANGED}},
        {"shadower zone", ID_SHADOWER, zone2, 0, GOBZ_NO_SHADOWER, false, {SCEVT_SHADOWER_CHANGED}},
    };
    Select(sphere);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(ChooseItem(c.item));
        ASSERT_TRUE(Enabled(c.command));
        // Negative for the edges (2 - 4 = -2) and for the surface (3 - 4 = -1). It is a valid zone
        // index only in the cases with a zone flag, and isSet uses it only there.
        const int z = c.item - CGScCtrlBars::COLOR_ZONE0;
        // Reads the flag anew at each call, so the same lambda serves before the command, after it
        // and after the way back.
        auto isSet = [&] {
            return c.objectFlag ? obj->HasFlag(c.objectFlag)
                                : (obj->GetZoneFlags(z) & c.zoneFlag) != 0;
        };
        const std::uint32_t otherZone = obj->GetZoneFlags(0);
        const bool before = isSet();
        // With GOB_NO_SPECULAR clear, before and checkedWhenSet are both false, so they are equal
        // and the command must show its check.
        EXPECT_EQ(Checked(c.command), before == c.checkedWhenSet);
        doc->SetModifiedFlag(false);
        EXPECT_TRUE(router().Execute(c.command));
        EXPECT_NE(isSet(), before);
        EXPECT_EQ(Checked(c.command), isSet() == c.checkedWhenSet);
        EXPECT_TRUE(doc->IsModified());
        // Taking the events also empties the record, so the second press below is compared with
        // its own events alone.
        EXPECT_EQ(run->TakeEvents(), c.events);
        if (c.zoneFlag) {
            EXPECT_EQ(obj->GetZoneFlags(0), otherZone) << "only the chosen zone";
        }
        // And back.
        EXPECT_TRUE(router().Execute(c.command));
        EXPECT_EQ(isSet(), before);
        EXPECT_EQ(run->TakeEvents(), c.events);
    }
}

TEST_F(ColorShow, TheSchemeButtonsFollowTheItemAndTheType) {
    const int box = Add("3D_Box");
    const int sphere = Add("3D_Sph");
    struct Case {
        int object;
        int item;
        bool color, hide, specular, smooth, shadower;
    };
    // Zone 0 stands for the zones in this table. Smooth belongs to an object's whole surface, so
    // it is off for a zone even on the sphere.
    const int zone = CGScCtrlBars::COLOR_ZONE0;
    const Case cases[] = {
        {box, CGScCtrlBars::COLOR_TITLE, false, false, false, false, false},
        {box, CGScCtrlBars::COLOR_POINTS, true, false, false, false, false},
        {box, CGScCtrlBars::COLOR_EDGES, true, true, false, false, false},
        // A box has no smooth shading.
        {box, CGScCtrlBars::COLOR_SURFACE, true, true, true, false, true},
        {box, zone, true, true, true, false, true},
        {sphere, CGScCtrlBars::COLOR_SURFACE, true, true, true, true, true},
        {sphere, zone, true, true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.object) + " item " + std::to_string(c.item));
        Select(c.object);
        // The title has data 0 and is already current after Select, so there is nothing to choose.
        if (c.item) {
            ASSERT_TRUE(ChooseItem(c.item));
        }
        EXPECT_EQ(Enabled(ID_SET_COLOR), c.color);
        EXPECT_EQ(Enabled(ID_HIDE_ITEM), c.hide);
        EXPECT_EQ(Enabled(ID_SPECULAR), c.specular);
        EXPECT_EQ(Enabled(ID_SMOOTH), c.smooth);
        EXPECT_EQ(Enabled(ID_SHADOWER), c.shadower);
    }
    // Pressing Smooth on the box's surface changes nothing.
    Select(box);
    ASSERT_TRUE(ChooseItem(CGScCtrlBars::COLOR_SURFACE));
    const std::uint32_t flags = Obj(box)->GetFlags();
    // The command is sent although its button is disabled, since a disabled state alone does not
    // prove that the handler leaves the object's flags and the document untouched.
    router().Execute(ID_SMOOTH);
    EXPECT_EQ(Obj(box)->GetFlags(), flags);
    EXPECT_FALSE(doc->IsModified());

    // Without a selected object the list is the title alone and every button is disabled.
    bars().SceneCombo()->setCurrentIndex(0);
    // Changing the SCENE row does not by itself refresh what is read below; the update pass does.
    router().RunUpdatePass();
    EXPECT_EQ(ColorTexts(), QStringList{QStringLiteral("COLOR")});
    EXPECT_FALSE(bars().ColorCombo()->isEnabled());
    for (int id : {ID_SET_COLOR, ID_HIDE_ITEM, ID_SPECULAR, ID_SMOOTH, ID_SHADOWER})
        EXPECT_FALSE(Enabled(id)) << id;
}

// While the scene frame is minimised its selected object cannot be edited: the list is the title
// alone (and stays so at every update); restored, it lists the object's items again.
TEST_F(ColorShow, TheColorListIsTheTitleAloneWhileTheSceneFrameIsMinimised) {
    const int box = Add("3D_Box");
    Select(box);
    ASSERT_TRUE(ChooseItem(CGScCtrlBars::COLOR_ZONE0 + 2));
    frame->showMinimized();
    Pump();
    // The first pass empties the list. The second one shows that a later update does not fill it
    // again while the frame is still minimised.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        router().RunUpdatePass();
        // The selection itself survives. Only editing is blocked, so an empty COLOR list must not
        // be taken to mean that no object is selected.
        ASSERT_EQ(bars().GetSelectedObject(), Obj(box));
        EXPECT_FALSE(bars().ColorCombo()->isEnabled());
        EXPECT_EQ(ColorTexts(), QStringList{QStringLiteral("COLOR")});
        EXPECT_EQ(bars().GetSelectedColorZone(), -1);
        EXPECT_FALSE(Enabled(ID_SET_COLOR));
    }

    frame->showNormal();
    // The restored frame is made the active one before the pass, because the toolbars follow the
    // active view.
    run->Activate(frame);
    router().RunUpdatePass();
    ASSERT_EQ(bars().GetSelectedObject(), Obj(box));
    EXPECT_TRUE(bars().ColorCombo()->isEnabled());
    EXPECT_EQ(ColorTexts().size(), 4 + 6);
    // Zone 2 was chosen before the frame was minimised, but the refilled list starts at the title
    // again and does not bring that choice back.
    EXPECT_EQ(bars().ColorCombo()->currentIndex(), 0);
}

// ----- landscape colours -----------------------------------------------------------------------

TEST_F(ColorShow, TheLandscapeColoursGoThroughTheColourDialog) {
    // Without objects the commands are disabled.
    EXPECT_FALSE(Enabled(ID_LANDSCAPE_COLOR));
    EXPECT_FALSE(Enabled(ID_SPOT_COLOR));
    Add("3D_Box");
    for (int id : {ID_LANDSCAPE_COLOR, ID_SPOT_COLOR}) {
        SCOPED_TRACE(id);
        // Picks the getter by the command, so that both colours run through the same steps and are
        // read anew each time.
        auto colour = [&] {
            return id == ID_LANDSCAPE_COLOR ? scene().GetLandscapeColor() : scene().GetSpotColor();
        };
        const std::array<float, 3> before = colour();
        ASSERT_TRUE(Enabled(id));
        // Even a cancelled dialog leaves a request behind, which is how the starting colour is
        // checked below.
        run->dialogs->PushColor(std::nullopt);
        router().Execute(id);
        EXPECT_EQ(colour(), before);
        EXPECT_FALSE(doc->IsModified());
        EXPECT_EQ(run->dialogs->Requests().back().initialColor.rgb(),
                  QColor(int(before[0] * 255.0f), int(before[1] * 255.0f), int(before[2] * 255.0f))
                      .rgb());

        run->dialogs->PushColor(QColor(255, 0, 51));
        router().Execute(id);
        // 255 gives exactly 1, and 51 is scaled with the same multiplication as in the command,
        // because the arrays are compared exactly.
        EXPECT_EQ(colour(), (std::array<float, 3>{1.0f, 0.0f, 51.0f * (1.0f / 255.0f)}));
        EXPECT_TRUE(doc->IsModified());
        // Reset for the second colour, whose cancelled dialog must again leave the document
        // unmodified.
        doc->SetModifiedFlag(false);
    }
    EXPECT_TRUE(run->TakeEvents().empty());
}

// ----- display toggles -------------------------------------------------------------------------

TEST_F(ColorShow, TheDisplayTogglesFlipTheirOptionInEveryViewAndLeaveTheDocument) {
    struct Toggle {
        int id;
        std::uint32_t mask;
    };
    const Toggle toggles[] = {
        {ID_SHOW_POINTS, GSC_SHOW_POINTS},       {ID_SHOW_EDGES, GSC_SHOW_EDGES},
        {ID_SHOW_FACES, GSC_SHOW_FACES},         {ID_SHOW_REFLECTION, GSC_SHOW_REFLECTION},
        {ID_SHOW_SHADOWS, GSC_SHOW_SHADOWS},     {ID_SHOW_TEXTURES, GSC_SHOW_TEXTURES},
        {ID_SHOW_OWN_CS, GSC_SHOW_OWN_CS},       {ID_SHOW_PARENT_CS, GSC_SHOW_PARENT_CS},
        {ID_SHOW_PERSPECTIVE, GSC_PERSPECTIVE},  {ID_SHOW_FAR_OBJECTS, GSC_FAR_AS_BACKGROUND},
        {ID_HIDE_SELECTION, GSC_HIDE_SELECTION},
    };
    // An empty scene has nothing to show.
    for (const Toggle& t : toggles)
        EXPECT_FALSE(Enabled(t.id)) << t.id;
    Add("3D_Box");
    CGScChildFrm2* second = SecondFrame();
    ASSERT_TRUE(second);
    CGScChildFrm2* views[2] = {frame, second};
    // Counts the toggles so that the view that presses first alternates: even rows start in the
    // first frame, odd rows in the second. A toggle that worked from one of the frames only would
    // fail.
    int k = 0;
    for (const Toggle& t : toggles) {
        SCOPED_TRACE(t.id);
        // Each toggle is pressed in one view and read in both.
        CGScChildFrm2* in = views[k % 2];
        CGScChildFrm2* other = views[(k + 1) % 2];
        ++k;
        run->Activate(in);
        // Drops whatever the change of the active frame may have recorded, so that the check below
        // sees the command alone.
        run->TakeEvents();
        const bool before = scene().HasDisplayOption(t.mask);
        // The other option bits. They must be the same after the press, which catches a toggle
        // that writes the whole mask.
        const std::uint32_t rest = scene().GetDisplayOptions() & ~t.mask;
        ASSERT_TRUE(Enabled(t.id));
        EXPECT_EQ(Checked(t.id), before);
        EXPECT_TRUE(router().Execute(t.id));
        EXPECT_NE(scene().HasDisplayOption(t.mask), before);
        EXPECT_EQ(scene().GetDisplayOptions() & ~t.mask, rest) << "only its own bit";
        EXPECT_EQ(Checked(t.id), !before);
        EXPECT_TRUE(run->TakeEvents().empty()) << "display options send no scene event";
        run->Activate(other);
        EXPECT_EQ(Checked(t.id), !before);
        run->TakeEvents();
        // Switched back from the other view, which shows that both act on one shared option. It
        // also leaves the options as they were for the next row.
        EXPECT_TRUE(router().Execute(t.id));
        EXPECT_EQ(scene().HasDisplayOption(t.mask), before);
        EXPECT_EQ(Checked(t.id), before);
        EXPECT_FALSE(doc->IsModified());
        EXPECT_TRUE(run->TakeEvents().empty());
    }
}

TEST_F(ColorShow, LandscapeReflectionMarksTheDocumentModified) {
    Add("3D_Box");
    ASSERT_EQ(scene().GetLandscapeReflection(), 0);
    EXPECT_FALSE(Checked(ID_LANDSCAPE_REFLECTION));
    EXPECT_TRUE(router().Execute(ID_LANDSCAPE_REFLECTION));
    // Any non-zero value counts as on; the exact number is not part of the rule. Unlike the
    // display toggles, this switch marks the document as modified.
    EXPECT_NE(scene().GetLandscapeReflection(), 0);
    EXPECT_TRUE(Checked(ID_LANDSCAPE_REFLECTION));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(router().Execute(ID_LANDSCAPE_REFLECTION));
    EXPECT_EQ(scene().GetLandscapeReflection(), 0);
    EXPECT_TRUE(run->TakeEvents().empty());
}

TEST_F(ColorShow, HideLandscapeActsOnTheActiveViewOnly) {
    Add("3D_Box");
    CGScChildFrm2* second = SecondFrame();
    ASSERT_TRUE(second);
    CGScView3D* v1 = frame->GetView3D();
    CGScView3D* v2 = second->GetView3D();
    ASSERT_TRUE(v1 && v2);
    // The new frame has taken over as the active view, so the command below must act on v2 and not
    // on the fixture's frame.
    ASSERT_EQ(bars().GetActiveView3D(), v2);
    ASSERT_TRUE(v1->m_bLandscape && v2->m_bLandscape);
    // The check mark is the opposite of m_bLandscape: checked means that the landscape is hidden.
    EXPECT_FALSE(Checked(ID_HIDE_LANDSCAPE));
    EXPECT_TRUE(router().Execute(ID_HIDE_LANDSCAPE));
    EXPECT_FALSE(v2->m_bLandscape);
    EXPECT_TRUE(v1->m_bLandscape);
    EXPECT_TRUE(Checked(ID_HIDE_LANDSCAPE));
    // Nothing is pressed here. The check mark is read again for the newly active view, whose
    // landscape is still shown.
    run->Activate(frame);
    EXPECT_FALSE(Checked(ID_HIDE_LANDSCAPE));
    EXPECT_FALSE(doc->IsModified());
}

// ----- Hide and Show Toolbars ------------------------------------------------------------------

TEST_F(ColorShow, HideToolbarsResetsTheControlsAndShowToolbarsBringsTheBandsBack) {
    const int box = Add("3D_Box");
    Select(box);
    ASSERT_TRUE(ChooseItem(CGScCtrlBars::COLOR_SURFACE));
    // Each combo is moved off row 0 first, otherwise the reset checked below would pass without
    // doing anything.
    bars().TypeCombo()->setCurrentIndex(3);
    bars().CoordCombo()->setCurrentIndex(2);
    bars().TexCombo()->setCurrentIndex(2);

    EXPECT_TRUE(router().Execute(ID_HIDE_TOOLBARS));
    // The loop relies on the factory to 3D view bands being consecutive numbers. The document and
    // sun bands lie outside that range and stay visible.
    for (int band = CGScCtrlBars::BAND_FACTORY; band <= CGScCtrlBars::BAND_VIEW3D; ++band)
        EXPECT_TRUE(bars().GetToolBar(band)->isHidden()) << band;
    EXPECT_FALSE(bars().GetToolBar(CGScCtrlBars::BAND_DOCUMENT)->isHidden());
    EXPECT_FALSE(bars().GetToolBar(CGScCtrlBars::BAND_SUN)->isHidden());
    // The selection is gone in every view.
    EXPECT_EQ(scene().GetSelected(), -1);

    EXPECT_TRUE(router().Execute(ID_SHOW_TOOLBARS));
    for (int band = CGScCtrlBars::BAND_FACTORY; band <= CGScCtrlBars::BAND_VIEW3D; ++band)
        EXPECT_FALSE(bars().GetToolBar(band)->isHidden()) << band;
    for (QComboBox* combo :
         {bars().TypeCombo(), bars().SceneCombo(), bars().ParCombo(), bars().CoordCombo(),
          bars().RefCombo(), bars().ColorCombo(), bars().TexCombo()})
        EXPECT_EQ(combo->currentIndex(), 0) << combo->property("korvelId").toInt();
    EXPECT_EQ(scene().GetSelected(), -1);
    EXPECT_FALSE(doc->IsModified());
    // Twice in a row is harmless.
    EXPECT_TRUE(router().Execute(ID_SHOW_TOOLBARS));
    EXPECT_FALSE(bars().GetToolBar(CGScCtrlBars::BAND_SCENE)->isHidden());
}

TEST_F(ColorShow, AToolbarThatHidesResetsItsControlsFirst) {
    const int box = Add("3D_Box");
    struct Case {
        int toggle;
        int band;
        QComboBox* combo;
    };
    const Case cases[] = {
        {ID_TOOLBAR_FACTORY, CGScCtrlBars::BAND_FACTORY, bars().TypeCombo()},
        {ID_TOOLBAR_SCENE, CGScCtrlBars::BAND_SCENE, bars().SceneCombo()},
        {ID_TOOLBAR_LOCATION, CGScCtrlBars::BAND_LOCATION, bars().CoordCombo()},
        {ID_TOOLBAR_PARENT, CGScCtrlBars::BAND_PARENT, bars().RefCombo()},
        {ID_TOOLBAR_COLOR, CGScCtrlBars::BAND_COLOR, bars().ColorCombo()},
        {ID_TOOLBAR_TEXTURE, CGScCtrlBars::BAND_TEXTURE, bars().TexCombo()},
    };
    // Through the command (the Toolbars menu) and through the toolbar area's own menu, which
    // lists the toolbars in band order.
    for (bool areaMenu : {false, true}) {
        // Switches a toolbar in one of the two ways and reports whether the command ran or the
        // menu entry was found, so that a missing entry fails the test instead of passing
        // silently.
        auto toggle = [&](const Case& c) {
            if (!areaMenu)
                return router().Execute(c.toggle);
            // createPopupMenu hands the menu over to its caller, so it is owned here and deleted
            // after each use.
            std::unique_ptr<QMenu> menu(run->main()->createPopupMenu());
            // The band number serves as the row in the menu. QList::value gives a null pointer for
            // a row that does not exist.
            QAction* action = menu ? menu->actions().value(c.band) : nullptr;
            if (action)
                action->trigger();
            return action != nullptr;
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.toggle << (areaMenu ? " area menu" : ""));
            // Repeated for each case, because hiding the Scene toolbar drops the selection and the
            // Color list goes back to its title.
            Select(box);
            ASSERT_TRUE(ChooseItem(CGScCtrlBars::COLOR_EDGES));
            // Setting the row in code is not enough for REF: the mark is made between the
            // drop-down and close-up handlers, so they are called here as the user's click would
            // do. Row 1 marks the scene itself, which reads as -1; with no mark the value is -2.
            if (c.combo == bars().RefCombo()) {
                // 'scene' marked as the new parent.
                bars().OnRefComboDropDown();
                c.combo->setCurrentIndex(1);
                bars().OnRefComboCloseUp();
                ASSERT_EQ(scene().GetMarkedParent(), -1);
            } else if (c.combo != bars().SceneCombo() && c.combo != bars().ColorCombo()) {
                c.combo->setCurrentIndex(1);
            }
            // Without this the reset check would prove nothing for a combo that was already at row
            // 0.
            ASSERT_NE(c.combo->currentIndex(), 0);
            EXPECT_TRUE(toggle(c));
            EXPECT_TRUE(bars().GetToolBar(c.band)->isHidden());
            EXPECT_EQ(c.combo->currentIndex(), 0);
            if (c.band == CGScCtrlBars::BAND_SCENE) {
                EXPECT_EQ(scene().GetSelected(), -1) << "deselected in every view";
            }
            if (c.band == CGScCtrlBars::BAND_PARENT) {
                EXPECT_EQ(scene().GetMarkedParent(), -2) << "no REF mark left";
            }
            // Shown again, the toolbar keeps its controls at row 0.
            EXPECT_TRUE(toggle(c));
            EXPECT_FALSE(bars().GetToolBar(c.band)->isHidden());
            EXPECT_EQ(c.combo->currentIndex(), 0);
        }
    }
}

// A right click on the toolbar area opens the toolbar toggles of the Toolbars menu, not Qt's own
// list of toolbars, whose entries hide a toolbar behind its command's back.
TEST_F(ColorShow, ARightClickOnTheToolbarsOpensTheToolbarCommands) {
    CGScMainFrame* main = run->main();
    const int toggles[] = {ID_VIEW_TOOLBAR,     ID_TOOLBAR_FACTORY, ID_TOOLBAR_SCENE,
                           ID_TOOLBAR_LOCATION, ID_TOOLBAR_PARENT,  ID_TOOLBAR_COLOR,
                           ID_TOOLBAR_TEXTURE,  ID_TOOLBAR_SHOW,    ID_TOOLBAR_VIEW3D,
                           ID_TOOLBAR_SUN};
    // The expected entries are the router's own actions in menu order. Pointers are compared, so a
    // copy with the same text would not pass.
    QList<QAction*> commands;
    for (int id : toggles)
        commands.push_back(router().FindAction(id));

    QToolBar* sceneBar = bars().GetToolBar(CGScCtrlBars::BAND_SCENE);
    // The event goes to the main window, so the centre of the Scene toolbar is given in the main
    // window's coordinates, and once more in global ones.
    const QPoint at = sceneBar->mapTo(main, sceneBar->rect().center());
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, main->mapToGlobal(at));
    QApplication::sendEvent(main, &click);
    ASSERT_TRUE(WaitFor([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }));
    // A guarded pointer, which turns null when the menu is deleted. The last check of the test
    // depends on that.
    QPointer<QMenu> popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    EXPECT_EQ(popup->actions(), commands);
    for (int band = 0; band < CGScCtrlBars::BAND_COUNT; ++band)
        EXPECT_FALSE(popup->actions().contains(bars().GetToolBar(band)->toggleViewAction()));
    popup->close();
    ASSERT_TRUE(WaitFor([&] { return popup.isNull(); })) << "the menu goes when it closes";
}

// ----- status-bar help of the filled combos ----------------------------------------------------

TEST_F(ColorShow, TheStatusBarExplainsTheColorItemsByTheirData) {
    const int sphere = Add("3D_Sph");
    Select(sphere);
    CGScStatusBar* status = bars().GetStatusBar();
    // Below, rows are put into the lists by hand and highlighted in open popups. An update pass in
    // between could rebuild them, so those caused by input are stopped first.
    StopInputUpdatePasses(router());
    QComboBox* color = bars().ColorCombo();
    // The help text belongs to an open list, so the popup must be visible before a row is
    // highlighted.
    color->showPopup();
    Pump();
    ASSERT_TRUE(color->view()->isVisible());
    const QString select = QStringLiteral("Select ");
    const QString of = QStringLiteral(" of the selected object");
    struct Case {
        int data;
        QString text;
    };
    // The data are those of the filled list: 1, 2 and 3 are points, edges and surface, and 5 is
    // zone index 1, since zones start at 4.
    const Case cases[] = {
        {0, QLatin1String(CGScStatusBar::kTitleRowText)},
        {1, select + QStringLiteral("'points' to set the color of points") + of},
        {2, select + QStringLiteral("'edges' to set the color of edges") + of},
        {3,
         select + QStringLiteral("'surface' to set the color/texture of the entire surface") + of},
        {5,
         select + QStringLiteral("this zone") + of + QStringLiteral(" to set its color/texture")},
    };
    for (const Case& c : cases) {
        const int row = color->findData(c.data);
        ASSERT_GE(row, 0);
        // Moves the highlight inside the popup only. The combo's chosen item stays as it is, just
        // as when the mouse passes over the rows.
        color->view()->setCurrentIndex(color->model()->index(row, 0));
        EXPECT_EQ(status->DroppedComboHelp(), c.text) << c.data;
    }
    color->hidePopup();
    Pump();

    // A list without the surface row: the rows after the edges still read as what they are.
    color->clear();
    color->addItem(QStringLiteral("COLOR"), 0);
    color->addItem(QStringLiteral("edges"), 2);
    bars().AddZoneItem(0, 1);
    color->showPopup();
    Pump();
    color->view()->setCurrentIndex(color->model()->index(1, 0));
    EXPECT_EQ(status->DroppedComboHelp(),
              select + QStringLiteral("'edges' to set the color of edges") + of);
    color->view()->setCurrentIndex(color->model()->index(2, 0));
    EXPECT_EQ(status->DroppedComboHelp(), select + QStringLiteral("this zone") + of +
                                              QStringLiteral(" to set its color/texture"));
    color->hidePopup();
    Pump();

    // The PAR combo explains the selected object's parameters by their data.
    QComboBox* par = bars().ParCombo();
    // The item's data are the parameter's index, 0, while its row is 1 because the title comes
    // first.
    par->addItem(QString::fromStdString(Obj(sphere)->GetParamName(0)), 0);
    par->showPopup();
    Pump();
    par->view()->setCurrentIndex(par->model()->index(1, 0));
    EXPECT_EQ(status->DroppedComboHelp(),
              QString::fromStdString(Obj(sphere)->GetParamDescription(0)));
    par->hidePopup();
    Pump();
}

// The texture rows explain the texture of the zone the COLOR item names (zone 0 for the
// surface), and nothing when that zone has no texture or the item names no zone of the object.
TEST_F(ColorShow, TheStatusBarExplainsTheTextureRowsOfTheChosenZone) {
    const int sphere = Add("3D_Sph");
    CGOb* obj = Obj(sphere);
    int type = -1;
    // Finds the first texture type with at least one parameter and one colour of its own, so that
    // both lists have something to explain. The loop stops as soon as a type is found.
    for (int t = 0; t < GetTextureTypeCount() && type < 0; ++t)
        if (const auto tx = CreateTextureOfType(t);
            tx && tx->GetParamCount() > 0 && tx->GetColorCount() > 0)
            type = t;
    ASSERT_GE(type, 0);
    // Only zone index 1 gets a texture. Zone 0 stays without one and serves as the counterexample
    // below.
    ASSERT_TRUE(obj->SetZoneTexture(1, TextureTypes(), type));
    const CTx* tx = obj->GetZoneTexture(1);
    ASSERT_TRUE(tx);
    Select(sphere);
    StopInputUpdatePasses(router());
    CGScStatusBar* status = bars().GetStatusBar();

    QComboBox* tpar = bars().TParCombo();
    // The rows number the base parameters first, so this data value is the texture's first own
    // parameter, which the texture itself knows as index 0. The row must lie below the title; -1
    // would mean that it is missing.
    const int ownRow = tpar->findData(kTxBaseParamCount);
    ASSERT_GT(ownRow, 0);
    QComboBox* tcol = bars().TColCombo();
    tcol->addItem(QStringLiteral("C1"), 0);
    // Opens a combo, highlights a row and returns its help. The combo is enabled first because a
    // disabled one may not suit the chosen zone yet must still be asked, and the text is read
    // before the popup closes, as it describes an open list.
    auto help = [&](QComboBox* combo, int row) {
        combo->setEnabled(true);
        combo->showPopup();
        Pump();
        EXPECT_TRUE(combo->view()->isVisible());
        combo->view()->setCurrentIndex(combo->model()->index(row, 0));
        const QString text = status->DroppedComboHelp();
        combo->hidePopup();
        Pump();
        return text;
    };
    struct Case {
        int item;
        bool explained;
    };
    // The surface stands for zone 0 here, so it has no texture to explain, although zone 1 has
    // one.
    const Case cases[] = {
        {CGScCtrlBars::COLOR_ZONE0 + 1, true},
        // Zone 0, untextured.
        {CGScCtrlBars::COLOR_SURFACE, false},
        {CGScCtrlBars::COLOR_ZONE0, false},
        {CGScCtrlBars::COLOR_EDGES, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        ASSERT_TRUE(ChooseItem(c.item));
        EXPECT_EQ(help(tpar, ownRow),
                  c.explained ? QString::fromStdString(tx->GetParamDescription(0)) : QString());
        EXPECT_EQ(help(tcol, 1),
                  c.explained ? QString::fromStdString(tx->GetColorDescription(0)) : QString());
        // The base parameters and the title rows read the same everywhere.
        EXPECT_EQ(help(tpar, 0), QLatin1String(CGScStatusBar::kTitleRowText));
        EXPECT_EQ(help(tcol, 0), QLatin1String(CGScStatusBar::kTitleRowText));
    }
    // A zone item left over from an object with more zones names nothing here.
    bars().ColorCombo()->addItem(QStringLiteral("zone 9"), CGScCtrlBars::COLOR_ZONE0 + 8);
    bars().ColorCombo()->setCurrentIndex(bars().ColorCombo()->count() - 1);
    EXPECT_EQ(bars().GetSelectedColorZone(), -1);
    EXPECT_EQ(help(tpar, ownRow), QString());
    EXPECT_EQ(help(tcol, 1), QString());
}

// ----- the 3D view shows a new colour ----------------------------------------------------------

TEST_F(ColorShow, ARecolouredSurfaceShowsItsNewColourInTheView) {
    const int box = Add("3D_Box");
    CGScView3D* view = frame->GetView3D();
    ASSERT_TRUE(view);
    // Draws the view and returns the number of clearly red pixels with the size of the image. Red
    // must exceed 60 and be more than three times green and blue plus 10: (200, 50, 50) counts
    // since 200 > 160, while (80, 30, 10) does not since 80 < 100. A ratio is used because
    // lighting darkens the faces unevenly.
    auto redPixels = [&] {
        view->RedrawNow();
        Pump();
        const QImage image = view->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                if (qRed(p) > 60 && qRed(p) > 3 * qGreen(p) + 10 && qRed(p) > 3 * qBlue(p) + 10)
                    ++n;
            }
        return std::make_pair(n, image.width() * image.height());
    };
    const auto [before, area] = redPixels();
    ASSERT_GT(area, 0);
    Select(box);
    ASSERT_TRUE(ChooseItem(CGScCtrlBars::COLOR_SURFACE));
    run->dialogs->PushColor(QColor(255, 0, 0));
    ASSERT_TRUE(router().Execute(ID_SET_COLOR));
    // Unselected, so that the highlight of the selection does not hide the faces' colour.
    bars().SceneCombo()->setCurrentIndex(0);
    // The scene's selection is cleared as well as the combo's row, since the highlight is drawn
    // from the scene.
    scene().SetSelected(-1);
    const int after = redPixels().first;
    // For an image of 800 by 600 pixels this allows fewer than 480 red pixels at the start and
    // asks for more than 2400 additional ones afterwards. The wide gap keeps the test independent
    // of the exact view and lighting.
    EXPECT_LT(before, area / 1000);
    EXPECT_GT(after, before + area / 200) << "the box's faces show red";
}

} // namespace
} // namespace korvel::test
