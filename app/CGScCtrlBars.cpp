#include "app/CGScCtrlBars.h"

#include "app/CGScChildFrm2.h"
#include "app/CGScDoc.h"
#include "app/CGScMainFrame.h"
#include "app/CGScStatusBar.h"
#include "app/CSpinButton.h"
#include "app/CToolCombo.h"
#include "app/SceneEvents.h"
#include "framework/ui/CMultiDocTemplate.h"
#include "framework/ui/CUiApp.h"
#include "framework/ui/CView.h"
#include "framework/ui/ControlMetrics.h"
#include "render/texture/CTx.h"
#include "render/texture/TextureTypeRegistry.h"
#include "render/view/CGScView3D.h"
#include "res/CommandIds.h"
#include "res/ToolbarPictures.h"
#include "scene/CGOb.h"
#include "scene/CGSc.h"
#include "scene/GObDefs.h"
#include "scene/ObjectTypeRegistry.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QStyle>
#include <QToolBar>

#include <algorithm>
#include <utility>

namespace korvel {

bool g_bBirdWndOpen = false;
bool g_bClimateWndOpen = false;
bool g_bSolarDayWndOpen = false;
bool g_bSolarYearWndOpen = false;
bool g_bSolarTableWndOpen = false;

namespace {

QFont ToolbarFont() {
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont);
}

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), int(s.size()));
}

// Adds an item where a sorted list keeps it (case-insensitive, after equal texts).
int InsertSorted(QComboBox* combo, const QString& text, int data) {
    int row = 0;
    while (row < combo->count() &&
           QString::compare(combo->itemText(row), text, Qt::CaseInsensitive) <= 0)
        ++row;
    combo->insertItem(row, text, data);
    return row;
}

int SolarIndex(CGScCtrlBars::SolarWnd which) {
    return int(which);
}

} // namespace

CGScCtrlBars::CGScCtrlBars(CGScMainFrame& main) : m_main(main) {
    RegisterSunCommands();
    RegisterCollectorWindowCommands();
    RegisterSiteCommands();
}

CGScCtrlBars::~CGScCtrlBars() {
    // The widgets outlive this object (Qt deletes them with the main window): nothing of them
    // may call back into it.
    if (m_pStatusBar)
        m_pStatusBar->SetCtrlBars(nullptr);
    for (CSpinButton* spin :
         {m_pParSpin, m_pCoordSpin, m_pTParSpin, m_pLatitudeSpin, m_pMonthSpin, m_pDaySpin,
          m_pTimeSpin, m_pElevationSpin, m_pAzimuthSpin, m_pZoomSpin})
        if (spin)
            spin->SetDeltaHandler({});
    for (QComboBox* combo : {m_pTypeCombo, m_pSceneCombo, m_pParCombo, m_pCoordCombo, m_pRefCombo,
                             m_pColorCombo, m_pTexCombo, m_pTParCombo, m_pTColCombo})
        if (auto* tool = dynamic_cast<CToolCombo*>(combo)) {
            tool->SetDropDownHandler({});
            tool->SetCloseUpHandler({});
        }
    ClearPointers();
}

// ---------------------------------------------------------------------------------------------
// Creation of the bars

int CGScCtrlBars::ComboWidthFor(const QStringList& samples) const {
    const QFontMetrics fm(ToolbarFont());
    int widest = 0;
    for (const QString& s : samples)
        widest = std::max(widest, fm.horizontalAdvance(s));
    const int scrollBar = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    return widest + scrollBar + 2 * kEdgeWidth + 6;
}

int CGScCtrlBars::TextWidthFor(const QString& sample) const {
    const QFontMetrics fm(ToolbarFont());
    return fm.horizontalAdvance(sample) + 2 * kEdgeWidth + 2;
}

QToolBar* CGScCtrlBars::NewToolBar(int band, int id, const QString& title) {
    auto* bar = new QToolBar(title, &m_main);
    bar->setObjectName(QStringLiteral("Toolbar %1").arg(title));
    bar->setProperty("korvelId", id);
    bar->setAllowedAreas(Qt::TopToolBarArea);
    bar->setFloatable(false);
    bar->setMovable(true);
    bar->setIconSize(QSize(16, 16));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    bar->setContentsMargins(3, 3, 3, 3);
    m_main.addToolBar(Qt::TopToolBarArea, bar);
    m_toolbars[band] = bar;
    return bar;
}

QWidget* CGScCtrlBars::AddControl(QToolBar* bar, QWidget* control, int id, int width) {
    control->setProperty("korvelId", id);
    control->setFont(ToolbarFont());
    QWidget* placed = control;
    if (control->width() != width || dynamic_cast<CSpinButton*>(control)) {
        // The control sits on a separator of the given width.
        auto* holder = new QWidget(bar);
        holder->setFixedWidth(width);
        auto* layout = new QHBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        control->setParent(holder);
        layout->addWidget(control, 0, Qt::AlignLeft | Qt::AlignVCenter);
        layout->addStretch(1);
        placed = holder;
    }
    bar->addWidget(placed);
    m_main.Router().BindWidget(control, id);
    return control;
}

void CGScCtrlBars::AddGap(QToolBar* bar, int width) {
    auto* gap = new QWidget(bar);
    gap->setFixedWidth(width);
    gap->setProperty("korvelGap", width);
    bar->addWidget(gap);
}

void CGScCtrlBars::AddButton(QToolBar* bar, int id) {
    QAction* action = m_main.CommandAction(id);
    if (action->icon().isNull())
        action->setIcon(ToolbarIcon(id));
    bar->addAction(action);
}

QComboBox* CGScCtrlBars::NewCombo(QToolBar* bar, int id, const QStringList& samples) {
    auto* combo = new CToolCombo(bar);
    combo->setFont(ToolbarFont());
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(1);
    // At least the width of the list's drop-down, and as wide as the widest item needs in the
    // combo's own style.
    combo->setFixedWidth(std::max(ComboWidthFor(samples), ComboWidthForTexts(*combo, samples)));
    // The drop-down list is 200 pixels high.
    const int row = std::max(1, QFontMetrics(ToolbarFont()).height() + 4);
    combo->setMaxVisibleItems(std::max(1, kDropDownHeight / row));
    AddControl(bar, combo, id, combo->width());
    return combo;
}

QLineEdit* CGScCtrlBars::NewEdit(QToolBar* bar, int id, const QString& sample) {
    auto* edit = new QLineEdit(bar);
    edit->setFont(ToolbarFont());
    edit->setFixedWidth(TextWidthFor(sample));
    AddControl(bar, edit, id, edit->width());
    return edit;
}

QLabel* CGScCtrlBars::NewStatic(QToolBar* bar, int id, const QString& sample, int width) {
    auto* label = new QLabel(bar);
    label->setFont(ToolbarFont());
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setAlignment(Qt::AlignCenter);
    label->setFixedWidth(width > 0 ? width : TextWidthFor(sample));
    label->setAutoFillBackground(true);
    AddControl(bar, label, id, label->width());
    return label;
}

CSpinButton* CGScCtrlBars::NewSpin(QToolBar* bar, int id, Qt::Orientation orientation, int width) {
    auto* spin = new CSpinButton(orientation, bar);
    AddControl(bar, spin, id, width);
    return spin;
}

void CGScCtrlBars::BuildDocumentBar() {
    QToolBar* bar = NewToolBar(BAND_DOCUMENT, IDR_MAINFRAME, QStringLiteral("Document"));
    AddButton(bar, ID_FILE_NEW);
    AddButton(bar, ID_FILE_OPEN);
    bar->addSeparator();
    AddButton(bar, ID_COPY_OBJECT);
    AddButton(bar, ID_PASTE_OBJECT);
    bar->addSeparator();
    AddButton(bar, ID_FILE_PRINT);
    AddButton(bar, ID_FILE_PRINT_PREVIEW);
}

void CGScCtrlBars::BuildFactoryBar() {
    QToolBar* bar = NewToolBar(BAND_FACTORY, ID_TOOLBAR_FACTORY, QStringLiteral("Factory"));
    const ObjectTypeRegistry& types = m_main.GetObjectTypes();
    QStringList samples{QStringLiteral(" NEW")};
    for (int t = 0; t < types.GetObjectTypeCount(); ++t)
        samples.push_back(Q(types.GetObjectTypeName(t)));
    m_pTypeCombo = NewCombo(bar, IDC_TYPE_COMBO, samples);
    InsertSorted(m_pTypeCombo, QStringLiteral(" NEW"), -1);
    for (int t = 0; t < types.GetObjectTypeCount(); ++t)
        InsertSorted(m_pTypeCombo, Q(types.GetObjectTypeName(t)), t);
    m_pTypeCombo->setCurrentIndex(0);
    AddGap(bar, 12);
    AddButton(bar, ID_NEW_OBJECT);
    AddButton(bar, ID_DELETE_OBJECT);
}

void CGScCtrlBars::BuildSceneBar() {
    QToolBar* bar = NewToolBar(BAND_SCENE, ID_TOOLBAR_SCENE, QStringLiteral("Scene"));
    const ObjectTypeRegistry& types = m_main.GetObjectTypes();
    const QFontMetrics fm(ToolbarFont());

    QStringList sceneSamples;
    for (int t = 0; t < types.GetObjectTypeCount(); ++t)
        sceneSamples.push_back(QStringLiteral("999") + QStringLiteral(". ") +
                               Q(types.GetObjectTypeName(t)));
    m_pSceneCombo = NewCombo(bar, IDC_SCENE_COMBO, sceneSamples);
    for (const QString& s : sceneSamples)
        m_nSceneItemLength = std::max(m_nSceneItemLength, int(s.size()));
    m_pSceneCombo->addItem(QStringLiteral(" SCENE"), -1);
    m_pSceneCombo->setCurrentIndex(0);
    AddGap(bar, 6);
    AddButton(bar, ID_HIDE_SELECTION);
    AddGap(bar, 6);

    QStringList parSamples{QStringLiteral("PAR")};
    for (int t = 0; t < types.GetObjectTypeCount(); ++t)
        for (int k = 0; k < types.GetObjectTypeParamCount(t); ++k)
            parSamples.push_back(Q(types.GetObjectTypeParamName(t, k)));
    parSamples.push_back(QStringLiteral("Name"));
    m_pParCombo = NewCombo(bar, IDC_PAR_COMBO, parSamples);
    for (const QString& s : parSamples)
        m_nParItemLength = std::max(m_nParItemLength, int(s.size()));
    m_pParCombo->addItem(QStringLiteral("PAR"), -1);
    m_pParCombo->setCurrentIndex(0);
    AddGap(bar, 12);
    const QString parSample = QStringLiteral("00000000NAME");
    m_pParEdit = NewEdit(bar, IDC_PAR_EDIT, parSample);
    m_pParEdit->setText(parSample);
    m_pParSpin = NewSpin(bar, IDC_PAR_SPIN, Qt::Vertical, 20);
    AddGap(bar, 12);
    AddButton(bar, ID_APPLY_PARAM);
    AddGap(bar, 12);
    AddButton(bar, ID_LANDSCAPE_COLOR);
    AddButton(bar, ID_SPOT_COLOR);
    AddButton(bar, ID_LANDSCAPE_REFLECTION);
    AddButton(bar, ID_HIDE_LANDSCAPE);
}

void CGScCtrlBars::BuildLocationBar() {
    QToolBar* bar = NewToolBar(BAND_LOCATION, ID_TOOLBAR_LOCATION, QStringLiteral("Location"));
    const QStringList items{QStringLiteral("CS"), QStringLiteral("x"),  QStringLiteral("y"),
                            QStringLiteral("z"),  QStringLiteral("E1"), QStringLiteral("E2"),
                            QStringLiteral("E3"), QStringLiteral("X"),  QStringLiteral("Y"),
                            QStringLiteral("Z")};
    m_pCoordCombo = NewCombo(bar, IDC_COORD_COMBO, items);
    for (int i = 0; i < items.size(); ++i)
        m_pCoordCombo->addItem(items[i], i - 1);
    m_pCoordCombo->setCurrentIndex(0);
    AddGap(bar, 12);
    m_pCoordEdit = NewEdit(bar, IDC_COORD_EDIT, QStringLiteral("00000000"));
    m_pCoordSpin = NewSpin(bar, IDC_COORD_SPIN, Qt::Vertical, 20);
    AddGap(bar, 12);
    AddButton(bar, ID_APPLY_COORD);
    AddGap(bar, 12);
    AddButton(bar, ID_FAR_OBJECT);
}

void CGScCtrlBars::BuildParentBar() {
    QToolBar* bar = NewToolBar(BAND_PARENT, ID_TOOLBAR_PARENT, QStringLiteral("Parent"));
    m_pParentStatic =
        NewStatic(bar, IDC_PARENT_STATIC,
                  QStringLiteral("999") + QStringLiteral(", +") + QStringLiteral("999"));
    AddGap(bar, 12);
    const QStringList refSamples{QStringLiteral("REF CS"), QStringLiteral("999") +
                                                               QStringLiteral(", ") +
                                                               QStringLiteral("999")};
    m_pRefCombo = NewCombo(bar, IDC_REF_COMBO, refSamples);
    for (const QString& s : refSamples)
        m_nRefItemLength = std::max(m_nRefItemLength, int(s.size()));
    m_pRefCombo->addItem(QStringLiteral("REF CS"), -1);
    m_pRefCombo->setCurrentIndex(0);
    AddGap(bar, 12);
    AddButton(bar, ID_APPLY_PARENT);
}

void CGScCtrlBars::BuildColorBar() {
    QToolBar* bar = NewToolBar(BAND_COLOR, ID_TOOLBAR_COLOR, QStringLiteral("Color"));
    m_pColorCombo =
        NewCombo(bar, IDC_COLOR_COMBO,
                 {QStringLiteral("COLOR"), QStringLiteral("points"), QStringLiteral("edges"),
                  QStringLiteral("surface"), QStringLiteral("zone 00")});
    m_pColorCombo->addItem(QStringLiteral("COLOR"), 0);
    m_pColorCombo->setCurrentIndex(0);
    AddGap(bar, 12);
    m_pColorStatic = NewStatic(bar, IDC_COLOR_STATIC, QString(), 42);
    AddGap(bar, 12);
    AddButton(bar, ID_SET_COLOR);
    AddButton(bar, ID_HIDE_ITEM);
    AddButton(bar, ID_SPECULAR);
    AddButton(bar, ID_SMOOTH);
    AddButton(bar, ID_SHADOWER);
}

void CGScCtrlBars::BuildTextureBar() {
    QToolBar* bar = NewToolBar(BAND_TEXTURE, ID_TOOLBAR_TEXTURE, QStringLiteral("Texture"));
    const int count = GetTextureTypeCount();
    const QFontMetrics fm(ToolbarFont());
    QString widest;
    for (int t = 0; t < count; ++t) {
        const QString name = Q(GetTextureTypeName(t));
        if (fm.horizontalAdvance(name) > fm.horizontalAdvance(widest))
            widest = name;
    }
    m_pTextureStatic =
        NewStatic(bar, IDC_TEXTURE_STATIC, QStringLiteral("9 * ") + widest + QStringLiteral("."));
    AddGap(bar, 12);

    QStringList texSamples{QStringLiteral("TEX"), QStringLiteral(" none")};
    for (int t = 0; t < count; ++t)
        texSamples.push_back(Q(GetTextureTypeName(t)));
    m_pTexCombo = NewCombo(bar, IDC_TEX_COMBO, texSamples);
    for (int t = 0; t < count; ++t)
        InsertSorted(m_pTexCombo, Q(GetTextureTypeName(t)), t);
    m_pTexCombo->insertItem(0, QStringLiteral("TEX"), -2);
    m_pTexCombo->insertItem(1, QStringLiteral(" none"), -1);
    m_pTexCombo->setCurrentIndex(0);
    AddGap(bar, 12);
    AddButton(bar, ID_APPLY_TEXTURE);
    AddGap(bar, 12);

    QStringList tparSamples{QStringLiteral("TPAR")};
    for (std::string_view name : TxBaseParamNames)
        tparSamples.push_back(Q(name));
    QStringList ownNames;
    for (int t = 0; t < count; ++t)
        for (int i = 0; i < GetTextureTypeParamCount(t); ++i)
            ownNames.push_back(Q(GetTextureTypeParamName(t, i)));
    m_pTParCombo = NewCombo(bar, IDC_TPAR_COMBO, tparSamples + ownNames);
    m_pTParCombo->addItem(QStringLiteral("TPAR"), -1);
    for (int k = 0; k < kTxBaseParamCount; ++k)
        m_pTParCombo->addItem(Q(TxBaseParamNames[k]), k);
    // Until the first drop-down lists the parameters of one texture, those of every type.
    for (int t = 0; t < count; ++t)
        for (int i = 0; i < GetTextureTypeParamCount(t); ++i)
            m_pTParCombo->addItem(Q(GetTextureTypeParamName(t, i)), kTxBaseParamCount + i);
    m_pTParCombo->setCurrentIndex(0);
    AddGap(bar, 12);
    m_pTParEdit = NewEdit(bar, IDC_TPAR_EDIT, QStringLiteral("+00.000"));
    m_pTParSpin = NewSpin(bar, IDC_TPAR_SPIN, Qt::Vertical, 23);
    AddGap(bar, 8);
    m_pTColCombo = NewCombo(bar, IDC_TCOL_COMBO, {QStringLiteral("TCOL"), QStringLiteral("C99")});
    m_pTColCombo->addItem(QStringLiteral("TCOL"), -1);
    m_pTColCombo->setCurrentIndex(0);
    AddGap(bar, 12);
    m_pTColStatic = NewStatic(bar, IDC_TCOL_STATIC, QString(), 22);
    AddGap(bar, 12);
    AddButton(bar, ID_SET_TEXTURE_COLOR);
}

void CGScCtrlBars::BuildShowBar() {
    QToolBar* bar = NewToolBar(BAND_SHOW, ID_TOOLBAR_SHOW, QStringLiteral("Show"));
    for (int id : {ID_SHOW_POINTS, ID_SHOW_EDGES, ID_SHOW_FACES, ID_SHOW_REFLECTION,
                   ID_SHOW_SHADOWS, ID_SHOW_TEXTURES, ID_SHOW_OWN_CS, ID_SHOW_PARENT_CS,
                   ID_SHOW_PERSPECTIVE, ID_SHOW_FAR_OBJECTS})
        AddButton(bar, id);
}

void CGScCtrlBars::BuildView3DBar() {
    QToolBar* bar = NewToolBar(BAND_VIEW3D, ID_TOOLBAR_VIEW3D, QStringLiteral("3D View"));
    // The site and the date before the time: latitude up / down, month and day left / right.
    m_pLatitudeSpin = NewSpin(bar, IDC_LATITUDE_SPIN, Qt::Vertical, 23);
    AddGap(bar, 12);
    m_pMonthSpin = NewSpin(bar, IDC_MONTH_SPIN, Qt::Horizontal, 36);
    AddGap(bar, 12);
    m_pDaySpin = NewSpin(bar, IDC_DAY_SPIN, Qt::Horizontal, 36);
    AddGap(bar, 12);
    m_pTimeSpin = NewSpin(bar, IDC_TIME_SPIN, Qt::Horizontal, 36);
    AddGap(bar, 12);
    AddButton(bar, ID_VIEW_FROM_SUN);
    AddGap(bar, 12);
    m_pElevationSpin = NewSpin(bar, IDC_ELEVATION_SPIN, Qt::Vertical, 23);
    AddGap(bar, 12);
    m_pAzimuthSpin = NewSpin(bar, IDC_AZIMUTH_SPIN, Qt::Horizontal, 36);
    AddGap(bar, 12);
    AddButton(bar, ID_SUN_MARKS);
    AddButton(bar, ID_OBJECT_NUMBERS);
    AddGap(bar, 12);
    m_pZoomSpin = NewSpin(bar, IDC_ZOOM_SPIN, Qt::Vertical, 23);

    // The spins step the active 3D view. A step is +1 for the right or up arrow: north, later,
    // higher, zoomed in; the azimuth spin turns the viewpoint the way the view's rule says.
    const std::pair<CSpinButton*, void (CGScView3D::*)(int)> steps[] = {
        {m_pLatitudeSpin, &CGScView3D::OnLatitudeSpin},
        {m_pMonthSpin, &CGScView3D::OnMonthSpin},
        {m_pDaySpin, &CGScView3D::OnDaySpin},
        {m_pTimeSpin, &CGScView3D::OnTimeSpin},
        {m_pElevationSpin, &CGScView3D::OnElevationSpin},
        {m_pAzimuthSpin, &CGScView3D::OnAzimuthSpin},
        {m_pZoomSpin, &CGScView3D::OnZoomSpin},
    };
    for (const auto& [spin, step] : steps)
        spin->SetDeltaHandler([this, step = step](int delta) {
            if (CGScView3D* view = GetActiveView3D())
                (view->*step)(delta);
        });
}

void CGScCtrlBars::BuildSunBar() {
    QToolBar* bar = NewToolBar(BAND_SUN, ID_TOOLBAR_SUN, QStringLiteral("Sun"));
    for (int id : {ID_OPEN_BIRD_MODEL, ID_OPEN_CLIMATE, ID_OPEN_SOLAR_DAY, ID_OPEN_SOLAR_YEAR,
                   ID_OPEN_SOLAR_TABLE})
        AddButton(bar, id);
    AddGap(bar, 12);
    AddButton(bar, ID_GEOGRAPHY);
}

bool CGScCtrlBars::CreateBars() {
    BuildDocumentBar();
    BuildFactoryBar();
    BuildSceneBar();
    BuildLocationBar();
    BuildParentBar();
    BuildColorBar();
    BuildTextureBar();
    BuildShowBar();
    BuildView3DBar();
    BuildSunBar();
    for (const auto& bar : m_toolbars)
        if (!bar)
            return false;
    ArrangeBands(m_main.width());
    RegisterFactoryCommands();
    RegisterSceneCommands();
    RegisterLocationCommands();
    RegisterParentCommands();

    // The commands of the toolbars.
    RegisterShowCommands();
    RegisterColorCommands();
    RegisterTextureCommands();

    auto* status = new CGScStatusBar(&m_main);
    status->SetCtrlBars(this);
    m_main.setStatusBar(status);
    m_pStatusBar = status;
    m_main.Router().AddIdleHandler([this] {
        if (m_pStatusBar)
            m_pStatusBar->UpdatePanes();
    });

    m_main.AddBarToggle(ID_VIEW_TOOLBAR, m_toolbars[BAND_DOCUMENT]);
    const int toggles[BAND_COUNT] = {ID_VIEW_TOOLBAR,     ID_TOOLBAR_FACTORY, ID_TOOLBAR_SCENE,
                                     ID_TOOLBAR_LOCATION, ID_TOOLBAR_PARENT,  ID_TOOLBAR_COLOR,
                                     ID_TOOLBAR_TEXTURE,  ID_TOOLBAR_SHOW,    ID_TOOLBAR_VIEW3D,
                                     ID_TOOLBAR_SUN};
    for (int band = BAND_FACTORY; band < BAND_COUNT; ++band)
        m_main.AddBarToggle(toggles[band], m_toolbars[band]);
    m_main.AddBarToggle(ID_VIEW_STATUS_BAR, status);
    return true;
}

// ---------------------------------------------------------------------------------------------
// The active scene

CGScChildFrm2* CGScCtrlBars::GetActiveSceneFrame() const {
    return m_pActiveFrame.data();
}

CGScView3D* CGScCtrlBars::GetActiveView3D() const {
    return m_pActiveFrame ? m_pActiveView3D.data() : nullptr;
}

QToolBar* CGScCtrlBars::GetToolBar(int band) const {
    return band >= 0 && band < BAND_COUNT ? m_toolbars[band].data() : nullptr;
}

CGScStatusBar* CGScCtrlBars::GetStatusBar() const {
    return m_pStatusBar.data();
}

void CGScCtrlBars::SayOnStatusBar(const QString& text) const {
    if (m_pStatusBar)
        m_pStatusBar->showMessage(text);
}

QString CGScCtrlBars::UnreadValueText(const QString& name, const QString& typed,
                                      const QString& kept) {
    return QStringLiteral("'%1' is not a number: %2 stays %3.").arg(typed.trimmed(), name, kept);
}

CGScDoc* CGScCtrlBars::GetActiveDocument() const {
    return m_pActiveFrame ? m_pActiveDoc : nullptr;
}

CGSc* CGScCtrlBars::GetActiveScene() const {
    return m_pActiveFrame ? m_pActiveScene : nullptr;
}

bool CGScCtrlBars::IsActiveSceneFrame() const {
    CGScChildFrm2* frame = m_pActiveFrame.data();
    return frame && frame == m_main.MDIGetActiveSubWindow();
}

void CGScCtrlBars::FocusActiveView() {
    if (CView* view = m_main.GetActiveView())
        if (QWidget* w = view->Widget())
            w->setFocus(Qt::OtherFocusReason);
}

void CGScCtrlBars::SetSolarWindow(SolarWnd which, QMdiSubWindow* frame, QWidget* window) {
    m_solar[SolarIndex(which)] = {frame, window};
}

QMdiSubWindow* CGScCtrlBars::GetSolarFrame(SolarWnd which) const {
    return m_solar[SolarIndex(which)].frame.data();
}

QWidget* CGScCtrlBars::GetSolarWindow(SolarWnd which) const {
    return m_solar[SolarIndex(which)].window.data();
}

QMdiSubWindow* CGScCtrlBars::GetBirdModelFrame() const {
    return g_bBirdWndOpen ? GetSolarFrame(SolarWnd::Bird) : nullptr;
}

QMdiSubWindow* CGScCtrlBars::GetClimateFrame() const {
    return g_bClimateWndOpen ? GetSolarFrame(SolarWnd::Climate) : nullptr;
}

int CGScCtrlBars::NotifySolarWnds(int code) {
    if (g_bSolarDayWndOpen)
        if (auto* sink = dynamic_cast<ISceneEventSink*>(GetSolarWindow(SolarWnd::SolarDay)))
            sink->OnSceneEvent(code);
    if (g_bSolarYearWndOpen)
        if (auto* sink = dynamic_cast<ISceneEventSink*>(GetSolarWindow(SolarWnd::SolarYear)))
            sink->OnSceneEvent(code);
    return code;
}

void CGScCtrlBars::ClearPointers() {
    m_pActiveFrame = nullptr;
    m_pActiveView3D = nullptr;
    m_pActiveDoc = nullptr;
    m_pActiveScene = nullptr;
}

void CGScCtrlBars::Adopt(CGScChildFrm2* frame, CGScDoc* document) {
    if (!frame || !document) {
        ClearPointers();
        return;
    }
    m_pActiveFrame = frame;
    m_pActiveView3D = frame->GetView3D();
    m_pActiveDoc = document;
    m_pActiveScene = &document->GetScene();
}

void CGScCtrlBars::AdoptFrameOnly(CGScChildFrm2* frame) {
    if (!frame)
        return;
    m_pActiveFrame = frame;
    m_pActiveView3D = frame->GetView3D();
}

void CGScCtrlBars::ClearDocumentMarks(CGScDoc* document) {
    if (!document)
        return;
    CGSc& scene = document->GetScene();
    if (scene.GetSelected() == -1 && scene.GetMarkedParent() == -2 && scene.GetMarkedRefCS() == -1)
        return;
    scene.SetSelected(-1);
    scene.SetMarkedParent(-2);
    scene.SetMarkedRefCS(-1);
    document->UpdateAllViews(nullptr);
}

void CGScCtrlBars::SelectRow(QComboBox* combo, int row) {
    if (combo && row < combo->count() && combo->currentIndex() != row)
        combo->setCurrentIndex(row);
}

void CGScCtrlBars::OnSceneFrameActivate(int code, CGScChildFrm2* frame, CGScDoc* newDoc,
                                        CGScDoc* oldDoc) {
    if (code < SFACT_ACTIVATED || code > SFACT_DEACTIVATED_TO_OTHER)
        return;
    bool changed = frame != m_pActiveFrame.data();
    switch (code) {
    case SFACT_ACTIVATED:
        SelectRow(m_pTypeCombo, 0);
        Adopt(frame, newDoc);
        ShowSceneBands(true);
        FillSceneCombo();
        ResetRefCsSelection();
        changed = false;
        break;
    case SFACT_ACTIVATED_FROM_SCENE:
        if (newDoc == oldDoc) {
            AdoptFrameOnly(frame);
        } else {
            ClearDocumentMarks(oldDoc);
            SelectRow(m_pTypeCombo, 0);
            Adopt(frame, newDoc);
            FillSceneCombo();
            ResetRefCsSelection();
        }
        break;
    case SFACT_DEACTIVATED_TO_SCENE:
        break;
    case SFACT_DEACTIVATED_TO_NONE:
        SelectRow(m_pTypeCombo, 0);
        ResetSceneControls();
        changed = false;
        break;
    case SFACT_ACTIVATED_FROM_OTHER:
        if (newDoc && newDoc == GetActiveDocument()) {
            if (frame != m_pActiveFrame.data())
                AdoptFrameOnly(frame);
        } else {
            if (!m_pActiveFrame)
                ShowSceneBands(true);
            Adopt(frame, newDoc);
        }
        FillSceneCombo();
        break;
    case SFACT_DEACTIVATED_TO_OTHER:
        ClearDocumentMarks(oldDoc);
        SelectRow(m_pTypeCombo, 0);
        DeselectSceneControls();
        return;
    }
    m_main.Router().ScheduleUpdatePass();
    if (changed)
        NotifySolarWnds(SCEVT_SCENE_FRAME_CHANGED);
}

void CGScCtrlBars::ResetActiveScene() {
    ClearPointers();
    ShowSceneBands(false);
    m_main.Router().ScheduleUpdatePass();
    NotifySolarWnds(SCEVT_NO_ACTIVE_SCENE);
}

CMultiDocTemplate* CGScCtrlBars::SceneTemplate() const {
    const auto& templates = m_main.App().GetDocTemplates();
    return templates.empty() ? nullptr : templates.front().get();
}

void CGScCtrlBars::OnSceneFrameDestroyed(CGScChildFrm2* frame, bool wasActiveScene) {
    const bool active = wasActiveScene || frame == m_pActiveFrame.data();
    if (m_main.IsShuttingDown()) {
        // Nothing is sent while the program closes; nothing may point at the frame.
        if (active)
            ClearPointers();
        return;
    }
    // Another frame is the active scene: it stays.
    if (!active)
        return;

    // The first document of the scene template that still has a view.
    CDocument* first = nullptr;
    if (CMultiDocTemplate* docTemplate =
            frame && frame->GetDocTemplate() ? frame->GetDocTemplate() : SceneTemplate())
        for (CDocument* d : docTemplate->GetDocuments())
            if (d->HasViews()) {
                first = d;
                break;
            }
    if (!first) {
        ResetActiveScene();
        return;
    }

    auto live = [frame](CGScChildFrm2* f) { return f && f != frame && !f->IsClosed(); };
    auto* target = dynamic_cast<CGScChildFrm2*>(m_main.MDIGetActiveSubWindow());
    if (!live(target)) {
        target = nullptr;
        for (CView* v : first->GetViews()) {
            auto* f = dynamic_cast<CGScChildFrm2*>(v->GetParentFrame());
            if (live(f) && f->GetView3D()) {
                target = f;
                break;
            }
        }
    }
    CGScDoc* document = target ? target->GetSceneDocument() : nullptr;
    if (!document) {
        ResetActiveScene();
        return;
    }
    CGScDoc* previous = GetActiveDocument();
    Adopt(target, document);
    if (document != previous) {
        // The scene controls show the adopted scene, the other scene loses its marks.
        ClearDocumentMarks(previous);
        SelectRow(m_pTypeCombo, 0);
        FillSceneCombo();
        ResetRefCsSelection();
    }
    m_main.Router().ScheduleUpdatePass();
    NotifySolarWnds(SCEVT_SCENE_FRAME_CLOSED);
}

void CGScCtrlBars::ArrangeBands(int width) {
    // Like the rebar, the bands wrap to a new row where the next one would not fit.
    std::array<bool, BAND_COUNT> breaks{};
    int used = 0;
    for (int band = 0; band < BAND_COUNT; ++band) {
        QToolBar* bar = m_toolbars[band].data();
        if (!bar || bar->isHidden())
            continue;
        const int w = bar->sizeHint().width();
        if (used > 0 && used + w > width) {
            breaks[band] = true;
            used = 0;
        }
        used += w;
    }
    if (breaks == m_breakBefore)
        return;
    for (int band = 0; band < BAND_COUNT; ++band) {
        QToolBar* bar = m_toolbars[band].data();
        if (!bar || breaks[band] == m_breakBefore[band])
            continue;
        if (breaks[band])
            m_main.insertToolBarBreak(bar);
        else
            m_main.removeToolBarBreak(bar);
    }
    m_breakBefore = breaks;
}

bool CGScCtrlBars::IsRowStart(int band) const {
    return band == 0 || (band > 0 && band < BAND_COUNT && m_breakBefore[band]);
}

void CGScCtrlBars::ShowSceneBands(bool show) {
    for (int band = BAND_FACTORY; band <= BAND_VIEW3D; ++band)
        if (QToolBar* bar = m_toolbars[band].data())
            if (bar->isHidden() == show)
                bar->setVisible(show);
    ArrangeBands(m_main.width());
}

// ---------------------------------------------------------------------------------------------
// Scene controls

int CGScCtrlBars::AddSceneComboItem(int objectIndex) {
    CGSc* scene = GetActiveScene();
    if (!scene || !m_pSceneCombo)
        return -1;
    const CGOb* obj = scene->GetObjectAt(objectIndex);
    const QString type = obj ? Q(obj->GetTypeName()) : QString();
    m_pSceneCombo->addItem(QStringLiteral("%1. %2").arg(objectIndex + 1).arg(type), objectIndex);
    return m_pSceneCombo->count() - 1;
}

void CGScCtrlBars::FillSceneCombo() {
    ResetSceneControls();
    CGSc* scene = GetActiveScene();
    if (!scene || !m_pSceneCombo)
        return;
    for (int i = 0; i < scene->GetCount(); ++i)
        AddSceneComboItem(i);
    SelectRow(m_pSceneCombo, 0);
}

void CGScCtrlBars::ResetSceneControls() {
    CGSc* scene = GetActiveScene();
    if (scene && scene->GetSelected() != -1)
        scene->SetSelected(-1);
    if (m_pSceneCombo) {
        m_pSceneCombo->clear();
        m_pSceneCombo->addItem(QStringLiteral(" SCENE"), -1);
        m_pSceneCombo->setCurrentIndex(0);
    }
    if (OnSelectedObjectChanged(false) && scene && scene->HasDisplayOption(GSC_SHOW_PARENT_CS))
        if (CGScDoc* doc = GetActiveDocument())
            doc->UpdateAllViews(nullptr);
}

int CGScCtrlBars::DeselectSceneControls() {
    int mask = 0;
    if (m_pSceneCombo && m_pSceneCombo->currentIndex() != 0) {
        SelectRow(m_pSceneCombo, 0);
        mask |= 1;
    }
    if (OnSelectedObjectChanged(false))
        mask |= 2;
    return mask;
}

int CGScCtrlBars::ClearSceneSelection() {
    CGSc* scene = GetActiveScene();
    if (!scene)
        return 0;
    int mask = 0;
    if (scene->GetSelected() != -1) {
        scene->SetSelected(-1);
        mask |= 1;
    }
    if (scene->GetMarkedParent() != -2) {
        scene->SetMarkedParent(-2);
        mask |= 2;
    }
    if (scene->GetMarkedRefCS() != -1) {
        scene->SetMarkedRefCS(-1);
        mask |= 4;
    }
    return mask;
}

void CGScCtrlBars::ResetParamCombo() {
    if (m_pParCombo) {
        m_pParCombo->clear();
        m_pParCombo->addItem(QStringLiteral("PAR"), -1);
        m_pParCombo->setCurrentIndex(0);
    }
    if (m_pParEdit && !m_pParEdit->text().isEmpty())
        m_pParEdit->clear();
}

void CGScCtrlBars::ClearParamSelection() {
    SelectRow(m_pParCombo, 0);
    if (m_pParEdit && !m_pParEdit->text().isEmpty())
        m_pParEdit->clear();
}

bool CGScCtrlBars::ResetRefCsSelection() {
    if (!m_pRefCombo || m_pRefCombo->currentIndex() <= 0)
        return false;
    SelectRow(m_pRefCombo, 0);
    CGSc* scene = GetActiveScene();
    if (!scene || (scene->GetMarkedParent() == -2 && scene->GetMarkedRefCS() == -1))
        return false;
    scene->SetMarkedParent(-2);
    scene->SetMarkedRefCS(-1);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Accessors

CGScCtrlBars* GetCtrlBars() {
    CUiApp* app = CUiApp::Get();
    auto* main = app ? dynamic_cast<CGScMainFrame*>(app->GetMainFrame()) : nullptr;
    return main ? &main->GetCtrlBars() : nullptr;
}

CGScChildFrm2* GetActiveSceneFrame() {
    CGScCtrlBars* bars = GetCtrlBars();
    return bars ? bars->GetActiveSceneFrame() : nullptr;
}

CGScView3D* GetActiveView3D() {
    CGScCtrlBars* bars = GetCtrlBars();
    return bars ? bars->GetActiveView3D() : nullptr;
}

CGSc* GetActiveScene() {
    CGScCtrlBars* bars = GetCtrlBars();
    return bars ? bars->GetActiveScene() : nullptr;
}

QMdiSubWindow* GetBirdModelFrame() {
    CGScCtrlBars* bars = GetCtrlBars();
    return bars ? bars->GetBirdModelFrame() : nullptr;
}

QMdiSubWindow* GetClimateFrame() {
    CGScCtrlBars* bars = GetCtrlBars();
    return bars ? bars->GetClimateFrame() : nullptr;
}

} // namespace korvel
