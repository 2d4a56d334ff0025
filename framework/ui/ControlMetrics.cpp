/*
 * Measures combo boxes by asking their style, without resizing or changing the widget. Both
 * functions describe the combo in a style option, give it a rectangle and have the style say where
 * the edit field lies in it. One works from texts to the width needed, the other from the present
 * width to the room for text.
 */
#include "framework/ui/ControlMetrics.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace korvel {

namespace {

// The option's rectangle is the widget's current one, so both callers replace it before they ask
// for the edit field.
QStyleOptionComboBox ComboOption(const QComboBox& combo) {
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = combo.isEditable();
    option.frame = combo.hasFrame();
    option.subControls = QStyle::SC_All;
    return option;
}

} // namespace

int ComboWidthForTexts(const QComboBox& combo, const QStringList& texts) {
    const QFontMetrics fm(combo.font());
    int widest = 0;
    for (const QString& t : texts)
        widest = std::max(widest, fm.horizontalAdvance(t));
    QStyleOptionComboBox option = ComboOption(combo);
    const QSize contents(widest, fm.height());
    // The style adds its frame, arrow and margins to the bare text size. An empty list gives a
    // text width of 0, hence little more than those parts.
    const QSize size =
        combo.style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, &combo);
    // Some styles leave the field a little narrower than they said: measure it and add what is
    // missing.
    option.rect = QRect(QPoint(0, 0), QSize(size.width(), std::max(size.height(), fm.height())));
    const QRect field = combo.style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                      QStyle::SC_ComboBoxEditField, &combo);
    // A few pixels for the field's own text margin.
    constexpr int kTextMargin = 4;
    // With a widest text of 100, a style width of 130 and a field of 98, 100 + 4 - 98 = 6 pixels
    // are missing and the result is 136. A field that is wide enough gives a negative difference,
    // which max() turns into 0 so that the width never shrinks.
    const int missing = std::max(0, widest + kTextMargin - field.width());
    return size.width() + missing;
}

int ComboTextFieldWidth(const QComboBox& combo) {
    QStyleOptionComboBox option = ComboOption(combo);
    // The height is at least the size hint's, so a combo not yet laid out is not measured in too
    // flat a rectangle; the width is taken as it is.
    option.rect = QRect(0, 0, combo.width(), std::max(combo.height(), combo.sizeHint().height()));
    return combo.style()
        ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo)
        .width();
}

} // namespace korvel
