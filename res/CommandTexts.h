#pragma once

#include "framework/ui/CommandText.h"

#include <span>

namespace korvel {

// The program's string table for commands and controls: id, symbolic name, menu text and the
// status-bar prompt with, after a line feed, the tooltip. Give it to a CCommandTable.
std::span<const CommandText> ProgramCommandTexts();

// The other strings of the string table (window titles, the scene template, the width templates
// of the status-bar panes): id, symbolic name, text.
struct StringText {
    int id;
    const char* name;
    const char* text;
};
std::span<const StringText> ProgramStringTexts();
// The text of a string id, or null.
const char* ProgramString(int id);

} // namespace korvel
