#include "framework/docview/file_watch.h"

#include <sys/stat.h>

#include <QFile>
#include <QStorageInfo>
#include <set>

#include "framework/core/interface_text.h"
#include "framework/docview/status_bar.h"

namespace {

// A burst of events comes as one check once they pause this long, and a check comes at the latest
// this long after the first event, however many follow: the view repaints within a second.
constexpr int kSettleMs = 150;
constexpr int kLongestWaitMs = 500;
// How often files that cannot be watched are looked at.
constexpr int kPollMs = 500;
// How long the note on polling stays in the status bar.
constexpr int kNoteMs = 10000;

// File systems whose changes made elsewhere (another machine, the host of a virtual machine, a
// process behind a user-space file system) the kernel does not report: watches set on them would
// stay silent, so their files are polled.
bool ReportsNoChanges(const QString& path) {
    const QByteArray type = QStorageInfo(path).fileSystemType();
    static const std::set<QByteArray> remote = {"nfs",   "nfs4",      "cifs",   "smb3",
                                                "smbfs", "ncpfs",     "9p",     "afs",
                                                "ceph",  "glusterfs", "lustre", "virtiofs"};
    return remote.count(type) != 0 || type == "fuse" || type.startsWith("fuse.");
}

// The file and every folder on its way to the root: a change of any of them can make the path
// lead to another file.
std::vector<std::string> PathsOnTheWay(const std::string& file) {
    std::vector<std::string> paths = {file};
    std::string path = file;
    for (;;) {
        const std::size_t slash = path.find_last_of('/');
        if (slash == std::string::npos || path == "/")
            break;
        path = slash == 0 ? "/" : path.substr(0, slash);
        paths.push_back(path);
    }
    return paths;
}

}  // namespace

const char* const FileWatch::kPollingNote = QT_TRANSLATE_NOOP(
    "Interface",
    "系统无法通知文件的变化（监视数已用尽，或文件系统不支持），改为每半秒检查一次显示的文件。");

FileWatch::FileWatch(std::function<void()> changed) : changed_(std::move(changed)) {
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMs);
    longest_.setSingleShot(true);
    longest_.setInterval(kLongestWaitMs);
    poll_.setInterval(kPollMs);
    QObject::connect(&settle_, &QTimer::timeout, [this] { Check(); });
    QObject::connect(&longest_, &QTimer::timeout, [this] { Check(); });
    QObject::connect(&poll_, &QTimer::timeout, [this] { Check(); });
    QObject::connect(&watcher_, &QFileSystemWatcher::fileChanged,
                     [this](const QString& path) { Event(path); });
    QObject::connect(&watcher_, &QFileSystemWatcher::directoryChanged,
                     [this](const QString& path) { Event(path); });
}

void FileWatch::SetFiles(const std::vector<std::string>& files) {
    files_.clear();
    for (const std::string& path : files) {
        if (path.empty())
            continue;
        File file;
        file.path = path;
        file.found = TakeStamp(path.c_str(), true, &file.stamp);
        files_.push_back(file);
    }
    Arm();
}

void FileWatch::Event(const QString& path) {
    reported_.insert(path);
    settle_.start();
    if (!longest_.isActive())
        longest_.start();
}

void FileWatch::Check() {
    settle_.stop();
    longest_.stop();
    bool changed = false;
    for (File& file : files_) {
        FileStamp now;
        const bool found = TakeStamp(file.path.c_str(), true, &now);
        // A stamp taken within the file system's timestamp step of a change may equal the stamp
        // of a later change: it stands for "unchanged" only while nothing says otherwise.
        const bool same = found == file.found &&
                          (!found || (SameStamp(file.stamp, now) &&
                                      (StampSettled(file.stamp) || !MayHaveChanged(file.path))));
        file.found = found;
        file.stamp = now;
        changed = changed || !same;
    }
    reported_.clear();
    Arm();
    if (changed)
        changed_();
}

bool FileWatch::Watching(const QString& path) const {
    return watcher_.files().contains(path) || watcher_.directories().contains(path);
}

bool FileWatch::MayHaveChanged(const std::string& path) const {
    const QString name = QFile::decodeName(path.c_str());
    const auto target = targets_.find(name);
    return reported_.count(name) != 0 || target == targets_.end() || !target->second.watched;
}

void FileWatch::Arm() {
    std::set<QString> wanted;
    for (const File& file : files_) {
        for (const std::string& path : PathsOnTheWay(file.path))
            wanted.insert(QFile::decodeName(path.c_str()));
    }
    for (auto it = targets_.begin(); it != targets_.end();) {
        if (wanted.count(it->first) != 0) {
            ++it;
            continue;
        }
        if (Watching(it->first))
            watcher_.removePath(it->first);
        it = targets_.erase(it);
    }

    bool poll = false;
    for (const QString& path : wanted) {
        struct stat st;
        if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
            // Nothing there to watch: the folder above it sees it come.
            if (Watching(path))
                watcher_.removePath(path);
            targets_.erase(path);
            continue;
        }
        auto found = targets_.find(path);
        const bool same_target = found != targets_.end() && found->second.device == st.st_dev &&
                                 found->second.inode == st.st_ino;
        // A watch follows the file it was set on: one renamed over, removed or moved away with
        // its folder ends it, and the path then leads elsewhere. A path that could not be
        // watched is not tried again while it leads to the same file.
        if (same_target && (!found->second.watched || Watching(path))) {
            poll = poll || !found->second.watched;
            continue;
        }
        if (Watching(path))
            watcher_.removePath(path);
        const bool watched = !ReportsNoChanges(path) && watcher_.addPath(path);
        targets_[path] = Target{st.st_dev, st.st_ino, watched};
        poll = poll || !watched;
    }

    if (!poll) {
        poll_.stop();
        return;
    }
    if (!poll_.isActive())
        poll_.start();
    static bool noted = false;
    if (!noted)
        noted = fw::ShowStatusNote(kPollingNote, kNoteMs);
}
