/*
 * Carries out the texture-link commands of a view by joining the scene's link functions to message
 * boxes and a folder dialog. Each command fetches the scene once and tests or collects its links;
 * after a question or a folder choice the pointer is compared with ctx.scene() before the command
 * goes on. The two redirect commands share Redirect, and the statistics and list commands lead
 * into one another.
 */
#include "render/view/TextureLinkCommands.h"

#include <optional>
#include <string>
#include <vector>

#include <QFile>
#include <QString>

#include "framework/ui/IDialogs.h"
#include "render/texture/TxFiles.h"
#include "render/view/TextureFileDialogs.h"
#include "scene/CGSc.h"
#include "scene/TextureLinks.h"

namespace korvel {

namespace {

// Texts of the scene are raw 8-bit paths; the boxes show them as the file system names them.
QString Text(const std::string& s) {
    return QFile::decodeName(QByteArray::fromStdString(s));
}

void Inform(const TextureLinkContext& ctx, const std::string& text,
            IDialogs::Icon icon = IDialogs::Icon::Information) {
    UiDialogs().MessageBox(ctx.parent, Text(text), IDialogs::Buttons::Ok, icon);
}

// Only Yes gives true; each other answer counts as a refusal.
bool Ask(const TextureLinkContext& ctx, const std::string& text,
         IDialogs::Buttons buttons = IDialogs::Buttons::YesNo) {
    return UiDialogs().MessageBox(ctx.parent, Text(text), buttons, IDialogs::Icon::Question) ==
           IDialogs::Answer::Yes;
}

// The target folder, when one was chosen, the scene is still the same and the folder exists.
std::optional<std::string> TargetFolder(const TextureLinkContext& ctx, const CGSc* scene,
                                        const char* title) {
    std::optional<std::string> folder =
        ChooseLinkTargetFolder(ctx.parent, QString::fromUtf8(title));
    // The scene may be replaced while the dialog is open, so the old pointer is compared, not
    // followed. A typed name can lead to a folder that does not exist, which ends the command like
    // a cancel, without a message.
    if (!folder || ctx.scene() != scene || !TxIsFolder(*folder))
        return std::nullopt;
    return folder;
}

// Returns true when no link is broken at the end, not when something changed: if 2 of 3 broken
// links are repaired, the scene has changed and the result is still false.
bool Redirect(const TextureLinkContext& ctx, bool brokenOnly) {
    CGSc* scene = ctx.scene();
    // Nothing to redirect counts as success and opens no dialog.
    if (!scene || (brokenOnly ? !HasBrokenLinks(*scene) : !HasFileTextures(*scene)))
        return true;
    const std::optional<std::string> folder =
        TargetFolder(ctx, scene,
                     brokenOnly ? "Open a folder to which to redirect broken links"
                                : "Open a folder to which to redirect all links");
    if (!folder)
        return false;
    const std::vector<TextureLinkChange> plan = PlanRedirect(*scene, *folder, brokenOnly);
    if (!brokenOnly) {
        // Changing links that work is asked first, with the list of what would change.
        if (plan.empty()) {
            Inform(ctx, RedirectNothingText(*folder));
            return CollectTextureLinks(*scene).brokenLinks == 0;
        }
        // Ask must run first: the second test finds out whether the scene was replaced during the
        // question, before the plan made from it is applied.
        if (!Ask(ctx, RedirectPlanText(plan, *folder)) || ctx.scene() != scene)
            return false;
    }
    // A plan that changes no link does not report a change; the callback itself is optional.
    if (ApplyRedirect(*scene, plan) > 0 && ctx.changed)
        ctx.changed();
    return CollectTextureLinks(*scene).brokenLinks == 0;
}

} // namespace

void ShowTextureStatistics(const TextureLinkContext& ctx) {
    CGSc* scene = ctx.scene();
    if (!scene || !HasTextures(*scene))
        return;
    const TextureStatistics stats = CollectTextureStatistics(*scene);
    const std::string text = TextureStatisticsText(stats);
    if (stats.links == 0) {
        Inform(ctx, text);
        return;
    }
    // Without broken links the list is only offered: No is the default.
    const IDialogs::Buttons buttons =
        stats.brokenLinks > 0 ? IDialogs::Buttons::YesNo : IDialogs::Buttons::YesNoDefaultNo;
    if (!Ask(ctx, text, buttons) || ctx.scene() != scene)
        return;
    if (stats.brokenLinks > 0)
        ShowBrokenLinks(ctx);
    else
        ShowTextureLinks(ctx);
}

bool ShowTextureLinks(const TextureLinkContext& ctx) {
    CGSc* scene = ctx.scene();
    if (!scene)
        return true;
    // Refreshes the lists that ValidLinks and BrokenLinks return, so it comes before they are
    // read.
    const TextureLinkCounts counts = CollectTextureLinks(*scene);
    if (scene->ValidLinks().empty() && scene->BrokenLinks().empty())
        return true;
    const std::string text =
        TextureLinksText(*scene, counts, [](const std::string& f) { return TxIsFolder(f); });
    if (scene->BrokenLinks().empty()) {
        Inform(ctx, text);
        return true;
    }
    if (Ask(ctx, text) && ctx.scene() == scene)
        ShowBrokenLinks(ctx);
    // False whichever answer was given, since broken links exist.
    return false;
}

bool ShowBrokenLinks(const TextureLinkContext& ctx) {
    CGSc* scene = ctx.scene();
    if (!scene)
        return true;
    const TextureLinkCounts counts = CollectTextureLinks(*scene);
    if (scene->BrokenLinks().empty())
        return true;
    Inform(ctx, BrokenLinksText(*scene, counts));
    return false;
}

bool RedirectBrokenLinks(const TextureLinkContext& ctx) {
    return Redirect(ctx, true);
}

bool RedirectAllLinks(const TextureLinkContext& ctx) {
    return Redirect(ctx, false);
}

bool ExportTextureFiles(const TextureLinkContext& ctx) {
    CGSc* scene = ctx.scene();
    if (!scene || !HasFileTextures(*scene))
        return false;
    if (HasBrokenLinks(*scene)) {
        // The export ends here even after Yes; the list only shows which links are in the way.
        if (Ask(ctx, ExportBrokenLinksWarning()) && ctx.scene() == scene)
            ShowBrokenLinks(ctx);
        return false;
    }
    const std::optional<std::string> folder =
        TargetFolder(ctx, scene, "Open a folder to which to export texture files");
    if (!folder)
        return false;
    // Called for the lists it refreshes in the scene, not for its counts; PlanExport reads
    // ValidLinks next.
    CollectTextureLinks(*scene);
    const TextureExportReport report = RunExport(PlanExport(scene->ValidLinks(), *folder), *folder);
    // An entry in sameName counts as well: failed = 0 with one such entry gives a warning icon and
    // false.
    const bool complete = report.failed == 0 && report.sameName.empty();
    Inform(ctx, ExportReportText(report),
           complete ? IDialogs::Icon::Information : IDialogs::Icon::Warning);
    return complete;
}

} // namespace korvel
