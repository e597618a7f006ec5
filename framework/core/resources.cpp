#include "framework/core/resources.h"

namespace {

const ResourceSet* g_resources = nullptr;

template <class Map>
const typename Map::mapped_type* Find(Map ResourceSet::*member, UINT id) {
    if (!g_resources)
        return nullptr;
    const Map& map = g_resources->*member;
    const auto it = map.find(id);
    return it == map.end() ? nullptr : &it->second;
}

}  // namespace

void fw::SetResources(const ResourceSet* resources) {
    g_resources = resources;
    fw::SetStringTable(resources ? resources->strings : nullptr);
}

const ResourceSet* fw::GetResources() {
    return g_resources;
}

const MenuResource* fw::FindMenu(UINT id) {
    return Find(&ResourceSet::menus, id);
}
const AcceleratorTable* fw::FindAccelerators(UINT id) {
    return Find(&ResourceSet::accelerators, id);
}
const ToolBarResource* fw::FindToolBar(UINT id) {
    return Find(&ResourceSet::toolbars, id);
}
const IconResource* fw::FindIcon(UINT id) {
    return Find(&ResourceSet::icons, id);
}
const DialogTemplate* fw::FindDialog(UINT id) {
    return Find(&ResourceSet::dialogs, id);
}

std::string AfxExtractSubString(const std::string& text, int index) {
    size_t begin = 0;
    // Each round moves begin past one more line break: for "a\nb\nc" and index 1, begin becomes 2,
    // end is 3 and "b" is returned.
    for (int i = 0; i < index; ++i) {
        begin = text.find('\n', begin);
        if (begin == std::string::npos)
            return {};
        ++begin;
    }
    const size_t end = text.find('\n', begin);
    return text.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}
