/*
 * Computes the geometry and colours of the landscape around a scene: sky, sun disc, ground, glints
 * and the shadows of faces on the ground. LandscapeCameraOf and LandscapeLookOf gather the input.
 * ComputeLandscapeLayout must run first, because the later steps read its quads, lines and flags;
 * ComputeLandscape keeps that order. BuildGroundShadows is a separate call that needs the same
 * layout. What is to be seen is placed on a rectangle at textDepth before the eye, while the true
 * ground is the plane z = 0.
 */
#include "render/gl/LandscapeModel.h"

#include <algorithm>
#include <cmath>

#include "foundation/CCrtRand.h"
#include "foundation/SunTime.h"
#include "render/gl/CViewCamera.h"
#include "render/gl/GScViewState.h"
#include "scene/CGOb.h"
#include "scene/CGObFace.h"
#include "scene/CGSc.h"

namespace korvel {

namespace {

// More glint attempts than a bitmap of the largest print size would make are not tried.
constexpr long long kMaxGlintAttempts = 20'000'000 / 40;

float Channel(double v) {
    // std::clamp keeps a NaN visible rather than hiding it.
    return static_cast<float>(std::clamp(v, 0.0, 1.0));
}

CVec OnRect(const LandscapeCamera& cam, double x, double y) {
    return cam.frame.ToGlobal(CVec(x, y, -cam.textDepth));
}

double SpotWidthRad(const LandscapeLook& look) {
    return DegToRad(look.spotWidthDeg);
}

// exp(-delta^2 / ws^2) of the half vector between the sun and -u (the mirror normal that
// sends the sun into the eye along u) and the ground normal (0, 0, 1); 0 when there is
// no such normal or no spot width.
double SpotFactor(const CUVec& sun, const CVec& u, double ws) {
    if (!(ws > 0.0)) {
        return 0.0;
    }
    bool ok = false;
    const CUVec h = CUVec::FromVec(sun - u, ok);
    // Looking straight into the sun makes sun - u zero. With the sun overhead and u straight down,
    // h is (0, 0, 1) and the factor is 1.
    if (!ok) {
        return 0.0;
    }
    const CVec d = h - CVec(0.0, 0.0, 1.0);
    return std::exp(-Dot(d, d) / (ws * ws));
}

// The direction a vertex at V sees: from the eye in perspective, the view direction in
// orthographic projection.
CVec SeenDirection(const LandscapeCamera& cam, const CVec& v) {
    if (!cam.perspective) {
        return cam.viewDir;
    }
    bool ok = false;
    const CUVec u = CUVec::FromVec(v - cam.eye, ok);
    return ok ? CVec(u) : CVec(cam.viewDir);
}

// Signed distance function of a clip: a point stays when its value is >= 0.
template <class F> void ClipPolygon(const std::vector<CVec>& in, F value, std::vector<CVec>& out) {
    // The two lists must be different ones, since out is emptied before in is read.
    out.clear();
    const std::size_t n = in.size();
    if (n == 0) {
        return;
    }
    for (std::size_t k = 0; k < n; ++k) {
        const CVec& v = in[k];
        const double sv = value(v);
        if (sv >= 0.0) {
            out.push_back(v);
            continue;
        }
        const CVec& prev = in[(k + n - 1) % n];
        const CVec& next = in[(k + 1) % n];
        const double sp = value(prev);
        // An outside vertex gives way to the crossings on its edges to inside neighbours. With sp
        // = 3 and sv = -1 the crossing lies 3/4 of the way from prev. The test is strict because a
        // neighbour at exactly 0 was kept itself and would appear twice.
        if (sp > 0.0) {
            out.push_back(prev + (v - prev) * (sp / (sp - sv)));
        }
        const double sn = value(next);
        if (sn > 0.0) {
            out.push_back(v + (next - v) * (sv / (sv - sn)));
        }
    }
}

} // namespace

LandscapeCamera LandscapeCameraOf(const CViewCamera& camera, const GScViewState& view) {
    LandscapeCamera c;
    c.frame = camera.Frame();
    c.eye = camera.Eye();
    c.viewDir = camera.ViewDir();
    c.halfWidth = camera.HalfWidth();
    c.halfHeight = camera.HalfHeight();
    c.textDepth = camera.TextDepth();
    c.farDistance = camera.FarDistance();
    c.elevation = camera.ElevationRad();
    c.perspective = camera.Perspective();
    c.viewportWidth = camera.ViewportWidth();
    c.viewportHeight = camera.ViewportHeight();
    c.zoom = view.m_nZoom;
    c.sun = camera.Sun().dir;
    return c;
}

LandscapeLook LandscapeLookOf(const CGSc& scene) {
    LandscapeLook look;
    look.landColor = scene.GetLandscapeColor();
    look.spotColor = scene.GetSpotColor();
    look.reflection = scene.GetLandscapeReflection() != 0;
    look.spotWidthDeg = scene.GetSpotWidth();
    look.spotStrength = scene.GetSpotStrength();
    look.ambient = scene.GetAmbientLevel();
    look.diffuse = scene.GetDiffuseLevel();
    look.specular = scene.GetSpecularLevel();
    look.nearRadius = scene.GetNearRadius();
    look.farRadius = scene.GetFarRadius();
    look.centre = scene.GetCenter();
    return look;
}

LandscapeLayout ComputeLandscapeLayout(const LandscapeCamera& cam, const LandscapeLook& look) {
    LandscapeLayout L;
    const double hw = cam.halfWidth;
    const double hh = cam.halfHeight;
    const double D = cam.textDepth;
    // The order is bottom left, bottom right, top right, top left; the grids rely on it by taking
    // q[3] - q[0] as up and q[1] - q[0] as right.
    L.corners = {OnRect(cam, -hw, -hh), OnRect(cam, hw, -hh), OnRect(cam, hw, hh),
                 OnRect(cam, -hw, hh)};

    const double s = std::sin(cam.elevation);
    double c = std::cos(cam.elevation);
    // Looking straight up or down the cosine is 0; the lower bound keeps the divisions finite,
    // with the horizon at most 10000 D away.
    if (c < 0.0001) {
        c = 0.0001;
    }
    // A level orthographic view: the view direction does not point down (a grazing
    // elevation counts as level, since its rays would meet the ground only far away).
    const bool orthoLevel = !cam.perspective && !(cam.viewDir.z < -kGroundRayMinDown);
    double t = 0.0;
    if (cam.perspective) {
        // The horizon lies D tan(elevation) above the middle: at 45 degrees it is D.
        t = D * s / c;
    } else if (cam.elevation == 0.0 || (orthoLevel && cam.elevation > 0.0)) {
        // In a level view the middle is at eye height, so the ground plane shows as a line eye.z
        // below it.
        t = -cam.eye.z;
    } else if (cam.elevation < 0.0) {
        // Twice the half height puts the horizon off the rectangle, so the tests below pick all
        // sky here and, with the eye above the ground, all ground in the next branch.
        t = -2.0 * hh;
    } else {
        t = 2.0 * hh;
    }
    L.horizon = t;

    const double R = look.nearRadius;
    const double Rf = look.farRadius;
    const double cz = look.centre.z;
    // The ground's height y in the view solves cz + y c + z s = 0, with z counted from the centre
    // toward the eye: z = R gives groundLine, z = -Rf gives farLine. With s = 0.6, c = 0.8, R =
    // 10, Rf = 20 and cz = 2 they are -10 and, before k, 12.5. In perspective k brings the far
    // height to depth D.
    L.groundLine = (-(s * R) - cz) / c;
    const double k = cam.perspective && cam.farDistance > 0.0 ? D / cam.farDistance : 1.0;
    L.farLine = k * (s * Rf - cz) / c;

    // No ground is seen from at or below the ground plane (the sky fills the view), nor
    // along a level orthographic view (the sky above the ground line).
    const bool groundPossible = cam.eye.z > 0.0 && !orthoLevel;
    if (cam.eye.z <= 0.0) {
        L.hasSky = true;
        L.skyQuad = L.corners;
    } else if (t <= -hh) {
        L.hasSky = true;
        L.skyQuad = L.corners;
    } else if (t >= hh) {
        if (groundPossible) {
            L.hasGround = true;
            L.groundQuad = L.corners;
        } else {
            L.hasSky = true;
            L.skyQuad = L.corners;
        }
    } else {
        // Sky and ground share the edge H0 to H1, so no gap opens between them at the horizon.
        const CVec H0 = OnRect(cam, -hw, t);
        const CVec H1 = OnRect(cam, hw, t);
        L.hasSky = true;
        L.skyQuad = {H0, H1, L.corners[2], L.corners[3]};
        if (cam.perspective && groundPossible) {
            L.hasGround = true;
            L.groundQuad = {L.corners[0], L.corners[1], H1, H0};
        }
    }

    if (!L.hasGround) {
        return L;
    }

    // The true ground plane between the near rectangle's ground line and the far plane.
    const std::array<CVec, 4> q = {OnRect(cam, -hw, L.groundLine), OnRect(cam, hw, L.groundLine),
                                   OnRect(cam, hw, L.farLine), OnRect(cam, -hw, L.farLine)};
    L.hasWorldGround = true;
    for (int i = 0; i < 4; ++i) {
        CVec g;
        if (cam.perspective) {
            const CVec u = SeenDirection(cam, q[static_cast<std::size_t>(i)]);
            // Written as a negation so that a NaN also ends the loop. Corners stored before that
            // stay in worldGround, so hasWorldGround has to be tested first.
            if (!(u.z < -1e-12)) {
                L.hasWorldGround = false; // the ray does not reach the ground ahead
                break;
            }
            g = cam.eye - (cam.eye.z / u.z) * u;
        } else {
            const CVec& p = q[static_cast<std::size_t>(i)];
            // hasGround in an orthographic view implies viewDir.z below -kGroundRayMinDown, so the
            // divisor is not zero.
            g = p - (p.z / cam.viewDir.z) * cam.viewDir;
        }
        g.z = 0.0;
        L.worldGround[static_cast<std::size_t>(i)] = g;
    }
    if (-hh < L.groundLine) {
        L.hasBelowGroundBand = true;
        L.belowGroundBand = {L.corners[0], L.corners[1], q[1], q[0]};
    }
    return L;
}

double SkyBrightness(double sz) {
    // Both branches meet at 0.9 for a sun on the horizon. Brightness reaches 1 at sz = 0.5 and
    // falls to 0 at sz = -0.3, a sun about 17 degrees below the horizon.
    const double b = sz > 0.0 ? 0.9 + 0.2 * sz : 0.9 + 3.0 * sz;
    return std::clamp(b, 0.0, 1.0);
}

LandscapeRGB SkyColor(const CVec& u, const CUVec& sun) {
    const double sz = sun.z;
    const double b = SkyBrightness(sz);
    // h climbs from 0 at the horizon to 1 at u.z = 1/3. w is the glow near a low sun: q fades it
    // as the sun leaves the horizon, delta as the view turns from the sun, and 1 - 2h ends it at
    // u.z = 1/6. Straight at a sun on the horizon w is 1 and the colour is about (1, 0.36, 0);
    // straight up under a high sun it is (0.2, 0.8, 1).
    const double h = std::clamp(3.0 * u.z, 0.0, 1.0);
    const double g = std::clamp(1.0 - std::sqrt(h), 0.0, 1.0);
    const double q = std::exp(-30.0 * sz * sz);
    const double delta = std::min((sun - u).Length(), 1.0);
    const double w = std::clamp((1.0 - 2.0 * h) * (1.0 - delta) * q, 0.0, 1.0);
    // The powers of b let green fade fastest and blue slowest as it gets dark: b = 0.5 leaves
    // factors of 0.25, 0.125 and 0.5.
    return {Channel((0.6 * g + w + 0.2) * b * b), Channel((0.2 * g + 0.8 - 0.5 * w) * b * b * b),
            Channel((1.0 - w) * b)};
}

LandscapeRGB SunColor(double sz) {
    return {1.0f, 1.0f, Channel(sz)};
}

double GroundPatternWeight(const CVec& gp, double scale) {
    if (!(scale > 0.0)) {
        return 0.35;
    }
    const double X = gp.x / scale;
    const double Y = gp.y / scale;
    const double rho = std::hypot(X, Y);
    if (!std::isfinite(rho)) {
        return 0.35; // the limit far away
    }
    // ln rho has no value at rho = 0; there X = Y = 0, so the turn phi drops out of
    // a and b and any phi gives the limit.
    const double phi = rho > 0.0 ? 0.3 * std::sin(std::log(rho) + 1.0) : 0.0;
    const double cp = std::cos(phi);
    const double sp = std::sin(phi);
    // The square root stretches the waves with distance. The result is a weighted mean of the
    // exponential and 0.35, so it stays between 0 and 1: 0.061 at the origin, where a = b = 1, and
    // close to 0.35 far out.
    const double a = std::cos(2.0 * kPi * std::sqrt(std::fabs(X * cp - Y * sp) + 1.0));
    const double b = std::cos(2.0 * kPi * std::sqrt(std::fabs(X * sp - Y * cp) + 1.0));
    return std::exp(-1.4 * (a * a + b * b)) / (rho + 1.0) + 0.35 * rho / (rho + 1.0);
}

const std::vector<std::uint32_t>& LandscapeCellIndices(int cells) {
    static const std::vector<std::uint32_t> empty;
    auto build = [](int n) {
        std::vector<std::uint32_t> idx;
        idx.reserve(static_cast<std::size_t>(4 * n * n));
        // Vertices are numbered row by row as ComputeSky and ComputeGround store them, n + 1 to a
        // row, and a cell is four indices round its edge: with n = 2 the first is 0, 1, 4, 3.
        const auto at = [n](int r, int c) { return static_cast<std::uint32_t>(r * (n + 1) + c); };
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c) {
                idx.push_back(at(r, c));
                idx.push_back(at(r, c + 1));
                idx.push_back(at(r + 1, c + 1));
                idx.push_back(at(r + 1, c));
            }
        }
        return idx;
    };
    static const std::vector<std::uint32_t> sky = build(kSkyCells);
    static const std::vector<std::uint32_t> ground = build(kGroundCells);
    if (cells == kSkyCells) {
        return sky;
    }
    if (cells == kGroundCells) {
        return ground;
    }
    return empty;
}

void ComputeSky(const LandscapeCamera& cam, const LandscapeLayout& layout, LandscapeGrid& sky) {
    sky.vertices.clear();
    sky.colors.clear();
    sky.shadowColors.clear();
    sky.cells = 0;
    if (!layout.hasSky) {
        return;
    }
    const int n = kSkyCells;
    sky.cells = n;
    const auto& q = layout.skyQuad;
    const CVec up = (q[3] - q[0]) / n;
    const CVec right = (q[1] - q[0]) / n;
    const LandscapeRGB sunColor = SunColor(cam.sun.z);
    const std::size_t count = static_cast<std::size_t>((n + 1) * (n + 1));
    sky.vertices.reserve(count);
    sky.colors.reserve(count);
    for (int i = 0; i <= n; ++i) {
        for (int j = 0; j <= n; ++j) {
            const CVec v = q[0] + i * up + j * right;
            const CVec u = SeenDirection(cam, v);
            sky.vertices.push_back(v);
            // An orthographic view sees one direction everywhere, so looking into the sun colours
            // the whole sky like it; in perspective ComputeSunDisc supplies the sun.
            if (!cam.perspective && (cam.sun - u).Length() < kSunAngularRadius) {
                sky.colors.push_back(sunColor);
            } else {
                sky.colors.push_back(SkyColor(u, cam.sun));
            }
        }
    }
}

SunDisc ComputeSunDisc(const LandscapeCamera& cam, const LandscapeLayout& layout) {
    SunDisc disc;
    disc.color = SunColor(cam.sun.z);
    const double sd = Dot(cam.sun, cam.viewDir);
    if (!layout.hasSky || !cam.perspective || !(sd > 0.0)) {
        return disc;
    }
    const double D = cam.textDepth;
    // This sums to eye + (D / sd) * sun, where the ray to the sun meets the plane at depth D.
    // Nothing here clips the disc, so it may lie beside the rectangle or below the horizon.
    const CVec centre =
        cam.eye + D * cam.viewDir + (D / std::fabs(sd)) * (cam.sun - sd * cam.viewDir);
    const double r = kSunAngularRadius * D;
    const CVec X = cam.frame.AxisX();
    const CVec Y = cam.frame.AxisY();
    disc.points.reserve(18);
    for (int k = 0; k < 18; ++k) {
        const double a = k * kPi / 9.0;
        disc.points.push_back(centre + (r * std::cos(a)) * X + (r * std::sin(a)) * Y);
    }
    disc.visible = true;
    return disc;
}

void ComputeGround(const LandscapeCamera& cam, const LandscapeLook& look,
                   const LandscapeLayout& layout, LandscapeGrid& ground) {
    ground.vertices.clear();
    ground.colors.clear();
    ground.shadowColors.clear();
    ground.cells = 0;
    if (!layout.hasGround) {
        return;
    }
    const int n = kGroundCells;
    ground.cells = n;
    const auto& q = layout.groundQuad;
    const CVec up = (q[3] - q[0]) / n;
    const CVec right = (q[1] - q[0]) / n;
    // Camera-frame heights of the bottom and top edges of the ground quad.
    const double yBottom = cam.frame.ToLocal(q[0]).y;
    const double yTop = cam.frame.ToLocal(q[3]).y;
    const double t = layout.horizon;
    const double y3 = layout.farLine;
    const double hazeSpan = t - y3;

    const double sz = cam.sun.z;
    const double lit = look.ambient + std::max(sz, 0.0) * look.diffuse;
    const double amb = look.ambient;
    const double ws = SpotWidthRad(look);
    const double S = 5.0 * std::max(look.nearRadius, look.centre.z);

    const std::size_t count = static_cast<std::size_t>((n + 1) * (n + 1));
    ground.vertices.reserve(count);
    ground.colors.reserve(count);
    ground.shadowColors.reserve(count);
    for (int i = 0; i <= n; ++i) {
        // Row haze: full colour up to the far-plane line, darker toward the horizon.
        const double y = std::max(yBottom + i * (yTop - yBottom) / n, y3);
        // At the horizon f is 1 and the haze factor 0.7; halfway it is 0.925. A span of zero or
        // less means no haze.
        const double f = hazeSpan > 0.0 ? (y - y3) / hazeSpan : 0.0;
        const double haze = 1.0 - 0.3 * f * f;
        for (int j = 0; j <= n; ++j) {
            const CVec v = q[0] + i * up + j * right;
            const CVec u = SeenDirection(cam, v);
            const double spot = look.reflection
                                    ? SpotFactor(cam.sun, u, ws) * look.specular * look.spotStrength
                                    : 0.0;
            // Rays too level to meet the ground nearby keep 0.35, the value the pattern approaches
            // far away, so no seam shows toward the horizon.
            double w = 0.35;
            if (cam.perspective) {
                if (u.z < -kGroundRayMinDown) {
                    w = GroundPatternWeight(cam.eye - (cam.eye.z / u.z) * u, S);
                }
            } else if (cam.viewDir.z < -kGroundRayMinDown) {
                w = GroundPatternWeight(v - (v.z / cam.viewDir.z) * cam.viewDir, S);
            }
            LandscapeRGB litColor{};
            LandscapeRGB shadowColor{};
            for (std::size_t k = 0; k < 3; ++k) {
                const double base = (look.landColor[k] * (1.0 - w) + look.spotColor[k] * w) * haze;
                // The mirrored sunlight is added after the haze and to the lit colour alone, as
                // ground in shadow reflects no sun.
                litColor[k] = Channel(base * lit + spot);
                shadowColor[k] = Channel(base * amb);
            }
            ground.vertices.push_back(v);
            ground.colors.push_back(litColor);
            ground.shadowColors.push_back(shadowColor);
        }
    }
}

void ComputeGlints(const LandscapeCamera& cam, const LandscapeLook& look,
                   const LandscapeLayout& layout, LandscapeGlints& glints) {
    glints.points.clear();
    glints.color = SunColor(cam.sun.z);
    const double ws = SpotWidthRad(look);
    if (!layout.hasGround || !look.reflection || !(cam.sun.z > 0.0) || !(ws > 0.0)) {
        return;
    }
    const long long area = static_cast<long long>(std::max(cam.viewportWidth, 0)) *
                           static_cast<long long>(std::max(cam.viewportHeight, 0));
    const long long attempts = std::min(area / 40, kMaxGlintAttempts);
    const double D = cam.textDepth;
    const CVec& dir = cam.viewDir;

    double g = 0.0;
    if (!cam.perspective) {
        // The reflection is equally strong over the whole view. For g up to 1, both numbers are at
        // most g with a chance of about g squared, which is that strength, and dividing by g
        // spreads the survivors over the whole rectangle. With g = 0.5 a quarter pass.
        g = std::sqrt(SpotFactor(cam.sun, dir, ws) * look.specular * look.spotStrength);
        if (!(g >= 0.001)) {
            return;
        }
    }
    // The same zoom repeats the same numbers, so glints do not flicker between drawings of an
    // unchanged view.
    CCrtRand rnd(static_cast<std::uint32_t>(cam.zoom));
    const auto& c = layout.corners;
    for (long long a = 0; a < attempts; ++a) {
        // All three numbers are drawn before any test, so an attempt uses up the same share of the
        // sequence whether it yields a glint or not.
        const double r1 = rnd.Next() / static_cast<double>(CCrtRand::kMax);
        const double r2 = rnd.Next() / static_cast<double>(CCrtRand::kMax);
        const double r3 = 2.0 * rnd.Next() / static_cast<double>(CCrtRand::kMax) - 1.0;
        if (!cam.perspective) {
            if (r2 <= g && r1 <= g) {
                glints.points.push_back(c[0] + (r2 / g) * (c[1] - c[0]) + (r1 / g) * (c[3] - c[0]));
            }
            continue;
        }
        if (r1 == 0.0) {
            continue;
        }
        // A facet tilted by alpha from the vertical, turned by 2 pi r2.
        const double alpha = ws * std::sqrt(-std::log(r1));
        // The chance of a tilt above alpha is exp(-alpha^2 / ws^2), the same form as in
        // SpotFactor; r1 = 1/e gives alpha = ws. A facet at 90 degrees or more does not face up.
        if (alpha >= kPi / 2.0) {
            continue;
        }
        const CUVec n = CUVec::FromAzEl(2.0 * kPi * r2, kPi / 2.0 - alpha);
        // R is the direction in which the eye sees the sun mirrored in the facet, so it has to
        // point down: a level facet turns a sun at (0.6, 0, 0.8) into (0.6, 0, -0.8).
        CVec R = cam.sun - (2.0 * Dot(cam.sun, n)) * n;
        bool ok = false;
        // A sideways shift of up to the sun's radius; a facet facing the sun squarely has no cross
        // product and goes without.
        const CUVec side = CUVec::FromCross(cam.sun, n, ok);
        if (ok) {
            R = R + (r3 * kSunAngularRadius) * side;
        }
        if (!(R.z < 0.0)) {
            continue;
        }
        const double rd = std::fabs(Dot(R, dir));
        if (!(rd > 1e-12)) {
            continue;
        }
        glints.points.push_back(cam.eye + (D / rd) * R);
    }
}

void ComputeLandscape(const LandscapeCamera& camera, const LandscapeLook& look,
                      LandscapeFrame& out) {
    out.layout = ComputeLandscapeLayout(camera, look);
    ComputeSky(camera, out.layout, out.sky);
    out.sunDisc = ComputeSunDisc(camera, out.layout);
    ComputeGround(camera, look, out.layout, out.ground);
    ComputeGlints(camera, look, out.layout, out.glints);
}

namespace {

// ProjectGroundShadow with the caller's work lists.
bool ProjectShadowInto(std::span<const CVec> face, const LandscapeCamera& cam,
                       std::vector<CVec>& work, std::vector<CVec>& clipped,
                       std::vector<CVec>& out) {
    out.clear();
    const CUVec& sun = cam.sun;
    // A sun near the horizon would throw shadows without end, as the step below divides by sun.z.
    // out is already empty, so a false return leaves no points.
    if (!(sun.z > kMinGroundShadowSunZ) || face.size() < 3) {
        return false;
    }
    // The part on or above the ground.
    work.assign(face.begin(), face.end());
    // Done before the projection, because a point below the ground would be moved backwards,
    // toward the sun.
    ClipPolygon(
        work, [](const CVec& p) { return p.z; }, clipped);
    if (clipped.size() < 3) {
        return false;
    }
    // Along the sun onto the ground.
    for (CVec& p : clipped) {
        // With the sun at (0.6, 0, 0.8), a point at (0, 0, 2) lands at (-1.5, 0, 0).
        p = p - (p.z / sun.z) * sun;
        p.z = 0.0;
    }
    // Cut off just in front of the eye: the plane 0.01 D in front of it.
    const double D = cam.textDepth;
    const CCS& cs = cam.frame;
    // The perspective division below needs points in front of the eye; this margin keeps its
    // factor k at 100 or less.
    ClipPolygon(
        clipped, [&cs, D](const CVec& p) { return -cs.ToLocal(p).z - 0.01 * D; }, work);
    if (work.size() < 3) {
        return false;
    }
    // Onto the landscape rectangle at depth D.
    for (const CVec& p : work) {
        CVec local = cs.ToLocal(p);
        if (cam.perspective) {
            const double k = D / -local.z;
            local.x *= k;
            local.y *= k;
        }
        local.z = -D;
        out.push_back(cs.ToGlobal(local));
    }
    return true;
}

} // namespace

bool ProjectGroundShadow(std::span<const CVec> face, const LandscapeCamera& cam,
                         std::vector<CVec>& out) {
    std::vector<CVec> work;
    std::vector<CVec> clipped;
    return ProjectShadowInto(face, cam, work, clipped, out);
}

void BuildGroundShadows(const CGSc& scene, const LandscapeCamera& cam,
                        const LandscapeLayout& layout, LandscapePolygons& out) {
    out.Clear();
    if (!layout.hasGround || !(cam.sun.z > kMinGroundShadowSunZ)) {
        return;
    }
    std::vector<CVec> face;
    std::vector<CVec> poly;
    std::vector<CVec> work;
    std::vector<CVec> clipped;
    for (int i = 0; i < scene.GetCount(); ++i) {
        const CGOb* obj = scene.GetObjectAt(i);
        if (!obj || obj->HasFlag(GOB_NO_SHADOWER)) {
            continue;
        }
        const std::vector<CVec>& verts = obj->GetVertices();
        const int nv = static_cast<int>(verts.size());
        const std::vector<CGObFace>& faces = obj->GetFaces();
        const int nf = std::min(obj->GetFaceFillCount(), static_cast<int>(faces.size()));
        for (int f = 0; f < nf; ++f) {
            const CGObFace& fc = faces[static_cast<std::size_t>(f)];
            // Faces turned away from the sun are left out: on a closed body the lit ones already
            // cover the whole shadow.
            if ((fc.GetZoneFlags() & GOBZ_NO_SHADOWER) != 0 ||
                !(Dot(fc.GetNormal(), cam.sun) > 0.0)) {
                continue;
            }
            face.clear();
            bool valid = true;
            for (int k = 0; k < fc.GetVertexCount(); ++k) {
                const int vi = fc.GetVertex(k);
                // One index outside the vertex list drops the whole face.
                if (vi < 0 || vi >= nv) {
                    valid = false;
                    break;
                }
                face.push_back(verts[static_cast<std::size_t>(vi)]);
            }
            if (!valid || !ProjectShadowInto(face, cam, work, clipped, poly)) {
                continue;
            }
            out.points.insert(out.points.end(), poly.begin(), poly.end());
            // points holds the polygons end to end, and sizes tells where one stops and the next
            // begins.
            out.sizes.push_back(static_cast<int>(poly.size()));
        }
    }
}

} // namespace korvel
