// The dialog in which the candidate comments on what is on the screen.
#pragma once

#include <string_view>

#include "driver/shell/comment_store.h"
#include "platform/gui/window.h"

namespace krv {

struct Driver;

// A test with a comment period takes comments on items, exhibits and feedback only then.
bool AreItemCommentsOffered(const Run& run);

// Edits the comment on the named item, exhibit or display. Fails fatally.
Status OpenCommentDialog(Driver& driver, gui::Window parent, CommentContext context,
                         std::string_view objectName);

// Collects the stored comments, those from before a restart too, into the comment file, and only
// then deletes the comment store. Does nothing when there is no store. Fails fatally.
Status WriteCommentFile(Driver& driver);

}  // namespace krv
