// A second stack on the same thread.
#pragma once

#include <ucontext.h>

#include <functional>

namespace test {

// The body and its caller take turns. The body must have returned before the fiber ends.
class Fiber {
 public:
  explicit Fiber(std::function<void()> body);
  Fiber(const Fiber&) = delete;
  Fiber& operator=(const Fiber&) = delete;
  ~Fiber();

  // Runs the body until it suspends itself or returns.
  void Resume();
  // From the body.
  void Suspend();

  bool running() const { return running_; }
  bool finished() const { return finished_; }

 private:
  struct Stack {
    const void* bottom = nullptr;
    size_t size = 0;
  };

  static void Enter();
  static void Switch(ucontext_t& from, ucontext_t& to, const Stack& next, Stack* previous);

  std::function<void()> body_;
  void* memory_;
  Stack callerStack_;
  ucontext_t own_{};
  ucontext_t caller_{};
  bool running_ = false;
  bool finished_ = false;
};

}  // namespace test
