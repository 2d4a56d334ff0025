// The Texture toolbar on a scene in a real scene frame: applying and removing texture types on a
// zone and on the whole surface, the current-texture text, stepping the base and the own
// parameters, the palette colours, Copy and Paste Texture, and a checkerboard applied through
// the toolbar showing in the 3D view.

#include "SceneToolbarTest.h"

#include "app/CSpinButton.h"
#include "framework/ui/CCmdUI.h"
#include "render/texture/CTx.h"
#include "render/texture/TextureTypeRegistry.h"
#include "render/view/CGScView3D.h"
#include "scene/CGOb.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>

#include <string>
#include <string_view>
#include <vector>

namespace korvel::test {
namespace {

// These numbers serve twice: as item data of the TEX rows, looked up by ChooseTex(), and as the
// argument of CreateTextureOfType(). The tests compare the results by name ("2_Grid", " File",
// "Bricks", "ChBoard"), so a renumbered type shows up as a wrong name.
constexpr int kGrid2 = 3;
constexpr int kFile = 6;
constexpr int kBricks = 7;
constexpr int kChBoard = 8;
constexpr int kSurface = CGScCtrlBars::COLOR_SURFACE;
// Item data of the COLOR combo for a zone. Zone codes are consecutive, so the code of zone z is
// COLOR_ZONE0 + z with z counted from 0; a box uses Zone(0) to Zone(5).
constexpr int Zone(int z) {
    return CGScCtrlBars::COLOR_ZONE0 + z;
}

// Drives the toolbar through its combos and handlers. The Select and Choose helpers end with an
// update pass, because that pass brings the texts and enabled states into line with a new choice;
// a test that changes a combo directly sees the state before that. Texture() is different: it
// writes to the object itself, to prepare a starting state without going through a command.
class TextureCommands : public SceneToolbarTest {
protected:
    // Selects object i in the SCENE combo, as its close-up does.
    void Select(int i) {
        // Row 0 of the combo is not an object, so object i stands in row i + 1. Setting the index
        // from code does not count as a user's choice in Qt, hence the handler is called
        // explicitly on the next line.
        bars().SceneCombo()->setCurrentIndex(i + 1);
        bars().OnSelectedObjectChanged(true);
        // A failed ASSERT here leaves this helper only; the calling test runs on, but is reported
        // as failed.
        ASSERT_EQ(scene().GetSelected(), i);
        router().RunUpdatePass();
    }
    // Chooses the TEX row of a type (-1 for " none").
    bool ChooseTex(int t) {
        QComboBox* tex = bars().TexCombo();
        // Two meanings of -1 meet here: as t it is the item data of the " none" row, while as the
        // result of findData() it means that no row has this data. The title row has -2.
        const int row = tex->findData(t);
        if (row < 0)
            return false;
        tex->setCurrentIndex(row);
        router().RunUpdatePass();
        return true;
    }
    // Opens the TPAR list, chooses the row of the item data and closes the list, as the user
    // does.
    bool ChooseTPar(int data) {
        // The drop-down handler must run before the row is looked up, since it refills the list
        // for the texture at hand and rows may move or vanish. The close-up handler then records
        // the class the list was made for, which the own parameters need before the spin steps
        // them.
        bars().OnTParComboDropDown();
        QComboBox* tpar = bars().TParCombo();
        // The item data is the parameter's index: values below kTxBaseParamCount are base
        // parameters, and kTxBaseParamCount + n is own parameter n of the texture's class.
        const int row = tpar->findData(data);
        if (row < 0)
            return false;
        tpar->setCurrentIndex(row);
        bars().OnTParComboCloseUp();
        router().RunUpdatePass();
        return true;
    }
    // Fills every zone of the object with a new texture of the type (-1 leaves a zone bare).
    void Texture(int i, const std::vector<int>& types) {
        // The types must name each zone of the object, which the next check enforces. Old textures
        // are removed first, so a repeated call starts from new textures with default parameters;
        // fetch CTx pointers again after calling this.
        CGOb* obj = Obj(i);
        ASSERT_EQ(int(types.size()), obj->GetZoneCount());
        for (int z = 0; z < obj->GetZoneCount(); ++z) {
            obj->RemoveZoneTexture(z);
            if (types[z] >= 0) {
                ASSERT_TRUE(obj->SetZoneTexture(z, CreateTextureOfType(types[z])));
            }
        }
    }
    // The type name of every zone's texture ("" for none).
    std::vector<std::string> ZoneTypes(int i) const {
        // The names are the registry's own spelling, compared exactly; the file type's name begins
        // with a space, " File".
        std::vector<std::string> names;
        const CGOb* obj = Obj(i);
        for (int z = 0; z < obj->GetZoneCount(); ++z)
            names.push_back(obj->GetZoneTexture(z) ? obj->GetZoneTexture(z)->GetName() : "");
        return names;
    }
    // The text is refreshed by the update pass, so reading the label without one could give the
    // text of the previous state.
    QString StaticText() {
        router().RunUpdatePass();
        return bars().TextureStatic()->text();
    }
    // Rows in list order with the title row included. Callers that want a class's own parameters
    // in TPAR skip the title and the base rows with mid(1 + kTxBaseParamCount).
    QStringList Texts(const QComboBox* combo) const {
        QStringList texts;
        for (int r = 0; r < combo->count(); ++r)
            texts.push_back(combo->itemText(r));
        return texts;
    }
};

// The expected ZoneTypes() of a box, which has six zones, when they share one type.
std::vector<std::string> Six(const std::string& name) {
    return std::vector<std::string>(6, name);
}

// ----- Apply Texture ---------------------------------------------------------------------------

TEST_F(TextureCommands, ApplyPutsATypeOnAZoneOrTheWholeSurfaceAndRemovesIt) {
    // The steps build on each other: `zones` is the whole object after the step, so the order of
    // the table matters. For example, "none on one zone" leaves five Bricks because the step
    // before it put Bricks on all six zones.
    struct Step {
        const char* what;
        int item;
        int type; // -1 " none"
        std::vector<std::string> zones;
        const char* text;
    };
    const std::string cb = "ChBoard";
    const std::string br = "Bricks";
    const std::vector<Step> steps = {
        {"a type on one zone", Zone(2), kChBoard, {"", "", cb, "", "", ""}, "ChBoard"},
        // Every zone takes the type, the one with another type too.
        {"a type on the surface", kSurface, kBricks, Six(br), "6 * Bricks"},
        {"none on one zone", Zone(0), -1, {"", br, br, br, br, br}, "none"},
        {"another type on one zone", Zone(5), kGrid2, {"", br, br, br, br, "2_Grid"}, "2_Grid"},
        {"none on the surface", kSurface, -1, Six(""), "none"},
    };
    const int box = Add("3D_Box");
    Select(box);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // Cleared for each step, so that the flag found below was set by this step's command and
        // not by an earlier one.
        doc->SetModifiedFlag(false);
        // The item comes before the type, because TEX is usable only while a zone or the surface
        // is chosen in COLOR.
        ASSERT_TRUE(ChooseItem(s.item));
        ASSERT_TRUE(ChooseTex(s.type));
        ASSERT_TRUE(Enabled(ID_APPLY_TEXTURE));
        EXPECT_TRUE(router().Execute(ID_APPLY_TEXTURE));
        EXPECT_EQ(ZoneTypes(box), s.zones);
        EXPECT_EQ(StaticText(), QString::fromLatin1(s.text));
        EXPECT_TRUE(doc->IsModified());
        // Textures change neither collectors nor shadows: no scene event.
        EXPECT_TRUE(run->TakeEvents().empty());
        // Applied once, nothing is left to change.
        EXPECT_FALSE(Enabled(ID_APPLY_TEXTURE));
    }
    EXPECT_EQ(run->dialogs->Unanswered(), 0);
}

// Applying to the surface fills in the zones that lack the type and leaves the others as they are.
// Replacing them too would lose parameters the user has already set.
TEST_F(TextureCommands, ApplyOnTheSurfaceKeepsTheZonesThatHaveTheTypeAlready) {
    const int box = Add("3D_Box");
    Texture(box, {kChBoard, -1, -1, -1, -1, -1});
    CTx* kept = Obj(box)->GetZoneTexture(0);
    // Own parameter 0 of a new checkerboard is 3, so this step makes it 4. Below, zone 0 must
    // still have the 4 and the same object, while the newly filled zone 1 has the default 3.
    ASSERT_TRUE(kept->StepParam(0, +1));
    Select(box);
    ASSERT_TRUE(ChooseItem(kSurface));
    ASSERT_TRUE(ChooseTex(kChBoard));
    EXPECT_TRUE(router().Execute(ID_APPLY_TEXTURE));
    EXPECT_EQ(ZoneTypes(box), Six("ChBoard"));
    EXPECT_EQ(Obj(box)->GetZoneTexture(0), kept);
    EXPECT_EQ(kept->GetIntParam(0), 4);
    EXPECT_EQ(Obj(box)->GetZoneTexture(1)->GetIntParam(0), 3);
}

// The command is enabled when at least one target zone would end up different: for a type, a zone
// without that type; for " none", a zone with a texture. The title row names no type, and the
// edges have no zones to put one on.
TEST_F(TextureCommands, ApplyIsDisabledWhereItWouldChangeNothing) {
    const int box = Add("3D_Box");
    Select(box);
    struct Case {
        const char* what;
        std::vector<int> types;
        int item;
        int tex; // -2 the title row
        bool enabled;
    };
    // The surface cases differ by one zone on purpose: with six 2_Grid zones there is nothing to
    // do, and with five of them and a bare sixth the command is enabled again.
    const std::vector<Case> cases = {
        {"none on a bare surface", {-1, -1, -1, -1, -1, -1}, kSurface, -1, false},
        {"none on a bare zone", {-1, -1, -1, -1, -1, -1}, Zone(1), -1, false},
        {"none on a partly textured surface", {-1, kGrid2, -1, -1, -1, -1}, kSurface, -1, true},
        {"the type the zone has", {-1, kGrid2, -1, -1, -1, -1}, Zone(1), kGrid2, false},
        {"another type than the zone's", {-1, kGrid2, -1, -1, -1, -1}, Zone(1), kBricks, true},
        {"a type all zones have", std::vector<int>(6, kGrid2), kSurface, kGrid2, false},
        {"a type one zone lacks",
         {kGrid2, kGrid2, kGrid2, kGrid2, kGrid2, -1},
         kSurface,
         kGrid2,
         true},
        {"the title row", {-1, -1, -1, -1, -1, -1}, kSurface, -2, false},
        {"the edges", {-1, -1, -1, -1, -1, -1}, CGScCtrlBars::COLOR_EDGES, kGrid2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Texture(box, c.types);
        // The surface is chosen first so that TEX can be set, and the item under test last. The
        // chosen type stays when a zone or the surface follows; for the edges the update puts TEX
        // back to its title, which the checks after the loop read from the last case.
        ASSERT_TRUE(ChooseItem(kSurface));
        ASSERT_TRUE(ChooseTex(c.tex));
        ASSERT_TRUE(ChooseItem(c.item));
        EXPECT_EQ(bars().CanApplyTexture(), c.enabled);
        EXPECT_EQ(Enabled(ID_APPLY_TEXTURE), c.enabled);
    }
    // Outside a zone or the surface the TEX combo shows its title and is disabled.
    EXPECT_EQ(bars().TexCombo()->currentIndex(), 0);
    EXPECT_FALSE(Enabled(IDC_TEX_COMBO));
}

// The file type is the one that needs a dialog here. The picture is chosen before any zone is
// written, so a cancel leaves the object untouched, and one answer serves the six zones.
TEST_F(TextureCommands, TheFileTypeAsksForItsPictureOnceForTheWholeSurface) {
    const QString picture = tree.Folder("Textures") + QStringLiteral("/brick.bmp");
    // A real picture on disk, so the command has a readable file to work with once the dialog has
    // answered.
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(qRgb(200, 40, 40));
    ASSERT_TRUE(image.save(picture, "BMP"));
    const int box = Add("3D_Box");
    Select(box);
    ASSERT_TRUE(ChooseItem(kSurface));
    ASSERT_TRUE(ChooseTex(kFile));

    // Cancelled: nothing changes.
    run->dialogs->PushOpenFile(std::nullopt);
    // True even though the user cancels: the result says that the command was carried out, not
    // that something changed. The zones and the modified flag show that nothing did.
    EXPECT_TRUE(router().Execute(ID_APPLY_TEXTURE));
    EXPECT_EQ(ZoneTypes(box), Six(""));
    EXPECT_FALSE(doc->IsModified());

    // Drops the cancelled request, so the count below covers the second run alone. A dialog per
    // zone would give 6 requests instead of 1.
    run->dialogs->Clear();
    run->dialogs->PushOpenFile(picture);
    EXPECT_TRUE(router().Execute(ID_APPLY_TEXTURE));
    ASSERT_EQ(run->dialogs->Requests().size(), 1u);
    EXPECT_EQ(run->dialogs->Requests()[0].kind, CScriptedDialogs::Kind::OpenFile);
    EXPECT_EQ(ZoneTypes(box), Six(" File"));
    for (int z = 0; z < 6; ++z)
        EXPECT_EQ(Obj(box)->GetZoneTexture(z)->GetPath(), picture.toStdString()) << z;
    // The zones share the path but not the texture object; otherwise stepping a parameter of one
    // zone would change the others.
    EXPECT_NE(Obj(box)->GetZoneTexture(0), Obj(box)->GetZoneTexture(1));
    // Two spaces follow the asterisk: one from the "6 * " pattern and one that belongs to the name
    // " File".
    EXPECT_EQ(StaticText(), QStringLiteral("6 *  File"));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(run->dialogs->Unanswered(), 0);
}

// ----- the current texture and the controls that read it --------------------------------------

TEST_F(TextureCommands, TheCurrentTextureTextAndTheReadingControlsFollowTheZones) {
    // `readable` says whether there is one texture type whose parameters TPAR and TCOL can show: a
    // textured zone, or a surface whose six zones have the same type.
    struct Case {
        const char* what;
        std::vector<int> types;
        int item;
        const char* text;
        bool readable;
    };
    // The surface text is decided in this order: no texture gives "none"; a bare zone beside
    // textured ones gives the count, whatever the types; then one common type gives "6 * name" and
    // a mixture "diff. types". So four ChBoard, one 2_Grid and a bare zone read "5 tex. of 6", not
    // "diff. types".
    const std::vector<Case> cases = {
        {"a bare surface", std::vector<int>(6, -1), kSurface, "none", false},
        {"two of six", {kChBoard, -1, kChBoard, -1, -1, -1}, kSurface, "2 tex. of 6", false},
        {"five of six",
         {kChBoard, kGrid2, kChBoard, kChBoard, kChBoard, -1},
         kSurface,
         "5 tex. of 6",
         false},
        {"one type everywhere", std::vector<int>(6, kChBoard), kSurface, "6 * ChBoard", true},
        {"different types",
         {kChBoard, kChBoard, kChBoard, kChBoard, kChBoard, kGrid2},
         kSurface,
         "diff. types",
         false},
        {"one zone of them",
         {kChBoard, kChBoard, kChBoard, kChBoard, kChBoard, kGrid2},
         Zone(5),
         "2_Grid",
         true},
        {"a bare zone", {kChBoard, -1, -1, -1, -1, -1}, Zone(1), "none", false},
        {"the points", std::vector<int>(6, kChBoard), CGScCtrlBars::COLOR_POINTS, "", false},
    };
    const int box = Add("3D_Box");
    Select(box);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Texture(box, c.types);
        ASSERT_TRUE(ChooseItem(c.item));
        EXPECT_EQ(StaticText(), QString::fromLatin1(c.text));
        EXPECT_EQ(bars().GetReadableTexture() != nullptr, c.readable);
        EXPECT_EQ(Enabled(IDC_TPAR_COMBO), c.readable);
        EXPECT_EQ(Enabled(IDC_TCOL_COMBO), c.readable);
        // Holds because the codes of the surface and the zones are not below COLOR_SURFACE, while
        // the code of the points is. A reordering of the COLOR codes would break this comparison.
        EXPECT_EQ(Enabled(IDC_TEXTURE_STATIC), c.item >= kSurface);
    }

    // A TEX type other than the texture's leaves nothing to read parameters of.
    Texture(box, std::vector<int>(6, kChBoard));
    ASSERT_TRUE(ChooseItem(kSurface));
    // Moves TPAR off its title row first; without this the check for row 0 below would pass even
    // if nothing had reset the combo.
    ASSERT_TRUE(ChooseTPar(0));
    ASSERT_TRUE(ChooseTex(kBricks));
    EXPECT_FALSE(Enabled(IDC_TPAR_COMBO));
    EXPECT_EQ(bars().TParCombo()->currentIndex(), 0);
    EXPECT_FALSE(Enabled(IDC_TCOL_COMBO));
}

// Opening the TEX list sets its current row from the target: a zone shows its own type, and a
// surface with some texture shows the title, since one row could not describe it in general. Rows
// 0 and 1 are the title and " none".
TEST_F(TextureCommands, TheTexDropDownShowsTheZonesType) {
    const int box = Add("3D_Box");
    Texture(box, {kBricks, -1, -1, -1, -1, -1});
    Select(box);
    QComboBox* tex = bars().TexCombo();
    ASSERT_TRUE(ChooseItem(Zone(0)));
    bars().OnTexComboDropDown();
    EXPECT_EQ(tex->currentText(), QStringLiteral("Bricks"));
    ASSERT_TRUE(ChooseItem(Zone(1)));
    bars().OnTexComboDropDown();
    EXPECT_EQ(tex->currentIndex(), 1);
    // The surface with a texture somewhere: the title; a bare surface: " none".
    ASSERT_TRUE(ChooseItem(kSurface));
    // Leaves TEX on a type, so that the drop-down has a row to move away from.
    ASSERT_TRUE(ChooseTex(kGrid2));
    bars().OnTexComboDropDown();
    EXPECT_EQ(tex->currentIndex(), 0);
    Texture(box, std::vector<int>(6, -1));
    bars().OnTexComboDropDown();
    EXPECT_EQ(tex->currentIndex(), 1);
}

// ----- TPAR ------------------------------------------------------------------------------------

TEST_F(TextureCommands, SteppingAParameterChangesTheTargetTexturesAndMarksTheDocument) {
    // `state` is a lower bound: the check below uses >=, so it relies on the order of the TXS_
    // values and accepts a state that asks for a larger upload. `preset` of -1 keeps the default
    // of own parameter 0.
    struct Case {
        const char* what;
        int item;
        int data; // TPAR item data
        int delta;
        int state; // the upload state at the least
        bool changes;
        int preset = -1; // own parameter 0 set first
    };
    // The last case sits on a limit: eNc is preset to 8, and a step up must leave the value, the
    // upload state and the modified flag as they were. The other cases start from defaults that
    // have room in the direction of the step.
    const std::vector<Case> cases = {
        {"NPixX of a zone", Zone(1), 0, +1, TXS_SIZE_CHANGED, true},
        {"Alpha of the surface", kSurface, 5, -1, TXS_ALPHA_CHANGED, true},
        {"Repeat of a zone", Zone(4), 3, -1, TXS_REPEAT_CHANGED, true},
        {"eNc of the surface", kSurface, kTxBaseParamCount, +1, TXS_PARAM_CHANGED, true},
        {"eNr of a zone", Zone(3), kTxBaseParamCount + 1, -1, TXS_PARAM_CHANGED, true},
        {"eNc at its maximum", Zone(2), kTxBaseParamCount, +1, TXS_CURRENT, false, 8},
    };
    const int box = Add("3D_Box");
    Select(box);
    CGOb* obj = Obj(box);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // New textures for each case, so that steps do not add up over the table and push a
        // parameter to its limit.
        Texture(box, std::vector<int>(6, kChBoard));
        std::vector<std::string> before;
        for (int z = 0; z < 6; ++z) {
            CTx* tx = obj->GetZoneTexture(z);
            if (c.preset >= 0) {
                ASSERT_TRUE(tx->SetIntParam(0, c.preset));
            }
            // The baseline comes after the preset, since setting a parameter may itself ask for an
            // upload. A state other than TXS_CURRENT found later is then the work of the spin
            // click.
            tx->SetUploadState(TXS_CURRENT);
            before.push_back(c.data < kTxBaseParamCount
                                 ? tx->GetBaseParamValueText(c.data)
                                 : tx->GetParamValueText(c.data - kTxBaseParamCount));
        }
        doc->SetModifiedFlag(false);
        ASSERT_TRUE(ChooseItem(c.item));
        ASSERT_TRUE(ChooseTPar(c.data));
        ASSERT_TRUE(Enabled(IDC_TPAR_SPIN));
        CSpinButton* spin = bars().TParSpin();
        // Checked before the view draws again (a drawing uploads the texture).
        (c.delta > 0 ? spin->UpButton() : spin->DownButton())->click();

        // No Pump() may come between the click and this loop: a repaint would set the stepped
        // textures back to TXS_CURRENT and the check of the upload state would fail.
        for (int z = 0; z < 6; ++z) {
            SCOPED_TRACE(z);
            const CTx* tx = obj->GetZoneTexture(z);
            const std::string now = c.data < kTxBaseParamCount
                                        ? tx->GetBaseParamValueText(c.data)
                                        : tx->GetParamValueText(c.data - kTxBaseParamCount);
            // With the surface chosen the step goes to each zone; with a zone chosen the other
            // five must keep both their value and TXS_CURRENT, so that they are not uploaded again
            // for nothing.
            const bool target = c.item == kSurface || c.item == Zone(z);
            EXPECT_EQ(now != before[z], target && c.changes);
            if (target && c.changes) {
                EXPECT_GE(tx->GetUploadState(), c.state);
                EXPECT_EQ(bars().TParEdit()->text(), QString::fromStdString(now));
            } else {
                EXPECT_EQ(tx->GetUploadState(), TXS_CURRENT);
            }
        }
        EXPECT_EQ(doc->IsModified(), c.changes);
        EXPECT_TRUE(run->TakeEvents().empty());
    }
}

// An own parameter is known only by its index, and index 0 means something different in each
// class. The toolbar therefore remembers the class the TPAR list was filled for and steps an own
// parameter only on a texture of that class.
TEST_F(TextureCommands, AnOwnParameterStepsOnlyForTheClassTheListWasMadeFor) {
    const int box = Add("3D_Box");
    Texture(box, {kChBoard, kBricks, -1, -1, -1, -1});
    Select(box);
    ASSERT_TRUE(ChooseItem(Zone(0)));
    ASSERT_TRUE(ChooseTPar(kTxBaseParamCount));
    EXPECT_EQ(bars().GetTexParamClass(), "CTx2_CBd");
    EXPECT_EQ(Texts(bars().TParCombo()).mid(1 + kTxBaseParamCount),
              (QStringList{QStringLiteral("eNc"), QStringLiteral("eNr")}));
    EXPECT_EQ(bars().TParEdit()->text(), QStringLiteral("3"));

    // The bricks zone without a new drop-down: the own row names the checkerboard's parameter,
    // and the spin steps nothing through it.
    QComboBox* color = bars().ColorCombo();
    // Set on the combo directly, without ChooseItem() and its update pass, so that TPAR keeps the
    // checkerboard's list while the target is already the bricks zone.
    color->setCurrentIndex(color->findData(Zone(1)));
    const std::string bricks0 = Obj(box)->GetZoneTexture(1)->GetParamValueText(0);
    EXPECT_FALSE(Enabled(IDC_TPAR_SPIN));
    // The handler is called past the disabled spin: it must check the class itself and not rely on
    // the control being disabled.
    bars().OnTexParamSpin(+1);
    EXPECT_EQ(Obj(box)->GetZoneTexture(1)->GetParamValueText(0), bricks0);
    EXPECT_FALSE(doc->IsModified());
    // The update takes TPAR back to its title row and empties the value.
    router().RunUpdatePass();
    EXPECT_EQ(bars().TParCombo()->currentIndex(), 0);
    // The value is checked after a second pass, by which time TPAR already stands on its title
    // row.
    router().RunUpdatePass();
    EXPECT_TRUE(bars().TParEdit()->text().isEmpty());
    EXPECT_FALSE(Enabled(IDC_TPAR_EDIT));
    EXPECT_FALSE(Enabled(IDC_TPAR_SPIN));
    // A base parameter needs no list of the class.
    ASSERT_TRUE(ChooseTPar(0));
    bars().OnTexParamSpin(+1);
    EXPECT_TRUE(doc->IsModified());
}

// The combos' own clicks bring the drop-down and close-up handling.
TEST_F(TextureCommands, TheTextureCombosFillTheirListsWhenTheyDropDown) {
    const int box = Add("3D_Box");
    Texture(box, {kChBoard, -1, -1, -1, -1, -1});
    Select(box);
    ASSERT_TRUE(ChooseItem(Zone(0)));
    // Sends a real press to the combo, so the test goes through the widget's own popup instead of
    // calling the handlers. The event can live on the stack because sendEvent() delivers it before
    // returning.
    const auto press = [](QComboBox* combo) {
        const QPointF at(5, 5);
        QMouseEvent e(QEvent::MouseButtonPress, at, combo->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(combo, &e);
        Pump();
    };

    QComboBox* tex = bars().TexCombo();
    ASSERT_TRUE(tex->isEnabled());
    press(tex);
    EXPECT_EQ(tex->currentText(), QStringLiteral("ChBoard"));
    tex->hidePopup();
    Pump();

    QComboBox* tpar = bars().TParCombo();
    ASSERT_TRUE(tpar->isEnabled());
    EXPECT_GT(tpar->count(), 1 + kTxBaseParamCount + 2) << "every type's parameters at first";
    press(tpar);
    // The first opening narrows the list from the parameters of many types to the base rows and
    // the two of the zone's checkerboard.
    EXPECT_EQ(Texts(tpar).mid(1 + kTxBaseParamCount),
              (QStringList{QStringLiteral("eNc"), QStringLiteral("eNr")}));
    // The class is empty while the list is open and is set on close-up, as checked further down.
    // Until then no own parameter has been chosen.
    EXPECT_TRUE(bars().GetTexParamClass().empty());
    // While the list is shown, the value previews the highlighted parameter.
    CTx* tx = Obj(box)->GetZoneTexture(0);
    // Gives eNr a known value. The loop below ends on its row, so the literal "5" after the loop
    // checks the preview independently of GetParamValueText().
    ASSERT_TRUE(tx->SetIntParam(1, 5));
    for (int data : {0, 5, kTxBaseParamCount + 1}) {
        SCOPED_TRACE(data);
        // Moves the highlight in the popup and not the combo's current index, which a preview must
        // not change before the user has chosen.
        tpar->view()->setCurrentIndex(tpar->model()->index(tpar->findData(data), 0));
        router().RunUpdatePass();
        EXPECT_TRUE(bars().TParEdit()->isEnabled());
        EXPECT_EQ(bars().TParEdit()->text(),
                  QString::fromStdString(data < kTxBaseParamCount
                                             ? tx->GetBaseParamValueText(data)
                                             : tx->GetParamValueText(data - kTxBaseParamCount)));
    }
    EXPECT_EQ(bars().TParEdit()->text(), QStringLiteral("5"));
    tpar->hidePopup();
    Pump();
    EXPECT_EQ(bars().GetTexParamClass(), "CTx2_CBd");

    QComboBox* tcol = bars().TColCombo();
    router().RunUpdatePass();
    ASSERT_TRUE(tcol->isEnabled());
    tcol->setFocus();
    // F4 is Qt's key for opening a combo, so this covers opening by keyboard where the two combos
    // above were opened by mouse.
    QKeyEvent f4(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
    QApplication::sendEvent(tcol, &f4);
    Pump();
    EXPECT_EQ(Texts(tcol),
              (QStringList{QStringLiteral("TCOL"), QStringLiteral("C1"), QStringLiteral("C2")}));
    tcol->hidePopup();
    Pump();
}

// ----- TCOL ------------------------------------------------------------------------------------

TEST_F(TextureCommands, APaletteColourChangesOnEveryZoneAndKeepsItsAlpha) {
    const int box = Add("3D_Box");
    Texture(box, std::vector<int>(6, kChBoard));
    CGOb* obj = Obj(box);
    for (int z = 0; z < 6; ++z) {
        CTx* tx = obj->GetZoneTexture(z);
        // A different alpha in each zone, 100 to 105, makes a colour change that copies one zone's
        // alpha to the others visible. Index 1 is the second palette colour, shown as C2.
        ASSERT_TRUE(tx->SetColor(1, TxColor{255, 255, 0, std::uint8_t(100 + z)}));
        tx->SetUploadState(TXS_CURRENT);
    }
    Select(box);
    ASSERT_TRUE(ChooseItem(kSurface));
    bars().OnTColComboDropDown();
    EXPECT_EQ(Texts(bars().TColCombo()),
              (QStringList{QStringLiteral("TCOL"), QStringLiteral("C1"), QStringLiteral("C2")}));
    EXPECT_FALSE(Enabled(ID_SET_TEXTURE_COLOR));
    // Row 0 is the title, so row 2 stands for palette index 1. On the title row no colour is
    // chosen and the command stays disabled, as just checked.
    bars().TColCombo()->setCurrentIndex(2);
    router().RunUpdatePass();
    ASSERT_TRUE(Enabled(ID_SET_TEXTURE_COLOR));
    const QImage swatch = bars().TColStatic()->pixmap().toImage();
    ASSERT_FALSE(swatch.isNull());
    // rgb() drops the alpha, so the swatch is compared by its colour alone.
    EXPECT_EQ(swatch.pixelColor(0, 0).rgb(), qRgb(255, 255, 0));

    // Cancelled, or the same colour: nothing changes.
    for (std::optional<QColor> answer :
         {std::optional<QColor>(), std::optional<QColor>(QColor(255, 255, 0))}) {
        run->dialogs->PushColor(answer);
        EXPECT_TRUE(router().Execute(ID_SET_TEXTURE_COLOR));
        EXPECT_FALSE(doc->IsModified());
        EXPECT_EQ(obj->GetZoneTexture(3)->GetUploadState(), TXS_CURRENT);
    }

    // Zone 0's colour again while another zone differs: that zone takes it.
    ASSERT_TRUE(obj->GetZoneTexture(3)->SetColor(1, TxColor{1, 2, 3, 103}));
    obj->GetZoneTexture(3)->SetUploadState(TXS_CURRENT);
    run->dialogs->PushColor(QColor(255, 255, 0));
    EXPECT_TRUE(router().Execute(ID_SET_TEXTURE_COLOR));
    EXPECT_EQ(obj->GetZoneTexture(3)->GetColor(1), (TxColor{255, 255, 0, 103}));
    EXPECT_EQ(obj->GetZoneTexture(3)->GetUploadState(), TXS_COLOR_CHANGED);
    EXPECT_EQ(obj->GetZoneTexture(2)->GetUploadState(), TXS_CURRENT);
    EXPECT_TRUE(doc->IsModified());
    doc->SetModifiedFlag(false);

    run->dialogs->PushColor(QColor(200, 10, 20));
    EXPECT_TRUE(router().Execute(ID_SET_TEXTURE_COLOR));
    // The dialog opens on the present colour, so accepting it at once is the "same colour" case
    // from above.
    EXPECT_EQ(run->dialogs->Requests().back().initialColor.rgb(), qRgb(255, 255, 0));
    for (int z = 0; z < 6; ++z) {
        SCOPED_TRACE(z);
        const CTx* tx = obj->GetZoneTexture(z);
        // Only the RGB part is replaced: zone 4 goes from (255, 255, 0, 104) to (200, 10, 20,
        // 104). The other palette entry stays as it was.
        EXPECT_EQ(tx->GetColor(1), (TxColor{200, 10, 20, std::uint8_t(100 + z)}));
        EXPECT_EQ(tx->GetColor(0), (TxColor{0, 0, 255, 255}));
        EXPECT_GE(tx->GetUploadState(), TXS_COLOR_CHANGED);
    }
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(run->TakeEvents().empty());
    router().RunUpdatePass();
    EXPECT_EQ(bars().TColStatic()->pixmap().toImage().pixelColor(0, 0).rgb(), qRgb(200, 10, 20));

    // A bare zone: TCOL goes back to its title and the swatch empties.
    obj->RemoveZoneTexture(0);
    router().RunUpdatePass();
    EXPECT_EQ(bars().TColCombo()->currentIndex(), 0);
    EXPECT_FALSE(Enabled(IDC_TCOL_COMBO));
    EXPECT_TRUE(bars().TColStatic()->pixmap().isNull());
}

// ----- Copy and Paste Texture ------------------------------------------------------------------

TEST_F(TextureCommands, PasteGivesZonesAndObjectsIndependentCopiesOfTheCopiedTexture) {
    // Copy keeps a texture of its own in the toolbar's memory, and Paste gives each target zone a
    // further copy. No two zones share a texture, and the memory can be pasted again later.
    const int box = Add("3D_Box");
    const int other = Add("3D_Box");
    Texture(box, {-1, kChBoard, -1, -1, kBricks, -1});
    CGOb* obj = Obj(box);
    CTx* source = obj->GetZoneTexture(1);
    // Values unlike the defaults in an own and a base parameter, so the checks can tell a copy
    // from a new texture of the same type.
    ASSERT_TRUE(source->SetIntParam(0, 5));
    ASSERT_TRUE(source->SetEMode(2));
    // The bricks' base settings must not carry over to the pasted texture.
    ASSERT_TRUE(obj->GetZoneTexture(4)->StepBaseParam(5, -1));

    Select(box);
    EXPECT_FALSE(Enabled(ID_PASTE_TEXTURE)) << "nothing copied yet";
    ASSERT_TRUE(ChooseItem(kSurface));
    EXPECT_FALSE(Enabled(ID_COPY_TEXTURE)) << "the surface is no one texture";
    ASSERT_TRUE(ChooseItem(Zone(0)));
    EXPECT_FALSE(Enabled(ID_COPY_TEXTURE)) << "a bare zone";
    ASSERT_TRUE(ChooseItem(Zone(1)));
    ASSERT_TRUE(Enabled(ID_COPY_TEXTURE));
    EXPECT_TRUE(router().Execute(ID_COPY_TEXTURE));
    ASSERT_TRUE(bars().GetTextureCopy());
    EXPECT_NE(bars().GetTextureCopy(), source);
    EXPECT_FALSE(doc->IsModified());

    struct Target {
        const char* what;
        int object;
        int item;
        std::vector<int> zones;
    };
    // The second target is the zone the copy was taken from: the memory must survive a paste over
    // its source. The third goes to another object, which a copy tied to the first one could not
    // serve.
    const std::vector<Target> targets = {
        {"a zone with another type", box, Zone(4), {4}},
        {"a zone with the same type", box, Zone(1), {1}},
        {"the surface of another object", other, kSurface, {0, 1, 2, 3, 4, 5}},
    };
    for (const Target& t : targets) {
        SCOPED_TRACE(t.what);
        doc->SetModifiedFlag(false);
        // The object is selected before the item is chosen, because the COLOR list belongs to the
        // selected object.
        Select(t.object);
        ASSERT_TRUE(ChooseItem(t.item));
        ASSERT_TRUE(Enabled(ID_PASTE_TEXTURE));
        EXPECT_TRUE(router().Execute(ID_PASTE_TEXTURE));
        EXPECT_TRUE(doc->IsModified());
        EXPECT_TRUE(run->TakeEvents().empty());
        const CTx* copy = bars().GetTextureCopy();
        ASSERT_TRUE(copy) << "the copy stays in the memory";
        for (int z : t.zones) {
            SCOPED_TRACE(z);
            CTx* pasted = Obj(t.object)->GetZoneTexture(z);
            ASSERT_TRUE(pasted);
            EXPECT_NE(pasted, copy);
            EXPECT_EQ(pasted->GetName(), "ChBoard");
            EXPECT_EQ(pasted->GetIntParam(0), 5);
            EXPECT_EQ(pasted->GetEMode(), 2);
            // Zone 4 is where this matters: its bricks had their Alpha stepped down above, so the
            // check fails if the paste takes over the type but leaves the zone's old base
            // settings.
            EXPECT_EQ(pasted->GetAlphaByte(), copy->GetAlphaByte());
            // A pasted texture has not been uploaded yet, whatever state the source was in; a
            // copied TXS_CURRENT would leave the view without the image.
            EXPECT_EQ(pasted->GetUploadState(), TXS_NEW);
        }
    }
    // Independent: stepping one pasted texture changes neither the others nor the memory.
    ASSERT_TRUE(Obj(other)->GetZoneTexture(0)->StepParam(0, +1));
    EXPECT_EQ(Obj(other)->GetZoneTexture(1)->GetIntParam(0), 5);
    EXPECT_EQ(obj->GetZoneTexture(4)->GetIntParam(0), 5);
    EXPECT_EQ(bars().GetTextureCopy()->GetIntParam(0), 5);
    EXPECT_EQ(ZoneTypes(box), (std::vector<std::string>{"", "ChBoard", "", "", "ChBoard", ""}));
}

// A COLOR list made for another object names zones that object may not have: Paste writes
// nothing through it.
TEST_F(TextureCommands, PasteAfterAStaleColorListIsRefused) {
    const int box = Add("3D_Box");
    const int array = Add("Arr Rect1s");
    Texture(box, {kChBoard, -1, -1, -1, -1, -1});
    Select(box);
    ASSERT_TRUE(ChooseItem(Zone(0)));
    ASSERT_TRUE(router().Execute(ID_COPY_TEXTURE));
    ASSERT_TRUE(bars().GetTextureCopy());

    struct Case {
        const char* what;
        int item;
    };
    // The refusal depends on whose list it is, not on whether the zone number fits. Zone 0 exists
    // in the array and is refused too, since the user chose it on the box.
    const std::vector<Case> cases = {
        {"a zone beyond the array's", Zone(5)},
        {"a zone the array has", Zone(0)},
        {"the surface", kSurface},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Select(box);
        ASSERT_TRUE(ChooseItem(c.item));
        doc->SetModifiedFlag(false);
        // The array becomes selected behind the list's back.
        MarkSelected(array);
        // No update pass may come between the change of selection and these checks: it would
        // refill the list for the array, and the paste would rightly be accepted, as at the end of
        // the test.
        EXPECT_TRUE(bars().GetTextureTargetZones().empty());
        EXPECT_FALSE(router().QueryState(ID_PASTE_TEXTURE).IsEnabled());
        // The handlers are called directly, past the disabled commands, to show that each checks
        // the list itself before it writes.
        bars().OnPasteTexture();
        EXPECT_EQ(Obj(array)->GetZoneTexture(0), nullptr);
        EXPECT_FALSE(doc->IsModified());
        bars().OnApplyTexture();
        bars().OnTexParamSpin(+1);
        EXPECT_FALSE(doc->IsModified());
    }
    // Once the list is the array's, its zone takes the paste.
    router().RunUpdatePass();
    ASSERT_TRUE(ChooseItem(Zone(0)));
    EXPECT_TRUE(router().Execute(ID_PASTE_TEXTURE));
    ASSERT_TRUE(Obj(array)->GetZoneTexture(0));
    EXPECT_EQ(Obj(array)->GetZoneTexture(0)->GetName(), "ChBoard");
}

// ----- the 3D view -----------------------------------------------------------------------------

bool IsBlue(QRgb c) {
    // The limits leave room for slight changes in drawing but reject mixed pixels at the borders
    // of cells: (0, 0, 255) counts as blue, (128, 128, 128) as neither colour.
    return qBlue(c) > 200 && qRed(c) < 60 && qGreen(c) < 60;
}

bool IsYellow(QRgb c) {
    return qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) < 60;
}

TEST_F(TextureCommands, ACheckerboardAppliedThroughTheToolbarShowsInTheView) {
    CGScView3D* view = frame->GetView3D();
    ASSERT_TRUE(view);
    // Draws at once and reads the picture back from the framebuffer. The fixed pixel format lets
    // the two pictures be compared pixel value by pixel value.
    const auto frameImage = [&] {
        view->RedrawNow();
        Pump();
        return view->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    };
    const auto count = [](const QImage& img, bool (*is)(QRgb)) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += is(img.pixel(x, y)) ? 1 : 0;
        return n;
    };
    const int box = Add("3D_Box");
    Select(box);
    // Taken with the bare box already in the scene, so that blue or yellow in the background or on
    // the box itself can be subtracted below.
    const QImage plain = frameImage();
    ASSERT_FALSE(plain.isNull());

    ASSERT_TRUE(ChooseItem(kSurface));
    ASSERT_TRUE(ChooseTex(kChBoard));
    ASSERT_TRUE(router().Execute(ID_APPLY_TEXTURE));
    // Decal at full opacity through the spin: the cells' own colours.
    ASSERT_TRUE(ChooseTPar(4));
    bars().TParSpin()->UpButton()->click();
    ASSERT_TRUE(ChooseTPar(5));
    bars().TParSpin()->UpButton()->click();
    bars().TParSpin()->UpButton()->click();
    const CTx* tx = Obj(box)->GetZoneTexture(0);
    ASSERT_TRUE(tx);
    EXPECT_EQ(tx->GetEMode(), 2);
    EXPECT_EQ(tx->GetAlphaByte(), 255);

    const QImage textured = frameImage();
    ASSERT_EQ(textured.size(), plain.size());
    const int area = plain.width() * plain.height();
    // The gain over the plain picture, not the total. More than a twentieth of the view must turn
    // to each colour: in a view of 400 by 300 that is over 6000 of 120000 pixels.
    const int blue = count(textured, IsBlue) - count(plain, IsBlue);
    const int yellow = count(textured, IsYellow) - count(plain, IsYellow);
    EXPECT_GT(blue, area / 20) << blue << " of " << area;
    EXPECT_GT(yellow, area / 20) << yellow << " of " << area;
    EXPECT_EQ(tx->GetUploadState(), TXS_CURRENT) << "the drawing uploaded the texture";
}

} // namespace
} // namespace korvel::test
