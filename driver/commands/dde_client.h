// The conversations that command scripts hold with outside programs. Every wait dispatches
// messages, with the busy flag set.
#pragma once

#include <string>
#include <string_view>

#include "driver/shell/driver.h"

namespace krv {

// The numbers that scripts find in "ddeResult".
enum class DdeCode {
  Done = 0,
  NoSuchConversation = 1,
  NotConnected = 3,
  RequestFailed = 4,
  PokeFailed = 6,
  ServerDied = 7,
  ExecuteFailed = 8,
  TimedOut = 10,
  EmptyName = 11,
};
template <class T>
using DdeAnswer = sys::Expected<T, DdeCode>;

// Tries until the time-out. Fails, showing nothing, only when the driver is closing.
Result<DdeAnswer<ConversationHandle>> DdeConnectWithRetry(Driver& driver, std::string_view service,
                                                          std::string_view topic);

DdeCode DdeExecuteText(Driver& driver, ConversationHandle handle, std::string_view commands);
DdeCode DdePokeText(Driver& driver, ConversationHandle handle, std::string_view item,
                    std::string_view data);
// The first line of the answer.
DdeAnswer<std::string> DdeRequestText(Driver& driver, ConversationHandle handle,
                                      std::string_view item);

DdeCode DdeDisconnectOne(Driver& driver, ConversationHandle handle);
void DdeDisconnectAll(Driver& driver);
// Deletes every variable that holds the conversation, whichever command owns it.
void DropConversationVariable(Driver& driver, ConversationHandle handle);

// In milliseconds; 0 restores the default.
void SetDdeTimeout(Driver& driver, uint32_t count);

// In either role, a value counts up to its first line end.
std::string_view FirstDdeLine(std::string_view data);

}  // namespace krv
