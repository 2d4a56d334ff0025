#pragma once

#include "framework/ui/StdCommandIds.h"

// The program's command, control and string ids. The framework's own ids (File New, Open, Save,
// the recent files, Window New, About, Exit, the bar toggles of the Document toolbar and the
// status bar) come from framework/ui/StdCommandIds.h.
namespace korvel {

enum CommandId : int {
    // Resources and strings.
    IDR_MAINFRAME = 130, // main window, Document toolbar, title "Korvel"
    IDR_SCENETYPE = 131, // the scene document template
    AFX_IDS_APP_TITLE = 57344,
    ID_GEOGRAPHY = 1101, // the Geography dialog (dialog resource 1201)

    // Application.
    ID_FOLDER_ARCHITECTURE = 190,
    ID_HTML_HELP = 32830,

    // Factory and Scene toolbars, object commands.
    IDC_TYPE_COMBO = 101,
    IDC_SCENE_COMBO = 102,
    IDC_PAR_COMBO = 103,
    IDC_PAR_EDIT = 104,
    IDC_PAR_SPIN = 116,
    ID_NEW_OBJECT = 32803,
    ID_DELETE_OBJECT = 32804,
    ID_APPLY_PARAM = 32811,
    ID_COPY_OBJECT = 221,
    ID_PASTE_OBJECT = 222,

    // Location and Parent toolbars.
    IDC_COORD_EDIT = 108,
    IDC_COORD_COMBO = 109,
    IDC_COORD_SPIN = 117,
    IDC_PARENT_STATIC = 118,
    IDC_REF_COMBO = 119,
    ID_APPLY_COORD = 32814,
    ID_APPLY_PARENT = 32815,
    ID_FAR_OBJECT = 32851,

    // Color toolbar and landscape colours.
    IDC_COLOR_COMBO = 120,
    IDC_COLOR_STATIC = 121,
    ID_SET_COLOR = 32816,
    ID_HIDE_ITEM = 32817,
    ID_SHADOWER = 32827,
    ID_SPECULAR = 32828,
    ID_SMOOTH = 32829,
    ID_LANDSCAPE_COLOR = 126,
    ID_LANDSCAPE_REFLECTION = 127,
    ID_HIDE_LANDSCAPE = 128,
    ID_SPOT_COLOR = 129,

    // Texture toolbar and texture commands.
    IDC_TEXTURE_STATIC = 240,
    IDC_TEX_COMBO = 241,
    IDC_TPAR_COMBO = 242,
    IDC_TPAR_EDIT = 243,
    IDC_TPAR_SPIN = 244,
    IDC_TCOL_COMBO = 245,
    IDC_TCOL_STATIC = 246,
    ID_APPLY_TEXTURE = 32878,
    ID_SET_TEXTURE_COLOR = 32831,
    ID_COPY_TEXTURE = 261,
    ID_PASTE_TEXTURE = 262,
    ID_TEX_STATISTICS = 270,
    ID_TEX_LINKS = 271,
    ID_TEX_BROKEN_LINKS = 272,
    ID_TEX_REDIRECT_BROKEN = 273,
    ID_TEX_EXPORT = 274,
    ID_TEX_REDIRECT_ALL = 275,

    // Show toolbar: display options of the active scene.
    ID_SHOW_POINTS = 32818,
    ID_SHOW_EDGES = 32819,
    ID_SHOW_FACES = 32820,
    ID_SHOW_REFLECTION = 32821,
    ID_SHOW_SHADOWS = 32822,
    ID_SHOW_OWN_CS = 32823,
    ID_SHOW_PARENT_CS = 32824,
    ID_SHOW_PERSPECTIVE = 32825,
    ID_SHOW_FAR_OBJECTS = 32826,
    ID_HIDE_SELECTION = 32883,
    ID_SHOW_TEXTURES = 32896,

    // Toolbars (the resource id of each toolbar is also its show/hide command).
    ID_HIDE_TOOLBARS = 135,
    ID_SHOW_TOOLBARS = 136,
    ID_TOOLBAR_FACTORY = 139,
    ID_TOOLBAR_SCENE = 140,
    ID_TOOLBAR_LOCATION = 144,
    ID_TOOLBAR_PARENT = 146,
    ID_TOOLBAR_COLOR = 148,
    ID_TOOLBAR_TEXTURE = 149,
    ID_TOOLBAR_SHOW = 150,
    ID_TOOLBAR_SUN = 155,
    ID_TOOLBAR_VIEW3D = 181,

    // 3D View toolbar and 3D view commands.
    ID_VIEW_FROM_SUN = 156,
    IDC_LATITUDE_SPIN = 157,
    IDC_MONTH_SPIN = 158,
    IDC_DAY_SPIN = 159,
    IDC_TIME_SPIN = 160,
    IDC_ELEVATION_SPIN = 161,
    IDC_AZIMUTH_SPIN = 162,
    IDC_ZOOM_SPIN = 163,
    IDC_SUN_ELEVATION_SPIN = 164,
    IDC_SUN_AZIMUTH_SPIN = 165,
    ID_SUN_MARKS = 32874,
    ID_OBJECT_NUMBERS = 32875,
    ID_SCENE_STRUCTURE = 311,

    // Sun toolbar: the 'solar' windows.
    ID_OPEN_BIRD_MODEL = 32841,
    ID_OPEN_CLIMATE = 32842,
    ID_OPEN_SOLAR_DAY = 32843,
    ID_OPEN_SOLAR_YEAR = 32844,
    ID_OPEN_SOLAR_TABLE = 32845,

    // Window images, texts and sizes.
    ID_COPY_MAIN_WINDOW = 200,
    ID_COPY_MAIN_CLIENT = 201,
    ID_COPY_FRAME_WINDOW = 202,
    ID_COPY_FRAME_CLIENT = 203,
    ID_COPY_TREE_VIEW = 205,
    ID_COPY_PAR_VIEW = 207,
    ID_COPY_PAR_TEXT = 208,
    ID_COPY_VIEW3D = 209,
    ID_COPY_SOLAR_FRAME = 211,
    ID_COPY_SOLAR_CLIENT = 213,
    ID_COPY_SOLAR_TEXT = 214,
    ID_COPY_SOLAR_TABLE = 217,
    ID_LINE_WIDTH = 219,
    ID_MAIN_SIZE = 233,
    ID_FRAME_SIZE = 235,
    ID_REPEAT_FRAME_SIZE = 237,

    // Status bar panes (their strings are the width templates).
    ID_INDICATOR_LATITUDE = 110,
    ID_INDICATOR_TIME = 111,
    ID_INDICATOR_DATE = 112,
    ID_INDICATOR_SUN = 122,
    ID_INDICATOR_FACES = 123,
};

} // namespace korvel
