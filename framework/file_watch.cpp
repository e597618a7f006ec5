#include "framework/file_watch.h"

#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>

namespace {

// Changes within this time come as one call; the view repaints within half a second.
constexpr int kSettleMs = 150;

}  // namespace

FileWatch::FileWatch(std::function<void()> changed) : changed_(std::move(changed)) {
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMs);
    QObject::connect(&settle_, &QTimer::timeout, [this] { Check(); });
    QObject::connect(&watcher_, &QFileSystemWatcher::fileChanged, [this] { settle_.start(); });
    QObject::connect(&watcher_, &QFileSystemWatcher::directoryChanged, [this] { settle_.start(); });
}

FileWatch::Stamp FileWatch::StampOf(const std::string& path) {
    Stamp s;
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return s;
    s.exists = true;
    s.inode = st.st_ino;
    s.size = static_cast<unsigned long long>(st.st_size);
    s.seconds = st.st_mtim.tv_sec;
    s.nanoseconds = st.st_mtim.tv_nsec;
    return s;
}

void FileWatch::SetFiles(const std::vector<std::string>& files) {
    if (!watcher_.files().isEmpty())
        watcher_.removePaths(watcher_.files());
    if (!watcher_.directories().isEmpty())
        watcher_.removePaths(watcher_.directories());
    files_.clear();
    for (const std::string& file : files) {
        if (file.empty())
            continue;
        files_[file] = StampOf(file);
        const QString name = QFile::decodeName(file.c_str());
        // The folder too: a file replaced or created anew shows there.
        watcher_.addPath(QFileInfo(name).absolutePath());
        if (files_[file].exists)
            watcher_.addPath(name);
    }
}

void FileWatch::Check() {
    bool changed = false;
    for (auto& [file, stamp] : files_) {
        const Stamp now = StampOf(file);
        const QString name = QFile::decodeName(file.c_str());
        // A file renamed over the watched one ends its watch: set it again.
        if (now.exists && !watcher_.files().contains(name))
            watcher_.addPath(name);
        if (now == stamp)
            continue;
        stamp = now;
        changed = true;
    }
    if (changed)
        changed_();
}
