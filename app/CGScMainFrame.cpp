#include "app/CGScMainFrame.h"

#include "app/CGScStatusBar.h"
#include "framework/ui/CCmdUI.h"
#include "framework/ui/CCommandTable.h"
#include "framework/ui/CUiApp.h"
#include "framework/ui/WindowImages.h"
#include "framework/ui/WindowSize.h"
#include "render/gl/PictureDecoder.h"
#include "render/texture/TextureTypeRegistry.h"
#include "render/view/TextureFileDialogs.h"
#include "res/CommandIds.h"
#include "res/CommandTexts.h"
#include "res/ToolbarPictures.h"
#include "scene/ObjectTypeRegistry.h"
#include "solar/ui/CWndFunc.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>

namespace korvel {

namespace {

constexpr int kSeparator = 0;

// The show/hide toggles of the ten toolbars, in band order.
constexpr int kToolbarToggles[] = {
    ID_VIEW_TOOLBAR,  ID_TOOLBAR_FACTORY, ID_TOOLBAR_SCENE, ID_TOOLBAR_LOCATION, ID_TOOLBAR_PARENT,
    ID_TOOLBAR_COLOR, ID_TOOLBAR_TEXTURE, ID_TOOLBAR_SHOW,  ID_TOOLBAR_VIEW3D,   ID_TOOLBAR_SUN};

} // namespace

CGScMainFrame::CGScMainFrame(CUiApp& app)
    : CMDIFrame(app), m_pTexts(std::make_unique<CCommandTable>(ProgramCommandTexts())),
      m_ctrlBars(*this) {
    setObjectName(QStringLiteral("MainFrame"));
    setWindowIcon(ProgramIcon());
    // The object types and the texture types exist while the main frame does.
    m_pObjectTypes = std::make_unique<ObjectTypeRegistry>();
    // A new picture texture asks for its file; pictures are decoded by Qt's readers.
    InitTextureTypes([this] { return ChooseTextureFile(this); });
    InstallPictureDecoder();

    SetFirstCommandTarget(&m_ctrlBars);
    Router().SetTexts(m_pTexts.get());

    OnCommand(ID_MAIN_SIZE, [this] { SetWindowSizeOfMain(this); });
    OnUpdateCommand(ID_MAIN_SIZE, [this](CCmdUI& ui) { ui.Enable(!IsMinimized(this)); });
    OnCommand(ID_COPY_MAIN_WINDOW, [this] { CopyWindowToClipboard(this); });
    OnCommand(ID_COPY_MAIN_CLIENT, [this] { CopyClientToClipboard(MdiArea()->viewport()); });

    // The toolbars are bound first, in band order, then the menus.
    m_bCreated = m_ctrlBars.CreateBars();
    if (m_bCreated)
        BuildMenus();
}

CGScMainFrame::~CGScMainFrame() {
    // Frames and views go first: they use the bar manager and the registries.
    ShutDown();
    RemovePictureDecoder();
    FreeTextureTypes();
    m_pObjectTypes.reset();
}

QSize CGScMainFrame::LeastFrameSize(QMdiSubWindow* window) const {
    auto* plot = window ? dynamic_cast<CWndFunc*>(window->widget()) : nullptr;
    if (!plot)
        return QSize();
    const QSize client = plot->LeastTextSize();
    if (client.isEmpty())
        return QSize();
    // The frame's border and title bar around the client, as the frame has them now.
    QSize frame = window->size() - plot->size();
    if (frame.width() <= 0 || frame.height() <= 0) {
        const int border =
            window->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, window);
        frame = QSize(2 * border, border + MdiTitleBarHeight(window));
    }
    return client + frame;
}

void CGScMainFrame::resizeEvent(QResizeEvent* event) {
    CMDIFrame::resizeEvent(event);
    if (m_bCreated && !IsShuttingDown())
        m_ctrlBars.ArrangeBands(width());
}

void CGScMainFrame::showEvent(QShowEvent* event) {
    CMDIFrame::showEvent(event);
    if (m_bCreated && !IsShuttingDown())
        m_ctrlBars.ArrangeBands(width());
}

QAction* CGScMainFrame::CommandAction(int id) {
    if (QAction* action = Router().FindAction(id))
        return action;
    return Router().CreateAction(id, this);
}

QMenu* CGScMainFrame::AddMenu(QMenu* parent, const QString& title, std::initializer_list<int> ids) {
    QMenu* menu = parent ? parent->addMenu(title) : menuBar()->addMenu(title);
    menu->setObjectName(title);
    for (int id : ids) {
        if (id == kSeparator)
            menu->addSeparator();
        else
            menu->addAction(CommandAction(id));
    }
    Router().BindMenu(menu);
    return menu;
}

QMenu* CGScMainFrame::createPopupMenu() {
    if (!m_bCreated || IsShuttingDown())
        return nullptr;
    // Qt deletes the menu once it has closed; the actions stay with the frame.
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("Toolbar area"));
    for (int id : kToolbarToggles)
        menu->addAction(CommandAction(id));
    Router().BindMenu(menu);
    return menu;
}

QMenu* CGScMainFrame::FindMenu(const QString& title) const {
    return findChild<QMenu*>(title);
}

void CGScMainFrame::BuildMenus() {
    QMenu* file =
        AddMenu(nullptr, QStringLiteral("File"),
                {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_CLOSE, ID_FILE_SAVE, ID_FILE_SAVE_AS,
                 kSeparator, ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT_SETUP, kSeparator,
                 ID_FOLDER_ARCHITECTURE, kSeparator, ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE1 + 1,
                 ID_FILE_MRU_FILE1 + 2, ID_FILE_MRU_FILE1 + 3, kSeparator, ID_APP_EXIT});
    if (QAction* close = CommandAction(ID_FILE_CLOSE); close->text().isEmpty())
        close->setText(QStringLiteral("Close"));
    (void)file;

    QMenu* edit =
        AddMenu(nullptr, QStringLiteral("Edit"),
                {ID_COPY_OBJECT, ID_PASTE_OBJECT, kSeparator, ID_COPY_TEXTURE, ID_PASTE_TEXTURE,
                 kSeparator, ID_TEX_STATISTICS, ID_TEX_LINKS, ID_TEX_BROKEN_LINKS,
                 ID_TEX_REDIRECT_BROKEN, ID_TEX_EXPORT, ID_TEX_REDIRECT_ALL, kSeparator});
    AddMenu(edit, QStringLiteral("Copy To Clipboard"),
            {ID_COPY_MAIN_WINDOW, ID_COPY_MAIN_CLIENT, kSeparator, ID_COPY_FRAME_WINDOW,
             ID_COPY_FRAME_CLIENT, ID_COPY_TREE_VIEW, ID_COPY_PAR_VIEW, ID_COPY_PAR_TEXT,
             ID_COPY_VIEW3D, kSeparator, ID_COPY_SOLAR_FRAME, ID_COPY_SOLAR_CLIENT,
             ID_COPY_SOLAR_TEXT, ID_COPY_SOLAR_TABLE});
    AddMenu(edit, QStringLiteral("Set Window Size of"),
            {ID_MAIN_SIZE, ID_FRAME_SIZE, ID_REPEAT_FRAME_SIZE});
    edit->addAction(CommandAction(ID_LINE_WIDTH));

    QMenu* view =
        AddMenu(nullptr, QStringLiteral("3D View"),
                {ID_SHOW_POINTS, ID_SHOW_EDGES, ID_SHOW_FACES, ID_SHOW_REFLECTION, ID_SHOW_SHADOWS,
                 ID_SHOW_TEXTURES, ID_SHOW_OWN_CS, ID_SHOW_PARENT_CS, ID_SHOW_PERSPECTIVE,
                 ID_SHOW_FAR_OBJECTS, ID_HIDE_SELECTION, kSeparator});
    AddMenu(view, QStringLiteral("Landscape"),
            {ID_LANDSCAPE_COLOR, ID_SPOT_COLOR, ID_LANDSCAPE_REFLECTION, ID_HIDE_LANDSCAPE});
    view->addSeparator();
    view->addAction(CommandAction(ID_SCENE_STRUCTURE));
    view->addAction(CommandAction(ID_GEOGRAPHY));

    QMenu* toolbars = AddMenu(nullptr, QStringLiteral("Toolbars"),
                              {ID_HIDE_TOOLBARS, ID_SHOW_TOOLBARS, kSeparator});
    for (int id : kToolbarToggles)
        toolbars->addAction(CommandAction(id));
    toolbars->addSeparator();
    toolbars->addAction(CommandAction(ID_VIEW_STATUS_BAR));

    QMenu* window = AddMenu(nullptr, QStringLiteral("Window"), {ID_WINDOW_NEW, kSeparator});
    window->addAction(QStringLiteral("Cascade"), this, [this] { Cascade(); });
    window->addAction(QStringLiteral("Tile"), this, [this] { TileVertically(); });
    AddWindowList(window);

    AddMenu(nullptr, QStringLiteral("Help"), {ID_HTML_HELP, kSeparator, ID_APP_ABOUT});
}

} // namespace korvel
