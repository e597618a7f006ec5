#include "compositor/failure_boxes.h"

#include <utility>

#include "framework/files/file_stamp.h"

namespace {

// The cause and the messages of the last pass that ended.
struct LastFailures {
    std::string cause;
    std::set<std::string> asked;
};

LastFailures& Last() {
    static LastFailures last;
    return last;
}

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

FailureBoxes::FailureBoxes(const char* picture_path, const char* background_path)
    : cause_(std::string(picture_path) + '\n' + Stamp(picture_path) + '\n' +
             Stamp(background_path)) {
    if (Last().cause == cause_)
        held_back_ = Last().asked;
    previous_ = SetMessageBoxFilter([this](const char* text) { return Show(text); });
}

FailureBoxes::~FailureBoxes() {
    SetMessageBoxFilter(std::move(previous_));
    Last() = {cause_, std::move(asked_)};
}

bool FailureBoxes::Show(const char* text) {
    asked_.insert(text);
    return held_back_.count(text) == 0;
}
