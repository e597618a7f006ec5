// The recent-file list: the most recently opened files, most recent first, kept in the
// application's settings as one value per entry.
#pragma once

#include <string>
#include <vector>

class CRecentFileList {
public:
    // section and entry_format ("File%d") name the settings values, numbered from 1; the menu
    // shows each entry shortened to at most max_display characters.
    CRecentFileList(const char* section, const char* entry_format, int size, int max_display);

    int GetSize() const { return static_cast<int>(files_.size()); }
    // Entry index; empty when the slot is unused.
    const std::string& operator[](int index) const { return files_[index]; }
    // Puts path at the head, moving it there when it is listed already.
    void Add(const std::string& path);
    void Remove(int index);
    // The menu text of entry index.
    std::string GetDisplayName(int index) const;

    void ReadList();
    void WriteList() const;

private:
    std::string EntryName(int index) const;

    std::string section_;
    std::string entry_format_;
    int max_display_;
    std::vector<std::string> files_;
};

// path shortened to at most max_chars characters: whole when it fits, otherwise its first folder
// and as many of its last folders as fit around "...", then the file name alone, cut with "..."
// when even that is too long.
std::string AbbreviatePath(const std::string& path, int max_chars);
