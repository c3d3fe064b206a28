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

std::string GuardedCall(const std::function<void()>& call) {
  try {
    call();
    return {};
  } catch (const std::exception& failure) {
    return std::string("exception: ") + failure.what();
  } catch (...) {
    return "exception";
  }
}

}  // namespace

std::string RunContained(const std::function<void()>& call) {
  FaultHandlers handlers;
  sigjmp_buf here;
  sigjmp_buf* const outer = tActiveCall;
  std::string reason;
  // Not 0 only after the jump back from a fault, which restores the signal mask.
  const int fault = sigsetjmp(here, 1);
  if (fault == 0) {
    tActiveCall = &here;
    reason = GuardedCall(call);
  } else {
    reason = "signal " + std::to_string(fault);
  }
  tActiveCall = outer;
  return reason;
}

}  // namespace qz
