#include "framework/ui/CCommandTable.h"
#include "framework/ui/CMultiDocTemplate.h"

#include "res/CommandIds.h"
#include "res/CommandTexts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace korvel {
namespace {

TEST(ProgramTexts, IdsAndNamesAreUnique) {
    std::set<int> ids;
    std::set<std::string> names;
    for (const CommandText& e : ProgramCommandTexts()) {
        EXPECT_TRUE(ids.insert(e.id).second) << "id " << e.id;
        EXPECT_TRUE(names.insert(e.name).second) << e.name;
        EXPECT_TRUE(std::string(e.name).rfind("ID", 0) == 0) << e.name;
        if (e.id != ID_FILE_PRINT_DIRECT) {
            EXPECT_STRNE(e.prompt, "") << e.name << " has no prompt";
        }
    }
    for (const StringText& s : ProgramStringTexts())
        EXPECT_TRUE(ids.insert(s.id).second) << "string id " << s.id << " is also a command";
}

TEST(ProgramTexts, PromptsAndTooltipsAreSplitAtTheLineFeed) {
    const CCommandTable t(ProgramCommandTexts());
    struct Case {
        int id;
        const char* prompt;
        const char* tooltip;
    };
    const Case cases[] = {
        {ID_FILE_NEW, "Create a new document", "New Doc"},
        {ID_APPLY_PARAM, "Applay the edited parameter value", "Applay Edited Parameter"},
        {ID_OPEN_CLIMATE, "Open the 'Climate & Irradiance' window", "Climate & Irradiance"},
        {ID_REPEAT_FRAME_SIZE,
         "Make the size of the active frame window same as one of the latest "
         "setting  ",
         ""},
        {ID_COPY_SOLAR_TABLE, "Copy the active  'solar' table (as a text) to the clipboard", ""},
        {ID_FILE_MRU_FILE1 + 3, "Open this document", ""},
        {ID_TOOLBAR_VIEW3D, "Show or hide the toolbar 3D View", "Toggle Toolbar 3D View"},
        {ID_VIEW_STATUS_BAR, "Show or hide the status bar", "Toggle Status Bar"},
        {IDC_TIME_SPIN, "Change the time in the active 3D view. Key: '2', then 'LEFT' / 'RIGHT'.",
         "Time (-/+)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(t.Prompt(c.id), QString::fromUtf8(c.prompt)) << c.id;
        EXPECT_EQ(t.ToolTip(c.id), QString::fromUtf8(c.tooltip)) << c.id;
    }
    EXPECT_EQ(t.MenuText(ID_FILE_OPEN), QStringLiteral("Open Scene File..."));
    EXPECT_EQ(t.Name(ID_SUN_MARKS), QStringLiteral("ID_SUN_MARKS"));
    EXPECT_EQ(t.Find(4242), nullptr);
    EXPECT_TRUE(t.Prompt(4242).isEmpty());
}

TEST(ProgramTexts, SceneTemplateStrings) {
    const char* entry = ProgramString(IDR_SCENETYPE);
    ASSERT_NE(entry, nullptr);
    const CDocTemplateStrings s = CDocTemplateStrings::Parse(QString::fromUtf8(entry));
    EXPECT_TRUE(s.windowTitle.isEmpty());
    EXPECT_EQ(s.docName, QStringLiteral("Scene"));
    EXPECT_EQ(s.fileNewName, QStringLiteral("New Scene"));
    EXPECT_EQ(s.QtFilter(), QStringLiteral("Scene Files (*.kv1)"));
    EXPECT_EQ(s.filterExt, QStringLiteral(".kv1"));
    EXPECT_EQ(s.regFileTypeId, QStringLiteral("kv1file"));
    EXPECT_EQ(s.regFileTypeName, QStringLiteral("3D Scene"));
    EXPECT_STREQ(ProgramString(IDR_MAINFRAME), "Korvel");
    EXPECT_STREQ(ProgramString(AFX_IDS_APP_TITLE), "Korvel");
    EXPECT_STREQ(ProgramString(ID_INDICATOR_SUN), "000, -00");
    EXPECT_EQ(ProgramString(4242), nullptr);
}

} // namespace
} // namespace korvel
