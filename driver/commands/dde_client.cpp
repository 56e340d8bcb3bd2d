/*
 * Opens and uses the DDE conversations of command scripts. A successful connection goes into a
 * list in the driver under a new number; scripts keep the number, and later calls look the link up
 * by it. Connecting and transactions raise one shared busy flag, which tells the rest of the
 * driver to stay on the item while messages are dispatched. Outcomes return as DdeCode values.
 * When a server ends, its callback removes both the list entry and the script variables that hold
 * its number.
 */
#include "driver/commands/dde_client.h"

#include <algorithm>

#include "platform/gui/application.h"
#include "platform/gui/dialog.h"
#include "platform/gui/loop.h"
#include "platform/system/clock.h"
#include "platform/system/scope_exit.h"

namespace krv {
namespace {

using desktop::DdeError;
using desktop::DdeLink;
using std::chrono::milliseconds;

// Serves twice: as the longest wait for a message between two attempts, and as the least time that
// an attempt is given.
constexpr milliseconds kRetryPause{20};
constexpr size_t kLongestAnswer = 65'533;

// The caller must keep the result in a variable. The flag drops when that object dies, which
// covers every way out of the caller; a discarded result would lower it at once.
auto HoldBusyFlag(DdeState& dde) {
  dde.busy = true;
  return sys::ScopeExit([&dde] { dde.busy = false; });
}

// Dispatches a message, if one comes soon. False when the driver is closing; the message that says
// so stays for the loops further out.
bool PauseBeforeRetry(Driver& driver) {
  std::optional<gui::Msg> message = gui::WaitMessage([&] { return driver.closing; }, kRetryPause);
  // No message means either that the pause ran out or that closing began, so the closing flag is
  // read again to tell them apart.
  if (!message) return !driver.closing;
  if (message->id == gui::WM_QUIT) {
    // The message has already left the queue. Unless it is posted again with its exit code, the
    // outer loops would not learn that they must end.
    gui::PostQuitMessage(message->As<int>());
    return false;
  }
  if (message->window == driver.mainWindow &&
      (message->id == gui::WM_CLOSE || message->id == gui::WM_DESTROY)) {
    // Posted again rather than dispatched, so that the main window is not taken down in the middle
    // of a running command.
    driver.mainWindow.Post(message->id);
    return false;
  }
  // The item dialog is the current dialog while items are shown: its keys, a move among them,
  // reach it here as in its own loop, and are answered that the test is busy.
  const gui::Window dialog =
      driver.activeModelessDialog ? driver.activeModelessDialog : driver.itemDialog;
  // IsDialogMessage delivers the messages it accepts; dispatching those as well would handle them
  // twice.
  if (!dialog || !gui::IsDialogMessage(dialog, *message)) gui::DispatchMessage(*message);
  return true;
}

ConversationHandle AddDdeConversation(Driver& driver, DdeLink link) {
  DdeState& dde = driver.scripts.dde;
  const ConversationHandle handle = ++dde.lastHandle;
  // The callback keeps the number, not a pointer, because the link is moved into the list below.
  // If the conversation is already gone by then, both calls find nothing to remove.
  link.OnServerEnded([&driver, handle] {
    DdeDisconnectOne(driver, handle);
    DropConversationVariable(driver, handle);
  });
  dde.conversations.push_front({handle, std::move(link)});
  return handle;
}

// List nodes stay in place, so the pointer outlives changes to other conversations. It ends with
// its own entry and must not be kept across a disconnect.
const DdeLink* FindDdeConversation(const Driver& driver, ConversationHandle handle) {
  const std::list<DdeConversation>& conversations = driver.scripts.dde.conversations;
  const auto found = std::ranges::find(conversations, handle, &DdeConversation::handle);
  return found == conversations.end() ? nullptr : &found->link;
}

// The transaction is given the time-out.
auto DoDdeTransaction(Driver& driver, const auto& transaction) {
  const auto busy = HoldBusyFlag(driver.scripts.dde);
  const gui::WaitCursor hourglass;
  return transaction(driver.scripts.dde.timeout);
}

// A dead server is reported as such for any transaction. A time-out gives TimedOut (10) for
// execute and request but PokeFailed (6) for a poke.
DdeCode MapDdeError(DdeError error, DdeCode otherwise) {
  if (error == DdeError::ServerDied) return DdeCode::ServerDied;
  // A poke that times out has simply failed.
  if (error == DdeError::TimedOut && otherwise != DdeCode::PokeFailed) return DdeCode::TimedOut;
  return otherwise;
}

}  // namespace

// Two layers of failure: the outer one ends the command because the driver is closing, while the
// inner one is a code that the script can read. Empty names are answered before the busy flag goes
// up.
Result<DdeAnswer<ConversationHandle>> DdeConnectWithRetry(Driver& driver, std::string_view service,
                                                          std::string_view topic) {
  using Answer = DdeAnswer<ConversationHandle>;
  if (service.empty() || topic.empty()) return Answer(sys::Unexpected{DdeCode::EmptyName});

  const auto busy = HoldBusyFlag(driver.scripts.dde);
  const milliseconds deadline = sys::TickCount() + driver.scripts.dde.timeout;
  do {
    // With a time-out of 1000 ms and 400 ms gone, the next attempt gets 600 ms. Close to the
    // deadline it still gets 20 ms, so the limit is never zero or negative.
    const milliseconds left = std::max(deadline - sys::TickCount(), kRetryPause);
    if (auto link = DdeLink::Connect(service, topic, left)) {
      return Answer(AddDdeConversation(driver, *std::move(link)));
    }
    // Checked after the attempt, so even the shortest time-out allows one try.
    if (sys::TickCount() >= deadline) return Answer(sys::Unexpected{DdeCode::NotConnected});
  } while (PauseBeforeRetry(driver));

  // Reached only when the pause reports that the driver is closing. Error mail goes off before the
  // failure is made.
  SetErrorMailEnabled(driver, false);
  return Fail(Internal::Assert);
}

DdeCode DdeExecuteText(Driver& driver, ConversationHandle handle, std::string_view commands) {
  const DdeLink* link = FindDdeConversation(driver, handle);
  if (!link) return DdeCode::NoSuchConversation;
  const desktop::DdeStatus status =
      DoDdeTransaction(driver, [&](milliseconds limit) { return link->Execute(commands, limit); });
  return status ? DdeCode::Done : MapDdeError(status.error(), DdeCode::ExecuteFailed);
}

DdeCode DdePokeText(Driver& driver, ConversationHandle handle, std::string_view item,
                    std::string_view data) {
  const DdeLink* link = FindDdeConversation(driver, handle);
  if (!link) return DdeCode::NoSuchConversation;
  const desktop::DdeStatus status =
      DoDdeTransaction(driver, [&](milliseconds limit) { return link->Poke(item, data, limit); });
  return status ? DdeCode::Done : MapDdeError(status.error(), DdeCode::PokeFailed);
}

DdeAnswer<std::string> DdeRequestText(Driver& driver, ConversationHandle handle,
                                      std::string_view item) {
  const DdeLink* link = FindDdeConversation(driver, handle);
  if (!link) return sys::Unexpected{DdeCode::NoSuchConversation};
  const desktop::DdeResult<std::string> answer =
      DoDdeTransaction(driver, [&](milliseconds limit) { return link->Request(item, limit); });
  if (!answer) return sys::Unexpected{MapDdeError(answer.error(), DdeCode::RequestFailed)};
  // The limit counts the whole answer, before it is cut to its first line. A longer answer is a
  // failed request, not a shortened one.
  if (answer->size() > kLongestAnswer) return sys::Unexpected{DdeCode::RequestFailed};
  // Copied into a string, because the view points into the local answer.
  return std::string(FirstDdeLine(*answer));
}

// Removing the entry destroys its link. Variables that hold the number are untouched;
// DropConversationVariable deals with them.
DdeCode DdeDisconnectOne(Driver& driver, ConversationHandle handle) {
  const size_t removed = driver.scripts.dde.conversations.remove_if(
      [handle](const DdeConversation& conversation) { return conversation.handle == handle; });
  return removed > 0 ? DdeCode::Done : DdeCode::NoSuchConversation;
}

void DdeDisconnectAll(Driver& driver) {
  driver.scripts.dde.conversations.clear();
}

void DropConversationVariable(Driver& driver, ConversationHandle handle) {
  driver.run.variables.DeleteVariablesIf([handle](const Variable& variable) {
    // The kind must match too: an ordinary variable that happens to hold 3 survives the end of
    // conversation 3.
    return variable.kind == VariableKind::Conversation && variable.value == handle;
  });
}

void SetDdeTimeout(Driver& driver, uint32_t count) {
  driver.scripts.dde.timeout = count == 0 ? kDefaultDdeTimeout : milliseconds(count);
}

std::string_view FirstDdeLine(std::string_view data) {
  using namespace std::string_view_literals;
  // The sv suffix keeps the leading zero byte in the set; as a plain C string the set would be
  // empty. "12\r\n34" gives "12", and text without an end mark is returned whole.
  return data.substr(0, data.find_first_of("\0\r\n"sv));
}

}  // namespace krv
