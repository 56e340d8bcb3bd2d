/*
 * Draws account entries in two columns, with a picture chosen by the account's kind. The text of
 * an entry and its kind are held apart, the text in the list box and the kind in kinds_, and they
 * are matched by index alone. Whoever changes the items must therefore supply the kinds again,
 * either directly with SetKinds or through FillUserList, which looks the entries up by name.
 */
#include "simulation/console/dialogs/user_list.h"

#include <algorithm>

#include "platform/system/ascii.h"

namespace halvorn {
namespace {

constexpr int kEntryHeight = 18;
constexpr int kEntryIndent = 2;

// Returns the picture's width.
int DrawUserBitmap(gui::Surface& surface, const gui::Rect& rect, int32_t kind) {
  const gui::Bitmap picture = gui::Bitmap::Load(kind == kEveryone ? "World"
                                                : kind == kGroup  ? "UserGroup"
                                                                  : "User");
  // Centred in the height of the row: a picture 16 pixels high in a row of 18 is drawn 1 pixel
  // down.
  surface.DrawBitmap(picture, {rect.left, rect.top + (rect.height() - picture.size().height) / 2});
  return picture.size().width;
}

}  // namespace

const TUserInfo* FindUserInfo(const TComputerNode& computer, std::string_view name) {
  const auto user = std::ranges::find_if(
      computer.Users, [name](const TUserInfo& user) { return sys::EqualsNoCase(user.Name, name); });
  // The pointer leads into the computer's Users, so it holds only until accounts are inserted or
  // erased there.
  return user == computer.Users.end() ? nullptr : &*user;
}

UserList::UserList() {
  SetOwnerDraw(kEntryHeight, [this](const forms::DrawItem& entry) { DrawUserEntry(entry); });
}

void UserList::SetKinds(std::vector<int32_t> kinds) {
  kinds_ = std::move(kinds);
  Invalidate();
}

void UserList::DrawUserEntry(const forms::DrawItem& entry) const {
  using enum gui::TextFormat;
  const gui::TextFormats format{VerticalCenter, SingleLine, NoPrefix};
  const std::string text = item(entry.index);
  const size_t tab = text.find('\t');
  // The kinds may be fewer than the entries, for example before SetKinds is first called, so the
  // index is checked first.
  const int32_t kind = entry.index < std::ssize(kinds_) ? kinds_[entry.index] : kUser;

  gui::Rect name = entry.rect;
  name.left += kEntryIndent;
  // Copied before the picture moves the left edge of name, so descriptions line up at half the
  // width of the list whatever the picture's width.
  gui::Rect description = name;
  description.left += size().width / 2;
  name.left += DrawUserBitmap(entry.surface, name, kind) + 1;
  if (tab != text.npos) {
    // Ends the name where the description starts, so the two texts have separate rectangles.
    name.right = description.left;
    entry.surface.DrawText(description, text.substr(tab + 1), format);
  }
  // Without a tab the position is npos, and substr then yields the whole text.
  entry.surface.DrawText(name, text.substr(0, tab), format);
}

void FillUserList(UserList& list, TConsoleNode& node) {
  const auto* computer = FindAncestorOfClass<TComputerNode>(&node);
  if (!computer) return;
  std::vector<int32_t> kinds;
  for (const std::string& name : list.items()) {
    const TUserInfo* user = FindUserInfo(*computer, name);
    // A name without an account still gets a kind, because skipping it would shift the kinds of
    // the entries after it.
    kinds.push_back(user ? user->Kind : kUser);
  }
  list.SetKinds(std::move(kinds));
}

}  // namespace halvorn
