#pragma once
// Expansion of the compressed setup files of the classic system ("x.dl_", made
// by COMPRESS.EXE: the SZDD format, also its QBasic variant) through libmspack.
// A file without the format's signature is not compressed and is left to a plain
// copy, as the classic expansion copied such files unchanged.
//
// The compressed file is outside input: the length its header declares is
// checked against what its data can hold at most, the output may not grow past
// that length, and a file whose data ends early or breaks off is corrupt.
// Nothing is read or written beyond the two descriptors.

namespace qz {

enum class Expansion {
  kExpanded,       // the target holds the declared length of expanded data
  kNotCompressed,  // no signature: nothing was written
  kCorrupt,        // truncated, broken, or declaring more than it can hold
  kWriteFailed,    // the target refused data (a full disk), or libmspack is missing
};

// Expands the compressed file open at sourceFd (read from its start, by
// position) into targetFd (written from where it stands).
Expansion ExpandSzdd(int sourceFd, int targetFd);

}  // namespace qz
