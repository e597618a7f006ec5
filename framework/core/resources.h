// The program's resources as plain data: menus, accelerator tables, toolbars, icons, dialog
// templates, the version block and the string table. The program registers one set at start-up;
// the framework looks pieces up by id.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/core/afx_types.h"
#include "framework/core/resource_strings.h"

using WORD = unsigned short;

// Menus. An item with id 0 and no text is a separator.
constexpr UINT MF_GRAYED = 0x0001;
struct MenuItem {
    UINT id;
    const char* text;  // "&" marks the mnemonic, "\t" separates the shortcut text
    UINT flags;
};
struct MenuPopup {
    const char* text;
    std::vector<MenuItem> items;
};
using MenuResource = std::vector<MenuPopup>;

// Accelerators, by virtual key.
constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;
constexpr WORD VK_BACK = 0x08;
constexpr WORD VK_SPACE = 0x20;
constexpr WORD VK_INSERT = 0x2D;
constexpr WORD VK_DELETE = 0x2E;
constexpr WORD VK_F1 = 0x70;
constexpr WORD VK_F5 = 0x74;
constexpr WORD VK_F6 = 0x75;
constexpr WORD VK_F11 = 0x7A;
constexpr WORD VK_F24 = 0x87;
constexpr WORD VK_ADD = 0x6B;        // "+"
constexpr WORD VK_OEM_PLUS = 0xBB;   // the "=" key
constexpr WORD VK_OEM_MINUS = 0xBD;  // "-"
struct ACCEL {
    BYTE fVirt;
    WORD key;  // a virtual key: 'A'..'Z', '0'..'9' or one of the VK_ values
    WORD cmd;
};
using AcceleratorTable = std::vector<ACCEL>;

// A toolbar: its buttons' command ids (0 for a separator) and one strip with the images of the
// buttons in order, each width x height pixels.
struct ToolBarResource {
    int width;
    int height;
    std::vector<UINT> items;
    const char* const* bitmap;  // XPM
};

// An icon in its two sizes.
struct IconResource {
    const char* const* large;  // 32 x 32, XPM
    const char* const* small;  // 16 x 16, XPM
};

// Dialog templates; positions and sizes in dialog units.
enum class ControlKind { icon, left_text, push_button, default_push_button };
struct DialogControl {
    ControlKind kind;
    int id;
    const char* text;  // the text, or for an icon its resource id as a number
    int x, y, cx, cy;
    DWORD style;
};
struct DialogTemplate {
    const char* caption;
    const char* font_name;
    int font_points;
    int cx, cy;
    DWORD style;
    std::vector<DialogControl> controls;
};
constexpr DWORD DS_SETFONT = 0x0040;     // the template names its font
constexpr DWORD DS_MODALFRAME = 0x0080;  // a dialog frame
constexpr DWORD SS_ICON = 0x0003;
constexpr DWORD SS_NOPREFIX = 0x0080;
constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;

// The version block.
struct VersionInfo {
    WORD file_version[4];
    WORD product_version[4];
    unsigned language;   // locale id
    unsigned code_page;  // of the texts
    std::map<std::string, std::string> texts;
};

// What the program says of itself on the command line (--help), in English and in Chinese: a
// one-line summary, and paragraphs that follow the options (empty when there are none).
struct HelpText {
    const char* summary = "";
    const char* details = "";
};
// The program's part of its --help, in Chinese, each text marked for translation.
struct HelpResource {
    HelpText text;
};

struct ResourceSet {
    const StringTable* strings = nullptr;
    std::map<UINT, MenuResource> menus;
    std::map<UINT, AcceleratorTable> accelerators;
    std::map<UINT, ToolBarResource> toolbars;
    std::map<UINT, IconResource> icons;
    std::map<UINT, DialogTemplate> dialogs;
    VersionInfo version{};
    HelpResource help;
};

namespace fw {

// Registers the program's resources (and their string table); null removes them.
void SetResources(const ResourceSet* resources);
const ResourceSet* GetResources();

// Each returns null when the set has no such resource.
const MenuResource* FindMenu(UINT id);
const AcceleratorTable* FindAccelerators(UINT id);
const ToolBarResource* FindToolBar(UINT id);
const IconResource* FindIcon(UINT id);
const DialogTemplate* FindDialog(UINT id);

}  // namespace fw

// Field `index` of a text whose fields are separated by "\n"; empty when there is no such field.
std::string AfxExtractSubString(const std::string& text, int index);
