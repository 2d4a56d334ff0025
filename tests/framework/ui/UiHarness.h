#pragma once

// Test doubles and a small harness for the desktop layer: a document that reads and writes a
// text file, a view and a frame that log what happens to them, and an application with one
// template and a shown main window, its settings in a temporary folder and the dialog seam
// answering from a script.

#include "framework/ui/CDocument.h"
#include "framework/ui/CMDIChildFrame.h"
#include "framework/ui/CMDIFrame.h"
#include "framework/ui/CMultiDocTemplate.h"
#include "framework/ui/CScriptedDialogs.h"
#include "framework/ui/CUiApp.h"
#include "framework/ui/CView.h"

#include "support/WaitFor.h"

#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace korvel::test {

using Log = std::vector<std::string>;

inline std::string Name(const QObject* o) {
    return o ? o->objectName().toStdString() : std::string("-");
}

// Delivers what the program posted to itself (queued calls, zero timers, deferred deletions).
inline void Pump() {
    Settle();
}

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

// Its file is plain text: the document's content.
class TextDocument : public CDocument {
public:
    QString content;
    bool failSave = false;
    int loads = 0;
    int saves = 0;

protected:
    bool LoadFromFile(const QString& path, QString& error) override {
        ++loads;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            error = f.errorString();
            return false;
        }
        const QByteArray bytes = f.readAll();
        if (bytes.startsWith("BAD")) {
            error = QStringLiteral("Not a text document.");
            return false;
        }
        content = QString::fromUtf8(bytes);
        return true;
    }
    bool SaveToFile(const QString& path, QString& error) override {
        ++saves;
        if (failSave) {
            error = QStringLiteral("The disk is full.");
            return false;
        }
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            error = f.errorString();
            return false;
        }
        f.write(content.toUtf8());
        return true;
    }
    void DeleteContents() override { content.clear(); }
};

class LogView : public QWidget, public CView {
public:
    LogView(QWidget* parent, Log* log) : QWidget(parent), CView(this), m_pLog(log) {
        setFocusPolicy(Qt::StrongFocus);
    }
    int initialUpdates = 0;
    int updates = 0;
    long lastHint = -1;
    CObject* lastObject = nullptr;
    CView* lastSender = nullptr;

    void OnInitialUpdate() override {
        ++initialUpdates;
        if (m_pLog)
            m_pLog->push_back("init " + Name(GetParentFrame()) +
                              (isVisible() ? " shown" : " hidden"));
    }
    void OnUpdate(CView* sender, long hint, CObject* object) override {
        ++updates;
        lastSender = sender;
        lastHint = hint;
        lastObject = object;
    }

private:
    Log* m_pLog;
};

// Logs its activation reports and its destruction.
class LogFrame : public CMDIChildFrame {
public:
    explicit LogFrame(Log* log) : m_pLog(log) {}
    void OnMDIActivate(bool activate, QMdiSubWindow* activated,
                       QMdiSubWindow* deactivated) override {
        if (m_pLog)
            m_pLog->push_back(Name(this) + (activate ? "+" : "-") + "(" + Name(activated) + "," +
                              Name(deactivated) + ")");
    }
    void OnFrameDestroyed() override {
        if (m_pLog)
            m_pLog->push_back("destroyed " + Name(this) + " docs " +
                              std::to_string(CUiApp::Get()->GetDocuments().size()));
    }

private:
    Log* m_pLog;
};

// An application with one template of text documents ("Scene1", ... ; "*.kv1") and a shown
// main window; its settings live in a temporary folder.
class Harness {
public:
    explicit Harness(const QString& settingsFolder = QString()) {
        const QString folder = settingsFolder.isEmpty() ? m_settings.path() : settingsFolder;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
        app = std::make_unique<CUiApp>(QStringLiteral("Korvel"));
        app->SetRegistryKey(QStringLiteral("Vintrel"));
        app->LoadStdProfileSettings(4);
        docTemplate = app->AddDocTemplate(std::make_unique<CMultiDocTemplate>(
            131, QStringLiteral("\nScene\nNew Scene\nScene Files (*.kv1)\n.kv1\nkv1file\n3D Scene"),
            [] { return std::make_unique<TextDocument>(); },
            [this]() -> CMDIChildFrame* {
                auto* f = new LogFrame(&log);
                f->setObjectName(QStringLiteral("F%1").arg(++m_nFrames));
                return f;
            },
            [this](QWidget* parent) -> CView* { return new LogView(parent, &log); }));
        app->SetMainFrame(std::make_unique<CMDIFrame>(*app));
        main()->resize(1000, 800);
        main()->show();
        Pump();
    }
    ~Harness() { app.reset(); }

    CMDIFrame* main() const { return app->GetMainFrame(); }
    QMdiArea* area() const { return main()->MdiArea(); }
    TextDocument* NewDoc() {
        auto* d = static_cast<TextDocument*>(docTemplate->OpenDocumentFile(QString()));
        Pump();
        return d;
    }
    TextDocument* Open(const QString& path) {
        auto* d = static_cast<TextDocument*>(app->OpenDocumentFile(path));
        Pump();
        return d;
    }
    QString WriteFile(const QString& name, const QByteArray& bytes) {
        const QString path = m_files.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
        return path;
    }
    QString FilePath(const QString& name) const { return m_files.filePath(name); }
    int DocCount() const { return int(app->GetDocuments().size()); }
    int FrameCount() const { return int(area()->subWindowList().size()); }
    std::vector<QString> FrameTitles() const {
        std::vector<QString> t;
        for (QMdiSubWindow* w : area()->subWindowList())
            t.push_back(w->windowTitle());
        return t;
    }

    QTemporaryDir m_settings;
    QTemporaryDir m_files;
    ScopedDialogs dialogs;
    Log log;
    std::unique_ptr<CUiApp> app;
    CMultiDocTemplate* docTemplate = nullptr;

private:
    int m_nFrames = 0;
};

} // namespace korvel::test
