// What discblend repaints for when it changes on disk: the picture and the background that every
// pass reads from the working folder; and what a reload lets go of.
#include <unistd.h>

#include <climits>

#include "compositor/background_source.h"
#include "compositor/discblend_view.h"
#include "picture/io/picture_decoder.h"

std::vector<std::string> CDiscblendView::GetWatchedFiles() const {
    std::vector<std::string> files = CView::GetWatchedFiles();
    char folder[PATH_MAX];
    if (::getcwd(folder, sizeof folder))
        files.push_back(std::string(folder) + "/vorla.bmp");
    return files;
}

void CDiscblendView::ForgetKeptFiles() {
    ForgetLastPass();
    decoded_background_.Forget();
    PictureDecoder::ForgetScans();
}
