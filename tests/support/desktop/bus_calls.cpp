// The part of VirtualDesktop that speaks to programs as an outside peer does, through gdbus.
#include <algorithm>

#include "platform/system/ascii.h"
#include "platform/system/format.h"
#include "tests/support/desktop/virtual_desktop.h"

namespace test {
namespace {

// Writes the text as a string in the GVariant notation that gdbus reads its arguments in: it's
// becomes 'it\'s'. The backslash needs an escape as well, or it would change the meaning of the
// character after it.
std::string Quote(std::string_view text) {
  std::string quoted = "'";
  for (const char c : text) {
    if (c == '\'' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + '\'';
}

// The text in a reply such as ('one\ntwo',).
std::string Unquote(std::string_view reply) {
  // The order is that of the character codes, so an index added to '\a' gives the character: 'n'
  // is at 3, and 7 + 3 is 10, the line feed.
  constexpr std::string_view kEscapes = "abtnvfr";  // of the characters from '\a' on
  // Steps over the bracket and the opening quote by position, so it does not matter which kind of
  // quote was used. The end is found from the last comma, so commas within the text do no harm.
  const size_t start = reply.find('(') + 2;
  const std::string_view quoted = reply.substr(start, reply.rfind(',') - 1 - start);
  std::string text;
  for (size_t i = 0; i < quoted.size(); ++i) {
    // The increment moves on to the character after the backslash. If that is no letter of
    // kEscapes, as in \' or \\, the next line adds it as it stands.
    const size_t escape = quoted[i] == '\\' ? kEscapes.find(quoted[++i]) : kEscapes.npos;
    text += escape == kEscapes.npos ? quoted[i] : static_cast<char>('\a' + escape);
  }
  return text;
}

// The service goes into the bus name in upper case, so "Peer" is called as org.quarnex.Dde.PEER;
// the texts become string arguments in the order given.
Outcome CallDde(const VirtualDesktop& desktop, std::string_view service, const std::string& method,
                std::initializer_list<std::string_view> texts) {
  std::vector<std::string> arguments;
  for (const std::string_view text : texts) arguments.push_back(Quote(text));
  return desktop.Gdbus("org.quarnex.Dde." + sys::AsciiUpper(service), "/org/quarnex/Dde",
                       "org.quarnex.Dde." + method, arguments);
}

}  // namespace

Outcome VirtualDesktop::Gdbus(std::string_view name, std::string_view object,
                              std::string_view method,
                              const std::vector<std::string>& arguments) const {
  // The UTF-8 locale lets texts beyond ASCII pass through gdbus. With --session it finds the bus
  // by DBUS_SESSION_BUS_ADDRESS, which the desktop's State has set.
  std::vector<std::string> line = {"env", "LC_ALL=C.UTF-8", "gdbus", "call", "--session"};
  line.push_back(sys::Format("--timeout=%d", kPatience / std::chrono::seconds(1)));
  line.push_back(sys::Format("--dest=%s", name));
  line.push_back(sys::Format("--object-path=%s", object));
  line.push_back(sys::Format("--method=%s", method));
  line.insert(line.end(), arguments.begin(), arguments.end());
  return RunProgram(line);
}

bool VirtualDesktop::WaitForDdeService(std::string_view service, std::string_view topic) const {
  // Each try is a new gdbus process, and fails as long as nobody owns the name or takes the topic.
  return WaitUntil([&] { return CallDde(*this, service, "Connect", {topic}).status == 0; });
}

std::optional<std::string> VirtualDesktop::DdeRequest(std::string_view service,
                                                      std::string_view topic,
                                                      std::string_view item) const {
  const Outcome outcome = CallDde(*this, service, "Request", {topic, item});
  // Must come before Unquote: the output of a failed call is an error message, not a bracketed
  // reply.
  if (outcome.status != 0) return std::nullopt;
  return Unquote(outcome.output);
}

bool VirtualDesktop::DdePoke(std::string_view service, std::string_view topic,
                             std::string_view item, std::string_view data) const {
  return CallDde(*this, service, "Poke", {topic, item, data}).status == 0;
}

bool VirtualDesktop::DdeExecute(std::string_view service, std::string_view topic,
                                std::string_view commands) const {
  return CallDde(*this, service, "Execute", {topic, commands}).status == 0;
}

bool VirtualDesktop::Post(uint16_t window, std::string_view message, uint32_t wParam,
                          int32_t lParam) const {
  // Window 12 has the name org.quarnex.Window.W12 and the path /org/quarnex/Window/12. The W is
  // needed because no part of such a bus name may start with a digit, while a part of a path may.
  return Gdbus(sys::Format("org.quarnex.Window.W%d", window),
               sys::Format("/org/quarnex/Window/%d", window), "org.quarnex.Window.Post",
               {Quote(message), sys::Format("uint32 %u", wParam), sys::Format("int32 %d", lParam)})
             .status == 0;
}

}  // namespace test
