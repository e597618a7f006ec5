// Resource ids and the resources of the program.
#pragma once

#include "framework/core/resources.h"

constexpr unsigned IDR_MAINFRAME = 128;  // menu, accelerators, toolbar, icon, template string
constexpr unsigned IDR_DOCTYPE = 129;    // the document icon
constexpr unsigned IDD_ABOUTBOX = 100;

// The program's resources, with its name substituted.
const ResourceSet& ProgramResources();
const StringTable& ProgramStringTable();
MenuResource ProgramMenu();
AcceleratorTable ProgramAccelerators();
ToolBarResource ProgramToolBar();
IconResource ProgramIcon();
IconResource DocumentIcon();
DialogTemplate AboutDialog();
VersionInfo ProgramVersion();
// Defined with each program's view: its command-line help.
HelpResource ProgramHelp();
