#pragma once

// The harness of the application tests: a temporary installation tree laid out as the program
// expects it, a settings folder of its own, the dialog seam answering from a script, a run of
// the application on that tree, and 'solar' windows that log the scene events they receive.

#include "app/CGScChildFrm2.h"
#include "app/CGScCtrlBars.h"
#include "app/CGScDoc.h"
#include "app/CGScMainFrame.h"
#include "app/CKV_App.h"
#include "app/SceneEvents.h"
#include "framework/ui/CMultiDocTemplate.h"
#include "framework/ui/CScriptedDialogs.h"
#include "framework/ui/CView.h"
#include "framework/ui/WindowSize.h"
#include "render/view/ViewGLProbe.h"
#include "res/CommandIds.h"
#include "scene/CGSc.h"
#include "scene/ObjectTypeRegistry.h"
#include "scene/SceneFile.h"

#include "support/WaitFor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>
#include <QWindow>

#include <filesystem>
#include <memory>
#include <ostream>
#include <vector>

// Texts in test messages as text.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace korvel::test {

// Delivers what the program posted to itself (queued calls, zero timers, deferred deletions).
// What the window system does in its own time is waited for with WaitFor.
inline void Pump() {
    Settle();
}

// No update pass follows input from now on, and one already scheduled (by an activation or a
// focus change that arrived late) runs now, not later while a test has a list open: a pass
// that disables a combo closes its list.
inline void StopInputUpdatePasses(CCommandRouter& router) {
    router.SetUpdatesOnInput(false);
    Settle();
}

// A key pressed and released on a widget, delivered at once.
inline void SendKey(QWidget* w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QCoreApplication::sendEvent(w, &release);
}

// The graphics system gives a 3D view what it needs (a context with 8 stencil bits).
inline bool HasViewGL() {
    return ViewGLProblem(ProbeViewGL()).isEmpty();
}

#define KV_REQUIRE_GL()                                                                            \
    do {                                                                                           \
        if (!::korvel::test::HasViewGL())                                                          \
            GTEST_SKIP() << "no OpenGL context with 8 stencil bits: "                              \
                         << ::korvel::ViewGLProblem(::korvel::ProbeViewGL()).toStdString();        \
    } while (false)

// Installs a scripted dialog seam for the life of the object.
class ScopedDialogs {
public:
    ScopedDialogs() {
        auto scripted = std::make_unique<CScriptedDialogs>();
        m_pDialogs = scripted.get();
        m_previous = InstallUiDialogs(std::move(scripted));
    }
    ~ScopedDialogs() { InstallUiDialogs(std::move(m_previous)); }
    CScriptedDialogs& operator*() const { return *m_pDialogs; }
    CScriptedDialogs* operator->() const { return m_pDialogs; }

private:
    CScriptedDialogs* m_pDialogs;
    std::unique_ptr<IDialogs> m_previous;
};

inline QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(bytes) == bytes.size();
}

inline std::filesystem::path FsPath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// A scene of a few objects of the first built types, written by the scene file writer.
inline bool WriteTestScene(const QString& path, int objects = 3, double latitude = 47.5) {
    const ObjectTypeRegistry types;
    CGSc scene;
    scene.SetLatitude(latitude);
    int made = 0;
    for (int t = 0; t < types.GetObjectTypeCount() && made < objects; ++t)
        if (types.HasCreator(t) && scene.NewObject(types, t) >= 0)
            ++made;
    QDir().mkpath(QFileInfo(path).absolutePath());
    return made == objects && !SaveSceneFile(scene, FsPath(path)).IsError();
}

// What a test leaves out of the installation tree.
struct TreeParts {
    bool docs = true;
    bool help = true;
    bool errors = true;
    // Bits 1, 2, 4: leave out _path_is_empty.bmp, _file_not_found.bmp, _file_not_loaded.bmp.
    int missingBitmaps = 0;
    bool textures = true;
    bool examples = true;
};

// A temporary installation folder: app/korvel (a stand-in for the program file), Docs with the
// help page, Errors with the three bitmaps, Textures and Examples. The example scenes and the
// standard textures are the build's own when they exist, else scenes written here.
class InstallTree {
public:
    explicit InstallTree(const TreeParts& parts = {}) {
        const QString root = Root();
        QDir().mkpath(root + QStringLiteral("/app"));
        QDir().mkpath(root + QStringLiteral("/work"));
        WriteBytes(ModulePath(), QByteArray("#!/bin/true\n"));
        if (parts.docs) {
            QDir().mkpath(root + QStringLiteral("/Docs"));
            if (parts.help)
                WriteBytes(root + QStringLiteral("/Docs/KV_Collection_Help.html"),
                           QByteArray("<html><body>Help</body></html>\n"));
        }
        if (parts.errors) {
            QDir().mkpath(root + QStringLiteral("/Errors"));
            const char* names[3] = {"_path_is_empty.bmp", "_file_not_found.bmp",
                                    "_file_not_loaded.bmp"};
            for (int i = 0; i < 3; ++i)
                if (!(parts.missingBitmaps & (1 << i)))
                    WriteBytes(root + QStringLiteral("/Errors/") + QLatin1String(names[i]),
                               QByteArray("BM"));
        }
        if (parts.textures) {
            QDir().mkpath(root + QStringLiteral("/Textures"));
            CopyAssets(QStringLiteral("Textures"), QStringLiteral("tx_*"));
        }
        if (parts.examples) {
            QDir().mkpath(root + QStringLiteral("/Examples"));
            if (!CopyAssets(QStringLiteral("Examples"), QStringLiteral("*.kv1")))
                WriteTestScene(ExamplePath(QStringLiteral("house.kv1")), 4);
        }
    }

    QString Root() const { return m_dir.path(); }
    QString AppFolder() const { return Root() + QStringLiteral("/app"); }
    QString ModulePath() const { return AppFolder() + QStringLiteral("/korvel"); }
    QString Folder(const char* name) const {
        return Root() + QLatin1Char('/') + QLatin1String(name);
    }
    QString ExamplePath(const QString& name) const {
        return Root() + QStringLiteral("/Examples/") + name;
    }
    // The first example scene.
    QString FirstExample() const {
        const QStringList names =
            QDir(Root() + QStringLiteral("/Examples"))
                .entryList({QStringLiteral("*.kv1")}, QDir::Files, QDir::Name);
        return names.isEmpty() ? QString() : ExamplePath(names.front());
    }
    // A scratch file path in the tree.
    QString File(const QString& name) const { return Root() + QStringLiteral("/work/") + name; }

private:
    bool CopyAssets(const QString& folder, const QString& pattern) {
#ifdef KORVEL_ASSET_ROOT
        const QDir from(QStringLiteral(KORVEL_ASSET_ROOT) + QLatin1Char('/') + folder);
        bool any = false;
        for (const QString& name : from.entryList({pattern}, QDir::Files, QDir::Name))
            any |= QFile::copy(from.filePath(name),
                               Root() + QLatin1Char('/') + folder + QLatin1Char('/') + name);
        return any;
#else
        (void)folder;
        (void)pattern;
        return false;
#endif
    }

    QTemporaryDir m_dir;
};

// A view of a document that counts its updates.
class CountingView : public QWidget, public CView {
public:
    CountingView() : CView(this) {}
    void OnUpdate(CView*, long, CObject*) override { ++updates; }
    int updates = 0;
};

// A 'solar' window that logs the scene events it receives.
class FakeSolarWnd : public QWidget, public ISceneEventSink {
public:
    explicit FakeSolarWnd(std::vector<int>* log) : m_pLog(log) {}
    void OnSceneEvent(int code) override { m_pLog->push_back(code); }

private:
    std::vector<int>* m_pLog;
};

// A run of the program: its own settings folder (or a shared one, for runs one after the
// other), the scripted dialogs, the application started on a tree.
class AppRun {
public:
    explicit AppRun(const InstallTree& tree, const QString& settingsFolder = QString())
        : m_tree(tree) {
        const QString folder = settingsFolder.isEmpty() ? m_settings.path() : settingsFolder;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
        WindowSizes() = WindowSizeMemory();
        ResetSolarFlags();
        app = std::make_unique<CKV_App>();
        app->SetUrlOpener([this](const QUrl& url) {
            openedUrls.push_back(url);
            return true;
        });
    }
    ~AppRun() {
        solarDay.reset();
        solarYear.reset();
        app.reset();
        ResetSolarFlags();
        Pump();
    }

    // InitInstance on the tree; the start-up messages are answered by the script.
    bool Start(const QStringList& arguments = {}) {
        const bool ok = app->InitInstance(arguments, m_tree.ModulePath());
        if (ok && main())
            main()->resize(1200, 900);
        Pump();
        if (ok && main() && !WaitUntilActive())
            ADD_FAILURE() << "the window system did not make the main window the active one";
        return ok;
    }

    CGScMainFrame* main() const { return app->MainFrame(); }
    // The window system has shown the main window and made it the active one. It does so in
    // its own time, and without a window manager only when asked: the keyboard would
    // otherwise follow the pointer, into whatever window (a popup list) opens under it.
    bool WaitUntilActive() const {
        QWidget* w = main();
        if (!WaitFor([w] { return w->windowHandle() && w->windowHandle()->isExposed(); }))
            return false;
        w->activateWindow();
        return WaitFor([w] { return w->isActiveWindow(); });
    }
    CGScCtrlBars& bars() const { return main()->GetCtrlBars(); }
    QMdiArea* area() const { return main()->MdiArea(); }
    int DocCount() const { return int(app->GetDocuments().size()); }
    int FrameCount() const { return int(area()->subWindowList().size()); }

    CGScDoc* Open(const QString& path) {
        auto* doc = dynamic_cast<CGScDoc*>(app->OpenDocumentFile(path));
        Pump();
        return doc;
    }
    CGScDoc* New() {
        main()->Router().Execute(ID_FILE_NEW);
        Pump();
        return ActiveDoc();
    }
    CGScDoc* ActiveDoc() const { return dynamic_cast<CGScDoc*>(main()->GetActiveDocument()); }
    // Closes the new scene of start-up, so that a test opens what it needs; false when a
    // document is left.
    bool CloseStartScene() {
        if (CGScDoc* doc = ActiveDoc())
            doc->OnCloseDocument();
        Pump();
        return DocCount() == 0;
    }
    static CGScChildFrm2* FrameOf(CDocument* doc, int i = 0) {
        if (!doc || int(doc->GetFrames().size()) <= i)
            return nullptr;
        return dynamic_cast<CGScChildFrm2*>(doc->GetFrames()[i]);
    }
    void Activate(QMdiSubWindow* w) {
        main()->MDIActivate(w);
        Pump();
    }
    // A frame of another kind (a stand-in 'solar' frame) in the MDI area.
    QMdiSubWindow* AddOtherFrame() {
        auto* sub = new QMdiSubWindow;
        sub->setWidget(new QWidget);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setWindowTitle(QStringLiteral("Solar"));
        area()->addSubWindow(sub);
        sub->show();
        Activate(sub);
        return sub;
    }
    // Solar Day and Solar Year windows that log the events they get, with their flags set.
    void OpenSolarSinks() {
        solarDay = std::make_unique<FakeSolarWnd>(&dayEvents);
        solarYear = std::make_unique<FakeSolarWnd>(&yearEvents);
        bars().SetSolarWindow(CGScCtrlBars::SolarWnd::SolarDay, nullptr, solarDay.get());
        bars().SetSolarWindow(CGScCtrlBars::SolarWnd::SolarYear, nullptr, solarYear.get());
        g_bSolarDayWndOpen = true;
        g_bSolarYearWndOpen = true;
    }
    std::vector<int> TakeEvents() {
        std::vector<int> events = dayEvents;
        EXPECT_EQ(dayEvents, yearEvents) << "both windows receive every event";
        dayEvents.clear();
        yearEvents.clear();
        return events;
    }

    static void ResetSolarFlags() {
        g_bBirdWndOpen = g_bClimateWndOpen = g_bSolarDayWndOpen = g_bSolarYearWndOpen =
            g_bSolarTableWndOpen = false;
    }

    const InstallTree& m_tree;
    QTemporaryDir m_settings;
    ScopedDialogs dialogs;
    std::unique_ptr<CKV_App> app;
    std::vector<QUrl> openedUrls;
    std::vector<int> dayEvents;
    std::vector<int> yearEvents;
    std::unique_ptr<FakeSolarWnd> solarDay;
    std::unique_ptr<FakeSolarWnd> solarYear;
};

} // namespace korvel::test
