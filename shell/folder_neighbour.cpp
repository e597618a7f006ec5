#include "shell/folder_neighbour.h"

#include <QImageReader>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

// Whether a reader takes the file: the first bytes of a BMP, or a format Qt's readers recognise
// (which reads no more than a header).
bool ReaderTakes(const std::filesystem::path& file) {
    if (std::FILE* f = std::fopen(file.c_str(), "rb")) {
        char head[2] = {};
        const bool bmp = std::fread(head, 1, 2, f) == 2 && head[0] == 'B' && head[1] == 'M';
        std::fclose(f);
        if (bmp)
            return true;
    } else {
        return false;
    }
    QImageReader reader(QString::fromStdString(file.string()));
    return reader.canRead();
}

}  // namespace

std::string NeighbourPicture(const std::string& path, int step) {
    namespace fs = std::filesystem;
    if (path.empty() || step == 0)
        return std::string();
    const fs::path current(path);
    std::error_code error;
    std::vector<std::string> names;
    for (fs::directory_iterator
             it(current.parent_path().empty() ? "." : current.parent_path(), error),
         end;
         !error && it != end; it.increment(error)) {
        std::error_code kind;
        if (it->is_regular_file(kind))
            names.push_back(it->path().filename().string());
    }
    if (error)
        return std::string();
    std::sort(names.begin(), names.end());
    const std::string name = current.filename().string();
    // Where the current name is, or would be once it has gone.
    auto at = std::lower_bound(names.begin(), names.end(), name);
    const bool present = at != names.end() && *at == name;
    long long index = at - names.begin();
    const int direction = step > 0 ? 1 : -1;
    if (!present && direction > 0)
        --index;  // the next one is the one at the insertion point
    for (int left = step > 0 ? step : -step; left > 0;) {
        index += direction;
        if (index < 0 || index >= static_cast<long long>(names.size()))
            return std::string();
        const fs::path candidate = current.parent_path() / names[static_cast<std::size_t>(index)];
        if (ReaderTakes(candidate))
            --left;
        if (left == 0)
            return candidate.string();
    }
    return std::string();
}
