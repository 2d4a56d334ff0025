#pragma once

// What the three collector-array types have in common: the layout of the element matrix,
// the element meshes (flat rectangles, inclined rectangles on legs, shields on a column
// with a pivot), the inclination, the sun-tracking frame and the texture that maps the
// whole matrix as one picture.
//
// The matrix has nx columns along the own X axis and ny rows along the own Y axis;
// element e = nx * row + column, row 0 at the +Y side, column 0 at the -X side.

#include <array>
#include <vector>

#include "foundation/CCS.h"
#include "foundation/CParD.h"
#include "foundation/CParN.h"

namespace korvel {

class CGOb;

namespace arr {

// Most elements an array may have (nx * ny).
inline constexpr int kMaxElements = 1024;

// Zones of the two-sided arrays: front faces and back faces.
inline constexpr int kZoneFront = 0;
inline constexpr int kZoneBack = 1;

// A count parameter nx or ny: range 1 .. 100.
CParN CountRecord(int value);
// A size parameter: range 0 .. 100 with the given step.
CParD SizeRecord(double value, double step);

// True when the matrix has more elements than allowed.
bool TooManyElements(int nx, int ny);
// ny := 1024 div nx when nx * ny is over the limit (the value constructors).
void LimitRows(const CParN& nx, CParN& ny);

// Element pitch and the centre of the first element.
struct Layout {
    int nx = 1;
    int ny = 1;
    double px = 0.0; // gX + dX
    double py = 0.0; // gY + dY
    double x0 = 0.0; // -(nx - 1) px / 2
    double y0 = 0.0; // (ny - 1) py / 2

    int Count() const { return nx * ny; }
    // Centre of column i, row j.
    double CenterX(int i) const { return x0 + i * px; }
    double CenterY(int j) const { return y0 - j * py; }
};
Layout MakeLayout(int nx, int ny, double dX, double dY, double gX, double gY);

// ----- meshes (n elements) ---------------------------------------------------------------
// One-sided rectangles: per element 4 corners, the ring of 4 edges and one face.
void BuildFlatElements(CGOb& obj, int n);
// Inclined rectangles on legs: per element corners b .. b+3 and feet b+4 .. b+7 (b = 8e),
// the ring and the four legs, the front face 2e and the back face 2e+1.
void BuildInclinedElements(CGOb& obj, int n);
// Tracking shields: per element corners b .. b+3, column foot b+4, pivot b+5 and shield
// centre b+6 (b = 7e), the ring, the column and the arm, the front and back faces.
void BuildTrackingElements(CGOb& obj, int n);
// Zone count 2, the base SetupZones, front faces (even) -> zone 0, back faces (odd) ->
// zone 1. Result: the base's result.
bool SetupFrontBackZones(CGOb& obj);

// ----- element geometry (own coordinates) -----------------------------------------------
// A horizontal dX x dY rectangle centred on (xc, yc) at height z, counter-clockwise seen
// from +Z starting at the (-X, -Y) corner.
std::array<CVec, 4> FlatCorners(double xc, double yc, double dX, double dY, double z);
// The rectangle dX x dY inclined by iA degrees about the X axis, its lower edge at the
// stage height hZ and its projection centred on (xc, yc): a positive iA turns the normal
// from +Z toward -Y, a negative one toward +Y. Order as FlatCorners.
std::array<CVec, 4> InclinedCorners(double xc, double yc, double dX, double dY, double hZ,
                                    double iA);

// The frame of a shield that faces the sun, in own coordinates: Z toward the sun, X
// horizontal across the sun's azimuth, Y = Z x X. With the sun exactly in the zenith
// (or the nadir) it is the world axes. up is the world vertical in own coordinates
// (the direction of the columns).
struct TrackingFrame {
    CUVec x{1.0, 0.0, 0.0, true};
    CUVec y{0.0, 1.0, 0.0, true};
    CUVec z{0.0, 0.0, 1.0, true};
    CUVec up{0.0, 0.0, 1.0, true};
};
TrackingFrame SunTrackingFrame(const CCS& own, const CUVec& sunWorld);

// ----- texture ---------------------------------------------------------------------------
// The (u, v) of the four corners of element (column i, row j) when the whole nx x ny
// matrix of dX x dY rectangles is one picture (gaps left out). A matrix of no extent
// gives (0.5, 0.5) at every corner. uv is cleared first.
void PictureTexCoords(int nx, int ny, double dX, double dY, int i, int j, std::vector<double>& uv);

} // namespace arr
} // namespace korvel
