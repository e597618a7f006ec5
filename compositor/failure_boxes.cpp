#include "compositor/failure_boxes.h"

#include <sys/stat.h>

#include <utility>

namespace {

// The cause and the messages of the last pass that ended.
struct LastPass {
    std::string cause;
    std::set<std::string> asked;
};

LastPass& Last() {
    static LastPass last;
    return last;
}

// Identity, size and modification time of the file at path, or its absence.
std::string Stamp(const char* path) {
    struct stat st;
    if (::stat(path, &st) != 0)
        return "-";
    return std::to_string(st.st_dev) + ':' + std::to_string(st.st_ino) + ':' +
           std::to_string(st.st_size) + ':' + std::to_string(st.st_mtim.tv_sec) + '.' +
           std::to_string(st.st_mtim.tv_nsec);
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
