#include "compositor/failure_boxes.h"

#include "framework/files/file_stamp.h"

namespace {

// Identity, size and modification time of the file at path, or its absence.
std::string Stamp(const char* path) {
    FileStamp st;
    if (!TakeStamp(path, true, &st))
        return "-";
    return std::to_string(st.device) + ':' + std::to_string(st.inode) + ':' +
           std::to_string(st.size) + ':' + std::to_string(st.modified.tv_sec) + '.' +
           std::to_string(st.modified.tv_nsec);
}

}  // namespace

std::string PassFiles(const char* picture_path, const char* background_path) {
    return std::string(picture_path) + '\n' + Stamp(picture_path) + '\n' + Stamp(background_path);
}
