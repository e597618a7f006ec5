// Watches the files a view shows and calls back shortly after one of them changed on disk: written
// in place, replaced (a new file renamed over it), removed or created anew, or reached anew because
// a folder on its path was replaced by another folder or by a link. A change is judged by the
// file's stamp (device, inode, size, modification and change times), so other files coming and
// going in the same folders cost a look at the stamps and nothing more.
//
// Events settle for a short time, so that a burst of them makes one call, but never longer than a
// longest wait, so that a change shows however busy its folder is. Where a watch cannot be set up
// (the system's watches are used up, a file system that does not report changes), the files are
// polled instead and the status bar says so, once in the process.
#pragma once

#include <sys/types.h>

#include <QFileSystemWatcher>
#include <QString>
#include <QTimer>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "framework/files/file_stamp.h"

class FileWatch {
public:
    explicit FileWatch(std::function<void()> changed);
    // Watches exactly these files (absolute paths); empty ones are left out. Their stamps are taken
    // now: a change from here on calls back.
    void SetFiles(const std::vector<std::string>& files);

    // The status bar's note when polling begins.
    static const char* const kPollingNote;

private:
    struct File {
        std::string path;
        bool found = false;
        FileStamp stamp;
    };
    // A path watched for its files: the file itself or a folder on its way, with the file or
    // folder it led to when the watch was set.
    struct Target {
        dev_t device = 0;
        ino_t inode = 0;
        bool watched = false;  // false: it could not be watched and is polled
    };

    void Event(const QString& path);
    void Check();
    // Sets the watches again where a path leads elsewhere now, or lost its watch; polls while any
    // path that is there cannot be watched.
    void Arm();
    bool Watching(const QString& path) const;
    // True when a change of the file at path is sure to have been reported since the last check:
    // an event named it, or it is polled.
    bool MayHaveChanged(const std::string& path) const;

    std::function<void()> changed_;
    QFileSystemWatcher watcher_;
    QTimer settle_;   // restarted by each event: a burst, one check
    QTimer longest_;  // started by the first event after a check, never restarted
    QTimer poll_;     // while some path cannot be watched
    std::vector<File> files_;
    std::map<QString, Target> targets_;
    std::set<QString> reported_;  // the paths that events named since the last check
};
