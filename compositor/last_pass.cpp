#include "compositor/last_pass.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "compositor/composite_file.h"
#include "compositor/coverage_mask.h"
#include "picture/core/bmp_header.h"
#include "picture/core/regular_file.h"

bool RepeatTrace(const LastPass& last) {
    // The header reader reads from a stream that ends where the file did, if it ended within the
    // header; the header writer writes into one that is thrown away.
    std::vector<unsigned char> head = last.head;
    unsigned char written[64];
    const StreamOwner in(head.empty() ? nullptr : fmemopen(head.data(), head.size(), "rb"));
    const StreamOwner out(fmemopen(written, sizeof written, "wb"));
    if (!in || !out)
        return false;
    int width = 0;
    int height = 0;
    ReadBmpHeader(in.get(), &width, &height);
    if (!last.way_line.empty())
        std::printf("%s\n", last.way_line.c_str());
    TraceAlphaCircle(last.radius);
    WriteBmpHeader(out.get(), last.width, last.height);
    return true;
}

bool CompositeStillWritten(const char* path, LastPass& last) {
    FileStamp now;
    if (!TakeStamp(path, false, &now) || !SameStamp(last.composite_file, now))
        return false;
    if (StampSettled(last.composite_file))
        return true;
    // Written too recently for its stamp to tell: compare its bytes, from a stamp taken first.
    const int fd = ::open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool holds = TakeStamp(fd, &now) && SameStamp(last.composite_file, now) &&
                       FileHoldsPicture(fd, last.composite.get(), last.width, last.height,
                                        last.composite_bytes, last.padded_composite);
    ::close(fd);
    if (holds)
        last.composite_file = now;
    return holds;
}
