#include "render/gl/SceneDrawRules.h"

#include <algorithm>

#include "scene/CGOb.h"
#include "scene/CGSc.h"

namespace korvel {

bool ObjectTexturesOn(const CGSc& scene, int i) {
    if (i == scene.GetSelected() && scene.HasDisplayOption(GSC_HIDE_SELECTION)) {
        return true;
    }
    return scene.HasDisplayOption(GSC_SHOW_TEXTURES);
}

bool ObjectEdgesDrawn(const CGSc& scene, int i) {
    const CGOb* obj = scene.GetObjectAt(i);
    if (!obj || obj->GetEdgeCount() == 0) {
        return false;
    }
    const bool hasFaces = obj->GetFaceCount() > 0;
    const bool edges = scene.HasDisplayOption(GSC_SHOW_EDGES);
    const bool faces = scene.HasDisplayOption(GSC_SHOW_FACES);
    if (i == scene.GetSelected()) {
        if (!scene.HasDisplayOption(GSC_HIDE_SELECTION)) {
            return true;
        }
        return edges || !faces || !hasFaces;
    }
    if (obj->HasFlag(GOB_HIDE_EDGES)) {
        return false;
    }
    return hasFaces ? edges : (faces || edges);
}

std::array<float, 3> EdgeDrawColor(const CGSc& scene, int i) {
    const CGOb* obj = scene.GetObjectAt(i);
    if (!obj) {
        return {0.0f, 0.0f, 0.0f};
    }
    const std::array<float, 3>& edge = obj->EdgesColor();
    if (i == scene.GetSelected() && !scene.HasDisplayOption(GSC_HIDE_SELECTION)) {
        std::array<float, 3> c{};
        for (int k = 0; k < 3; ++k) {
            c[k] = edge[k] < 0.503f ? 1.0f : 0.0f;
        }
        const bool black = c[0] == 0.0f && c[1] == 0.0f && c[2] == 0.0f;
        if (black && !scene.GetLandscapeShown() && !scene.HasDisplayOption(GSC_SHOW_FACES)) {
            c = {1.0f, 0.0f, 0.0f};
        }
        return c;
    }
    const double f = scene.GetAmbientLevel() * 1.6666666666666667;
    return {static_cast<float>(edge[0] * f), static_cast<float>(edge[1] * f),
            static_cast<float>(edge[2] * f)};
}

bool AxesFrame(const CGSc& scene, int index, int refIndex, bool own, CCS& frame, double& length) {
    if (index == -1) {
        frame = CCS{};
        const double r = scene.GetNearRadius();
        length = r > 0.0 ? r : 1.0;
        return true;
    }
    const CGOb* obj = scene.GetObjectAt(index);
    if (!obj || obj->GetVertexCount() == 0) {
        return false;
    }
    frame = own ? obj->GetOwnCS() : obj->GetRefCS(refIndex);
    length = std::min(2.0 * obj->GetBoundRadius(), scene.GetNearRadius());
    return true;
}

} // namespace korvel
