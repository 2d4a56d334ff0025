/*
 * Runs the two open dialogs of picture textures and hands back raw 8-bit paths, or nothing. Both
 * use the folders kept by TxPaths: choosing a texture writes the last texture folder, choosing a
 * link target only reads it, and each prefers a different one of the two to start in. Paths are
 * QString only while a dialog or message needs them.
 */
#include "render/view/TextureFileDialogs.h"

#include <QFile>

#include "framework/ui/IDialogs.h"
#include "render/texture/CTxSerialize.h"
#include "render/texture/TxFiles.h"
#include "render/texture/TxPictureSource.h"

namespace korvel {

namespace {

// Both cases are listed because name patterns can be matched case-sensitively.
const QString kPicturePatterns =
    QStringLiteral("*.bmp *.jpg *.gif *.ico *.wmf *.BMP *.JPG *.GIF *.ICO *.WMF");

QString FromRaw(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

std::string ToRaw(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// The first folder of the two that is not empty.
QString StartFolder(const std::string& first, const std::string& second) {
    return FromRaw(!first.empty() ? first : second);
}

} // namespace

std::optional<std::string> ChooseTextureFile(QWidget* parent) {
    TxPicturePaths& paths = TxPaths();
    IDialogs::FileOptions options;
    options.title = QStringLiteral("Open Texture File");
    options.directory = StartFolder(paths.lastTextureFolder, paths.textureFolderPath);
    options.filter = QStringLiteral("BMP, JPEG, GIF, ICO, WMF (metafile) (") + kPicturePatterns +
                     QLatin1Char(')');
    const std::optional<QString> chosen = UiDialogs().GetOpenFileName(parent, options);
    if (!chosen || chosen->isEmpty())
        return std::nullopt;
    const std::string path = ToRaw(*chosen);
    // The filter does not bind the answer, so the extension is tested again.
    if (!TxHasPictureExtension(path)) {
        const QString name = FromRaw(std::string(TxPathFileName(path)));
        UiDialogs().MessageBox(parent,
                               QStringLiteral("The selected file '") + name +
                                   QStringLiteral("'\ndoes not match to any of the expected "
                                                  "formats:\nBMP, JPEG, GIF, ICO, WMF (metafile)."),
                               IDialogs::Buttons::Ok);
        return std::nullopt;
    }
    // Set only for an accepted file; a cancelled or refused choice has returned above and keeps
    // the old folder.
    paths.lastTextureFolder = TxPathFolder(path);
    return path;
}

std::optional<std::string> ChooseLinkTargetFolder(QWidget* parent, const QString& title) {
    const TxPicturePaths& paths = TxPaths();
    IDialogs::FileOptions options;
    options.title = title;
    options.directory = StartFolder(paths.textureFolderPath, paths.lastTextureFolder);
    options.filter =
        QStringLiteral("Select any file, or type any name (") + kPicturePatterns + QLatin1Char(')');
    // The folder may hold no picture yet, so a name that does not exist is enough.
    options.acceptNewName = true;
    const std::optional<QString> chosen = UiDialogs().GetOpenFileName(parent, options);
    if (!chosen || chosen->isEmpty())
        return std::nullopt;
    // The file name is dropped; only its folder counts.
    return TxPathFolder(ToRaw(*chosen));
}

} // namespace korvel
