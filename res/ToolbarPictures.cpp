/*
 * Draws the program's icons at run time with QPainter, from vector shapes laid out on small grids.
 * A table joins a command id to a drawing function and, in some rows, to the name of a desktop
 * theme icon; ToolbarIcon finds the row, has the function rendered at several sizes and hands the
 * result to Qt as the fallback for the theme's icon. The drawing functions share colours and shape
 * helpers, and the painter carries pen and brush from one step to the next, so a helper leaves its
 * own settings behind. The order of calls is the depth of the picture, since later shapes cover
 * earlier ones. QPixmap needs a running QGuiApplication, so icons must not be asked for before it
 * exists.
 */
#include "res/ToolbarPictures.h"

#include "res/CommandIds.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <QRadialGradient>

#include <cmath>
#include <functional>
#include <iterator>
#include <numbers>

namespace korvel {

namespace {

// Every picture is drawn in a square of 16 units; one unit is one pixel at the toolbar's size.
using Draw = void (*)(QPainter&);

const QColor kInk(0x30, 0x30, 0x30);
const QColor kPaper(0xFF, 0xFF, 0xFF);
const QColor kPaperEdge(0x58, 0x58, 0x58);
const QColor kGreen(0x2E, 0x9E, 0x44);
const QColor kRed(0xD0, 0x30, 0x30);
const QColor kBlue(0x2F, 0x6F, 0xD0);
const QColor kSun(0xF5, 0xB3, 0x1B);
const QColor kSunEdge(0xB8, 0x78, 0x08);
const QColor kGround(0x5D, 0xAA, 0x4A);
const QColor kGroundEdge(0x2F, 0x6A, 0x26);
// The three visible faces of a box run from light on top, through the front, to dark on the side,
// which makes the light seem to come from above.
const QColor kTop(0xD6, 0xDE, 0xEA);
const QColor kFront(0x9E, 0xAE, 0xC6);
const QColor kSide(0x76, 0x88, 0xA8);
// The only one of these colours with an alpha: 0xC0 of 0xFF, about 75 percent, so the ground under
// a shadow still shows through.
const QColor kShadow(0x40, 0x40, 0x48, 0xC0);

// The width is in picture units and grows with the painter's scale: 1.0 is one pixel at size 16
// and two at size 32. Round caps reach half the width past both ends of a line, so strokes near
// the border need that much room.
QPen Pen(const QColor& c, double w = 1.0, Qt::PenStyle style = Qt::SolidLine) {
    QPen pen(c, w, style);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

// Lets a caller write the corners as a braced list. The first corner need not be repeated at the
// end, as drawPolygon closes the outline itself.
QPolygonF Poly(std::initializer_list<QPointF> points) {
    return QPolygonF(QList<QPointF>(points));
}

// ----- pieces ---------------------------------------------------------------------------------

// A sheet of paper with a folded corner.
void Page(QPainter& p, QRectF r) {
    // The fold takes 35 percent of the width in both directions, so its edge runs at 45 degrees.
    // The page of DrawNew is 10 wide: f is 3.5 and the cut goes from (9.5, 1.5) to (13, 5).
    const double f = r.width() * 0.35;
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - f, r.top());
    path.lineTo(r.right(), r.top() + f);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(Pen(kPaperEdge));
    p.setBrush(kPaper);
    p.drawPath(path);
    // Only the brush changes here; the flap keeps the paper edge pen set above, so its outline
    // matches the sheet.
    p.setBrush(QColor(0xDD, 0xDD, 0xDD));
    p.drawPolygon(
        Poly({{r.right() - f, r.top()}, {r.right() - f, r.top() + f}, {r.right(), r.top() + f}}));
}

// A box seen from the front right above: front face at (x, y) of side a, depth d.
void Box(QPainter& p, double x, double y, double a, double d, bool solid = true) {
    // The depth goes right and up by the same d, so the whole box spans x to x + a + d and y - d
    // to y + a. Box(p, 1.5, 6.5, 7.5, 3.0) therefore fills 1.5 to 12 across and 3.5 to 14 down.
    const QPolygonF front = Poly({{x, y}, {x + a, y}, {x + a, y + a}, {x, y + a}});
    const QPolygonF top = Poly({{x, y}, {x + d, y - d}, {x + a + d, y - d}, {x + a, y}});
    const QPolygonF side =
        Poly({{x + a, y}, {x + a + d, y - d}, {x + a + d, y + a - d}, {x + a, y + a}});
    p.setPen(Pen(kInk, 0.9));
    if (solid) {
        p.setBrush(kFront);
        p.drawPolygon(front);
        p.setBrush(kTop);
        p.drawPolygon(top);
        p.setBrush(kSide);
        p.drawPolygon(side);
    } else {
        // A brush left over from an earlier shape would fill the faces and turn the wire box
        // solid.
        p.setBrush(Qt::NoBrush);
        p.drawPolygon(front);
        p.drawPolygon(top);
        p.drawPolygon(side);
        // The hidden edges, thin.
        p.setPen(Pen(QColor(0x80, 0x80, 0x80), 0.6));
        // The three lines meet in the corner that a solid box hides: back, bottom, left, at (x +
        // d, y + a - d).
        p.drawLine(QPointF(x + d, y - d), QPointF(x + d, y + a - d));
        p.drawLine(QPointF(x + d, y + a - d), QPointF(x, y + a));
        p.drawLine(QPointF(x + d, y + a - d), QPointF(x + a + d, y + a - d));
    }
}

void Sun(QPainter& p, QPointF c, double r, bool rays = true) {
    if (rays) {
        p.setPen(Pen(kSunEdge, 1.0));
        // Eight rays, 45 degrees apart, start 1.0 outside the disc and end at r + 2.6. With the
        // round cap a sun with rays needs about r + 3.1 units around its centre, and callers with
        // less room pass false.
        for (int k = 0; k < 8; ++k) {
            const double a = k * std::numbers::pi / 4.0;
            p.drawLine(QPointF(c.x() + std::cos(a) * (r + 1.0), c.y() + std::sin(a) * (r + 1.0)),
                       QPointF(c.x() + std::cos(a) * (r + 2.6), c.y() + std::sin(a) * (r + 2.6)));
        }
    }
    p.setPen(Pen(kSunEdge, 0.9));
    p.setBrush(kSun);
    p.drawEllipse(c, r, r);
}

// The horizontal plane of the landscape, as a band seen in perspective.
void Ground(QPainter& p, double top = 9.0) {
    // Only the far edge moves with top; the near edge stays at 15.0 and the width of both is
    // fixed. A smaller top gives a deeper plane and less sky above it.
    p.setPen(Pen(kGroundEdge, 0.9));
    p.setBrush(kGround);
    p.drawPolygon(Poly({{3.5, top}, {12.5, top}, {15.5, 15.0}, {0.5, 15.0}}));
}

// At s = 1 the mark spans 2.5 to 13.5 across and 4 to 12 down. Points and pen width scale alike,
// and x and y are then added as a plain offset, so a small mark keeps its proportions.
void Check(QPainter& p, double x = 0.0, double y = 0.0, double s = 1.0) {
    p.setPen(Pen(kGreen, 2.4 * s));
    // drawPath fills open paths too, as if they were closed, so a leftover brush would turn the
    // mark into a triangle.
    p.setBrush(Qt::NoBrush);
    QPainterPath path;
    path.moveTo(x + 2.5 * s, y + 8.5 * s);
    path.lineTo(x + 6.0 * s, y + 12.0 * s);
    path.lineTo(x + 13.5 * s, y + 4.0 * s);
    p.drawPath(path);
}

void Cross(QPainter& p, QRectF r, const QColor& c = kRed, double w = 2.0) {
    p.setPen(Pen(c, w));
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomLeft());
}

// A stroke through the picture from bottom left to top right: "not shown".
void StrikeThrough(QPainter& p) {
    // The wide white line goes first and leaves a rim of (3.2 - 1.8) / 2 = 0.7 on either side of
    // the red one, which keeps the stroke readable on any colour. Callers draw it last, over the
    // finished picture.
    p.setPen(Pen(QColor(0xFF, 0xFF, 0xFF), 3.2));
    p.drawLine(QPointF(2.0, 14.0), QPointF(14.0, 2.0));
    p.setPen(Pen(kRed, 1.8));
    p.drawLine(QPointF(2.0, 14.0), QPointF(14.0, 2.0));
}

// n is the number of cells along each side, and the top left cell gets colour a. With width 10 and
// n = 4 a cell is 2.5 wide.
void Checker(QPainter& p, QRectF r, int n, const QColor& a, const QColor& b) {
    const double w = r.width() / n;
    const double h = r.height() / n;
    // Without a pen, neighbouring cells meet with no lines between them; the frame is drawn once
    // at the end, over the outer cell edges.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            p.setBrush((i + j) % 2 ? b : a);
            p.drawRect(QRectF(r.left() + i * w, r.top() + j * h, w, h));
        }
    p.setPen(Pen(kInk, 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
}

// A drop of paint.
void Drop(QPainter& p, QPointF tip, double s, const QColor& c) {
    // Two mirrored curves lead from the tip down to a point 5 * s below it and back up. The
    // control points lie 3 * s to the sides, but the curve itself bulges only about 1.6 * s. With
    // the tip at 0.8 and s = 1.3 the drop ends at 7.3, just above a ground that starts at 8.0.
    QPainterPath path;
    path.moveTo(tip);
    path.cubicTo(tip + QPointF(-1.0 * s, 2.0 * s), tip + QPointF(-3.0 * s, 3.4 * s),
                 tip + QPointF(0.0, 5.0 * s));
    path.cubicTo(tip + QPointF(3.0 * s, 3.4 * s), tip + QPointF(1.0 * s, 2.0 * s), tip);
    p.setPen(Pen(kInk, 0.8));
    p.setBrush(c);
    p.drawPath(path);
}

void Axes(QPainter& p, QPointF o, double len, double w) {
    p.setPen(Pen(kRed, w));
    p.drawLine(o, o + QPointF(len, 0.0));
    p.setPen(Pen(kGreen, w));
    // The second axis points into the depth, at 45 degrees and shortened: 0.55 * len each way
    // gives a line about 0.78 * len long. Up is minus, because y grows downwards in Qt.
    p.drawLine(o, o + QPointF(len * 0.55, -len * 0.55));
    p.setPen(Pen(kBlue, w));
    p.drawLine(o, o + QPointF(0.0, -len));
}

// The point from gives only the direction; the head is 3.2 long and 3.6 wide whatever the
// distance.
void Arrowhead(QPainter& p, QPointF tip, QPointF from, const QColor& c) {
    const QPointF d = tip - from;
    const double n = std::hypot(d.x(), d.y());
    // With tip and from in the same place there is no direction and the division below would be by
    // zero, so no head is drawn.
    if (n == 0.0)
        return;
    const QPointF u = d / n;
    // u turned by a quarter, used to spread the two rear corners to either side of the shaft.
    const QPointF v(-u.y(), u.x());
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(Poly({tip, tip - u * 3.2 + v * 1.8, tip - u * 3.2 - v * 1.8}));
}

// ----- Document toolbar (fallbacks of the theme's icons) ------------------------------------

void DrawNew(QPainter& p) {
    Page(p, QRectF(3.0, 1.5, 10.0, 13.0));
    // A spark of something new.
    p.setPen(Pen(kSunEdge, 1.2));
    p.drawLine(QPointF(12.5, 9.0), QPointF(12.5, 15.0));
    p.drawLine(QPointF(9.5, 12.0), QPointF(15.5, 12.0));
}

void DrawOpen(QPainter& p) {
    p.setPen(Pen(QColor(0x9A, 0x74, 0x20)));
    p.setBrush(QColor(0xE8, 0xB8, 0x4A));
    p.drawPolygon(
        Poly({{1.0, 4.0}, {5.5, 4.0}, {7.0, 5.5}, {14.0, 5.5}, {14.0, 13.5}, {1.0, 13.5}}));
    // The front flap leans over the back of the folder and hides its lower part; the outline pen
    // is still the one set at the top.
    p.setBrush(QColor(0xF6, 0xD3, 0x7A));
    p.drawPolygon(Poly({{3.0, 8.0}, {15.5, 8.0}, {13.5, 13.5}, {1.0, 13.5}}));
}

void DrawCopy(QPainter& p) {
    Page(p, QRectF(1.5, 1.5, 8.5, 10.0));
    // The second sheet is filled, so it hides the lower right part of the first and seems to lie
    // on it.
    Page(p, QRectF(6.0, 5.0, 8.5, 10.0));
}

void DrawPaste(QPainter& p) {
    p.setPen(Pen(QColor(0x6A, 0x4A, 0x20)));
    p.setBrush(QColor(0xC8, 0x96, 0x50));
    p.drawRoundedRect(QRectF(2.0, 2.5, 10.0, 12.5), 1.2, 1.2);
    p.setBrush(QColor(0xB0, 0xB0, 0xB0));
    p.drawRoundedRect(QRectF(4.5, 1.0, 5.0, 3.0), 0.8, 0.8);
    Page(p, QRectF(7.0, 6.0, 8.0, 9.5));
}

void Printer(QPainter& p) {
    p.setPen(Pen(kPaperEdge));
    p.setBrush(kPaper);
    p.drawRect(QRectF(4.0, 1.5, 8.0, 5.0));
    // The body comes after the feeding sheet, which ends at 6.5, and covers its lower end from 6.0
    // on. The printed sheet follows after the body, so it seems to come out at the front.
    p.setBrush(QColor(0x90, 0x98, 0xA4));
    p.drawRoundedRect(QRectF(1.0, 6.0, 14.0, 6.0), 1.2, 1.2);
    p.setBrush(kPaper);
    p.drawRect(QRectF(4.0, 10.0, 8.0, 5.0));
    p.setPen(Pen(kGreen, 1.2));
    // A point drawn with a round cap becomes a dot as wide as the pen, here a lamp of 1.2 units.
    p.drawPoint(QPointF(12.5, 8.0));
}

void DrawPrint(QPainter& p) {
    Printer(p);
}

void DrawPreview(QPainter& p) {
    Page(p, QRectF(1.5, 1.0, 10.0, 13.0));
    p.setPen(Pen(kInk, 1.4));
    // The lens is partly transparent, so the edge of the page at 11.5 stays visible through it.
    // The handle starts about 3.7 from its centre, just outside the radius of 3.5.
    p.setBrush(QColor(0xC8, 0xE4, 0xFF, 0xC0));
    p.drawEllipse(QPointF(9.0, 8.5), 3.5, 3.5);
    p.setPen(Pen(kInk, 2.2));
    p.drawLine(QPointF(11.6, 11.1), QPointF(14.8, 14.3));
}

// ----- Factory and Scene toolbars ------------------------------------------------------------

void DrawNewObject(QPainter& p) {
    Box(p, 1.5, 6.5, 7.5, 3.0);
    // A white plus of width 4.2 under the green one of 2.2 leaves a rim of 1.0, which parts the
    // sign from the box behind it.
    p.setPen(Pen(QColor(0xFF, 0xFF, 0xFF), 4.2));
    p.drawLine(QPointF(12.0, 9.0), QPointF(12.0, 15.0));
    p.drawLine(QPointF(9.0, 12.0), QPointF(15.0, 12.0));
    p.setPen(Pen(kGreen, 2.2));
    p.drawLine(QPointF(12.0, 9.0), QPointF(12.0, 15.0));
    p.drawLine(QPointF(9.0, 12.0), QPointF(15.0, 12.0));
}

void DrawDeleteObject(QPainter& p) {
    Box(p, 1.5, 6.5, 7.5, 3.0);
    // The same cross twice, wide and white, then narrow and red, so the red one gets a light
    // outline against the box.
    Cross(p, QRectF(9.5, 9.5, 5.0, 5.0), QColor(0xFF, 0xFF, 0xFF), 4.0);
    Cross(p, QRectF(9.5, 9.5, 5.0, 5.0), kRed, 2.0);
}

void DrawHideSelection(QPainter& p) {
    // The selected object is drawn with its edges inverted: here a highlighted wire box, struck.
    QPen pen = Pen(QColor(0xFF, 0x8C, 0x00), 1.3);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // These three shapes have the corners of Box(p, 2.0, 5.5, 8.5, 3.5). They are drawn directly
    // because Box sets its own ink pen and would lose the orange one.
    p.drawRect(QRectF(2.0, 5.5, 8.5, 8.5));
    p.drawPolygon(Poly({{2.0, 5.5}, {5.5, 2.0}, {14.0, 2.0}, {10.5, 5.5}}));
    p.drawPolygon(Poly({{10.5, 5.5}, {14.0, 2.0}, {14.0, 10.5}, {10.5, 14.0}}));
    StrikeThrough(p);
}

// Shared by three rows of the table, the commands that apply parameters, coordinates and the
// parent, so a change here shows in all three.
void DrawApply(QPainter& p) {
    Check(p);
}

void DrawLandscapeColor(QPainter& p) {
    Ground(p, 8.0);
    Drop(p, QPointF(8.0, 0.8), 1.3, QColor(0x3D, 0xC8, 0x3A));
}

void DrawSpotColor(QPainter& p) {
    Ground(p, 8.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xC8, 0xB4, 0x3C));
    for (QPointF c : {QPointF(4.0, 13.0), QPointF(8.0, 10.5), QPointF(11.5, 13.2),
                      QPointF(6.5, 13.8), QPointF(12.0, 10.0)})
        p.drawEllipse(c, 1.2, 0.8);
    // The drop has the same colour as the spots on the ground; change the two together.
    Drop(p, QPointF(8.0, 0.5), 1.2, QColor(0xC8, 0xB4, 0x3C));
}

void DrawLandscapeReflection(QPainter& p) {
    Ground(p, 8.0);
    Sun(p, QPointF(4.0, 3.5), 2.0, false);
    // The glint of the sun on the plane.
    QRadialGradient glint(QPointF(10.5, 12.0), 4.0);
    glint.setColorAt(0.0, QColor(0xFF, 0xFF, 0xFF));
    // The outer stop is white with alpha 0, so the glint fades into the green with no grey ring.
    glint.setColorAt(1.0, QColor(0xFF, 0xFF, 0xFF, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glint);
    // The gradient is fully clear from 4.0 on, so the ellipse, 4.5 wide to each side, shows no
    // edge there. Its half height of 2.2 cuts the glow off sooner and makes it look flat on the
    // ground.
    p.drawEllipse(QPointF(10.5, 12.0), 4.5, 2.2);
    p.setPen(Pen(QColor(0xFF, 0xF0, 0xA0), 0.9));
    p.drawLine(QPointF(5.2, 5.0), QPointF(10.0, 11.5));
}

void DrawHideLandscape(QPainter& p) {
    Ground(p, 6.0);
    StrikeThrough(p);
}

// ----- Location and Parent toolbars ----------------------------------------------------------

void DrawFarObject(QPainter& p) {
    // A small object far away on the horizon, a near one in front.
    p.setPen(Pen(kGroundEdge, 0.9));
    p.drawLine(QPointF(0.5, 7.5), QPointF(15.5, 7.5));
    p.setPen(Pen(kInk, 0.8));
    p.setBrush(kFront);
    // The far object's lower edge is 5.0 + 2.5 = 7.5, right on the horizon line.
    p.drawRect(QRectF(10.5, 5.0, 2.5, 2.5));
    p.setPen(Pen(QColor(0x80, 0x80, 0x80), 0.6, Qt::DashLine));
    p.drawLine(QPointF(3.0, 14.5), QPointF(11.0, 7.5));
    // Drawn last to cover the start of the dashed line, which seems to come out from behind the
    // near box.
    Box(p, 1.0, 10.0, 4.5, 1.5);
}

// ----- Color toolbar --------------------------------------------------------------------------

void DrawSetColor(QPainter& p) {
    QPainterPath palette;
    palette.addEllipse(QRectF(1.0, 2.5, 14.0, 11.0));
    QPainterPath hole;
    hole.addEllipse(QRectF(8.5, 9.0, 2.6, 2.4));
    p.setPen(Pen(QColor(0x7A, 0x5A, 0x30), 0.9));
    p.setBrush(QColor(0xE8, 0xD0, 0xA8));
    // The hole is cut out of the path, not painted over, so the toolbar's own background shows
    // through it.
    p.drawPath(palette.subtracted(hole));
    p.setPen(Qt::NoPen);
    const QColor dabs[] = {kRed, kSun, kGreen, kBlue};
    const QPointF at[] = {{4.2, 6.0}, {7.8, 4.8}, {11.4, 5.8}, {4.6, 10.0}};
    // The colours and positions are parallel arrays; the count must stay equal to the length of
    // both.
    for (int k = 0; k < 4; ++k) {
        p.setBrush(dabs[k]);
        p.drawEllipse(at[k], 1.6, 1.5);
    }
}

void DrawHideItem(QPainter& p) {
    // An eye, struck.
    QPainterPath eye;
    eye.moveTo(1.0, 8.0);
    // A quadratic curve gets only halfway to its control point: with controls at 1 and 15 the lids
    // reach 4.5 and 11.5. The iris, from 5.2 to 10.8, fits between them.
    eye.quadTo(8.0, 1.0, 15.0, 8.0);
    eye.quadTo(8.0, 15.0, 1.0, 8.0);
    p.setPen(Pen(kInk, 1.0));
    p.setBrush(kPaper);
    p.drawPath(eye);
    p.setBrush(kBlue);
    p.drawEllipse(QPointF(8.0, 8.0), 2.8, 2.8);
    p.setBrush(kInk);
    p.drawEllipse(QPointF(8.0, 8.0), 1.2, 1.2);
    StrikeThrough(p);
}

void DrawSpecular(QPainter& p) {
    // The last point is the focus, from which the white spreads. Placed up and left of the ball's
    // centre, it makes the ball look lit from there, and the sparkle below crosses in the same
    // point (5.5, 5.5).
    QRadialGradient shade(QPointF(6.0, 6.0), 8.0, QPointF(5.5, 5.5));
    shade.setColorAt(0.0, QColor(0xFF, 0xFF, 0xFF));
    shade.setColorAt(0.25, QColor(0x9C, 0xB8, 0xE8));
    shade.setColorAt(1.0, QColor(0x23, 0x3E, 0x7A));
    p.setPen(Pen(kInk, 0.8));
    p.setBrush(shade);
    p.drawEllipse(QPointF(8.0, 8.5), 6.5, 6.5);
    // The highlight's sparkle.
    p.setPen(Pen(kPaper, 1.0));
    p.drawLine(QPointF(5.5, 2.5), QPointF(5.5, 8.5));
    p.drawLine(QPointF(2.5, 5.5), QPointF(8.5, 5.5));
}

void DrawSmooth(QPainter& p) {
    // Left half faceted, right half smoothly shaded.
    const QPointF c(8.0, 8.0);
    const double r = 6.5;
    p.setPen(Pen(kInk, 0.8));
    const int facets = 4;
    for (int k = 0; k < facets; ++k) {
        // The angles run from 90 to 270 degrees in steps of 45, counted counterclockwise from the
        // right, which covers the left half from top to bottom. The sine is negated because y
        // grows downwards.
        const double a0 = std::numbers::pi / 2.0 + k * std::numbers::pi / facets;
        const double a1 = a0 + std::numbers::pi / facets;
        // The brightness falls by 40 from wedge to wedge: 230, 190, 150, 110. The smooth half goes
        // from 235 to 95, so both halves darken alike.
        p.setBrush(QColor::fromHsv(220, 110, 230 - k * 40));
        p.drawPolygon(Poly({c, c + QPointF(std::cos(a0) * r, -std::sin(a0) * r),
                            c + QPointF(std::cos(a1) * r, -std::sin(a1) * r)}));
    }
    QLinearGradient smooth(QPointF(8.0, 1.5), QPointF(8.0, 14.5));
    smooth.setColorAt(0.0, QColor::fromHsv(220, 110, 235));
    smooth.setColorAt(1.0, QColor::fromHsv(220, 110, 95));
    QPainterPath half;
    half.moveTo(c);
    // From the top, 180 degrees clockwise, over the right half. arcTo takes whole degrees and
    // first joins the centre to the start of the arc; closing the path then gives the straight
    // edge in the middle.
    half.arcTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 90.0, -180.0);
    half.closeSubpath();
    p.setBrush(smooth);
    p.drawPath(half);
}

void DrawShadower(QPainter& p) {
    Sun(p, QPointF(3.0, 3.0), 1.8, false);
    p.setPen(Pen(kSunEdge, 0.8));
    p.drawLine(QPointF(4.6, 4.6), QPointF(7.0, 7.0));
    Arrowhead(p, QPointF(7.8, 7.8), QPointF(4.6, 4.6), kSunEdge);
    // The shadow it casts on the ground.
    p.setPen(Qt::NoPen);
    p.setBrush(kShadow);
    p.drawPolygon(Poly({{9.5, 14.5}, {15.5, 14.5}, {15.5, 12.0}, {13.0, 10.0}}));
    // The box comes last, so it covers the root of the shadow and the tip of the arrow that meets
    // its top.
    Box(p, 6.5, 8.0, 5.5, 2.0);
}

// ----- Texture toolbar ------------------------------------------------------------------------

void DrawApplyTexture(QPainter& p) {
    Checker(p, QRectF(1.0, 1.0, 10.0, 10.0), 4, QColor(0xB0, 0x60, 0x30), QColor(0xF0, 0xD8, 0xA8));
    // The paper coloured strokes clear a patch of the checker for the green mark and so must be
    // drawn before it.
    p.setPen(Pen(kPaper, 5.0));
    p.drawLine(QPointF(7.5, 12.0), QPointF(9.5, 14.0));
    p.drawLine(QPointF(9.5, 14.0), QPointF(15.0, 8.0));
    Check(p, 5.0, 3.5, 0.72);
}

void DrawSetTextureColor(QPainter& p) {
    Checker(p, QRectF(1.0, 4.0, 11.0, 11.0), 4, QColor(0x3A, 0x6E, 0xB8), QColor(0xE0, 0xEC, 0xFA));
    Drop(p, QPointF(12.5, 0.5), 1.3, kRed);
}

// ----- Show toolbar ---------------------------------------------------------------------------

void DrawShowPoints(QPainter& p) {
    p.setPen(Pen(QColor(0xA0, 0xA0, 0xA0), 0.5, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(2.5, 5.5, 8.0, 8.0));
    p.drawLine(QPointF(2.5, 5.5), QPointF(6.0, 2.0));
    p.drawLine(QPointF(10.5, 5.5), QPointF(14.0, 2.0));
    p.drawLine(QPointF(10.5, 13.5), QPointF(14.0, 10.0));
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    // The seven corners visible on a solid box. The eighth, at the back on the lower left, is left
    // out, as are the edges leading to it.
    for (QPointF c :
         {QPointF(2.5, 5.5), QPointF(10.5, 5.5), QPointF(2.5, 13.5), QPointF(10.5, 13.5),
          QPointF(6.0, 2.0), QPointF(14.0, 2.0), QPointF(14.0, 10.0)})
        p.drawEllipse(c, 1.4, 1.4);
}

void DrawShowEdges(QPainter& p) {
    Box(p, 2.0, 5.5, 8.5, 3.5, false);
}

void DrawShowFaces(QPainter& p) {
    // No pen, so the faces differ only by their shades; with outlines this picture would look like
    // the plain solid box.
    p.setPen(Qt::NoPen);
    p.setBrush(kFront);
    p.drawRect(QRectF(2.0, 5.5, 8.5, 8.5));
    p.setBrush(kTop);
    p.drawPolygon(Poly({{2.0, 5.5}, {5.5, 2.0}, {14.0, 2.0}, {10.5, 5.5}}));
    p.setBrush(kSide);
    p.drawPolygon(Poly({{10.5, 5.5}, {14.0, 2.0}, {14.0, 10.5}, {10.5, 14.0}}));
}

void DrawShowReflection(QPainter& p) {
    // A face with the sun's highlight on it.
    QLinearGradient face(QPointF(1.0, 14.0), QPointF(15.0, 3.0));
    face.setColorAt(0.0, QColor(0x50, 0x70, 0xA8));
    // White in the middle and blue at both ends gives a bright band across the face, and the small
    // cross sits close to its centre.
    face.setColorAt(0.5, QColor(0xFF, 0xFF, 0xFF));
    face.setColorAt(1.0, QColor(0x50, 0x70, 0xA8));
    p.setPen(Pen(kInk, 0.8));
    p.setBrush(face);
    p.drawPolygon(Poly({{1.0, 14.0}, {5.0, 4.0}, {15.0, 4.0}, {11.0, 14.0}}));
    p.setPen(Pen(kPaper, 0.9));
    p.drawLine(QPointF(8.0, 6.0), QPointF(8.0, 12.0));
    p.drawLine(QPointF(5.0, 9.0), QPointF(11.0, 9.0));
}

void DrawShowShadows(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xE4, 0xE4, 0xD8));
    p.drawPolygon(Poly({{0.5, 15.0}, {3.5, 9.5}, {15.5, 9.5}, {15.5, 15.0}}));
    // The shadow lies on the floor but under the box, so it is painted between the two.
    p.setBrush(kShadow);
    p.drawPolygon(Poly({{6.0, 14.5}, {15.5, 14.5}, {15.5, 11.5}, {10.0, 9.5}}));
    Box(p, 2.0, 7.0, 6.0, 2.5);
}

void DrawShowTextures(QPainter& p) {
    Checker(p, QRectF(1.5, 1.5, 13.0, 13.0), 4, QColor(0xB8, 0x5A, 0x34), QColor(0xF2, 0xDC, 0xB0));
}

void DrawShowOwnCS(QPainter& p) {
    Box(p, 4.0, 7.0, 5.5, 2.5, false);
    // The origin is the lower left corner of the box's front face: 7.0 + 5.5 = 12.5. Moving the
    // box means moving this point as well.
    Axes(p, QPointF(4.0, 12.5), 10.0, 1.6);
}

void DrawShowParentCS(QPainter& p) {
    // The frame of the parent, at the corner of a larger grey body, and a child hanging on it.
    p.setPen(Pen(QColor(0x90, 0x90, 0x90), 0.8));
    p.setBrush(QColor(0xD8, 0xD8, 0xD8));
    p.drawRect(QRectF(0.5, 11.0, 15.0, 4.5));
    Axes(p, QPointF(2.5, 11.0), 9.5, 1.4);
    p.setPen(Pen(kInk, 0.8));
    p.setBrush(kFront);
    p.drawRect(QRectF(10.0, 6.0, 4.0, 4.0));
}

void DrawShowPerspective(QPainter& p) {
    // A floor grid whose lines meet at a vanishing point.
    p.setPen(Pen(kInk, 0.9));
    const QPointF vanish(8.0, 1.0);
    for (double x : {0.5, 4.25, 8.0, 11.75, 15.5}) {
        const QPointF foot(x, 15.0);
        // Each line stops after 72 percent of the way to the vanishing point, so the lines do not
        // run together in a blot.
        p.drawLine(foot, foot + (vanish - foot) * 0.72);
    }
    // The cross lines use the same fractions of the way, and the last must equal the 0.72 above to
    // close the grid. The steps shrink, 0.35, 0.23, 0.14, which gives the sense of depth.
    for (double t : {0.0, 0.35, 0.58, 0.72}) {
        const double y = 15.0 + (1.0 - 15.0) * t;
        // The half width shrinks with the distance, so the ends fall on the two outer lines. For t
        // = 0.58, y is 6.88 and half is 3.15: the line runs from 4.85 to 11.15.
        const double half = 7.5 * (1.0 - t);
        p.drawLine(QPointF(8.0 - half, y), QPointF(8.0 + half, y));
    }
}

void DrawShowFarObjects(QPainter& p) {
    // Mountains far away behind the scene.
    p.setPen(Pen(QColor(0x50, 0x60, 0x80), 0.8));
    p.setBrush(QColor(0x98, 0xA8, 0xC8));
    p.drawPolygon(Poly({{0.5, 11.0}, {4.5, 4.0}, {7.5, 8.0}, {10.5, 3.0}, {15.5, 11.0}}));
    p.setPen(Pen(kGroundEdge, 0.9));
    p.setBrush(kGround);
    p.drawRect(QRectF(0.5, 11.0, 15.0, 4.5));
    p.setPen(Pen(kInk, 0.7));
    p.setBrush(kFront);
    p.drawRect(QRectF(6.0, 9.0, 3.5, 3.5));
}

// ----- 3D View toolbar ------------------------------------------------------------------------

void DrawViewFromSun(QPainter& p) {
    Sun(p, QPointF(5.0, 5.0), 2.6);
    // The line of sight from the sun down to the scene.
    p.setPen(Pen(kInk, 1.0, Qt::DashLine));
    p.drawLine(QPointF(6.8, 6.8), QPointF(11.0, 11.0));
    Arrowhead(p, QPointF(13.5, 13.5), QPointF(10.0, 10.0), kInk);
}

void DrawSunMarks(QPainter& p) {
    // The azimuth arc on the ground and the elevation angle up to the sun.
    p.setPen(Pen(kInk, 0.9));
    p.drawLine(QPointF(1.5, 14.0), QPointF(15.0, 14.0));
    p.drawLine(QPointF(1.5, 14.0), QPointF(11.0, 4.5));
    p.setBrush(Qt::NoBrush);
    p.setPen(Pen(kBlue, 1.1));
    // drawArc counts in sixteenths of a degree, from the right and counterclockwise. The
    // rectangle's centre is (1.5, 14.0), where the two lines meet, and the slanted line rises 9.5
    // over 9.5, so an arc of 45 degrees ends exactly on it.
    p.drawArc(QRectF(-4.5, 8.0, 12.0, 12.0), 0, 45 * 16);
    Sun(p, QPointF(12.0, 3.5), 2.0, false);
}

void DrawObjectNumbers(QPainter& p) {
    Box(p, 1.0, 6.0, 7.0, 2.5);
    // A label tag with a number on it.
    p.setPen(Pen(kInk, 0.8));
    p.setBrush(QColor(0xFF, 0xF2, 0xA0));
    p.drawRoundedRect(QRectF(7.5, 8.5, 8.0, 6.5), 1.2, 1.2);
    QFont font;
    // The size is in picture units: the painter's scale enlarges the text with the rest, so at 32
    // pixels the digits are set at 12.
    font.setPixelSize(6);
    font.setBold(true);
    p.setFont(font);
    p.setPen(kInk);
    p.drawText(QRectF(7.5, 8.5, 8.0, 6.5), Qt::AlignCenter, QStringLiteral("12"));
}

// ----- Sun toolbar ----------------------------------------------------------------------------

void DrawBirdModel(QPainter& p) {
    // Sunlight through the layer of the atmosphere.
    QLinearGradient sky(QPointF(0.0, 6.0), QPointF(0.0, 12.0));
    sky.setColorAt(0.0, QColor(0xB8, 0xD8, 0xF8));
    sky.setColorAt(1.0, QColor(0x60, 0x98, 0xE0));
    p.setPen(Qt::NoPen);
    p.setBrush(sky);
    p.drawRect(QRectF(0.5, 7.0, 15.0, 5.0));
    Sun(p, QPointF(4.0, 3.5), 2.2, false);
    p.setPen(Pen(kSunEdge, 1.0));
    // Three parallel rays, painted over the band of air; they start above it at 4.0 and end below
    // it at 14.0.
    for (double x : {6.0, 9.0, 12.0}) {
        p.drawLine(QPointF(x - 2.5, 4.0), QPointF(x + 1.5, 14.0));
    }
    p.setPen(Pen(kGroundEdge, 1.2));
    p.drawLine(QPointF(0.5, 14.5), QPointF(15.5, 14.5));
}

void DrawClimate(QPainter& p) {
    // A thermometer beside a cloud and the sun.
    Sun(p, QPointF(11.5, 4.0), 2.2, false);
    p.setPen(Pen(QColor(0x70, 0x70, 0x80), 0.8));
    p.setBrush(QColor(0xF4, 0xF4, 0xF8));
    QPainterPath cloud;
    cloud.addEllipse(QRectF(7.0, 6.0, 5.0, 4.0));
    cloud.addEllipse(QRectF(9.5, 5.0, 5.5, 5.0));
    cloud.addEllipse(QRectF(8.0, 7.5, 7.5, 3.5));
    // Merges the three ellipses into one outline. Without this their inner edges would be drawn,
    // and the default odd-even rule would leave holes where two of them overlap.
    p.drawPath(cloud.simplified());
    p.setPen(Pen(kInk, 0.9));
    p.setBrush(kPaper);
    p.drawRoundedRect(QRectF(2.5, 1.0, 3.0, 10.5), 1.5, 1.5);
    p.setBrush(kRed);
    p.drawEllipse(QPointF(4.0, 13.0), 2.3, 2.3);
    p.setPen(Qt::NoPen);
    // The red column still uses the bulb's brush but no pen. It reaches from the tube down into
    // the bulb and so covers the ink lines between them.
    p.drawRect(QRectF(3.4, 5.0, 1.2, 7.0));
}

void DrawSolarDay(QPainter& p) {
    // The sun's path across the sky of one day, from sunrise to sunset.
    p.setPen(Pen(kGroundEdge, 1.2));
    p.drawLine(QPointF(0.5, 13.5), QPointF(15.5, 13.5));
    p.setPen(Pen(kSunEdge, 1.0, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    // The rectangle's centre lies at 3.0 + 10.5 = 13.5, the height of the horizon, so the upper
    // half of the ellipse starts and ends on that line. The angle is in sixteenths of a degree.
    p.drawArc(QRectF(1.5, 3.0, 13.0, 21.0), 0, 180 * 16);
    Sun(p, QPointF(8.0, 4.0), 2.4, false);
}

void DrawSolarYear(QPainter& p) {
    // A calendar sheet with the sun.
    p.setPen(Pen(kPaperEdge, 0.9));
    p.setBrush(kPaper);
    p.drawRect(QRectF(1.0, 3.0, 14.0, 12.0));
    p.setBrush(kRed);
    p.drawRect(QRectF(1.0, 3.0, 14.0, 3.0));
    p.setPen(Pen(QColor(0xA0, 0xA0, 0xA0), 0.6));
    for (double x : {4.5, 8.0, 11.5})
        p.drawLine(QPointF(x, 6.0), QPointF(x, 15.0));
    for (double y : {9.0, 12.0})
        p.drawLine(QPointF(1.0, y), QPointF(15.0, y));
    // Drawn after the grid, so the disc hides the lines that would cross it.
    Sun(p, QPointF(12.0, 11.5), 2.2, false);
}

void DrawSolarTable(QPainter& p) {
    p.setPen(Pen(kPaperEdge, 0.9));
    p.setBrush(kPaper);
    p.drawRect(QRectF(1.0, 2.0, 14.0, 12.0));
    p.setBrush(QColor(0xC8, 0xD8, 0xF0));
    p.drawRect(QRectF(1.0, 2.0, 14.0, 3.0));
    p.setPen(Pen(QColor(0x80, 0x80, 0x80), 0.7));
    for (double y : {8.0, 11.0})
        p.drawLine(QPointF(1.0, y), QPointF(15.0, y));
    p.drawLine(QPointF(6.0, 2.0), QPointF(6.0, 14.0));
    p.drawLine(QPointF(10.5, 2.0), QPointF(10.5, 14.0));
    // Sits in the first heading cell, 1.0 to 6.0 by 2.0 to 5.0, which leaves no room for rays.
    Sun(p, QPointF(3.5, 3.5), 1.1, false);
}

void DrawGeography(QPainter& p) {
    // A globe with its meridians and parallels.
    p.setPen(Pen(kBlue.darker(130), 0.9));
    p.setBrush(QColor(0xB8, 0xD8, 0xF8));
    p.drawEllipse(QPointF(8.0, 8.0), 6.5, 6.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(Pen(kBlue, 0.7));
    // An ellipse as high as the globe but only 3.0 wide to each side gives two curved meridians in
    // one call.
    p.drawEllipse(QPointF(8.0, 8.0), 3.0, 6.5);
    p.drawLine(QPointF(8.0, 1.5), QPointF(8.0, 14.5));
    p.drawLine(QPointF(1.5, 8.0), QPointF(14.5, 8.0));
    // At 3.5 from the centre the circle of radius 6.5 is about 5.48 wide to each side, so lines of
    // 5.3 end just inside its edge.
    for (double y : {4.5, 11.5})
        p.drawLine(QPointF(8.0 - 5.3, y), QPointF(8.0 + 5.3, y));
    p.setPen(Pen(kRed, 1.0));
    p.setBrush(kRed);
    p.drawEllipse(QPointF(10.5, 5.5), 1.2, 1.2);
}

// One row of the table. draw must not be null, since Render calls it without a test.
struct Picture {
    int id;
    Draw draw;
    const char* theme; // the desktop theme's icon name, or null
};

// A new toolbar picture needs a drawing function and a row here. The order of the rows is free,
// but an id should stand in one row only, as the search stops at the first match. The names are
// looked up in the desktop theme exactly as spelled.
const Picture kPictures[] = {
    {ID_FILE_NEW, DrawNew, "document-new"},
    {ID_FILE_OPEN, DrawOpen, "document-open"},
    {ID_COPY_OBJECT, DrawCopy, "edit-copy"},
    {ID_PASTE_OBJECT, DrawPaste, "edit-paste"},
    {ID_FILE_PRINT, DrawPrint, "document-print"},
    {ID_FILE_PRINT_PREVIEW, DrawPreview, "document-print-preview"},
    {ID_NEW_OBJECT, DrawNewObject, nullptr},
    {ID_DELETE_OBJECT, DrawDeleteObject, nullptr},
    {ID_HIDE_SELECTION, DrawHideSelection, nullptr},
    {ID_APPLY_PARAM, DrawApply, nullptr},
    {ID_LANDSCAPE_COLOR, DrawLandscapeColor, nullptr},
    {ID_SPOT_COLOR, DrawSpotColor, nullptr},
    {ID_LANDSCAPE_REFLECTION, DrawLandscapeReflection, nullptr},
    {ID_HIDE_LANDSCAPE, DrawHideLandscape, nullptr},
    {ID_APPLY_COORD, DrawApply, nullptr},
    {ID_FAR_OBJECT, DrawFarObject, nullptr},
    {ID_APPLY_PARENT, DrawApply, nullptr},
    {ID_SET_COLOR, DrawSetColor, nullptr},
    {ID_HIDE_ITEM, DrawHideItem, nullptr},
    {ID_SPECULAR, DrawSpecular, nullptr},
    {ID_SMOOTH, DrawSmooth, nullptr},
    {ID_SHADOWER, DrawShadower, nullptr},
    {ID_APPLY_TEXTURE, DrawApplyTexture, nullptr},
    {ID_SET_TEXTURE_COLOR, DrawSetTextureColor, nullptr},
    {ID_SHOW_POINTS, DrawShowPoints, nullptr},
    {ID_SHOW_EDGES, DrawShowEdges, nullptr},
    {ID_SHOW_FACES, DrawShowFaces, nullptr},
    {ID_SHOW_REFLECTION, DrawShowReflection, nullptr},
    {ID_SHOW_SHADOWS, DrawShowShadows, nullptr},
    {ID_SHOW_TEXTURES, DrawShowTextures, nullptr},
    {ID_SHOW_OWN_CS, DrawShowOwnCS, nullptr},
    {ID_SHOW_PARENT_CS, DrawShowParentCS, nullptr},
    {ID_SHOW_PERSPECTIVE, DrawShowPerspective, nullptr},
    {ID_SHOW_FAR_OBJECTS, DrawShowFarObjects, nullptr},
    {ID_VIEW_FROM_SUN, DrawViewFromSun, nullptr},
    {ID_SUN_MARKS, DrawSunMarks, nullptr},
    {ID_OBJECT_NUMBERS, DrawObjectNumbers, nullptr},
    {ID_OPEN_BIRD_MODEL, DrawBirdModel, nullptr},
    {ID_OPEN_CLIMATE, DrawClimate, nullptr},
    {ID_OPEN_SOLAR_DAY, DrawSolarDay, nullptr},
    {ID_OPEN_SOLAR_YEAR, DrawSolarYear, nullptr},
    {ID_OPEN_SOLAR_TABLE, DrawSolarTable, nullptr},
    {ID_GEOGRAPHY, DrawGeography, nullptr},
};

// Returns a pointer into the constant table, which stays valid for the whole run and is not to be
// freed, or null for an id with no row.
const Picture* FindPicture(int id) {
    for (const Picture& pic : kPictures)
        if (pic.id == id)
            return &pic;
    return nullptr;
}

QPixmap Render(Draw draw, int size) {
    QPixmap pixmap(size, size);
    // A new pixmap has undefined contents, so it is cleared first. This has to come before the
    // painter opens, as Qt does not fill a pixmap that is being painted on.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Maps the 16 units to the real size: at 24 pixels one unit is 1.5 pixels. Dividing by 16.0
    // keeps the fraction, where an integer division would give 1.
    p.scale(size / 16.0, size / 16.0);
    draw(p);
    return pixmap;
}

QIcon DrawnIcon(Draw draw) {
    // Each size is drawn anew, not scaled from one picture, so slanted lines stay sharp. Nothing
    // is kept between calls: every call renders all six sizes again.
    QIcon icon;
    // The toolbar's 16 pixels and its larger sizes, each also at twice the pixels.
    for (int size : {16, 20, 24, 32, 40, 48})
        icon.addPixmap(Render(draw, size));
    return icon;
}

} // namespace

// Null has two meanings here: the id has no picture, or its picture has no counterpart in the
// theme.
const char* ToolbarThemeIconName(int commandId) {
    const Picture* pic = FindPicture(commandId);
    return pic ? pic->theme : nullptr;
}

QIcon ToolbarIcon(int commandId) {
    const Picture* pic = FindPicture(commandId);
    // An unknown id gives a null icon, which the caller can tell by isNull().
    if (!pic)
        return QIcon();
    const QIcon ours = DrawnIcon(pic->draw);
    // fromTheme returns our icon when the theme lacks the name. Since it is passed as an argument,
    // it is rendered even when the theme has its own.
    return pic->theme ? QIcon::fromTheme(QString::fromLatin1(pic->theme), ours) : ours;
}

// Works without Render and its 16 units: the coordinates are fractions of the pixmap's side. At 64
// pixels the sun's square starts at (35.2, 3.2) and is 24.32 wide.
QIcon ProgramIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        // A sun above a roof.
        const double s = size;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xF2, 0xB1, 0x1B));
        p.drawEllipse(QRectF(s * 0.55, s * 0.05, s * 0.38, s * 0.38));
        QPainterPath roof;
        roof.moveTo(s * 0.05, s * 0.62);
        roof.lineTo(s * 0.42, s * 0.30);
        roof.lineTo(s * 0.79, s * 0.62);
        roof.closeSubpath();
        p.setBrush(QColor(0x3E, 0x5F, 0x8A));
        p.drawPath(roof);
        p.setBrush(QColor(0xC9, 0xC2, 0xB0));
        // The wall starts at 0.62, where the roof ends, and is narrower by 0.09 on both sides,
        // which leaves the eaves.
        p.drawRect(QRectF(s * 0.14, s * 0.62, s * 0.56, s * 0.32));
        icon.addPixmap(pixmap);
    }
    return icon;
}

QIcon SceneIcon() {
    // The lambda must capture nothing, as only then does it convert to the plain function pointer
    // that DrawnIcon takes. It draws in the 16 units set up by Render.
    return DrawnIcon([](QPainter& p) {
        p.setPen(Qt::NoPen);
        // Sky and ground.
        p.setBrush(QColor(0xA8, 0xD0, 0xF0));
        p.drawRect(QRectF(0.5, 0.5, 15, 10));
        p.setBrush(QColor(0x6A, 0xA8, 0x4E));
        p.drawRect(QRectF(0.5, 10.5, 15, 5));
        // A house with a gable roof; its shadow falls on the ground.
        p.setBrush(QColor(0x4A, 0x7A, 0x3A));
        // The shadow starts at x = 11, the right edge of the wall drawn next.
        p.drawPolygon(QPolygonF(
            {QPointF(11, 10.5), QPointF(15.5, 10.5), QPointF(15.5, 13), QPointF(11, 13)}));
        p.setBrush(QColor(0xE8, 0xE0, 0xCC));
        p.drawRect(QRectF(4, 7, 7, 5.5));
        p.setBrush(QColor(0xB0, 0x3A, 0x2E));
        // The roof overlaps the top 0.5 of the wall, so no gap shows between them, and juts out by
        // 1 on either side.
        p.drawPolygon(QPolygonF({QPointF(3, 7.5), QPointF(7.5, 2.5), QPointF(12, 7.5)}));
        p.setBrush(QColor(0x5A, 0x45, 0x30));
        p.drawRect(QRectF(6.5, 9, 2, 3.5));
        p.setPen(QPen(QColor(0x40, 0x40, 0x40), 0.6));
        p.setBrush(Qt::NoBrush);
        // The frame comes last, so that it lies over the edges of the sky and the ground; the
        // empty brush keeps it from covering the picture.
        p.drawRect(QRectF(0.5, 0.5, 15, 15));
    });
}

} // namespace korvel
