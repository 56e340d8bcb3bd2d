/*
 * Runs a function on a mapped stack of its own and passes control between it and its caller within
 * one thread. Resume saves the caller's context and enters the body's, Suspend does the reverse,
 * and each returns when the other side switches back.
 */
#include "tests/support/gui/fiber.h"

#include <sanitizer/asan_interface.h>
#include <sys/mman.h>

#include <new>

// Null unless the address sanitizer runs, which must be told of each change of stack.
#pragma weak __sanitizer_start_switch_fiber
#pragma weak __sanitizer_finish_switch_fiber

namespace test {
namespace {

constexpr size_t kStackSize = 8 << 20;
constexpr size_t kGuardSize = 64 << 10;

// Enter takes no arguments and finds its fiber here, so Resume sets this before it switches.
Fiber* resumed = nullptr;

}  // namespace

Fiber::Fiber(std::function<void()> body)
    : body_(std::move(body)),
      memory_(mmap(nullptr, kStackSize, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0)) {
  if (memory_ == MAP_FAILED) throw std::bad_alloc();
  // Stacks grow downwards, so an overflow faults here instead of overwriting other memory.
  mprotect(memory_, kGuardSize, PROT_NONE);
  getcontext(&own_);
  own_.uc_stack = {.ss_sp = memory_, .ss_size = kStackSize};
  makecontext(&own_, Enter, 0);
}

Fiber::~Fiber() {
  // Poison marks left by frames would otherwise outlast the mapping.
  ASAN_UNPOISON_MEMORY_REGION(memory_, kStackSize);
  munmap(memory_, kStackSize);
}

void Fiber::Resume() {
  if (finished_) return;
  resumed = this;
  running_ = true;
  Switch(caller_, own_, {memory_, kStackSize}, nullptr);
}

void Fiber::Suspend() {
  running_ = false;
  Switch(own_, caller_, callerStack_, &callerStack_);
}

void Fiber::Enter() {
  Fiber& fiber = *resumed;
  if (__sanitizer_finish_switch_fiber) {
    __sanitizer_finish_switch_fiber(nullptr, &fiber.callerStack_.bottom, &fiber.callerStack_.size);
  }
  fiber.body_();
  fiber.finished_ = true;
  // There is no context to return to, so the body's end must switch away for good.
  fiber.Suspend();
}

// Not swapcontext, which the sanitizer intercepts with a warning.
void Fiber::Switch(ucontext_t& from, ucontext_t& to, const Stack& next, Stack* previous) {
  void* frames = nullptr;
  // getcontext returns a second time when the other side switches back. Being volatile, this is
  // then read from memory as true, and the switch is not repeated.
  volatile bool back = false;
  getcontext(&from);
  if (!back) {
    back = true;
    if (__sanitizer_start_switch_fiber) {
      __sanitizer_start_switch_fiber(&frames, next.bottom, next.size);
    }
    setcontext(&to);
  }
  if (__sanitizer_finish_switch_fiber) {
    __sanitizer_finish_switch_fiber(frames, previous ? &previous->bottom : nullptr,
                                    previous ? &previous->size : nullptr);
  }
}

}  // namespace test
