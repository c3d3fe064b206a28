#pragma once
// A C library that only some scripts need, opened by its fixed file name
// ("libcups.so.2") the first time a script uses it instead of at every start:
// each library linked into the program costs its load and symbol binding even
// for a script that never touches it. Each library has one list of the
// functions it offers (QZ_LIBRARY_FUNCTIONS below), from which its table of
// typed function pointers and the code that fills it are made; the table is
// kept for the process: a library once opened stays loaded, as threads it
// started may still run at the end.
#include <atomic>
#include <string>

namespace qz {

// How a caller asks for a library: at a use that needs it, when a missing one
// is said once on stderr, or to look only (getting ready ahead of a use, or
// choosing between ways), when it is said nowhere.
enum class LibraryUse { kNeeded, kLookOnly };

class OptionalLibrary {
 public:
  // soname: "libcups.so.2"; package: the Debian package that brings it
  // ("libcups2"), which the program's package only recommends.
  OptionalLibrary(const char* soname, const char* package);
  // A library loaded already (handle), or why it is not (problem); name is what
  // messages call it.
  OptionalLibrary(void* handle, std::string name, std::string problem);
  OptionalLibrary(const OptionalLibrary&) = delete;
  OptionalLibrary& operator=(const OptionalLibrary&) = delete;

  // Points `slot` at the library's function or data `symbol`; a missing
  // library or symbol leaves it null and makes the library unusable.
  template <typename Entry>
  void Bind(Entry*& slot, const char* symbol) {
    slot = reinterpret_cast<Entry*>(Symbol(symbol));
  }

  // True when the library and every function bound so far were found.
  bool Usable() const { return problem_.empty(); }
  // Why the library is unusable, naming its package ("libfluidsynth.so.3 is
  // not installed (apt install libfluidsynth3)"); reported once on the
  // standard error stream.
  const std::string& Problem() const { return problem_; }
  // Reports the problem once; false when the library is unusable.
  bool CheckUsable();
  // Usable(), or CheckUsable() for a use that needs the library.
  bool Check(LibraryUse use) { return use == LibraryUse::kNeeded ? CheckUsable() : Usable(); }

 private:
  void* Symbol(const char* symbol);

  std::string soname_;
  std::string package_;
  void* handle_ = nullptr;
  std::string problem_;
  std::atomic<bool> reported_ = false;
};

// Whether the loader's reason for a failed load is a library it could not
// find (the library itself, or one it needs).
bool LibraryNotFound(const std::string& reason);

// The library of a function table, opened once for the process (soname and
// package are read on the first call only).
template <typename Functions>
OptionalLibrary& LibraryOf(const char* soname, const char* package) {
  static OptionalLibrary library(soname, package);
  return library;
}

// The function table of that library; nullptr when the library is unusable.
template <typename Functions>
const Functions* LibraryFunctions(const char* soname, const char* package,
                                  LibraryUse use = LibraryUse::kNeeded) {
  OptionalLibrary& library = LibraryOf<Functions>(soname, package);
  static const Functions functions = Functions::BindAll(library);
  return library.Check(use) ? &functions : nullptr;
}

// Declares the table `Name` of a library from its list: LIST(F) names each
// function once as F(member, symbol), and the table gets one typed pointer
// `member` per entry (data symbols too) and BindAll, which fills them.
#define QZ_LIBRARY_MEMBER(member, symbol) decltype(&symbol) member = nullptr;
#define QZ_LIBRARY_BINDING(member, symbol) library.Bind(functions.member, #symbol);
#define QZ_LIBRARY_FUNCTIONS(Name, LIST)                  \
  struct Name {                                           \
    LIST(QZ_LIBRARY_MEMBER)                               \
    static Name BindAll(::qz::OptionalLibrary& library) { \
      Name functions;                                     \
      LIST(QZ_LIBRARY_BINDING)                            \
      return functions;                                   \
    }                                                     \
  };

// The same, and the accessor `Accessor(use)` of the library's table (opened
// from soname on the first call): nullptr when the library or one of its
// functions is missing, which a use that needs it says once on stderr, naming
// the package. `Accessor##Library()` is the library itself, opened with its
// table, for the reason it is unusable.
#define QZ_OPTIONAL_LIBRARY(Name, Accessor, soname, package, LIST)                \
  QZ_LIBRARY_FUNCTIONS(Name, LIST)                                                \
  inline const Name* Accessor(::qz::LibraryUse use = ::qz::LibraryUse::kNeeded) { \
    return ::qz::LibraryFunctions<Name>(soname, package, use);                    \
  }                                                                               \
  inline const ::qz::OptionalLibrary& Accessor##Library() {                       \
    Accessor(::qz::LibraryUse::kLookOnly);                                        \
    return ::qz::LibraryOf<Name>(soname, package);                                \
  }

}  // namespace qz
