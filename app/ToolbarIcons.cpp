#include "app/ToolbarIcons.h"

#include "res/CommandIds.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <iterator>

namespace korvel {

namespace {

struct Sign {
    int id;
    const char* text;
    QRgb plate;
};

constexpr QRgb kDocument = 0xFF5B7DB1;
constexpr QRgb kFactory = 0xFF4E9A5B;
constexpr QRgb kScene = 0xFF8A6BB5;
constexpr QRgb kLocation = 0xFFB5834E;
constexpr QRgb kColor = 0xFFB5504E;
constexpr QRgb kTexture = 0xFF4E8FB5;
constexpr QRgb kShow = 0xFF6E6E6E;
constexpr QRgb kView = 0xFF3F7F7F;
constexpr QRgb kSun = 0xFFD09A1E;

const Sign kSigns[] = {
    {ID_FILE_NEW, "N", kDocument},
    {ID_FILE_OPEN, "O", kDocument},
    {ID_COPY_OBJECT, "C", kDocument},
    {ID_PASTE_OBJECT, "P", kDocument},
    {ID_FILE_PRINT, "Pr", kDocument},
    {ID_FILE_PRINT_PREVIEW, "Pv", kDocument},
    {ID_NEW_OBJECT, "+", kFactory},
    {ID_DELETE_OBJECT, "-", kFactory},
    {ID_HIDE_SELECTION, "HS", kScene},
    {ID_APPLY_PARAM, "ok", kScene},
    {ID_LANDSCAPE_COLOR, "LC", kScene},
    {ID_SPOT_COLOR, "SC", kScene},
    {ID_LANDSCAPE_REFLECTION, "LR", kScene},
    {ID_HIDE_LANDSCAPE, "HL", kScene},
    {ID_APPLY_COORD, "ok", kLocation},
    {ID_FAR_OBJECT, "F", kLocation},
    {ID_APPLY_PARENT, "ok", kLocation},
    {ID_SET_COLOR, "C", kColor},
    {ID_HIDE_ITEM, "H", kColor},
    {ID_SPECULAR, "Sp", kColor},
    {ID_SMOOTH, "Sm", kColor},
    {ID_SHADOWER, "Sh", kColor},
    {ID_APPLY_TEXTURE, "ok", kTexture},
    {ID_SET_TEXTURE_COLOR, "TC", kTexture},
    {ID_SHOW_POINTS, "P", kShow},
    {ID_SHOW_EDGES, "E", kShow},
    {ID_SHOW_FACES, "F", kShow},
    {ID_SHOW_REFLECTION, "R", kShow},
    {ID_SHOW_SHADOWS, "Sh", kShow},
    {ID_SHOW_TEXTURES, "T", kShow},
    {ID_SHOW_OWN_CS, "oC", kShow},
    {ID_SHOW_PARENT_CS, "pC", kShow},
    {ID_SHOW_PERSPECTIVE, "Pe", kShow},
    {ID_SHOW_FAR_OBJECTS, "Fa", kShow},
    {ID_VIEW_FROM_SUN, "VS", kView},
    {ID_SUN_MARKS, "SM", kView},
    {ID_OBJECT_NUMBERS, "#", kView},
    {ID_OPEN_BIRD_MODEL, "B", kSun},
    {ID_OPEN_CLIMATE, "Cl", kSun},
    {ID_OPEN_SOLAR_DAY, "D", kSun},
    {ID_OPEN_SOLAR_YEAR, "Y", kSun},
    {ID_OPEN_SOLAR_TABLE, "T", kSun},
};

QPixmap Plate(const QString& text, QColor plate, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(0.5, 0.5, size - 1.0, size - 1.0), size / 5.0, size / 5.0);
    p.fillPath(path, plate);
    p.setPen(plate.darker(150));
    p.drawPath(path);
    if (!text.isEmpty()) {
        QFont font;
        font.setBold(true);
        font.setPixelSize(text.size() > 1 ? size * 9 / 16 : size * 12 / 16);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, text);
    }
    return pixmap;
}

QIcon PlateIcon(const QString& text, QColor plate) {
    QIcon icon;
    for (int size : {16, 24, 32})
        icon.addPixmap(Plate(text, plate, size));
    return icon;
}

} // namespace

QIcon ToolbarIcon(int commandId) {
    for (const Sign& s : kSigns)
        if (s.id == commandId)
            return PlateIcon(QString::fromLatin1(s.text), QColor::fromRgba(s.plate));
    return PlateIcon(QString(), QColor(0x90, 0x90, 0x90));
}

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
        p.drawRect(QRectF(s * 0.14, s * 0.62, s * 0.56, s * 0.32));
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace korvel
