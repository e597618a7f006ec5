#include "picture/io/footed_tga.h"

#include <algorithm>
#include <cstring>

namespace {

// No extension area, no developer area, then the signature.
constexpr char kFooter[26] = {0,   0,   0,   0,   0,   0,   0,   0,   'T', 'R', 'U', 'E', 'V',
                              'I', 'S', 'I', 'O', 'N', '-', 'X', 'F', 'I', 'L', 'E', '.', 0};

}  // namespace

FootedTga::FootedTga(QFile* file) : file_(file), file_size_(file->size()), footer_size_(26) {
    char end[sizeof kFooter];
    if (file_size_ >= 26 && file_->seek(file_size_ - 26) && file_->read(end, 26) == 26 &&
        std::memcmp(end + 8, kFooter + 8, 18) == 0)
        footer_size_ = 0;
    file_->seek(0);
}

bool FootedTga::seek(qint64 position) {
    return QIODevice::seek(position) && (position >= file_size_ || file_->seek(position));
}

qint64 FootedTga::readData(char* data, qint64 most) {
    const qint64 at = pos();
    qint64 got = 0;
    if (at < file_size_) {
        got = file_->read(data, std::min(most, file_size_ - at));
        if (got < 0)
            return -1;
        if (at + got < file_size_)
            return got;
    }
    const qint64 in_footer = std::max<qint64>(0, at + got - file_size_);
    const qint64 more = std::min(most - got, footer_size_ - in_footer);
    if (more > 0) {
        std::memcpy(data + got, kFooter + in_footer, static_cast<std::size_t>(more));
        got += more;
    }
    return got;
}
