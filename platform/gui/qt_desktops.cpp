#include "platform/gui/qt_desktops.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <cstdlib>
#include <map>
#include <memory>
#include <string_view>

namespace gui {
namespace {

// The value of _NET_WM_DESKTOP that stands for every desktop.
constexpr uint32_t kEveryDesktop = 0xFFFFFFFF;
// The source of a request to the window manager: an ordinary program.
constexpr uint32_t kFromAProgram = 1;
constexpr uint8_t kBitsPerItem = 32;

template <class Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_connection_t* Connection() {
  const auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

xcb_atom_t DesktopAtom(xcb_connection_t* connection) {
  constexpr std::string_view kName = "_NET_WM_DESKTOP";
  const Owned<xcb_intern_atom_reply_t> reply(
      xcb_intern_atom_reply(
          connection, xcb_intern_atom(connection, false, kName.size(), kName.data()), nullptr),
      &std::free);
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Watches the desktop of each window that it keeps, and asks for every desktop again when the
// window manager has put one on a desktop alone.
class DesktopKeeper : public QObject, public QAbstractNativeEventFilter {
 public:
  // One for each application, which owns it.
  static DesktopKeeper* Instance(xcb_connection_t* connection) {
    static QPointer<DesktopKeeper> instance;
    if (!instance) {
      instance = new DesktopKeeper(connection);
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
    if (window.isVisible()) return AskForEveryDesktop(id);
    // Read by the window manager when the window is mapped.
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, id, atom_, XCB_ATOM_CARDINAL,
                        kBitsPerItem, 1, &kEveryDesktop);
  }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    constexpr uint8_t kSentByAClient = 0x80;
    if ((event->response_type & ~kSentByAClient) != XCB_PROPERTY_NOTIFY) return false;
    const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    if (change->atom != atom_ || change->state != XCB_PROPERTY_NEW_VALUE) return false;
    const auto kept = kept_.find(change->window);
    if (kept == kept_.end() || !kept->second) return false;
    if (DesktopOf(change->window) != kEveryDesktop) {
      AskForEveryDesktop(change->window);
      // The window manager has given the keyboard to another window, or to none.
      QWidget* modal = QApplication::activeModalWidget();
      (modal ? modal : kept->second.data())->activateWindow();
    }
    return false;  // the toolkit follows the window's state too
  }

 private:
  explicit DesktopKeeper(xcb_connection_t* connection)
      : QObject(qApp), connection_(connection), atom_(DesktopAtom(connection)) {}

  uint32_t DesktopOf(xcb_window_t window) const {
    const Owned<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            connection_,
            xcb_get_property(connection_, false, window, atom_, XCB_ATOM_CARDINAL, 0, 1), nullptr),
        &std::free);
    if (!reply || xcb_get_property_value_length(reply.get()) < int(sizeof(uint32_t)))
      return kEveryDesktop;
    return *static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
  }

  // A window that the window manager has mapped moves only at its request.
  void AskForEveryDesktop(xcb_window_t window) const {
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = kBitsPerItem;
    request.window = window;
    request.type = atom_;
    request.data.data32[0] = kEveryDesktop;
    request.data.data32[1] = kFromAProgram;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    xcb_send_event(connection_, false, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(connection_);
  }

  xcb_connection_t* connection_;
  xcb_atom_t atom_;
  std::map<xcb_window_t, QPointer<QWidget>> kept_;
};

}  // namespace

void KeepOnEveryDesktop(QWidget& window) {
  xcb_connection_t* connection = Connection();
  if (connection) DesktopKeeper::Instance(connection)->Keep(window);
}

}  // namespace gui
