#include "app/CGScDoc.h"

#include "app/CFolderArchitecture.h"
#include "app/CGScCtrlBars.h"
#include "app/IClimateSource.h"
#include "app/SceneEvents.h"
#include "framework/ui/IDialogs.h"
#include "render/gl/ViewKeys.h"
#include "render/texture/TxImage.h"
#include "scene/CGSc.h"
#include "scene/SceneFile.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QWidget>

#include <filesystem>

namespace korvel {

namespace {

std::filesystem::path LocalPath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

QString StatusText(const Status& status) {
    if (const Diagnostic* error = status.GetError())
        return QString::fromStdString(error->GetText());
    return QString::fromStdString(status.GetText());
}

} // namespace

CGScDoc::CGScDoc() : m_pScene(std::make_unique<CGSc>()) {}

CGScDoc::~CGScDoc() = default;

void CGScDoc::DeleteContents() {
    m_pScene = std::make_unique<CGSc>();
}

bool CGScDoc::OnNewDocument() {
    if (!CDocument::OnNewDocument())
        return false;
    m_pScene->SetFileStamp(GSC_FILE_STAMP);
    m_pScene->UpdateExtent();
    m_bSlowDrawing = false;
    return true;
}

bool CGScDoc::OnOpenDocument(const QString& path) {
    m_nRelocatedLinks = 0;
    m_bResaveAfterOpen = false;
    m_bNewerSchema = false;
    m_readWarnings.clear();
    if (!CDocument::OnOpenDocument(path))
        return false;
    m_pScene->UpdateExtent();
    m_bSlowDrawing = true;
    bool resaved = false;
    if (m_bResaveAfterOpen) {
        m_bResaveAfterOpen = false;
        // The relocated links are stored at once; a failure is reported by the save, and the
        // document stays open with its relocated links.
        resaved = OnSaveDocument(path);
    }
    // The user learns what the reader changed before editing and saving the scene.
    if (!m_readWarnings.empty())
        UiDialogs().MessageBox(DialogParent(),
                               ReadWarningsMessage(QFileInfo(path).fileName(), m_readWarnings,
                                                   m_bNewerSchema, resaved),
                               IDialogs::Buttons::Ok, IDialogs::Icon::Warning);
    return true;
}

QString CGScDoc::ReadWarningsMessage(const QString& fileName,
                                     const std::vector<std::string>& warnings, bool newerSchema,
                                     bool resaved) {
    // A long list is cut short; the count says how much more there was.
    constexpr std::size_t kMaxLines = 12;
    QString text = QStringLiteral("The scene file \"%1\" was read with changes:\n").arg(fileName);
    for (std::size_t i = 0; i < warnings.size() && i < kMaxLines; ++i)
        text += QStringLiteral("- ") + QString::fromStdString(warnings[i]) + QLatin1Char('\n');
    if (warnings.size() > kMaxLines)
        text += QStringLiteral("- and %1 more\n").arg(warnings.size() - kMaxLines);
    text += QLatin1Char('\n');
    text += resaved ? QStringLiteral("The file has been saved again with the corrected values.")
                    : QStringLiteral("Saving the scene writes the corrected values.");
    if (newerSchema)
        text += QStringLiteral("\nThe file was written by a newer version of the program: saving "
                               "it with this version may drop what this version does not know.");
    return text;
}

bool CGScDoc::LoadClimateFromClimateWindow(const std::string& viewFrameTitle) {
    if (!g_bClimateWndOpen)
        return false;
    CGScCtrlBars* bars = GetCtrlBars();
    const QPointer<QWidget> window =
        bars ? bars->GetSolarWindow(CGScCtrlBars::SolarWnd::Climate) : nullptr;
    const auto* source = dynamic_cast<const IClimateSource*>(window.data());
    if (!source)
        return false;
    const std::string question =
        ClimateLoadQuestion(source->GetClimateFrameTitle().toStdString(), viewFrameTitle);
    if (UiDialogs().MessageBox(DialogParent(), QString::fromStdString(question),
                               IDialogs::Buttons::YesNo,
                               IDialogs::Icon::Question) != IDialogs::Answer::Yes)
        return false;
    // The window may have closed while the question was open.
    if (!window || !g_bClimateWndOpen)
        return false;
    m_pScene->Climate().CopyFrom(source->GetClimate());
    SetModifiedFlag(true);
    bars->NotifySolarWnds(SCEVT_SOLAR_DATA_CHANGED);
    return true;
}

bool CGScDoc::StepLatitude(int sign) {
    CGScCtrlBars* bars = GetCtrlBars();
    return bars && bars->StepLatitude(*this, sign);
}

void CGScDoc::OnViewDayChanged() {
    if (CGScCtrlBars* bars = GetCtrlBars())
        bars->OnViewDayChanged(*this);
}

bool CGScDoc::LoadFromFile(const QString& path, QString& error) {
    SceneReadOptions options(MaxTextureExp());
    options.textureFolder = QFile::encodeName(ProgramPaths().textureFolderPath).toStdString();
    SceneReadResult result = LoadSceneFile(LocalPath(path), options);
    if (result.wrongMagic)
        UiDialogs().MessageBox(
            DialogParent(),
            QString::fromUtf8(kNotASceneMessage.data(), int(kNotASceneMessage.size())),
            IDialogs::Buttons::Ok, IDialogs::Icon::Warning);
    if (!result.IsOk()) {
        error = StatusText(result.status);
        if (error.isEmpty())
            error = QStringLiteral("The file is not a readable scene file.");
        return false;
    }
    for (const Diagnostic& d : result.status.GetDiagnostics())
        if (d.severity == Severity::Warning && d.message != kNotASceneMessage)
            m_readWarnings.push_back(d.message);
    m_nRelocatedLinks = result.relocatedLinks;
    m_bNewerSchema = result.newerSchema;
    m_bResaveAfterOpen = result.ShouldResaveAfterRelocation();
    m_pScene = std::move(result.scene);
    return true;
}

bool CGScDoc::SaveToFile(const QString& path, QString& error) {
    const Status status = SaveSceneFile(*m_pScene, LocalPath(path));
    if (status.IsError()) {
        error = StatusText(status);
        return false;
    }
    return true;
}

} // namespace korvel
