/*
 * Builds the program's string table on the first call and returns the same one afterwards.
 */
#include "res/resource.h"
#include "shell/program.h"

const StringTable& ProgramStringTable() {
    // The template string is seven newline-separated fields read by position, so the empty ones
    // must keep their newlines.
    static const StringTable table = {
        {IDR_MAINFRAME, PROGRAM_NAME "\n\n" PROGRAM_SHORT "\n\n\n" PROGRAM_CLASS_NAME
                                     ".Document\n" PROGRAM_SHORT " Document"},
        {AFX_IDS_APP_TITLE, PROGRAM_NAME},
        {AFX_IDS_IDLEMESSAGE, "就绪"},
    };
    return table;
}
