#pragma once

#include "framework/ui/CCmdTarget.h"

#include <QPointer>

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QColor;
class QComboBox;
class QIcon;
class QLabel;
class QLineEdit;
class QMdiSubWindow;
class QToolBar;
class QWidget;

namespace korvel {

class CCmdUI;
class CDocument;
class CGOb;
class CGSc;
class CGScChildFrm2;
class CGScDoc;
class CGScMainFrame;
class CGScStatusBar;
class CGScView3D;
class CMultiDocTemplate;
class CSpinButton;
class CToolCombo;
class CTx;
class ISolarHost;

// Program-wide 'open' flags of the five 'solar' windows: set by their openers, cleared by each
// window when it is destroyed. A frame pointer of the bar manager means something only while
// its flag is set.
extern bool g_bBirdWndOpen;
extern bool g_bClimateWndOpen;
extern bool g_bSolarDayWndOpen;
extern bool g_bSolarYearWndOpen;
extern bool g_bSolarTableWndOpen;

// The bar manager of the main frame: the ten toolbars with their controls, the status bar, the
// active scene (frame, its 3D view, its document and that document's scene) and the open
// 'solar' windows. The main frame offers it every command and every command-state update first.
//
// The active scene is set only by the scene frames: on every activation change
// (OnSceneFrameActivate with an activation code) and after a scene frame has closed
// (OnSceneFrameDestroyed). Its four pointers are set and cleared together; they stay while a
// 'solar' window is active and become null when the last scene frame closes.
class CGScCtrlBars : public CCmdTarget {
public:
    enum Band {
        BAND_DOCUMENT = 0,
        BAND_FACTORY,
        BAND_SCENE,
        BAND_LOCATION,
        BAND_PARENT,
        BAND_COLOR,
        BAND_TEXTURE,
        BAND_SHOW,
        BAND_VIEW3D,
        BAND_SUN,
        BAND_COUNT
    };
    enum class SolarWnd { Bird, Climate, SolarDay, SolarYear, SolarTable };

    // 3D edge width of the controls (twice at each width) and the drop-down height of combos.
    static constexpr int kEdgeWidth = 2;
    static constexpr int kDropDownHeight = 200;

    explicit CGScCtrlBars(CGScMainFrame& main);
    ~CGScCtrlBars() override;

    // Builds the rebar's toolbars in band order and the status bar. False when a part could not
    // be made.
    bool CreateBars();

    // The active scene; each may be null.
    CGScChildFrm2* GetActiveSceneFrame() const;
    CGScView3D* GetActiveView3D() const;
    CGScDoc* GetActiveDocument() const;
    CGSc* GetActiveScene() const;
    // The active scene frame is the main frame's active MDI child.
    bool IsActiveSceneFrame() const;
    // The keyboard focus goes to the active view of the active MDI child.
    void FocusActiveView();

    // The 'solar' windows: a frame and its window, registered by their openers.
    void SetSolarWindow(SolarWnd which, QMdiSubWindow* frame, QWidget* window);
    QMdiSubWindow* GetSolarFrame(SolarWnd which) const;
    QWidget* GetSolarWindow(SolarWnd which) const;
    QMdiSubWindow* GetBirdModelFrame() const;
    QMdiSubWindow* GetClimateFrame() const;

    // Hands the scene event to the Solar Day and then the Solar Year window, each only while
    // it is open; returns the code.
    int NotifySolarWnds(int code);
    // An activation report of a scene frame: the code, the frame (null for deactivations), the
    // document gaining and the one losing the activation.
    void OnSceneFrameActivate(int code, CGScChildFrm2* frame, CGScDoc* newDoc, CGScDoc* oldDoc);
    // No scene frame left: the pointers go, bands 1 to 8 hide, event 100.
    void ResetActiveScene();
    // A scene frame has closed (its views are gone). When it was the active scene frame, the
    // active MDI child (when it is a scene frame) or the first remaining scene frame becomes the
    // active scene and event 200 follows; without any, the active scene is reset. Nothing is
    // sent while the program closes.
    void OnSceneFrameDestroyed(CGScChildFrm2* frame, bool wasActiveScene);

    // Bands 1 to 8 (Factory to 3D View); Document and Sun stay.
    void ShowSceneBands(bool show);
    // Wraps the shown bands into rows of the given width, in band order.
    void ArrangeBands(int width);
    // The band begins a row of the toolbar area.
    bool IsRowStart(int band) const;

    // Scene controls.
    int AddSceneComboItem(int objectIndex);
    void FillSceneCombo();
    void ResetSceneControls();
    int DeselectSceneControls();
    int ClearSceneSelection();
    void ResetParamCombo();
    void ClearParamSelection();
    bool ResetRefCsSelection();

    // The bars and their controls.
    QToolBar* GetToolBar(int band) const;
    CGScStatusBar* GetStatusBar() const;
    QComboBox* TypeCombo() const { return m_pTypeCombo; }
    QComboBox* SceneCombo() const { return m_pSceneCombo; }
    QComboBox* ParCombo() const { return m_pParCombo; }
    QLineEdit* ParEdit() const { return m_pParEdit; }
    CSpinButton* ParSpin() const { return m_pParSpin; }
    QComboBox* CoordCombo() const { return m_pCoordCombo; }
    QLineEdit* CoordEdit() const { return m_pCoordEdit; }
    CSpinButton* CoordSpin() const { return m_pCoordSpin; }
    QLabel* ParentStatic() const { return m_pParentStatic; }
    QComboBox* RefCombo() const { return m_pRefCombo; }
    QComboBox* ColorCombo() const { return m_pColorCombo; }
    QLabel* ColorStatic() const { return m_pColorStatic; }
    QLabel* TextureStatic() const { return m_pTextureStatic; }
    QComboBox* TexCombo() const { return m_pTexCombo; }
    QComboBox* TParCombo() const { return m_pTParCombo; }
    QLineEdit* TParEdit() const { return m_pTParEdit; }
    CSpinButton* TParSpin() const { return m_pTParSpin; }
    QComboBox* TColCombo() const { return m_pTColCombo; }
    QLabel* TColStatic() const { return m_pTColStatic; }
    CSpinButton* LatitudeSpin() const { return m_pLatitudeSpin; }
    CSpinButton* MonthSpin() const { return m_pMonthSpin; }
    CSpinButton* DaySpin() const { return m_pDaySpin; }
    CSpinButton* TimeSpin() const { return m_pTimeSpin; }
    CSpinButton* ElevationSpin() const { return m_pElevationSpin; }
    CSpinButton* AzimuthSpin() const { return m_pAzimuthSpin; }
    CSpinButton* ZoomSpin() const { return m_pZoomSpin; }

    // The width a combo gets from its sample texts, and an edit or static from its sample.
    int ComboWidthFor(const QStringList& samples) const;
    int TextWidthFor(const QString& sample) const;
    // Longest item texts of the SCENE, PAR and REF combos, measured at creation.
    int SceneItemLength() const { return m_nSceneItemLength; }
    int ParItemLength() const { return m_nParItemLength; }
    int RefItemLength() const { return m_nRefItemLength; }

    // ----- Object, parameter, coordinate and parent commands ------------------------------
    // The handlers of the Factory, Scene, Location and Parent toolbars (and of Copy / Paste
    // Object) live in CGScCtrlBars_Factory.cpp, _Scene.cpp, _Location.cpp and _Parent.cpp.

    // The object of the active scene selected in the SCENE combo (its item data); null without
    // an active scene or with the title row selected.
    CGOb* GetSelectedObject() const;
    // The item data of the SCENE selection: the object index, -1 for the title row.
    int GetSelectedObjectIndex() const;
    // Every change of the SCENE selection comes here (choosing a row, the tree, New, Paste,
    // Delete, deselecting and refilling the combo): refills every control that depends on the
    // selected object (the PAR list, the coordinate and parent controls, the colour list) and
    // makes the scene's selected object follow the combo. When that changed and updateViews
    // is set, the document's views are updated. An object row puts the type combo back on its
    // title row. True when the marks of the REF selection were reset.
    bool OnSelectedObjectChanged(bool updateViews = true);
    // The tree of a scene frame selected object i (-1: the scene) of the document: nothing
    // unless it is the active document; else the toolbars select it as if it were chosen in
    // the SCENE combo.
    void SelectObjectFromTree(CGScDoc* document, int objectIndex);
    // A click in a parameter table selected parameter k (-1: an information row).
    void SelectParamFromTable(int paramIndex);

    void OnTypeComboCloseUp();
    void OnSceneComboDropDown();
    void OnSceneComboCloseUp();
    void NewObject();
    void DeleteObject();
    void CopyObject();
    void PasteObjects();
    int GetObjectCopyCount() const { return int(m_objectCopies.size()); }
    const CGOb* GetObjectCopy(int j) const;

    void FillParamCombo();
    int GetSelectedParamIndex() const;
    void ShowParamValue(const CGOb& object, int k);
    void OnParComboCloseUp();
    void ApplyParam();
    // The message pane of the status bar shows the text (a typed value that was not taken as
    // it stands, and why).
    void SayOnStatusBar(const QString& text) const;
    // The message for a typed text that holds no number: the value stays as it was.
    static QString UnreadValueText(const QString& name, const QString& typed, const QString& kept);
    void OnParamSpin(int delta);

    void ApplyCoord();
    void OnCoordSpin(int delta);
    void ToggleFarObject();
    // (v / step rounded half away from zero, + delta) x step.
    static double SnapToStep(double v, double step, int delta);

    // The current-parent text of an object: "scene", "p", "p, r" or "p, +r".
    QString CurrentParentText(const CGOb& object) const;
    // Refills the REF combo for the selected object; returns the row of its attachment.
    int FillRefCsCombo();
    void OnRefComboDropDown();
    void OnRefComboCloseUp();
    void ApplyParent();
    // Why a REF row cannot be applied whatever the selected object (a parent an object cannot
    // store); empty when it can.
    static QString RefRowRefusal(int data);
    // ---- Color and Show toolbars (CGScCtrlBars_Color.cpp, CGScCtrlBars_Show.cpp)
    // COLOR items by their item data: the title, points, edges, the whole surface, and zone z as
    // COLOR_ZONE0 + z.
    enum ColorItem {
        COLOR_TITLE = 0,
        COLOR_POINTS = 1,
        COLOR_EDGES = 2,
        COLOR_SURFACE = 3,
        COLOR_ZONE0 = 4
    };
    // The item data of the COLOR selection (COLOR_TITLE for the title row or none).
    int GetSelectedColorItem() const;
    // The zone of a COLOR item on the object: z for the item of zone z when the object has it,
    // else -1 (also for the title, points, edges and the surface).
    static int ColorItemZone(const CGOb* obj, int item);
    // ColorItemZone of the selected object and COLOR item.
    int GetSelectedColorZone() const;
    // The zone whose settings a command reads for the COLOR selection: zone 0 for the surface,
    // the zone of a zone item; -1 when there is none.
    int GetSelectedReadZone() const;
    // The COLOR list of the selected object (title, points, edges, surface where present, every
    // zone), at row 0. Called whenever the selected object changes.
    void FillColorCombo();
    int AddZoneItem(int zone, int zoneCount);
    // Rebuilds the swatch of the selected colour item when its colours changed.
    void PaintSchemeColorSwatch();
    // The swatch's colour in its top row at x (invalid when it shows nothing).
    QColor SwatchColorAt(int x) const;
    // Resets the controls of a toolbar (band) before it hides; nothing when it is hidden.
    void ResetToolbarControls(int band);
    // Hide Toolbars: the controls of the six editing toolbars reset, bands 1 to 8 hide.
    void HideToolbars();
    // Show Toolbars: bands 1 to 8 show.
    void ShowToolbars();
    // ---- end Color and Show toolbars

    // ---- Texture toolbar (CGScCtrlBars_Texture.cpp)
    // The zones the texture commands act on for the COLOR selection: every zone for the surface,
    // the zone of a zone item; none otherwise (also for a zone item the object lacks).
    std::vector<int> GetTextureTargetZones() const;
    // The texture the commands read: the zone's for a zone item; for the surface zone 0's when
    // every zone has a texture of one class; null otherwise.
    CTx* GetReadableTexture() const;
    // The text of the current-texture static for the selection.
    QString CurrentTextureText() const;
    // The drop-downs and the close-up of the texture combos.
    void OnTexComboDropDown();
    void OnTParComboDropDown();
    void OnTParComboCloseUp();
    void OnTColComboDropDown();
    // The TPAR list: the title, the base parameters and the own parameters of the texture.
    void FillTexParamCombo(const CTx& tx);
    // Whether Apply would change anything for the TEX and COLOR selections.
    bool CanApplyTexture() const;
    void OnApplyTexture();
    void OnTexParamSpin(int delta);
    void OnSetTextureColor();
    void OnCopyTexture();
    void OnPasteTexture();
    // The TCOL swatch shows colour k of the readable texture for TCOL row k + 1.
    void PaintTextureColorSwatch();
    // The texture Copy Texture keeps (null before the first copy).
    const CTx* GetTextureCopy() const { return m_pTextureCopy.get(); }
    // The class whose own parameters the TPAR list holds (empty until a close-up reads one).
    const std::string& GetTexParamClass() const { return m_strTexParamClass; }
    // ---- end Texture toolbar

    // Spin steps of positions (1.0) and of Euler angles (3.0 degrees).
    double m_dPosStep = 1.0;
    double m_dAngleStep = 3.0;

    // ---- The site of the scene (CGScCtrlBars_Site.cpp) ------------------------------------
    // The status-bar word for a latitude step refused by the scene's latitude lock.
    static constexpr const char* kLatitudeLockedText =
        "The latitude of this scene is locked: clear 'Do not change Latitude by scene "
        "controls' in the Geography dialog to change it";
    // The Geography dialog (command 1101, 3D View menu and Sun toolbar) on the active scene:
    // OK with a new site finishes a site edit; Cancel, no change or bad entries change nothing.
    void OnGeography();
    // The latitude key or spin of a view of the document: one degree north (sign > 0) or
    // south; while the scene's latitude is locked the status bar says why nothing changes.
    // True when the latitude changed (the site edit is then finished).
    bool StepLatitude(CGScDoc& document, int sign);
    // The end of an edit of a document's site: the document is modified, all its views
    // updated, the 'solar' windows get SCEVT_SITE_CHANGED and the status bar follows.
    void FinishSiteEdit(CGScDoc& document);
    // A view of the document shows another day: SCEVT_VIEW_DAY_CHANGED to the 'solar'
    // windows (the document is not modified).
    void OnViewDayChanged(CGScDoc& document);

    // ---- The Sun toolbar's openers (CGScCtrlBars_Sun.cpp) ----------------------------------
    // Opens a 'solar' window alone in a new frame with the given title and icon: make builds
    // the window as a child of the frame; when it gives none, the frame closes again and the
    // 'open' flag stays clear. Otherwise the window is registered, its flag set (and cleared
    // again when the window is destroyed), the MDI children tiled vertically, the frame
    // activated with the focus in the window, and the table linked: a new plot window shows in
    // an open table, a new table shows the topmost plot window. Nothing happens while the flag
    // is set. Returns the new window or null.
    QWidget* OpenSolarWindow(SolarWnd which, const QString& title, const QIcon& icon,
                             const std::function<QWidget*(QWidget* frame)>& make);
    // The program-wide 'open' flag of a 'solar' window.
    static bool& SolarWndOpenFlag(SolarWnd which);
    // A host through which a 'solar' window reaches the active scene and this bar manager.
    static std::unique_ptr<ISolarHost> MakeSolarHost();
    // The frame icons of the 'solar' windows: 421 Bird, 422 Climate, 423 Solar Day, 424 Solar
    // Year, 228 Solar Table.
    static QIcon SolarFrameIcon(int iconId);

private:
    void RegisterSunCommands();
    void RegisterSiteCommands();
    // The Sun toolbar's openers of the Solar Day and Solar Year windows.
    void RegisterCollectorWindowCommands();

    struct SolarPair {
        QPointer<QMdiSubWindow> frame;
        QPointer<QWidget> window;
    };

    QToolBar* NewToolBar(int band, int id, const QString& title);
    QWidget* AddControl(QToolBar* bar, QWidget* control, int id, int width);
    void AddGap(QToolBar* bar, int width);
    void AddButton(QToolBar* bar, int id);
    QComboBox* NewCombo(QToolBar* bar, int id, const QStringList& samples);
    QLineEdit* NewEdit(QToolBar* bar, int id, const QString& sample);
    QLabel* NewStatic(QToolBar* bar, int id, const QString& sample, int width = 0);
    CSpinButton* NewSpin(QToolBar* bar, int id, Qt::Orientation orientation, int width);

    void BuildDocumentBar();
    void BuildFactoryBar();
    void BuildSceneBar();
    void BuildLocationBar();
    void BuildParentBar();
    void BuildColorBar();
    void BuildTextureBar();
    void BuildShowBar();
    void BuildView3DBar();
    void BuildSunBar();

    // The handlers of the object, parameter, coordinate and parent commands, registered once
    // the controls exist.
    void RegisterFactoryCommands();
    void RegisterSceneCommands();
    void RegisterLocationCommands();
    void RegisterParentCommands();
    // The end of an edit of the active scene: the extent, the modified mark, every view of the
    // document and, unless the code is 0, the scene event.
    void FinishSceneEdit(int sceneEvent);
    // The active scene frame exists, is the active MDI child and is not minimised.
    bool IsEditableSceneFrame() const;
    // ---- Color and Show toolbars
    void RegisterColorCommands();
    void RegisterShowCommands();
    bool CanUseSceneDisplay() const;
    bool CanEditColorScheme() const;
    bool IsColorListCurrent() const;
    void ClearColorSchemeControls();
    void OnSetSchemeColor();
    void OnSchemeFlag(int id);
    void UpdateSchemeFlag(CCmdUI& ui);
    void OnLandscapeColor(bool spot);
    // ---- end Color and Show toolbars

    // ---- Texture toolbar
    void RegisterTextureCommands();
    bool CanEditTexture() const;
    int SelectedTexType() const;
    std::unique_ptr<CTx> m_pTextureCopy;
    std::string m_strTexParamClass;
    // ---- end Texture toolbar

    void Adopt(CGScChildFrm2* frame, CGScDoc* document);
    void AdoptFrameOnly(CGScChildFrm2* frame);
    void ClearPointers();
    void ClearDocumentMarks(CGScDoc* document);
    void SelectRow(QComboBox* combo, int row);
    CMultiDocTemplate* SceneTemplate() const;

    CGScMainFrame& m_main;
    QPointer<CGScChildFrm2> m_pActiveFrame;
    QPointer<CGScView3D> m_pActiveView3D;
    CGScDoc* m_pActiveDoc = nullptr;
    CGSc* m_pActiveScene = nullptr;

    int m_nSceneItemLength = 0;
    int m_nParItemLength = 0;
    int m_nRefItemLength = 0;

    std::array<QPointer<QToolBar>, BAND_COUNT> m_toolbars;
    std::array<bool, BAND_COUNT> m_breakBefore{};
    QComboBox* m_pTypeCombo = nullptr;
    QComboBox* m_pSceneCombo = nullptr;
    QComboBox* m_pParCombo = nullptr;
    QLineEdit* m_pParEdit = nullptr;
    CSpinButton* m_pParSpin = nullptr;
    QComboBox* m_pCoordCombo = nullptr;
    QLineEdit* m_pCoordEdit = nullptr;
    CSpinButton* m_pCoordSpin = nullptr;
    QLabel* m_pParentStatic = nullptr;
    QComboBox* m_pRefCombo = nullptr;
    QComboBox* m_pColorCombo = nullptr;
    QLabel* m_pColorStatic = nullptr;
    QLabel* m_pTextureStatic = nullptr;
    QComboBox* m_pTexCombo = nullptr;
    QComboBox* m_pTParCombo = nullptr;
    QLineEdit* m_pTParEdit = nullptr;
    CSpinButton* m_pTParSpin = nullptr;
    QComboBox* m_pTColCombo = nullptr;
    QLabel* m_pTColStatic = nullptr;
    CSpinButton* m_pLatitudeSpin = nullptr;
    CSpinButton* m_pMonthSpin = nullptr;
    CSpinButton* m_pDaySpin = nullptr;
    CSpinButton* m_pTimeSpin = nullptr;
    CSpinButton* m_pElevationSpin = nullptr;
    CSpinButton* m_pAzimuthSpin = nullptr;
    CSpinButton* m_pZoomSpin = nullptr;

    // The object copy memory: the copied object first (attached to the scene), then its
    // descendants in scene order, their parent indexes pointing into this array.
    std::vector<std::unique_ptr<CGOb>> m_objectCopies;
    // The object the COLOR list was made for and its zone count then; the swatch's last look;
    // the colour-scheme and texture controls were cleared while nothing is selected.
    const CGOb* m_pColorListObject = nullptr;
    int m_nColorListZones = -1;
    std::size_t m_nSwatchKey = 0;
    bool m_bColorControlsCleared = false;

    std::array<SolarPair, 5> m_solar;
    QPointer<CGScStatusBar> m_pStatusBar;
};

// The bar manager of the application's main window; null without a main frame of the program.
CGScCtrlBars* GetCtrlBars();
// The accessors of the bar manager; null without a bar manager or when there is nothing.
CGScChildFrm2* GetActiveSceneFrame();
CGScView3D* GetActiveView3D();
CGSc* GetActiveScene();
QMdiSubWindow* GetBirdModelFrame();
QMdiSubWindow* GetClimateFrame();

} // namespace korvel
