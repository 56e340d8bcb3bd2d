// A few bytes that programs on one desktop share.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace desktop {

// All who hold the same name see the same bytes. These start empty, and again once the last holder
// has gone, however it went. Where nothing can be shared, a holder has bytes of its own.
class SharedData {
 public:
  explicit SharedData(std::string_view name);
  ~SharedData();

  // Never waits for another holder.
  std::string Read() const;
  // Adds to the end, unless the whole would then be longer than the limit.
  bool Append(std::string_view bytes, size_t limit);

  // A token that one holder at a time has, until it gives it back or ends.
  bool TakeToken();
  void ReturnToken();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace desktop
