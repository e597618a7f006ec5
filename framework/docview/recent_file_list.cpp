/*
 * Keeps a fixed number of path slots, newest first with the unused ones empty at the end, and
 * shortens paths for the menu. Adding, removing and reading all preserve that order without
 * changing the slot count. Changes stay in memory until WriteList stores them under the names that
 * ReadList looks up.
 */
#include "framework/docview/recent_file_list.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdio>

#include "framework/app/app.h"

namespace {

std::string Local8Bit(const QString& s) {
    return s.toLocal8Bit().toStdString();
}

}  // namespace

std::string AbbreviatePath(const std::string& path, int max_chars) {
    // Lengths are counted in decoded characters, not bytes, so a cut cannot split a multibyte
    // character.
    const QString full = QString::fromLocal8Bit(path.c_str());
    if (full.size() <= max_chars)
        return path;
    const QString ellipsis = "...";
    QStringList parts = full.split('/');
    const QString name = parts.takeLast();
    if (name.size() > max_chars)
        return Local8Bit(name.left(max_chars - ellipsis.size()) + ellipsis);
    // The head: the first folder of an absolute path ("/home/"), or the root alone.
    const bool absolute = full.startsWith('/');
    const QString first = parts.size() > 1 ? parts[absolute ? 1 : 0] : QString();
    // The root alone is tried only when the first folder leaves no room. With a limit of 20,
    // "/home/u/work/docs/a.txt" becomes "/home/.../docs/a.txt", exactly 20; adding "/work" would
    // make 25.
    for (const QString& head :
         {(absolute ? "/" : "") + first + "/", QString(absolute ? "/" : "")}) {
        QString tail = "/" + name;
        if (head.size() + ellipsis.size() + tail.size() > max_chars)
            continue;
        // Add the last folders while they fit.
        for (qsizetype i = parts.size() - 1; i > (absolute ? 1 : 0); --i) {
            const QString longer = "/" + parts[i] + tail;
            if (head.size() + ellipsis.size() + longer.size() > max_chars)
                break;
            tail = longer;
        }
        return Local8Bit(head + ellipsis + tail);
    }
    return Local8Bit(name);
}

// A negative size gives no slots, and Add then does nothing.
CRecentFileList::CRecentFileList(const char* section, const char* entry_format, int size,
                                 int max_display)
    : section_(section),
      entry_format_(entry_format),
      max_display_(max_display),
      files_(static_cast<size_t>(std::max(size, 0))) {}

void CRecentFileList::Add(const std::string& path) {
    if (files_.empty() || path.empty())
        return;
    auto at = std::find(files_.begin(), files_.end(), path);
    if (at == files_.end())
        at = files_.end() - 1;
    // Only the slots up to the found one shift: adding b to a, b, c gives b, a, c. A new path d
    // reuses the last slot, giving d, a, b.
    std::rotate(files_.begin(), at, at + 1);
    files_.front() = path;
}

void CRecentFileList::Remove(int index) {
    if (index < 0 || index >= GetSize())
        return;
    files_.erase(files_.begin() + index);
    // Refills the slot count that the erase reduced.
    files_.emplace_back();
}

std::string CRecentFileList::GetDisplayName(int index) const {
    return AbbreviatePath(files_.at(index), max_display_);
}

std::string CRecentFileList::EntryName(int index) const {
    char name[64];
    std::snprintf(name, sizeof name, entry_format_.c_str(), index + 1);
    return name;
}

void CRecentFileList::ReadList() {
    CWinApp* app = AfxGetApp();
    int next = 0;
    for (int i = 0; app && i < GetSize(); ++i) {
        std::string path = app->GetProfileString(section_.c_str(), EntryName(i).c_str(), "");
        // Gaps close up: if only entries 1 and 3 are stored, they land in slots 0 and 1.
        if (!path.empty())
            files_[next++] = std::move(path);
    }
    std::fill(files_.begin() + next, files_.end(), std::string());
}

void CRecentFileList::WriteList() const {
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    // Without this, values of entries that are now empty would remain and be read back.
    app->RemoveProfileSection(section_.c_str());
    for (int i = 0; i < GetSize(); ++i) {
        if (!files_[i].empty())
            app->WriteProfileString(section_.c_str(), EntryName(i).c_str(), files_[i].c_str());
    }
}
