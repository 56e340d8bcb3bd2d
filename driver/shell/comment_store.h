// Keeps the candidate's comments while the test runs, and makes the comment file of them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/run/run.h"

namespace krv {

enum class CommentContext {
  Item = 0,
  Feedback0 = 1,  // for a wrong answer
  Feedback1 = 2,  // for a correct one
  Exhibit = 3,
  Introduction = 4,
  Summary = 5,
  SectionScores = 6,
};

inline constexpr int kLongestComment = 0x4000;

// The pattern, filled with a random number, when no file has that name.
std::optional<std::string> MakeFreeFileName(std::string_view pattern);

// Chooses run.commentStorePath unless the run has one. The file comes with the first comment. Call
// it before the response log is created, so that a restart finds the comments. All that follows
// fails fatally.
Status CreateCommentTempFile(Run& run);
bool HasStoredComments(const Run& run);

// Empty when there is none.
Result<std::string> ReadCommentText(const Run& run, CommentContext context,
                                    std::string_view objectName);
// On the disk when it returns. A crash on the way leaves the store as it was.
Status SaveCommentText(Run& run, CommentContext context, std::string_view objectName,
                       std::string_view text);

// Writes the comment file, unless no comment has any text, and then deletes the store.
Status CollectComments(Run& run);

}  // namespace krv
