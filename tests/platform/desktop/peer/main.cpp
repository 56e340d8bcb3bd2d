// A program for tests to talk to. Its one argument is its window's title and class; "plain" makes
// that window a bare widget. It serves DDE as Peer|Topic and prints what its window hears.
#include <signal.h>

#include <QWidget>
#include <iostream>
#include <map>

#include "platform/desktop/dde.h"
#include "platform/desktop/session.h"
#include "platform/desktop/task.h"
#include "platform/gui/application.h"
#include "platform/gui/dialog.h"
#include "platform/gui/loop.h"
#include "platform/gui/menu.h"
#include "platform/system/ascii.h"
#include "platform/system/library.h"
#include "platform/system/path.h"

namespace {

gui::Reply Report(gui::Msg& message) {
  switch (message.id) {
    case gui::WM_KEYDOWN:
    case gui::WM_KEYUP:
      std::cout << (message.id == gui::WM_KEYDOWN ? "down " : "up ")
                << static_cast<char>(message.As<gui::KeyEvent>().key) << std::endl;
      break;
    case gui::WM_ACTIVATEAPP:
      std::cout << (message.As<bool>() ? "gained" : "lost") << std::endl;
      break;
    case gui::WM_DESTROY: gui::PostQuitMessage(0); break;
    default: break;
  }
  return gui::Reply::Default;
}

class Peer {
 public:
  explicit Peer(const std::string& title) : items_{{"title", title}} {
    server_ = *desktop::DdeServer::Start({
        .name = "Peer",
        .topic = "Topic",
        .request = [this](const std::string& item) { return Request(item); },
        .poke = [this](const std::string& item,
                       const std::string& data) { return Poke(item, data); },
        .execute = [this](const std::string& command) { return Execute(command); },
    });
    title == "plain" ? OpenWidgets() : OpenWindow(title);
  }

 private:
  void OpenWindow(const std::string& title) {
    window_ = gui::Window::Create({.className = title,
                                   .text = title,
                                   .styles = {gui::Style::Caption, gui::Style::Sizable},
                                   .bounds = {100, 100, 400, 300},
                                   .procedure = Report});
    if (title != "bare") gui::SetMenuBar(window_, {{"File", {{"Open", 1}, {"Exit", 2}}}});
    window_.Show();
  }

  void OpenWidgets() {
    neverShown_.emplace().setWindowTitle("waiting");
    widget_.emplace().setWindowTitle("plain");
    widget_->setWindowFlag(Qt::FramelessWindowHint);
    widget_->setMinimumSize(200, 150);
    widget_->show();
  }

  std::optional<std::string> Request(const std::string& item) {
    if (item == "shown")
      return std::to_string(widget_ ? widget_->isVisible() : window_.IsVisible());
    if (item.starts_with("disable ")) {
      const int key = sys::LeadingInteger(item.substr(item.find(' ')));
      return std::to_string(library_->Find<uint16_t(uint16_t)>("DISABLEKEY")(key));
    }
    const auto found = items_.find(item);
    return found == items_.end() ? std::nullopt : std::optional(found->second);
  }

  bool Poke(const std::string& item, const std::string& data) {
    if (item == "load") library_ = *sys::Library::Load(data);
    if (item == "start") {
      const size_t blank = data.find(' ');
      return desktop::StartProgram(data.substr(0, blank),
                                   blank == std::string::npos ? "" : data.substr(blank + 1))
          .ok();
    }
    items_[item] = data;
    return item != "refused";
  }

  bool Execute(const std::string& command) {
    const std::map<std::string, std::function<void()>> actions = {
        {"modal", [this] { gui::MessageBox(window_, "Text", "Question"); }},
        {"hide", [this] { widget_ ? widget_->hide() : window_.Hide(); }},
        {"unload", [this] { library_.reset(); }},
        {"stop", [this] { server_.reset(); }},
        {"quit", [] { gui::PostQuitMessage(0); }},
        {"die", [] { raise(SIGKILL); }},
    };
    const auto action = actions.find(command);
    if (action != actions.end()) action->second();
    return action != actions.end();
  }

  std::map<std::string, std::string> items_;
  std::optional<desktop::DdeServer> server_;
  gui::OwnedWindow window_;
  std::optional<QWidget> neverShown_;
  std::optional<QWidget> widget_;
  std::optional<sys::Library> library_;
};

}  // namespace

int main(int, char** arguments) {
  const gui::Application application("peer");
  const desktop::Session session;
  Peer peer(arguments[1]);
  std::cout << "ready on " << *sys::GetEnvironment("DBUS_SESSION_BUS_ADDRESS") << std::endl;
  gui::DispatchUntil([] { return false; });
}
