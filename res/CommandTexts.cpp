#include "res/CommandTexts.h"

#include "res/CommandIds.h"

#include <iterator>

namespace korvel {

namespace {

#define KV_ENTRY(id, menu, prompt)                                                                 \
    CommandText {                                                                                  \
        id, #id, menu, prompt                                                                      \
    }

// Texts marked "ours" have no entry of their own in the program's description; they follow the
// wording of their neighbours.
const CommandText kCommands[] = {
    // File menu and the application.
    KV_ENTRY(ID_FILE_NEW, "New Scene\tCtrl+N", "Create a new document\nNew Doc"),
    KV_ENTRY(ID_FILE_OPEN, "Open Scene File...\tCtrl+O", "Open an existing document\nOpen Doc"),
    KV_ENTRY(ID_FILE_SAVE, "Save\tCtrl+S", "Save the active scene to its file\nSave"), // ours
    KV_ENTRY(ID_FILE_SAVE_AS, "Save As...",
             "Save the active scene to a file of a new name\nSave As"), // ours
    KV_ENTRY(ID_FILE_PRINT, "Print...\tCtrl+P", "Print the active document\nPrint"),
    KV_ENTRY(ID_FILE_PRINT_DIRECT, "", ""),
    KV_ENTRY(ID_FILE_PRINT_PREVIEW, "Print Preview", "Display full pages\nPrint Preview"),
    KV_ENTRY(ID_FILE_PRINT_SETUP, "Print Setup...",
             "Change the printer and printing options\nPrint Setup"),
    KV_ENTRY(ID_FOLDER_ARCHITECTURE, "Folder Architecture...",
             "Display the Folder Architecture of this application\nKey Folders"),
    CommandText{ID_FILE_MRU_FILE1, "ID_FILE_MRU_FILE1", "Recent File", "Open this document"},
    CommandText{ID_FILE_MRU_FILE1 + 1, "ID_FILE_MRU_FILE2", "", "Open this document"},
    CommandText{ID_FILE_MRU_FILE1 + 2, "ID_FILE_MRU_FILE3", "", "Open this document"},
    CommandText{ID_FILE_MRU_FILE1 + 3, "ID_FILE_MRU_FILE4", "", "Open this document"},
    KV_ENTRY(ID_APP_EXIT, "Exit",
             "Quit the program; modified scenes are offered for saving\nExit"), // ours
    KV_ENTRY(ID_APP_ABOUT, "About...",
             "Display program information, version number and copyright\nAbout"),
    KV_ENTRY(ID_HTML_HELP, "HTML Help...\tF1", "Display HTML Help\nHelp"),
    KV_ENTRY(ID_GEOGRAPHY, "Geography...",
             "Open the 'Geography' dialog to set the scene longitude/latitude\nSet "
             "longitude/latitude"),

    // Factory and Scene toolbars, object commands.
    KV_ENTRY(IDC_TYPE_COMBO, "",
             "Select a type of a new object to be created in the active scene\nSelect Object "
             "Type"),
    KV_ENTRY(ID_NEW_OBJECT, "",
             "Create a new object of the selected type and add it to the active scene\nNew "
             "Object"),
    KV_ENTRY(ID_DELETE_OBJECT, "",
             "Delete the selected object. Its children will stay in the scene. Their new parent "
             "will be the parent of the deleted object.\nDelete Object"),
    KV_ENTRY(IDC_SCENE_COMBO, "", "Select an object in the active scene\nSelect Object"),
    KV_ENTRY(ID_COPY_OBJECT, "Copy Object",
             "Copy the selected object and its children into the memory\nCopy Object"),
    KV_ENTRY(ID_PASTE_OBJECT, "Paste Object",
             "Insert the copied object from the memory into the active scene. The memory will "
             "become empty.\nPaste Object"),
    KV_ENTRY(ID_WINDOW_NEW, "New Window",
             "Open another 3D view window for the active scene\nNew Window"),
    KV_ENTRY(IDC_PAR_COMBO, "", "Select a parameter of the selected object\nSelect Parameter"),
    KV_ENTRY(IDC_PAR_EDIT, "", "Set a value of the selected parameter\nSet Parameter"),
    KV_ENTRY(IDC_PAR_SPIN, "", "Increase/decrease the selected parameter value\nParameter (+/-)"),
    KV_ENTRY(ID_APPLY_PARAM, "", "Applay the edited parameter value\nApplay Edited Parameter"),

    // Location and Parent toolbars.
    KV_ENTRY(IDC_COORD_COMBO, "",
             "Select a coordinate: x, y, z of the object in its own CS, or Euler angles and X, Y, "
             "Z of the object's own CS in the parent CS\nSelect Coordinate"),
    KV_ENTRY(IDC_COORD_EDIT, "", "Set a value of the selected coordinate\nSet Coordinate"),
    KV_ENTRY(IDC_COORD_SPIN, "",
             "Increase/decrease the selected coordinate value\nCoordinate (+/-)"),
    KV_ENTRY(ID_APPLY_COORD, "", "Applay the edited coordinate value\nApplay Edited Coordinate"),
    KV_ENTRY(ID_FAR_OBJECT, "",
             "Mark the selected object as 'far' (usually, outside the desirable scene "
             "volume)\nFar Object"),
    KV_ENTRY(IDC_PARENT_STATIC, "",
             "The current Reference Coordinate System (the parent object index, the Ref CS "
             "index) of the selected object\nCurrent Parent Object, Ref CS"),
    KV_ENTRY(IDC_REF_COMBO, "",
             "Select a new parent for the selected object (the parent object index, the Ref CS "
             "index)\nSelect New Parent and Ref CS"),
    KV_ENTRY(ID_APPLY_PARENT, "",
             "Attach the selected object to its new parent and Ref CS selected in the combobox "
             "REF\nApplay New Parent and Ref CS"),

    // Color toolbar and the landscape.
    KV_ENTRY(IDC_COLOR_COMBO, "",
             "Select a Color Scheme item (points/edges/surface/zone) of the selected object to "
             "set its color and appearence style\nSelect C-Scheme Item"),
    KV_ENTRY(IDC_COLOR_STATIC, "",
             "The current Color of the selected Color Scheme item of the selected "
             "object\nCurrent Color of C-Scheme Item"),
    KV_ENTRY(ID_SET_COLOR, "",
             "Open the color dialog to change the color of the selected Color Scheme item\nSet "
             "Color of C-Scheme item"),
    KV_ENTRY(ID_HIDE_ITEM, "", "Hide the selected Color Scheme item\nHide C-Scheme Item"),
    KV_ENTRY(ID_SPECULAR, "", "Allow/set specular reflection\nSpecular Reflection"),
    KV_ENTRY(ID_SMOOTH, "", "Applay smooth shading to faces\nSmooth Shading"),
    KV_ENTRY(ID_SHADOWER, "",
             "Face is a shadower, it casts shadows (even if it is hidden). A hidden shadower is "
             "transparent for us but opaque for the light.\nIs a Shadower"),
    KV_ENTRY(ID_LANDSCAPE_COLOR, "Color...",
             "Open the color dialog for the landscape, set a color of the horizontal plane "
             "(ground or sea)\nSet Landscape Color"),
    KV_ENTRY(ID_SPOT_COLOR, "Spot Color...",
             "Open the color dialog for the landscape, set a color of random spots on the "
             "horizontal plane\nSet Spot Color"),
    KV_ENTRY(ID_LANDSCAPE_REFLECTION, "Reflection",
             "Show or hide the specular reflection of the landscape horizontal plane\nLandscape "
             "Specular Reflection"),
    KV_ENTRY(ID_HIDE_LANDSCAPE, "Hide", "Hide the landscape in the active 3D view\nHide Landscape"),

    // Texture toolbar and texture commands.
    KV_ENTRY(IDC_TEXTURE_STATIC, "",
             "The current Texture Type of the selected zone of the selected object\nCurrent "
             "Texture of Selected Zone"),
    KV_ENTRY(IDC_TEX_COMBO, "",
             "Select the Texture Type (or 'none') for the selected zone of the selected "
             "object\nSelect Texture Type for Selected Zone"),
    KV_ENTRY(ID_APPLY_TEXTURE, "",
             "Applay the selected Texture Type (or 'none') to the selected zone of the selected "
             "object\nApplay Texture to Selected Zone"),
    KV_ENTRY(IDC_TPAR_COMBO, "",
             "Select a parameter of the selected texture\nSelect Texture Parameter"),
    KV_ENTRY(IDC_TPAR_EDIT, "",
             "The value of the selected texture parameter (use the spin control to change "
             "it)\nTexture Parameter Value"),
    KV_ENTRY(IDC_TPAR_SPIN, "",
             "Increase/decrease the selected texture parameter value\nTexture Parameter (+/-)"),
    KV_ENTRY(IDC_TCOL_COMBO, "",
             "Select the Color Component of the texture palette\nSelect Color Component of "
             "Texture"),
    KV_ENTRY(IDC_TCOL_STATIC, "",
             "The current color of the selected Color Component of the texture palette\nCurrent "
             "Color Component of Texture"),
    KV_ENTRY(ID_SET_TEXTURE_COLOR, "",
             "Open the color dialog to change the color of the selected Color Component of the "
             "texture palette\nSet Color Component of Texture"),
    KV_ENTRY(ID_COPY_TEXTURE, "Copy Texture",
             "Copy the texture of the selected zone into the memory\nCopy Texture"),
    KV_ENTRY(ID_PASTE_TEXTURE, "Paste Texture",
             "Apply the texture from the memory to the selected zone. The memory will stay the "
             "same.\nPaste Texture"),
    KV_ENTRY(ID_TEX_STATISTICS, "Textures' Statistics...",
             "Textures' statistics of the active scene\nTextures' Statistics"),
    KV_ENTRY(ID_TEX_LINKS, "Links to Texture Files...",
             "The list of links to the texture files of the active scene\nLnks to Texture "
             "Files"),
    KV_ENTRY(ID_TEX_BROKEN_LINKS, "List of Broken Links...",
             "The list of broken links to the texture files of the active scene\nBroken Lnks to "
             "Texture Files"),
    KV_ENTRY(ID_TEX_REDIRECT_BROKEN, "Redirect Broken Links To...",
             "Open a folder to which to redirect broken links (where to search for lost texture "
             "files)\nRedirect Broken Links To"),
    KV_ENTRY(ID_TEX_EXPORT, "Export Texture Files To...",
             "Open a folder to which to export (copy) all the texture files linked to the active "
             "scene\nExport Texture Files"),
    KV_ENTRY(ID_TEX_REDIRECT_ALL, "Redirect All Links To...",
             "Open a folder to which to redirect all links (where to search for all the texture "
             "files of the active scene)\nRedirect All Links To"),

    // Show toolbar and the 3D View menu.
    KV_ENTRY(ID_SHOW_POINTS, "Points", "Show or hide points\nShow Points"),
    KV_ENTRY(ID_SHOW_EDGES, "Edges", "Show or hide edges\nShow Edges"),
    KV_ENTRY(ID_SHOW_FACES, "Faces", "Show or hide faces\nShow Surface"),
    KV_ENTRY(ID_SHOW_REFLECTION, "Reflection",
             "Show specular reflecting faces\nShow Specular Reflection"),
    KV_ENTRY(ID_SHOW_SHADOWS, "Shadows", "Show or hide shadows\nShow Shadows"),
    KV_ENTRY(ID_SHOW_TEXTURES, "Textures", "Show textures\nShow Textures"),
    KV_ENTRY(ID_SHOW_OWN_CS, "Own CS",
             "Show the own coordinate system of the selected object (x -- red, y -- green, z -- "
             "blue)\nShow Own CS"),
    KV_ENTRY(ID_SHOW_PARENT_CS, "Parent CS",
             "Show the parent coordinate system selected in the combobox REF (X -- red, Y -- "
             "green, Z -- blue)\nShow Parent CS"),
    KV_ENTRY(ID_SHOW_PERSPECTIVE, "Perspective",
             "Show the scene in the perpective/orthographic projection\nShow "
             "Perspective/Orthographic"),
    KV_ENTRY(ID_SHOW_FAR_OBJECTS, "Far Objects",
             "Show 'far' objects as a far background (exclude them from the scene volume "
             "calculation)\nShow Far Objects as a Far Background"),
    KV_ENTRY(ID_HIDE_SELECTION, "Hide Selection",
             "Hide the object selection, do not inverse the edge color of the selected "
             "object\nHide Object Selection"),
    KV_ENTRY(ID_SCENE_STRUCTURE, "Scene Structure...",
             "Show the structure of the active scene\nScene Structure"),

    // Toolbars menu. The show/hide entries follow the one rule "Show or hide the toolbar " +
    // the toolbar's name, with "Toggle Toolbar " + the name as the tooltip.
    KV_ENTRY(ID_HIDE_TOOLBARS, "Hide Toolbars",
             "Hide toolbars Factory, Scene, ... , 3D View\nHide toolbars"),
    KV_ENTRY(ID_SHOW_TOOLBARS, "Show Toolbars",
             "Show toolbars Factory, Scene, ... , 3D View\nShow toolbars"),
    KV_ENTRY(ID_VIEW_TOOLBAR, "Toolbar Document",
             "Show or hide the toolbar Document\nToggle Toolbar Document"),
    KV_ENTRY(ID_TOOLBAR_FACTORY, "Toolbar Factory",
             "Show or hide the toolbar Factory\nToggle Toolbar Factory"),
    KV_ENTRY(ID_TOOLBAR_SCENE, "Toolbar Scene",
             "Show or hide the toolbar Scene\nToggle Toolbar Scene"),
    KV_ENTRY(ID_TOOLBAR_LOCATION, "Toolbar Location",
             "Show or hide the toolbar Location\nToggle Toolbar Location"),
    KV_ENTRY(ID_TOOLBAR_PARENT, "Toolbar Parent",
             "Show or hide the toolbar Parent\nToggle Toolbar Parent"),
    KV_ENTRY(ID_TOOLBAR_COLOR, "Toolbar Color",
             "Show or hide the toolbar Color\nToggle Toolbar Color"),
    KV_ENTRY(ID_TOOLBAR_TEXTURE, "Toolbar Texture",
             "Show or hide the toolbar Texture\nToggle Toolbar Texture"),
    KV_ENTRY(ID_TOOLBAR_SHOW, "Toolbar Show", "Show or hide the toolbar Show\nToggle Toolbar Show"),
    KV_ENTRY(ID_TOOLBAR_VIEW3D, "Toolbar 3D View",
             "Show or hide the toolbar 3D View\nToggle Toolbar 3D View"),
    KV_ENTRY(ID_TOOLBAR_SUN, "Toolbar Sun", "Show or hide the toolbar Sun\nToggle Toolbar Sun"),
    KV_ENTRY(ID_VIEW_STATUS_BAR, "Status Bar", "Show or hide the status bar\nToggle Status Bar"),

    // 3D View toolbar.
    KV_ENTRY(ID_VIEW_FROM_SUN, "",
             "The viewpoint azimuth and elevation are same as ones of the Sun (you are looking "
             "at the scene from the Sun side)\nView from Sun"),
    KV_ENTRY(IDC_LATITUDE_SPIN, "",
             "Change the geographical latidude of the scene. Key: '1', then 'UP' / "
             "'DOWN'.\nLatitude (+/-)"),
    KV_ENTRY(IDC_MONTH_SPIN, "",
             "Change the month in the active 3D view (day = 15). Key: '4', then 'UP' / "
             "'DOWN'.\nMonth (-/+)"),
    KV_ENTRY(IDC_DAY_SPIN, "",
             "Change the day in the active 3D view. Key: '2', then 'UP' / 'DOWN'.\nDay (-/+)"),
    KV_ENTRY(IDC_TIME_SPIN, "",
             "Change the time in the active 3D view. Key: '2', then 'LEFT' / 'RIGHT'.\nTime "
             "(-/+)"),
    KV_ENTRY(IDC_ELEVATION_SPIN, "",
             "Change the viewpoint elevation in the active 3D view. Key: '3', then 'UP' / "
             "'DOWN'.\nViewpoint Elevation (+/-)"),
    KV_ENTRY(IDC_AZIMUTH_SPIN, "",
             "Change the viewpoint azimuth in the active 3D view. Key: '3', then 'LEFT' / "
             "'RIGHT'.\nViewpoint Azimuth (+/-)"),
    KV_ENTRY(IDC_ZOOM_SPIN, "",
             "Zoom in/out. Use also the wheel of your Wheel mouse or the keyboard keys 'PAGE UP' "
             "/ 'PAGE DOWN'.\nZoom In/Out"),
    KV_ENTRY(IDC_SUN_ELEVATION_SPIN, "",
             "Change the Sun elevation in the active 3D view. Key: '2', then 'UP' / "
             "'DOWN'.\nSun Elevation (+/-)"),
    KV_ENTRY(IDC_SUN_AZIMUTH_SPIN, "",
             "Change the Sun azimuth in the active 3D view. Key: '2', then 'LEFT' / "
             "'RIGHT'.\nSun Azimuth (-/+)"),
    KV_ENTRY(ID_SUN_MARKS, "",
             "Mark the active 3D view by the Sun azimuth/elevation\nSun Azimuth/Elevation"),
    KV_ENTRY(ID_OBJECT_NUMBERS, "",
             "Mark each object in the active 3D view by its number in the scene (and the number "
             "of its parent object)\nObject Numbers"),

    // Sun toolbar.
    KV_ENTRY(ID_OPEN_BIRD_MODEL, "", "Open the 'Bird Clear Sky Model' window\nBird Model"),
    KV_ENTRY(ID_OPEN_CLIMATE, "", "Open the 'Climate & Irradiance' window\nClimate && Irradiance"),
    KV_ENTRY(ID_OPEN_SOLAR_DAY, "", "Open the 'Solar Day' window\nSolar Day"),
    KV_ENTRY(ID_OPEN_SOLAR_YEAR, "", "Open the 'Solar Year' window\nSolar Year"),
    KV_ENTRY(ID_OPEN_SOLAR_TABLE, "",
             "Open the Table window to display data of the latest active 'solar' "
             "window\nSolar Table"),

    // Edit / Copy To Clipboard and Edit / Set Window Size of.
    KV_ENTRY(ID_COPY_MAIN_WINDOW, "Main Wnd in Frame",
             "Copy the image of the main window (including its frame) to the clipboard"), // ours
    KV_ENTRY(ID_COPY_MAIN_CLIENT, "Main Wnd",
             "Copy the image of the main window (its client area only) to the clipboard"), // ours
    KV_ENTRY(ID_COPY_FRAME_WINDOW, "Tree/PAR/3D Views in Frame",
             "Copy the image of the active window with the scene Views (including its frame) to "
             "the clipboard"),
    KV_ENTRY(ID_COPY_FRAME_CLIENT, "Tree/PAR/3D Views",
             "Copy the image of the active window with the scene Views (its client area only) "
             "to the clipboard"),
    KV_ENTRY(ID_COPY_TREE_VIEW, "Tree View",
             "Copy the image of the active Tree View window to the clipboard"),
    KV_ENTRY(ID_COPY_PAR_VIEW, "PAR View",
             "Copy the image of the active PAR View window to the clipboard"),
    KV_ENTRY(ID_COPY_PAR_TEXT, "PAR View Table text",
             "Copy the table of the active PAR View window (as a text) to the clipboard"),
    KV_ENTRY(ID_COPY_VIEW3D, "3D View",
             "Copy the image of the active 3D View window to the clipboard"),
    KV_ENTRY(ID_COPY_SOLAR_FRAME, "'Solar' Wnd/Tab in Frame",
             "Copy the image of the active 'solar' window/table (including its frame) to the "
             "clipboard"),
    KV_ENTRY(ID_COPY_SOLAR_CLIENT, "'Solar' Wnd/Tab",
             "Copy the image of the active 'solar' window/table (its client area only) to the "
             "clipboard"), // ours
    KV_ENTRY(ID_COPY_SOLAR_TEXT, "'Solar' Window text",
             "Copy the text of the Legend of the active 'solar' window to the clipboard"),
    KV_ENTRY(ID_COPY_SOLAR_TABLE, "'Solar' Table text",
             "Copy the active  'solar' table (as a text) to the clipboard"),
    KV_ENTRY(ID_LINE_WIDTH, "Increase Line's width",
             "Increase the line width of curves in 'solar' windows (cyclic from 1 to 3). Key: "
             "'W'."),
    KV_ENTRY(ID_MAIN_SIZE, "Main Frame Wnd...",
             "Set the size of the main window in pixels"), // ours
    KV_ENTRY(ID_FRAME_SIZE, "Active Frame Wnd...",
             "Set the size of the active frame window in pixels"),
    KV_ENTRY(ID_REPEAT_FRAME_SIZE, "Repeat Frame Size",
             "Make the size of the active frame window same as one of the latest setting  "),
};

#undef KV_ENTRY

#define KV_STRING(id, text)                                                                        \
    StringText {                                                                                   \
        id, #id, text                                                                              \
    }

const StringText kStrings[] = {
    KV_STRING(IDR_MAINFRAME, "Korvel"),
    KV_STRING(AFX_IDS_APP_TITLE, "Korvel"),
    KV_STRING(IDR_SCENETYPE, "\nScene\nNew Scene\nScene Files (*.kv1)\n.kv1\nkv1file\n3D Scene"),
    KV_STRING(ID_INDICATOR_LATITUDE, "+00.0"),
    KV_STRING(ID_INDICATOR_DATE, "00/00"),
    KV_STRING(ID_INDICATOR_TIME, "00:00"),
    KV_STRING(ID_INDICATOR_SUN, "000, -00"),
    KV_STRING(ID_INDICATOR_FACES, "00000"),
};

#undef KV_STRING

} // namespace

std::span<const CommandText> ProgramCommandTexts() {
    return kCommands;
}

std::span<const StringText> ProgramStringTexts() {
    return kStrings;
}

const char* ProgramString(int id) {
    for (const StringText& s : kStrings)
        if (s.id == id)
            return s.text;
    return nullptr;
}

} // namespace korvel
