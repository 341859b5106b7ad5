/*
 * Presents a regular file's content as one read-only span. The constructor maps the file if it can
 * and otherwise fills read_; in both cases bytes_ points at storage this object owns, and the
 * destructor unmaps only what was mapped.
 */
#include "engine/backend/sdl/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/core/EngineError.h"

namespace eng {

namespace {

// Closes the descriptor on every way out of the constructor, throws included. A mapping stays
// valid after its descriptor is closed.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

}  // namespace

MappedFile::MappedFile(const std::filesystem::path& file) {
    const FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        throw EngineError("cannot open \"" + file.string() + "\": " + std::strerror(errno));
    }
    struct stat status {};
    // Opening a directory read-only can succeed, so the file type is checked as well.
    if (::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        throw EngineError("\"" + file.string() + "\" is not a readable file");
    }
    const auto size = static_cast<std::size_t>(status.st_size);
    // mmap refuses a length of 0, so an empty file goes to the read path, where the loop does not
    // run and the span is empty.
    if (size > 0) {
        void* at = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd.get(), 0);
        if (at != MAP_FAILED) {
            mapped_ = at;
            mappedSize_ = size;
            bytes_ = {static_cast<const std::uint8_t*>(at), size};
            return;
        }
    }
    // No mapping (an empty file, or a file system without it): the bytes are read instead.
    read_.resize(size);
    std::size_t have = 0;
    // One read may return less than asked: of 10 bytes, 6 may come first, and the next call asks
    // for 4 at offset 6. An end before the expected size is an error, so no zero-filled tail is
    // passed off as content.
    while (have < size) {
        const ssize_t got = ::read(fd.get(), read_.data() + have, size - have);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            throw EngineError("cannot read \"" + file.string() +
                              "\": " + (got < 0 ? std::strerror(errno) : "it ended early"));
        }
        have += static_cast<std::size_t>(got);
    }
    bytes_ = read_;
}

MappedFile::~MappedFile() {
    if (mapped_ != nullptr) {
        ::munmap(mapped_, mappedSize_);
    }
}

}  // namespace eng
