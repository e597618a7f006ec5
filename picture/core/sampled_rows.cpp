#include "picture/core/sampled_rows.h"

void SampledRows::Begin(const FileStamp& now, const SampledLayout& layout) {
    const bool same_layout = layout.start == layout_.start && layout.width == layout_.width &&
                             layout.height == layout_.height && layout.step == layout_.step;
    if (keeping_ && same_layout && Unchanged(stamp_, now))
        return;
    Clear();
    stamp_ = now;
    layout_ = layout;
    keeping_ = StampSettled(now);
}

const unsigned char* SampledRows::Find(int y, int left, int right) const {
    const auto at = rows_.find(y);
    if (at == rows_.end() || left < at->second.left)
        return nullptr;
    const Row& row = at->second;
    const long long step = layout_.step;
    const long long first = (static_cast<long long>(left) - row.left) / step;
    const long long count = (static_cast<long long>(right) - left + step - 1) / step;
    if (3 * static_cast<unsigned long long>(first + count) > row.bgr.size())
        return nullptr;
    return row.bgr.data() + 3 * first;
}

void SampledRows::Keep(int y, int left, const unsigned char* bgr, int count) {
    if (!keeping_ || count <= 0)
        return;
    const std::size_t bytes = 3 * static_cast<std::size_t>(count);
    if (bytes > kLimit)
        return;
    Row& row = rows_[y];
    bytes_ -= row.bgr.size();
    if (bytes_ + bytes > kLimit) {
        rows_.clear();
        bytes_ = 0;
    }
    Row& kept = rows_[y];
    kept.left = left;
    kept.bgr.assign(bgr, bgr + bytes);
    bytes_ += bytes;
}

void SampledRows::Clear() {
    rows_.clear();
    bytes_ = 0;
    keeping_ = false;
}
