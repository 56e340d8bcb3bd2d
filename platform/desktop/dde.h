// DDE between programs. Every name and value is a text in the active code page.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/system/expected.h"

namespace desktop {

// The numbers that messages show.
enum class DdeError {
  TimedOut = 0x4002,
  NotProcessed = 0x4009,    // the server refused, or has no data
  NoConversation = 0x400A,  // nobody serves that service and topic
  ServerDied = 0x400E,
  SystemError = 0x400F,  // there is no bus to be had, or the program is a server already
};
template <class T>
using DdeResult = sys::Expected<T, DdeError>;
using DdeStatus = DdeResult<void>;

// The handlers run inside whichever message loop is waiting, also a modal dialog's, and may run a
// loop of their own; further calls are served meanwhile. False, no text, or no handler at all tells
// the client "not processed".
struct DdeService {
  std::string name;   // matches in any case
  std::string topic;  // likewise; calls on any other topic are refused
  std::function<std::optional<std::string>(const std::string& item)> request;
  std::function<bool(const std::string& item, const std::string& data)> poke;
  std::function<bool(const std::string& commands)> execute;
};

// Serves for as long as it exists; a program has one at a time. When another program offers the
// same service, clients reach the earlier one until that ends.
class DdeServer {
 public:
  static DdeResult<DdeServer> Start(DdeService service);

 private:
  class State;
  explicit DdeServer(std::shared_ptr<State> state) : state_(std::move(state)) {}

  std::shared_ptr<State> state_;
};

// A client's link to one server; destroying it disconnects. Each call waits for its answer, at most
// for the time-out, and dispatches messages meanwhile. WM_QUIT ends the wait as a time-out does.
// The link may be destroyed during such a wait, and from its own OnServerEnded handler.
class DdeLink {
 public:
  // One attempt: it fails at once with NoConversation while nobody offers the service.
  static DdeResult<DdeLink> Connect(std::string_view service, std::string_view topic,
                                    std::chrono::milliseconds timeout);

  DdeLink(DdeLink&&) noexcept;
  DdeLink& operator=(DdeLink&&) noexcept;
  ~DdeLink();

  DdeResult<std::string> Request(std::string_view item, std::chrono::milliseconds timeout) const;
  DdeStatus Poke(std::string_view item, std::string_view data,
                 std::chrono::milliseconds timeout) const;
  DdeStatus Execute(std::string_view commands, std::chrono::milliseconds timeout) const;

  // Called once, from the message loop, when the server stops serving or dies.
  void OnServerEnded(std::function<void()> handler);

 private:
  class State;
  explicit DdeLink(std::unique_ptr<State> state);

  std::unique_ptr<State> state_;
};

}  // namespace desktop
