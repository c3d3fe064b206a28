#include "extensions/dll_calls/dll_invoke.h"

#include <cstring>

#include "extensions/dll_calls/ffi_library.h"

namespace qz {
namespace {

bool IsDllTextKind(DllKind kind) {
  return kind == DllKind::kText || kind == DllKind::kBuffer || kind == DllKind::kLateText;
}

// What one argument needs to live through the call.
struct DllFfiSlot {
  std::vector<char> bytes;  // a text or buffer with its closing NUL
  uint64_t number = 0;      // a by-reference number at its own width
  int32_t word = 0;         // a number passed by value
  void* pointer = nullptr;  // the address passed
};

int32_t DllWordOf(const DllArgument& arg) {
  switch (arg.Kind) {
    case DllKind::kInt16:
      return arg.IntValue;
    case DllKind::kByte:
      return arg.ByteValue;
    default:
      return arg.LongValue;
  }
}

void StoreDllSlotNumber(DllFfiSlot& slot, const DllArgument& arg) {
  switch (arg.Kind) {
    case DllKind::kInt16:
      std::memcpy(&slot.number, &arg.IntValue, sizeof arg.IntValue);
      break;
    case DllKind::kByte:
      std::memcpy(&slot.number, &arg.ByteValue, sizeof arg.ByteValue);
      break;
    default:
      std::memcpy(&slot.number, &arg.LongValue, sizeof arg.LongValue);
      break;
  }
}

void LoadDllSlotNumber(const DllFfiSlot& slot, DllArgument& arg) {
  switch (arg.Kind) {
    case DllKind::kInt16:
      std::memcpy(&arg.IntValue, &slot.number, sizeof arg.IntValue);
      break;
    case DllKind::kByte:
      std::memcpy(&arg.ByteValue, &slot.number, sizeof arg.ByteValue);
      break;
    default:
      std::memcpy(&arg.LongValue, &slot.number, sizeof arg.LongValue);
      break;
  }
}

// Fills the slot and gives the libffi type of the argument.
ffi_type* PrepareDllSlot(const FfiFunctions& ffi, DllFfiSlot& slot, const DllArgument& arg,
                         void*& value) {
  if (IsDllTextKind(arg.Kind)) {
    slot.bytes.assign(arg.Value.begin(), arg.Value.end());
    slot.bytes.push_back('\0');
    slot.pointer = slot.bytes.data();
  } else if (arg.ByReference()) {
    StoreDllSlotNumber(slot, arg);
    slot.pointer = &slot.number;
  } else {
    slot.word = DllWordOf(arg);
    value = &slot.word;
    return ffi.sint32;
  }
  value = &slot.pointer;
  return ffi.pointer;
}

void ReadBackDllSlot(const DllFfiSlot& slot, DllArgument& arg) {
  if (!IsDllTextKind(arg.Kind)) {
    LoadDllSlotNumber(slot, arg);
    return;
  }
  // The closing NUL stays out of the text; a late text comes back whole.
  const size_t length = slot.bytes.size() - 1;
  const char* bytes = slot.bytes.data();
  const size_t end = arg.Kind == DllKind::kLateText ? length : ::strnlen(bytes, length);
  arg.Value.assign(bytes, end);
}

}  // namespace

std::optional<int32_t> InvokeDllFunction(void* function, std::vector<DllArgument>& args) {
  const FfiFunctions* ffi = Ffi();
  if (!ffi) return std::nullopt;
  const size_t count = DllArgumentCount(args);
  std::vector<DllFfiSlot> ffiSlots(count);
  std::vector<ffi_type*> types(count);
  std::vector<void*> values(count);
  for (size_t i = 0; i < count; ++i) {
    types[i] = PrepareDllSlot(*ffi, ffiSlots[i], args[i + 2], values[i]);
  }
  ffi_cif cif;
  if (ffi->prepCif(&cif, FFI_DEFAULT_ABI, static_cast<unsigned>(count), ffi->sint32,
                   types.data()) != FFI_OK) {
    return std::nullopt;
  }
  ffi_arg result = 0;
  ffi->call(&cif, reinterpret_cast<void (*)()>(function), &result, values.data());
  for (size_t i = 0; i < count; ++i) {
    if (args[i + 2].ByReference()) ReadBackDllSlot(ffiSlots[i], args[i + 2]);
  }
  return static_cast<int32_t>(result);
}

std::string DllWrittenBackText(const DllArgument& arg) {
  switch (arg.Kind) {
    case DllKind::kInt16:
      return std::to_string(arg.IntValue);
    case DllKind::kInt32:
      return std::to_string(arg.LongValue);
    case DllKind::kByte:
      return std::to_string(arg.ByteValue);
    default:
      return arg.Value;
  }
}

}  // namespace qz
