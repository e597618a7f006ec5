// Watches the files a view shows and calls back once, shortly after one of them changed on disk:
// written in place, replaced (a new file renamed over it, which ends a plain watch: the watch is
// set again), removed or created anew. Only a real change of a file counts (its existence,
// inode, size or modification time), not other activity in its folder.
#pragma once

#include <QFileSystemWatcher>
#include <QTimer>
#include <functional>
#include <map>
#include <string>
#include <vector>

class FileWatch {
public:
    explicit FileWatch(std::function<void()> changed);
    // Watches exactly these files (absolute paths); empty ones are left out.
    void SetFiles(const std::vector<std::string>& files);

private:
    struct Stamp {
        bool exists = false;
        unsigned long long inode = 0, size = 0;
        long long seconds = 0, nanoseconds = 0;
        bool operator==(const Stamp&) const = default;
    };
    static Stamp StampOf(const std::string& path);
    void Check();

    std::function<void()> changed_;
    QFileSystemWatcher watcher_;
    QTimer settle_;  // a burst of changes, one call
    std::map<std::string, Stamp> files_;
};
