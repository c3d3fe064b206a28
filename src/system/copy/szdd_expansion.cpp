// libmspack reads and writes through an mspack_system of ours: its "file names"
// are our stream records, so the library never opens a file by name, and the
// output stream enforces the declared length.
#include "system/copy/szdd_expansion.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include "system/copy/mspack_library.h"

namespace qz {
namespace {

constexpr std::string_view kSignature("SZDD\x88\xF0\x27\x33", 8);
constexpr std::string_view kQBasicSignature("SZ \x88\xF0\x27\x33\xD1", 8);
// The data begins after a 14-byte header (12 for the QBasic variant); each group
// of at most 17 data bytes (a flag byte and 8 references of 2 bytes) gives at most
// 8 x 18 bytes, so the data can hold at most 9 bytes for each byte it has.
constexpr off_t kShortestHeader = 12;
constexpr off_t kMostBytesPerDataByte = 9;

struct Stream {
  mspack_file base{};  // first: libmspack hands this back as the file
  int fd = -1;
  off_t position = 0;  // the reading stream's position
  off_t size = 0;      // the reading stream's size
  off_t limit = 0;     // the writing stream's limit
  off_t written = 0;
  bool overflow = false;
  bool writeFailed = false;
};

Stream& StreamOf(mspack_file* file) { return *reinterpret_cast<Stream*>(file); }

mspack_file* OpenStream(mspack_system*, const char* name, int) {
  // The name is the stream record itself.
  Stream* stream = reinterpret_cast<Stream*>(const_cast<char*>(name));
  stream->position = 0;
  return &stream->base;
}

void CloseStream(mspack_file*) {}

int ReadStream(mspack_file* file, void* buffer, int bytes) {
  Stream& stream = StreamOf(file);
  if (bytes < 0) return -1;
  for (;;) {
    const ssize_t got = pread(stream.fd, buffer, static_cast<size_t>(bytes), stream.position);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    stream.position += got;
    return static_cast<int>(got);
  }
}

int WriteStream(mspack_file* file, void* buffer, int bytes) {
  Stream& stream = StreamOf(file);
  if (bytes < 0 || stream.written + bytes > stream.limit) {
    stream.overflow = true;
    return -1;
  }
  const char* data = static_cast<const char*>(buffer);
  size_t left = static_cast<size_t>(bytes);
  while (left > 0) {
    const ssize_t put = write(stream.fd, data, left);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      stream.writeFailed = true;
      return -1;
    }
    data += put;
    left -= static_cast<size_t>(put);
  }
  stream.written += bytes;
  return bytes;
}

int SeekStream(mspack_file* file, off_t offset, int mode) {
  Stream& stream = StreamOf(file);
  off_t base = 0;
  if (mode == MSPACK_SYS_SEEK_CUR) base = stream.position;
  if (mode == MSPACK_SYS_SEEK_END) base = stream.size;
  if (offset < -base || offset > stream.size - base) return -1;
  stream.position = base + offset;
  return 0;
}

off_t TellStream(mspack_file* file) { return StreamOf(file).position; }

void NoMessage(mspack_file*, const char*, ...) {}
void* Allocate(mspack_system*, size_t bytes) { return std::malloc(bytes); }
void Release(void* memory) { std::free(memory); }
void CopyBytes(void* source, void* target, size_t bytes) { std::memmove(target, source, bytes); }

mspack_system streamSystem = {OpenStream, CloseStream, ReadStream, WriteStream,
                              SeekStream, TellStream,  NoMessage,  Allocate,
                              Release,    CopyBytes,   nullptr};

bool HasSignature(int fd) {
  char head[8] = {};
  if (pread(fd, head, sizeof head, 0) != static_cast<ssize_t>(sizeof head)) return false;
  const std::string_view start(head, sizeof head);
  return start == kSignature || start == kQBasicSignature;
}

struct DecompressorDeleter {
  const MsPackFunctions* mspack;
  void operator()(msszdd_decompressor* decompressor) const {
    mspack->destroySzddDecompressor(decompressor);
  }
};

}  // namespace

Expansion ExpandSzdd(int sourceFd, int targetFd) {
  if (!HasSignature(sourceFd)) return Expansion::kNotCompressed;
  struct stat source {};
  if (fstat(sourceFd, &source) != 0) return Expansion::kCorrupt;
  Stream in;
  in.fd = sourceFd;
  in.size = source.st_size;
  Stream out;
  out.fd = targetFd;

  const MsPackFunctions* mspack = MsPack();
  if (!mspack) return Expansion::kWriteFailed;
  const std::unique_ptr<msszdd_decompressor, DecompressorDeleter> decompressor(
      mspack->createSzddDecompressor(&streamSystem), DecompressorDeleter{mspack});
  if (!decompressor) return Expansion::kWriteFailed;
  msszddd_header* header = decompressor->open(decompressor.get(), reinterpret_cast<char*>(&in));
  if (!header) return Expansion::kCorrupt;
  const off_t most = std::max<off_t>(0, in.size - kShortestHeader) * kMostBytesPerDataByte;
  int result = MSPACK_ERR_DATAFORMAT;
  if (header->length >= 0 && header->length <= most) {
    out.limit = header->length;
    result = decompressor->extract(decompressor.get(), header, reinterpret_cast<char*>(&out));
  }
  decompressor->close(decompressor.get(), header);
  if (out.writeFailed) return Expansion::kWriteFailed;
  if (result != MSPACK_ERR_OK || out.overflow || out.written != out.limit) {
    return Expansion::kCorrupt;
  }
  return Expansion::kExpanded;
}

}  // namespace qz
