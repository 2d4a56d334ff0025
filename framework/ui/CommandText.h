#pragma once

namespace korvel {

// One entry of the program's command texts (res/CommandTexts.cpp): the id, its symbolic name, the
// menu text (empty for toolbar-only controls) and the string-table entry: the status-bar prompt,
// then after a line feed the tooltip (either may be missing). Texts are the program's own,
// verbatim; "&&" in a tooltip stands for one ampersand, as in menu texts.
struct CommandText {
    int id;
    const char* name;
    const char* menu;
    const char* prompt; // "status-bar prompt\ntooltip"
};

} // namespace korvel
