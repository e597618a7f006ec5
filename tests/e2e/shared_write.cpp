// Writes a file through a shared mapping the way that leaves its times as they were: every page
// is written once first (which stamps the file), and only when a line comes on standard input is
// the new content copied in, to pages that are dirty already.
//
//   shared_write FILE SOURCE
//
// FILE and SOURCE have the same size. Exits 0 when the write left FILE's modification and change
// times as they were, 3 when the kernel wrote the pages back meanwhile and the write stamped the
// file after all, 1 on any other failure.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace {

bool SameTimes(const struct stat& a, const struct stat& b) {
    return a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: shared_write FILE SOURCE\n");
        return 1;
    }
    std::ifstream in(argv[2], std::ios::binary);
    const std::string source{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const int fd = ::open(argv[1], O_RDWR);
    struct stat before;
    if (fd < 0 || ::fstat(fd, &before) != 0 || source.empty() ||
        static_cast<std::size_t>(before.st_size) != source.size()) {
        std::fprintf(stderr, "shared_write: %s cannot be mapped, or its size is not %s's\n",
                     argv[1], argv[2]);
        return 1;
    }
    void* mapped = ::mmap(nullptr, source.size(), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (mapped == MAP_FAILED) {
        std::perror("shared_write: mmap");
        return 1;
    }
    auto* bytes = static_cast<volatile char*>(mapped);
    for (std::size_t at = 0; at < source.size(); at += 4096)
        bytes[at] = bytes[at];
    std::printf("pages dirty\n");
    std::fflush(stdout);

    std::string line;
    std::getline(std::cin, line);
    ::fstat(fd, &before);
    for (std::size_t i = 0; i < source.size(); ++i)
        bytes[i] = source[i];
    struct stat after;
    ::fstat(fd, &after);
    ::munmap(mapped, source.size());
    ::close(fd);
    if (!SameTimes(before, after)) {
        std::fprintf(stderr, "shared_write: the write stamped %s\n", argv[1]);
        return 3;
    }
    std::printf("written, times unchanged\n");
    return 0;
}
