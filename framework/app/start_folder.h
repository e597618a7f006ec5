// The start-in folder of a program started from its desktop entry. The entry starts it with the
// switch -desktop: with a file, the program works in that file's folder, so that the files it
// looks up and writes by bare name are those beside the file; without one, in the home folder.
#pragma once

#include <string>
#include <vector>

// Takes every -desktop out of args (the program's arguments without its name); true when there
// was one.
bool ExtractDesktopSwitch(std::vector<std::string>& args);

// Replaces the file argument of args (the first argument that is not a switch) with the full path
// that the open machinery would open (NormalizeDocumentPath) and enters that file's folder; enters
// the home folder when there is no file argument. False when the folder could not be entered: the
// current folder then stays as it was.
bool EnterStartFolder(std::vector<std::string>& args);
