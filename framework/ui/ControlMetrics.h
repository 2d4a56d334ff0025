#pragma once

#include <QStringList>

class QComboBox;

namespace korvel {

// The width a drop-down list combo needs so that the widest of the texts shows unclipped in its
// edit field, in the combo's own font and style (frame, arrow button and margins included).
int ComboWidthForTexts(const QComboBox& combo, const QStringList& texts);

// The width of the combo's edit field (where the selected item's text shows) at its present
// size.
int ComboTextFieldWidth(const QComboBox& combo);

} // namespace korvel
