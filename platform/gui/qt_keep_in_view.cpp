#include "platform/gui/qt_keep_in_view.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <span>
#include <string_view>

namespace gui {
namespace {

// The value of _NET_WM_DESKTOP that stands for every desktop.
constexpr uint32_t kEveryDesktop = 0xFFFFFFFF;
// Of a request to change _NET_WM_STATE.
constexpr uint32_t kRemoveState = 0;
// The source of a request to the window manager: an ordinary program.
constexpr uint32_t kFromAProgram = 1;
constexpr uint8_t kBitsPerItem = 32;
constexpr uint32_t kMostStates = 64;

template <class Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_connection_t* Connection() {
  const auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* connection, std::string_view name) {
  const Owned<xcb_intern_atom_reply_t> reply(
      xcb_intern_atom_reply(connection,
                            xcb_intern_atom(connection, false, name.size(), name.data()), nullptr),
      &std::free);
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Watches the desktop and the state of each window that it keeps, and asks the window manager to
// undo what takes one out of view.
class WindowKeeper : public QObject, public QAbstractNativeEventFilter {
 public:
  // One for each application, which owns it.
  static WindowKeeper* Instance(xcb_connection_t* connection) {
    static QPointer<WindowKeeper> instance;
    if (!instance) {
      instance = new WindowKeeper(connection);
      qApp->installNativeEventFilter(instance);
    }
    return instance;
  }

  void Keep(QWidget& window) {
    const auto id = static_cast<xcb_window_t>(window.winId());
    std::erase_if(kept_, [](const auto& entry) {
      return !entry.second || entry.second->internalWinId() != entry.first;
    });
    kept_[id] = &window;
    if (window.isVisible()) return Ask(id, desktop_, {kEveryDesktop, kFromAProgram});
    // Read by the window manager when the window is mapped.
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, id, desktop_, XCB_ATOM_CARDINAL,
                        kBitsPerItem, 1, &kEveryDesktop);
  }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    constexpr uint8_t kSentByAClient = 0x80;
    if ((event->response_type & ~kSentByAClient) != XCB_PROPERTY_NOTIFY) return false;
    const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    const auto kept = kept_.find(change->window);
    if (change->state != XCB_PROPERTY_NEW_VALUE || kept == kept_.end() || !kept->second) {
      return false;
    }
    if (change->atom == desktop_) KeepOnEveryDesktop(change->window);
    if (change->atom == state_) KeepUnrolled(change->window);
    return false;  // the toolkit follows the window's state too
  }

 private:
  explicit WindowKeeper(xcb_connection_t* connection)
      : QObject(qApp),
        connection_(connection),
        desktop_(Atom(connection, "_NET_WM_DESKTOP")),
        state_(Atom(connection, "_NET_WM_STATE")),
        shaded_(Atom(connection, "_NET_WM_STATE_SHADED")) {}

  void KeepOnEveryDesktop(xcb_window_t window) const {
    const std::vector<uint32_t> desktop = Values(window, desktop_, XCB_ATOM_CARDINAL, 1);
    if (desktop.empty() || desktop.front() == kEveryDesktop) return;
    Ask(window, desktop_, {kEveryDesktop, kFromAProgram});
    // The window manager has given the keyboard to another window, or to none.
    QWidget* modal = QApplication::activeModalWidget();
    (modal ? modal : kept_.at(window).data())->activateWindow();
  }

  void KeepUnrolled(xcb_window_t window) const {
    const std::vector<uint32_t> states = Values(window, state_, XCB_ATOM_ATOM, kMostStates);
    if (std::ranges::count(states, shaded_) == 0) return;
    Ask(window, state_, {kRemoveState, shaded_, XCB_ATOM_NONE, kFromAProgram});
  }

  std::vector<uint32_t> Values(xcb_window_t window, xcb_atom_t name, xcb_atom_t type,
                               uint32_t most) const {
    const Owned<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection_,
                               xcb_get_property(connection_, false, window, name, type, 0, most),
                               nullptr),
        &std::free);
    if (!reply || reply->format != kBitsPerItem) return {};
    const std::span values(static_cast<const uint32_t*>(xcb_get_property_value(reply.get())),
                           xcb_get_property_value_length(reply.get()) / sizeof(uint32_t));
    return {values.begin(), values.end()};
  }

  // A window that the window manager has mapped changes only at its request.
  void Ask(xcb_window_t window, xcb_atom_t property, std::initializer_list<uint32_t> data) const {
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = kBitsPerItem;
    request.window = window;
    request.type = property;
    std::ranges::copy(data, request.data.data32);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    xcb_send_event(connection_, false, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(connection_);
  }

  xcb_connection_t* connection_;
  xcb_atom_t desktop_;
  xcb_atom_t state_;
  xcb_atom_t shaded_;
  std::map<xcb_window_t, QPointer<QWidget>> kept_;
};

}  // namespace

void KeepInView(QWidget& window) {
  xcb_connection_t* connection = Connection();
  if (connection) WindowKeeper::Instance(connection)->Keep(window);
}

}  // namespace gui
