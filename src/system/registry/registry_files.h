#pragma once
// The files that hold the registry roots, one a root in the Windows folder:
// "HKEY_LOCAL_MACHINE.reg", "HKEY_CLASSES_ROOT.reg", ... and for the current user
// "HKEY_CURRENT_USER.<uid>.reg", so users who share a Windows folder keep their own
// settings. Each file is a log of changes (registry_records.h).
//
// A change takes the root's lock (a file lock on "<file>.lock"), reads what other
// programs appended, and appends one record; when the appended records outnumber
// those of the last rewrite, the file is rewritten in one step (ReplaceFile). An
// append that does not fit (a full disk) is taken back, and a rewrite that does
// not fit leaves the old file, so the store stays whole. A reader takes no lock:
// it sees whole records only. Each program keeps the tree of
// every root it read with the file's generation and the bytes it has parsed, so a
// read costs one look at the file's header and size as long as nobody changed it.
//
// A damaged file (a line that is no record: a flipped bit, an edit by hand; or a
// cut: fewer records than the header counts, a last record without its line end)
// keeps every record that can be read, before and after the damage. A cut is
// judged under the lock, where no record is still being written. The first
// program that reads it moves it aside as "<file>.corrupt" (or "<file>N.corrupt",
// the first free name) and writes those records as a new file; the user hears of
// it once, on stderr and through the registry command ("Registry-Datei
// beschädigt: " and the copy's name). A file of another user is not mended: its
// readable records serve.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "system/registry/registry_records.h"
#include "system/registry/registry_tree.h"

namespace qz {

// The largest store file that is read.
inline constexpr size_t kMaxStoreBytes = 256 * 1024 * 1024;
// Appended records that never cause a rewrite by themselves.
inline constexpr uint64_t kMinJournalRecords = 1024;

// The native path of a root's file; none for a root that is not kept (the
// performance data) or when there is no Windows folder.
std::optional<std::string> RootFile(int32_t root);

// The tree of a root as its file holds it now; empty when the file is missing or
// not a store file; none for a root that is not kept. Valid until the next call
// into the store.
const RegKey* LoadRoot(int32_t root);

// Makes the change and records it in the root's file. False when the change
// changes nothing (a value or key to delete that is not there), the root is not
// kept, or the file cannot be written.
bool ChangeRoot(int32_t root, const RegChange& change);

// The damaged files found since the last call (the copy's name where one was
// kept), for the registry command to report.
std::vector<std::string> TakeDamageNotices();

}  // namespace qz
