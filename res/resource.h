// Resource ids and the string table of the program.
#pragma once

#include "framework/resource_strings.h"

constexpr unsigned IDR_MAINFRAME = 128;
constexpr unsigned IDD_ABOUTBOX = 100;

// The program's strings, with its name substituted.
const StringTable& ProgramStringTable();
