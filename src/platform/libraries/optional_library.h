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

class OptionalLibrary {
 public:
  explicit OptionalLibrary(const char* soname);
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
  // Why the library is unusable ("libfluidsynth.so.3: cannot open shared
  // object file: …"); reported once on the standard error stream.
  const std::string& Problem() const { return problem_; }
  // Reports the problem once; false when the library is unusable.
  bool CheckUsable();

 private:
  void* Symbol(const char* symbol);

  std::string soname_;
  void* handle_ = nullptr;
  std::string problem_;
  std::atomic<bool> reported_ = false;
};

// The function table of a library opened once for the process (soname is read
// on the first call only); nullptr when the library is unusable.
template <typename Functions>
const Functions* LibraryFunctions(const char* soname) {
  static OptionalLibrary library(soname);
  static const Functions functions = Functions::BindAll(library);
  return library.CheckUsable() ? &functions : nullptr;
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

// The same, and the accessor `Accessor()` of the library's table (opened from
// soname on the first call): nullptr when the library or one of its functions
// is missing, which is said once on stderr.
#define QZ_OPTIONAL_LIBRARY(Name, Accessor, soname, LIST) \
  QZ_LIBRARY_FUNCTIONS(Name, LIST)                        \
  inline const Name* Accessor() { return ::qz::LibraryFunctions<Name>(soname); }

}  // namespace qz
