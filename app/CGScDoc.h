#pragma once

#include "framework/ui/CDocument.h"
#include "render/view/IGScDocument.h"

#include <memory>
#include <string>
#include <vector>

namespace korvel {

class CGSc;

// The scene document: one scene, read from and written to a scene file ("kv1").
//
// Opening reads the whole file (the magic, the file stamp, the scene and its objects and
// textures) into a new scene, which replaces the document's only when the file could be read.
// A file whose first word is not the magic is reported with "Not a 3D scene! ... ?" and read on;
// when the rest does not parse, the failure is reported and nothing of the file is kept. When
// standard texture links had to be pointed at the installation's Textures folder, the document
// at once saves the file again, so that the links are kept (never for a file of a newer
// version). Saving writes a temporary file next to the target and renames it over the target.
class CGScDoc : public CDocument, public IGScDocument {
public:
    CGScDoc();
    ~CGScDoc() override;

    CGSc& GetScene() override { return *m_pScene; }
    const CGSc& GetScene() const { return *m_pScene; }

    bool IsSlowDrawing() const override { return m_bSlowDrawing; }
    void SetSlowDrawing(bool slow) override { m_bSlowDrawing = slow; }

    // While the Climate and Irradiance window is open and offers its climate table
    // (IClimateSource): asks whether to load it into the scene; on Yes the scene's climate
    // becomes a copy of it, the document is marked modified and the solar windows get the
    // solar-data event.
    bool LoadClimateFromClimateWindow(const std::string& viewFrameTitle) override;
    // The latitude key and spin of the views, and their new days: handed to the bar manager
    // (CGScCtrlBars::StepLatitude, CGScCtrlBars::OnViewDayChanged).
    bool StepLatitude(int sign) override;
    void OnViewDayChanged() override;

    bool OnNewDocument() override;
    bool OnOpenDocument(const QString& path) override;
    void DeleteContents() override;

    // Standard texture links that the last open pointed at the Textures folder.
    int LastRelocatedLinkCount() const { return m_nRelocatedLinks; }
    // The last open read a file of a newer version than this program writes.
    bool LastReadWasNewer() const { return m_bNewerSchema; }
    // What the reader of the last open corrected or could not take as it stood.
    const std::vector<std::string>& LastReadWarnings() const { return m_readWarnings; }

    // The one message shown after an open whose reader warned: the file, what was changed,
    // and what saving does (writes the corrected values; for a file of a newer version, may
    // drop what this version does not know). resaved: the file was already written again.
    static QString ReadWarningsMessage(const QString& fileName,
                                       const std::vector<std::string>& warnings, bool newerSchema,
                                       bool resaved);

protected:
    bool LoadFromFile(const QString& path, QString& error) override;
    bool SaveToFile(const QString& path, QString& error) override;

private:
    std::unique_ptr<CGSc> m_pScene;
    bool m_bSlowDrawing = false;
    int m_nRelocatedLinks = 0;
    bool m_bResaveAfterOpen = false;
    bool m_bNewerSchema = false;
    std::vector<std::string> m_readWarnings;
};

} // namespace korvel
