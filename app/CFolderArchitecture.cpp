#include "app/CFolderArchitecture.h"

#include "framework/ui/CDocument.h"
#include "framework/ui/IDialogs.h"
#include "render/texture/TxPictureSource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

namespace korvel {

namespace {

// A probe succeeds when a file or folder of that exact path exists.
bool Probe(const QString& path) {
    return !path.isEmpty() && QFileInfo::exists(path);
}

// The folder that holds the entry (the entry itself for the root).
QString RootOf(const QString& path) {
    const QString clean = QDir::cleanPath(path);
    const int slash = clean.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return QString();
    if (slash == 0)
        return QStringLiteral("/");
    return clean.left(slash);
}

QString Native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

void Report(const QString& text) {
    UiDialogs().MessageBox(CDocument::DialogParent(), text, IDialogs::Buttons::Ok,
                           IDialogs::Icon::Warning);
}

const QString kNotDefined = QStringLiteral("\nThe Folder Architecture is not defined!");
const QString kNotComplete = QStringLiteral("\nThe Folder Architecture is not complete!");

} // namespace

ProgramPathTexts& ProgramPaths() {
    static ProgramPathTexts paths;
    return paths;
}

QString CFolderArchitecture::Join(const QString& folder, const char* name) {
    if (folder.endsWith(QLatin1Char('/')))
        return folder + QLatin1String(name);
    return folder + QLatin1Char('/') + QLatin1String(name);
}

void CFolderArchitecture::Clear() {
    *this = CFolderArchitecture();
    ProgramPaths() = ProgramPathTexts();
    TxPaths() = TxPicturePaths();
}

void CFolderArchitecture::PublishTexturePaths() {
    const ProgramPathTexts& paths = ProgramPaths();
    const auto raw = [](const QString& p) { return QFile::encodeName(p).toStdString(); };
    TxPicturePaths& tx = TxPaths();
    tx.pathIsEmptyBitmapPath = raw(paths.pathIsEmptyBitmapPath);
    tx.fileNotFoundBitmapPath = raw(paths.fileNotFoundBitmapPath);
    tx.fileNotLoadedBitmapPath = raw(paths.fileNotLoadedBitmapPath);
    tx.textureFolderPath = raw(paths.textureFolderPath);
}

void CFolderArchitecture::Explore(const QString& modulePath) {
    Clear();
    const QString prefix = QLatin1String(kMessagePrefix);

    // 1. The program file.
    m_strModulePath = modulePath;
    if (m_strModulePath.isEmpty()) {
        Report(prefix + QStringLiteral("\nUnable to get the Module File Name!") + kNotDefined);
        return;
    }

    // 2. Probe it.
    struct stat st {};
    if (::stat(QFile::encodeName(m_strModulePath).constData(), &st) != 0) {
        const int error = errno;
        QString detail;
        if (error == ENOENT || error == ENOTDIR)
            detail = QStringLiteral("\n") + Native(m_strModulePath) +
                     QStringLiteral("\nERROR_FILE_NOT_FOUND");
        else if (error == ENAMETOOLONG || error == EINVAL || error == EILSEQ)
            detail = QStringLiteral("\n") + Native(m_strModulePath) +
                     QStringLiteral("\nERROR_INVALID_NAME");
        else
            detail =
                QStringLiteral("\n%1\nError %2").arg(Native(m_strModulePath)).arg(unsigned(error));
        Report(prefix + QStringLiteral("\nUnable to find the application Exe file") + detail +
               kNotDefined);
        m_strModulePath.clear();
        return;
    }

    // 3. The application folder.
    m_strAppFolder = RootOf(m_strModulePath);
    if (!Probe(m_strAppFolder)) {
        Report(prefix + QStringLiteral("\nUnable to find the application folder\n") +
               Native(m_strAppFolder) +
               QStringLiteral("\nthat is to contain the application Exe file\n") +
               Native(m_strModulePath) + kNotDefined);
        m_strAppFolder.clear();
        return;
    }

    // 4. The installation folder.
    m_strInstallFolder = RootOf(m_strAppFolder);
    if (!Probe(m_strInstallFolder)) {
        Report(prefix + QStringLiteral("\nUnable to find the installation folder\n") +
               Native(m_strInstallFolder) +
               QStringLiteral("\nthat is to contain the application folder\n") +
               Native(m_strAppFolder) + kNotDefined);
        m_strInstallFolder.clear();
        return;
    }

    // 5. Docs and the help file: silent.
    const QString docs = Join(m_strInstallFolder, kDocsFolderName);
    if (Probe(docs)) {
        m_strDocsFolder = docs;
        const QString help = Join(docs, kHelpFileName);
        if (Probe(help))
            m_strHelpFilePath = help;
    }

    // 6. Errors and the diagnostic bitmaps.
    ProgramPathTexts& paths = ProgramPaths();
    const QString errors = Join(m_strInstallFolder, kErrorsFolderName);
    if (Probe(errors)) {
        m_strErrorsFolder = errors;
        auto find = [&errors](const char* name, QString& into) {
            const QString path = Join(errors, name);
            if (Probe(path))
                into = path;
        };
        find(kPathIsEmptyBitmap, paths.pathIsEmptyBitmapPath);
        find(kFileNotFoundBitmap, paths.fileNotFoundBitmapPath);
        find(kFileNotLoadedBitmap, paths.fileNotLoadedBitmapPath);
    }
    if (m_strErrorsFolder.isEmpty() || !HasAllDiagnosticFiles())
        Report(prefix + kNotComplete + QStringLiteral("\nUnable to find some diagnostic files!") +
               QStringLiteral("\nSome diagnostic features will not work!"));

    // 7. Textures.
    const QString textures = Join(m_strInstallFolder, kTexturesFolderName);
    if (Probe(textures))
        paths.textureFolderPath = textures;
    else
        Report(prefix + kNotComplete + QStringLiteral("\nUnable to find the folder Textures!") +
               QStringLiteral("\nThe expected path is invalid\n") + Native(textures));
    PublishTexturePaths();

    // 8. Examples: silent.
    const QString examples = Join(m_strInstallFolder, kExamplesFolderName);
    if (Probe(examples))
        m_strExamplesFolder = examples;
}

bool CFolderArchitecture::HasAllDiagnosticFiles() const {
    const ProgramPathTexts& paths = ProgramPaths();
    return !paths.pathIsEmptyBitmapPath.isEmpty() && !paths.fileNotFoundBitmapPath.isEmpty() &&
           !paths.fileNotLoadedBitmapPath.isEmpty();
}

QString CFolderArchitecture::ReportText() const {
    auto shown = [](const QString& value) {
        return value.isEmpty() ? QStringLiteral("-- not found !!!") : Native(value);
    };
    QString text = QStringLiteral("The Folder Architecture");
    text += QStringLiteral("\n\nthe installation folder\n") + shown(m_strInstallFolder);
    text += QStringLiteral("\n\nthe application folder and (.exe) file\n") + shown(m_strAppFolder);
    text += QStringLiteral("\n") + shown(m_strModulePath);
    text +=
        QStringLiteral("\n\nthe 'Docs' folder and help file (optional)\n") + shown(m_strDocsFolder);
    text += QStringLiteral("\n") + shown(m_strHelpFilePath);
    text += QStringLiteral("\n\nthe 'Errors' folder\n") + shown(m_strErrorsFolder);
    if (!HasAllDiagnosticFiles())
        text += QStringLiteral("\nnot all the diagnostic files are installed");
    text += QStringLiteral("\n\nthe 'Textures' folder\n") + shown(ProgramPaths().textureFolderPath);
    text += QStringLiteral("\n\nthe 'Examples' folder (optional)\n") + shown(m_strExamplesFolder);
    return text;
}

} // namespace korvel
