#include "framework/core/resource_strings.h"

#include "framework/core/interface_text.h"

namespace {
const StringTable* g_table = nullptr;
}

void fw::SetStringTable(const StringTable* table) {
    g_table = table;
}

std::string AfxLoadString(unsigned id) {
    if (!g_table)
        return {};
    const auto it = g_table->find(id);
    return it == g_table->end() ? std::string() : fw::Translated(it->second.c_str());
}
