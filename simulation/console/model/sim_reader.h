// A filer reader that also knows the counts, nesting and English texts of simulation files.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/filer/filer.h"
#include "platform/system/scope_exit.h"

namespace halvorn {

// Files hold some texts in English, which become those of the string table as they are read.
enum class StoredText { Caption, Local, State, Address, Error, Count };

class SimReader : public forms::Reader {
 public:
  explicit SimReader(std::string_view data);

  // The length of a list, which is stored as its last index. Never more than the data could hold.
  size_t ReadCount();

  // Counts one level of nesting while the result lives, and throws when there are too many.
  auto Descend() {
    if (depth_ == kMaxDepth) throw forms::FilerError::InvalidValue();
    ++depth_;
    return sys::ScopeExit([this] { --depth_; });
  }

  void Localize(StoredText kind, std::string& text) const;

 private:
  struct Translation {
    std::string_view stored;
    std::string shown;
  };

  // Deeper than any path can reach, and far from the end of the stack.
  static constexpr int kMaxDepth = 256;

  int depth_ = 0;
  std::vector<Translation> translations_[static_cast<size_t>(StoredText::Count)];
};

}  // namespace halvorn
