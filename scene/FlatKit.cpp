/*
 * By-value helpers for flat sheets: the frame functions change a copy of their argument, so
 * recipes can be nested.
 */
#include "scene/FlatKit.h"

#include "scene/CGOb.h"
#include "scene/GeomKit.h"

namespace korvel::flat {

CCS Turned(const CCS& frame, int axis, double t) {
    CCS f = frame;
    f.RotateAboutAxis(axis, t);
    return f;
}

CCS Moved(const CCS& frame, const CVec& v) {
    CCS f = frame;
    f.MoveLocal(v);
    return f;
}

CCS SheetFaceCS(const CGOb& obj, int face) {
    const CCS f0 = geom::ShiftedOwnCS(obj);
    return face == 1 ? geom::FlippedAboutX(f0) : f0;
}

void CornerTexCoords(const CGOb& obj, int face, const std::vector<double>& corners,
                     std::vector<double>& uv) {
    // corners must be a different vector from uv, or this clear would empty it before the length
    // test.
    uv.clear();
    const CGObFace* f = obj.GetFace(face);
    if (!f || corners.size() != 2 * static_cast<std::size_t>(f->GetVertexCount()))
        return;
    uv = corners;
}

} // namespace korvel::flat
