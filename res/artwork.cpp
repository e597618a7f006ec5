// Toolbar 128 and icons 128 and 129. The images are XPM text files in this folder.
#include "framework/core/command_ids.h"
#include "res/resource.h"

namespace {
#include "res/app_icon.xpm"
#include "res/doc_icon.xpm"
#include "res/toolbar.xpm"
}  // namespace

ToolBarResource ProgramToolBar() {
    return {16,
            15,
            {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, 0, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE,
             0, ID_FILE_PRINT, 0, ID_APP_ABOUT},
            toolbar_xpm};
}

IconResource ProgramIcon() {
    return {app_icon_32_xpm, app_icon_16_xpm};
}

IconResource DocumentIcon() {
    return {doc_icon_32_xpm, doc_icon_16_xpm};
}
