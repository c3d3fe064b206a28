// The shared library that the library-call tests call into: functions whose
// results show what arrived (argument order, widths) and functions that write
// through the pointers they get.
#include <cstdint>
#include <cstring>

extern "C" {

// 1, 2, 3 gives 123: the first argument is the first parameter.
int dll_fixture_order3(int first, int second, int third) {
  return first * 100 + second * 10 + third;
}

// The 32-bit value as it arrived (a 16-bit argument sign-extended, a byte zero-extended).
int dll_fixture_echo(int value) { return value; }

// Fills a buffer of the given size with "Hallo" (cut to fit, NUL-terminated).
int dll_fixture_fill(char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  const char text[] = "Hallo";
  const int length = size - 1 < 5 ? size - 1 : 5;
  std::memcpy(buffer, text, static_cast<size_t>(length));
  buffer[length] = '\0';
  return length;
}

// Writes 8 bytes through a pointer to a 32-bit integer: the low half 7.
int dll_fixture_write_long(int* target) {
  const int64_t value = (int64_t{1} << 32) + 7;
  std::memcpy(target, &value, sizeof value);
  return 8;
}

// Upper-cases an ASCII text in place; its length.
int dll_fixture_upper(char* text) {
  int length = 0;
  for (; text[length]; ++length) {
    if (text[length] >= 'a' && text[length] <= 'z')
      text[length] = static_cast<char>(text[length] - 32);
  }
  return length;
}

// Ends the text after its first character, leaving the rest behind the NUL.
int dll_fixture_cut(char* text) {
  if (text[0]) text[1] = '\0';
  return 1;
}

// Counts its calls from 1; a library freed and loaded again starts over.
int dll_fixture_count() {
  static int calls = 0;
  return ++calls;
}
}
