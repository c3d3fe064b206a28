#include "platform/process/contained_call.h"

#include <setjmp.h>
#include <signal.h>

#include <array>
#include <exception>
#include <vector>

namespace qz {
namespace {

constexpr std::array<int, 5> kFaultSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// The innermost contained call of this thread; a fault outside one keeps the
// handler that was there before.
thread_local sigjmp_buf* tActiveCall = nullptr;

// Room to run the handler on when the fault is an exhausted stack.
constexpr size_t kFaultStackSize = 64 * 1024;

void OnFault(int signal) {
  if (tActiveCall) siglongjmp(*tActiveCall, signal);
  // Not inside a contained call (another thread): the default action.
  ::signal(signal, SIG_DFL);
  raise(signal);
}

// The fault handlers and their stack while a call runs; the previous ones come
// back after it.
class FaultHandlers {
 public:
  FaultHandlers() : stackBytes_(kFaultStackSize) {
    stack_t stack{};
    stack.ss_sp = stackBytes_.data();
    stack.ss_size = stackBytes_.size();
    stackSwapped_ = sigaltstack(&stack, &previousStack_) == 0;
    struct sigaction action {};
    action.sa_handler = OnFault;
    sigemptyset(&action.sa_mask);
    action.sa_flags = stackSwapped_ ? SA_ONSTACK : 0;
    for (size_t i = 0; i < kFaultSignals.size(); ++i) {
      sigaction(kFaultSignals[i], &action, &previous_[i]);
    }
  }
  ~FaultHandlers() {
    for (size_t i = 0; i < kFaultSignals.size(); ++i) {
      sigaction(kFaultSignals[i], &previous_[i], nullptr);
    }
    if (stackSwapped_) sigaltstack(&previousStack_, nullptr);
  }
  FaultHandlers(const FaultHandlers&) = delete;
  FaultHandlers& operator=(const FaultHandlers&) = delete;

 private:
  std::vector<char> stackBytes_;
  stack_t previousStack_{};
  bool stackSwapped_ = false;
  std::array<struct sigaction, kFaultSignals.size()> previous_{};
};

// Kept out of the frame that jumps back: nothing of a text lives there.
[[gnu::noinline]] void GuardedCall(const std::function<void()>& call, std::string* failure) {
  try {
    call();
  } catch (const std::exception& exception) {
    *failure = std::string("exception: ") + exception.what();
  } catch (...) {
    *failure = "exception";
  }
}

// The fault signal that ended the call, 0 when it came back.
[[gnu::noinline]] int CallCatchingFaults(const std::function<void()>& call, std::string* failure) {
  sigjmp_buf here;
  sigjmp_buf* const outer = tActiveCall;
  // Not 0 only after the jump back from a fault, which restores the signal mask.
  const int fault = sigsetjmp(here, 1);
  if (fault == 0) {
    tActiveCall = &here;
    GuardedCall(call, failure);
  }
  tActiveCall = outer;
  return fault;
}

}  // namespace

std::string RunContained(const std::function<void()>& call) {
  FaultHandlers handlers;
  std::string failure;
  const int fault = CallCatchingFaults(call, &failure);
  return fault == 0 ? failure : "signal " + std::to_string(fault);
}

}  // namespace qz
