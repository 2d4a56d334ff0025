#pragma once

#include <QString>

namespace korvel {

// The program-wide path texts that the folder search sets: the three diagnostic bitmaps of the
// Errors folder and the Textures folder. The search hands them on to the texture code (TxPaths),
// which also keeps the folder of the last texture file chosen in a dialog (emptied here at
// start-up).
struct ProgramPathTexts {
    QString pathIsEmptyBitmapPath;
    QString fileNotFoundBitmapPath;
    QString fileNotLoadedBitmapPath;
    QString textureFolderPath;
};
ProgramPathTexts& ProgramPaths();

// The folder architecture of the installation, found relative to the running program:
//
//   installation folder/
//       <application folder>/korvel      the program (the folder may have any name)
//       Docs/KV_Collection_Help.html     the help page (optional)
//       Errors/_path_is_empty.bmp, _file_not_found.bmp, _file_not_loaded.bmp
//       Textures/tx_*                    the standard texture pictures
//       Examples/*.kv1                   example scenes (optional)
//
// Explore fills the fields and the program-wide path texts, reporting what is missing in
// message boxes (through the dialog seam); missing parts never stop the program.
class CFolderArchitecture {
public:
    static constexpr const char* kDocsFolderName = "Docs";
    static constexpr const char* kErrorsFolderName = "Errors";
    static constexpr const char* kExamplesFolderName = "Examples";
    static constexpr const char* kTexturesFolderName = "Textures";
    // Shown in the desktop's browser: the help of the old format cannot be shown here.
    static constexpr const char* kHelpFileName = "KV_Collection_Help.html";
    static constexpr const char* kPathIsEmptyBitmap = "_path_is_empty.bmp";
    static constexpr const char* kFileNotFoundBitmap = "_file_not_found.bmp";
    static constexpr const char* kFileNotLoadedBitmap = "_file_not_loaded.bmp";
    static constexpr const char* kMessagePrefix = "CKV_App::ExploreActualFA:";

    // Empties everything, then searches from the program file at modulePath.
    void Explore(const QString& modulePath);
    void Clear();

    // The text of the folder-architecture report.
    QString ReportText() const;
    // Every diagnostic bitmap was found.
    bool HasAllDiagnosticFiles() const;

    const QString& ModulePath() const { return m_strModulePath; }
    const QString& ApplicationFolder() const { return m_strAppFolder; }
    const QString& InstallationFolder() const { return m_strInstallFolder; }
    const QString& DocsFolder() const { return m_strDocsFolder; }
    const QString& HelpFilePath() const { return m_strHelpFilePath; }
    const QString& ErrorsFolder() const { return m_strErrorsFolder; }
    const QString& ExamplesFolder() const { return m_strExamplesFolder; }

    // "folder" + "/" + "name".
    static QString Join(const QString& folder, const char* name);

private:
    // Hands the paths the texture code reads to it (TxPaths), as raw 8-bit paths.
    static void PublishTexturePaths();

    QString m_strModulePath;
    QString m_strAppFolder;
    QString m_strInstallFolder;
    QString m_strDocsFolder;
    QString m_strHelpFilePath;
    QString m_strErrorsFolder;
    QString m_strExamplesFolder;
};

} // namespace korvel
