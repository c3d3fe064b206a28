// MEMCOPY: bytes of the program's own memory at an address a script supplies
// (typically one that a library call returned). The address is untrusted, so the
// bytes are read through the kernel (process_vm_readv on our own process), which
// reports an unreadable range as an error instead of faulting: a bad address
// gives an empty value and the program goes on.
//
// Addresses are 64-bit on Linux, so the address is the expression's whole value
// (up to 2^53, what a number holds exactly), not a 32-bit integer.
#include <sys/uio.h>
#include <unistd.h>

#include <cmath>

#include "commands/keywords/keywords.h"
#include "core/expressions/expression.h"

namespace qz::keywords {
namespace {

constexpr double kLargestAddress = 9007199254740992.0;  // 2^53
// Read in pieces, so that a bad address fails before much memory is taken.
constexpr size_t kPiece = size_t{1} << 20;

// Reads exactly `length` bytes from `address`; false when any of them is unreadable.
bool ReadOwnMemory(uintptr_t address, size_t length, std::string& bytes) {
  bytes.clear();
  while (bytes.size() < length) {
    const size_t piece = std::min(kPiece, length - bytes.size());
    const size_t done = bytes.size();
    bytes.resize(done + piece);
    iovec local{bytes.data() + done, piece};
    iovec remote{reinterpret_cast<void*>(address + done), piece};
    if (process_vm_readv(getpid(), &local, 1, &remote, 1, 0) != static_cast<ssize_t>(piece)) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::string MemCopy(Reference& ref) {
  const auto [addressText, lengthText, unused] = SplitArgs(ref.args, 2, false);
  const double address = std::round(CalcExpr(addressText));
  const int32_t length = ExprInt32(lengthText);
  if (!(address > 0) || address > kLargestAddress || length <= 0) return {};
  if (static_cast<size_t>(length) > kMaxKeywordValue) return {};
  std::string bytes;
  if (!ReadOwnMemory(static_cast<uintptr_t>(address), static_cast<size_t>(length), bytes)) {
    return {};
  }
  return bytes;
}

}  // namespace qz::keywords
