// The pictures of the toolbar buttons: every button has one, drawn for the toolbar's size and
// for twice its pixels, no two buttons of a toolbar look alike, the standard commands take the
// desktop theme's icons, and the buttons keep their texts.
//
// With KORVEL_PICTURE_SHEET set to a file name, the test also writes all pictures side by side
// at 16, 32 and 48 pixels into that PNG file, for a look by eye.

#include "AppHarness.h"

#include "framework/ui/CCommandTable.h"
#include "res/CommandTexts.h"
#include "res/ToolbarPictures.h"

#include <QAction>
#include <QImage>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>

#include <set>

namespace korvel::test {
namespace {

// The share of pixels of a picture that are not transparent.
double Coverage(const QImage& image) {
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 40)
                ++opaque;
    return double(opaque) / double(image.width() * image.height());
}

// The number of different colours (a plate with a letter has two or three and their blends).
int Colours(const QImage& image) {
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 200)
                colours.insert(image.pixel(x, y) & 0xF0F0F0F0u);
    return int(colours.size());
}

class ToolbarPictures : public ::testing::Test {
protected:
    void SetUp() override {
        run = std::make_unique<AppRun>(tree);
        ASSERT_TRUE(run->Start({QStringLiteral("-nothing")}));
    }
    // The command ids of a toolbar's buttons, in order.
    std::vector<int> ButtonIds(int band) const {
        std::vector<int> ids;
        QToolBar* bar = run->bars().GetToolBar(band);
        for (QAction* a : bar->actions()) {
            auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(a));
            if (!button || !button->defaultAction())
                continue;
            for (int id = 1; id < 65536; ++id)
                if (run->main()->Router().FindAction(id) == a) {
                    ids.push_back(id);
                    break;
                }
        }
        return ids;
    }

    InstallTree tree;
    std::unique_ptr<AppRun> run;
};

TEST_F(ToolbarPictures, EveryButtonShowsAPictureOfItsOwn) {
    int buttons = 0;
    std::vector<QIcon> sheet;
    for (int band = 0; band < CGScCtrlBars::BAND_COUNT; ++band) {
        std::vector<QImage> seen;
        for (int id : ButtonIds(band)) {
            SCOPED_TRACE(id);
            ++buttons;
            QAction* action = run->main()->Router().FindAction(id);
            const QIcon icon = action->icon();
            ASSERT_FALSE(icon.isNull());
            sheet.push_back(icon);
            // At the toolbar's size and at a device pixel ratio of 2.
            for (double dpr : {1.0, 2.0}) {
                const QPixmap pixmap = icon.pixmap(QSize(16, 16), dpr);
                const int pixels = int(16 * dpr);
                EXPECT_EQ(pixmap.width(), pixels) << dpr;
                EXPECT_EQ(pixmap.height(), pixels) << dpr;
                const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
                EXPECT_GT(Coverage(image), 0.12) << "a picture, not a speck, at " << dpr;
                if (icon.name().isEmpty()) {
                    // Ours: a drawing, not a letter on a filled plate.
                    EXPECT_LT(Coverage(image), 0.9) << dpr;
                    EXPECT_GE(Colours(image), 2) << dpr;
                }
            }
            // No two buttons of one toolbar look alike.
            const QImage image =
                icon.pixmap(QSize(16, 16), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
            for (const QImage& other : seen)
                EXPECT_NE(image, other);
            seen.push_back(image);
            // The texts stay the command's own.
            const CCommandTable& texts = run->main()->CommandTexts();
            EXPECT_EQ(action->toolTip(), texts.ToolTip(id));
            EXPECT_EQ(action->statusTip(), texts.Prompt(id));
        }
    }
    EXPECT_EQ(buttons, 43);

    const QByteArray sheetPath = qgetenv("KORVEL_PICTURE_SHEET");
    if (!sheetPath.isEmpty()) {
        // Rows of 14 pictures: the toolbar's 16 pixels magnified three times, then 32 and 48.
        constexpr int kPerRow = 14;
        const int rows = (int(sheet.size()) + kPerRow - 1) / kPerRow;
        QImage image(kPerRow * 52, rows * 3 * 52, QImage::Format_ARGB32);
        image.fill(QColor(0xEF, 0xEF, 0xEF));
        QPainter p(&image);
        for (std::size_t i = 0; i < sheet.size(); ++i) {
            const int x = int(i % kPerRow) * 52 + 2;
            const int y = int(i / kPerRow) * 3 * 52 + 2;
            p.drawImage(QRect(x, y, 48, 48), sheet[i].pixmap(16, 16).toImage());
            p.drawPixmap(x, y + 52, sheet[i].pixmap(32, 32));
            p.drawPixmap(x, y + 104, sheet[i].pixmap(48, 48));
        }
        p.end();
        image.save(QString::fromLocal8Bit(sheetPath));
    }
}

TEST_F(ToolbarPictures, TheStandardCommandsTakeTheThemesIcons) {
    struct Case {
        int id;
        const char* theme;
    };
    const Case cases[] = {
        {ID_FILE_NEW, "document-new"},     {ID_FILE_OPEN, "document-open"},
        {ID_COPY_OBJECT, "edit-copy"},     {ID_PASTE_OBJECT, "edit-paste"},
        {ID_FILE_PRINT, "document-print"}, {ID_FILE_PRINT_PREVIEW, "document-print-preview"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.theme);
        EXPECT_STREQ(ToolbarThemeIconName(c.id), c.theme);
        const QIcon icon = ToolbarIcon(c.id);
        ASSERT_FALSE(icon.isNull());
        // The theme's icon where the desktop has one, else our own picture.
        if (QIcon::hasThemeIcon(QString::fromLatin1(c.theme)))
            EXPECT_EQ(icon.name(), QString::fromLatin1(c.theme));
        else
            EXPECT_LT(Coverage(icon.pixmap(16, 16).toImage()), 0.9);
    }
    // Our own pictures for the program's commands; nothing for ids without a button.
    EXPECT_EQ(ToolbarThemeIconName(ID_SHOW_POINTS), nullptr);
    EXPECT_FALSE(ToolbarIcon(ID_SHOW_POINTS).isNull());
    EXPECT_TRUE(ToolbarIcon(ID_APP_ABOUT).isNull());
}

} // namespace
} // namespace korvel::test
