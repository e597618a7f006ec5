// The string table: texts by resource id, registered once by the program's resources.
#pragma once

#include <map>
#include <string>

using StringTable = std::map<unsigned, std::string>;

namespace fw {

void SetStringTable(const StringTable* table);

}  // namespace fw

// The text of id in the user's language, or an empty text when the table has none.
std::string AfxLoadString(unsigned id);

constexpr unsigned AFX_IDS_APP_TITLE = 57344;
constexpr unsigned AFX_IDS_IDLEMESSAGE = 57345;
