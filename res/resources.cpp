/*
 * Gathers the program's strings, menu, accelerators, toolbar, icons, dialog, version and help into
 * one set, built on the first call and shared by reference afterwards.
 */
#include "res/resource.h"

const ResourceSet& ProgramResources() {
    static const ResourceSet resources = [] {
        ResourceSet r;
        // Only a pointer is kept, so the table must outlive the set.
        r.strings = &ProgramStringTable();
        r.menus[IDR_MAINFRAME] = ProgramMenu();
        r.accelerators[IDR_MAINFRAME] = ProgramAccelerators();
        r.toolbars[IDR_MAINFRAME] = ProgramToolBar();
        r.icons[IDR_MAINFRAME] = ProgramIcon();
        r.icons[IDR_DOCTYPE] = DocumentIcon();
        r.dialogs[IDD_ABOUTBOX] = AboutDialog();
        r.version = ProgramVersion();
        r.help = ProgramHelp();
        return r;
    }();
    return resources;
}
