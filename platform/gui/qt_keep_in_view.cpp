#include "platform/gui/qt_keep_in_view.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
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
constexpr uint8_t kSentByAClient = 0x80;
// Of WM_STATE: the window manager shows the window's icon in its place.
constexpr uint32_t kIconicState = 3;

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

// Whether the modal window holds the window: it does unless the window stands on it.
bool IsHeldBy(const QWindow* window, const QWindow* modal) {
  for (const QWindow* above = window; above; above = above->transientParent()) {
    if (above == modal) return false;
  }
  return window->type() != Qt::Popup && window->type() != Qt::ToolTip;
}

// Watches the desktop and the state of each window that it keeps, and asks the window manager to
// undo what takes one out of view. Each request answers a change that took a window out of view;
// what the window manager then does, granting, refusing or moving the window elsewhere itself,
// is never answered with the same request until the window has been seen in view again.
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
      return !entry.second.widget || entry.second.widget->internalWinId() != entry.first;
    });
    kept_[id] = {&window};
    if (window.isVisible()) return Ask(id, desktop_, {kEveryDesktop, kFromAProgram});
    // Read by the window manager when the window is mapped.
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, id, desktop_, XCB_ATOM_CARDINAL,
                        kBitsPerItem, 1, &kEveryDesktop);
  }

  void OnHeldWindowActivated(std::function<void()> action) { onHeldActivated_ = std::move(action); }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & ~kSentByAClient) {
      case XCB_PROPERTY_NOTIFY:
        NoticeChange(*reinterpret_cast<const xcb_property_notify_event_t*>(event));
        break;
      case XCB_FOCUS_IN: NoticeFocus(*reinterpret_cast<const xcb_focus_in_event_t*>(event)); break;
      default: break;
    }
    return false;  // the toolkit follows the window's state too
  }

 private:
  struct Kept {
    QPointer<QWidget> widget;
    bool askedBack = false;     // to every desktop, since the window was last seen in view
    bool askedRestore = false;  // since it was last seen unrolled, shown and at its size
  };

  explicit WindowKeeper(xcb_connection_t* connection)
      : QObject(qApp),
        connection_(connection),
        root_(xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root),
        desktop_(Atom(connection, "_NET_WM_DESKTOP")),
        currentDesktop_(Atom(connection, "_NET_CURRENT_DESKTOP")),
        state_(Atom(connection, "_NET_WM_STATE")),
        wmState_(Atom(connection, "WM_STATE")),
        shaded_(Atom(connection, "_NET_WM_STATE_SHADED")),
        hidden_(Atom(connection, "_NET_WM_STATE_HIDDEN")),
        fullScreen_(Atom(connection, "_NET_WM_STATE_FULLSCREEN")),
        maximizedAcross_(Atom(connection, "_NET_WM_STATE_MAXIMIZED_HORZ")),
        maximizedUpDown_(Atom(connection, "_NET_WM_STATE_MAXIMIZED_VERT")) {
    // The turning of desktops, beside what the toolkit already hears of the root.
    const Owned<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, root_),
                                        nullptr),
        &std::free);
    const uint32_t mask =
        (attributes ? attributes->your_event_mask : 0) | XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(connection, root_, XCB_CW_EVENT_MASK, &mask);
  }

  void NoticeChange(const xcb_property_notify_event_t& change) {
    if (change.window == root_ && change.atom == currentDesktop_) {
      for (auto& [window, kept] : kept_) {
        if (kept.widget) KeepOnDesktopInView(window, kept);
      }
      return;
    }
    const auto kept = kept_.find(change.window);
    if (kept == kept_.end() || !kept->second.widget) return;
    if (change.atom == desktop_) KeepOnDesktopInView(change.window, kept->second);
    if (change.atom == state_ || change.atom == wmState_) {
      KeepShownAtItsSize(change.window, kept->second);
    }
  }

  void KeepOnDesktopInView(xcb_window_t window, Kept& kept) {
    const std::vector<uint32_t> desktop = Values(window, desktop_, XCB_ATOM_CARDINAL, 1);
    const std::vector<uint32_t> current = Values(root_, currentDesktop_, XCB_ATOM_CARDINAL, 1);
    if (desktop.empty() || !kept.widget->isVisible()) return;
    const bool inView =
        desktop.front() == kEveryDesktop || current.empty() || desktop.front() == current.front();
    if (inView || kept.askedBack) {
      kept.askedBack = !inView;
      return;
    }
    kept.askedBack = true;
    Ask(window, desktop_, {kEveryDesktop, kFromAProgram});
    // The window manager has given the keyboard to another window, or to none.
    QWidget* modal = QApplication::activeModalWidget();
    (modal ? modal : kept.widget.data())->activateWindow();
  }

  // Unrolled, and at its own size when it has a fixed one; a modal window is not minimized.
  void KeepShownAtItsSize(xcb_window_t window, Kept& kept) {
    const std::vector<uint32_t> states = Values(window, state_, XCB_ATOM_ATOM, kMostStates);
    const std::vector<uint32_t> iconic = Values(window, wmState_, wmState_, 1);
    const bool modal = kept.widget->windowModality() != Qt::NonModal;
    const bool minimized = std::ranges::count(states, hidden_) > 0 ||
                           (!iconic.empty() && iconic.front() == kIconicState);
    const std::vector<xcb_atom_t> refused =
        Refused(states, kept.widget->minimumSize() == kept.widget->maximumSize());
    const bool restore = !refused.empty() || (modal && minimized);
    if (!restore || kept.askedRestore) {
      kept.askedRestore = restore;
      return;
    }
    kept.askedRestore = true;
    for (const xcb_atom_t state : refused) {
      Ask(window, state_, {kRemoveState, state, XCB_ATOM_NONE, kFromAProgram});
    }
    if (modal && minimized) {
      ShowAgain(*kept.widget);
      kept.widget->activateWindow();
    }
  }

  // Of the window's states, those that it takes back: a roll-up, and, for a window of a fixed
  // size, a stretch.
  std::vector<xcb_atom_t> Refused(const std::vector<uint32_t>& states, bool fixedSize) const {
    std::vector<xcb_atom_t> refused;
    for (const xcb_atom_t state : {shaded_, fullScreen_, maximizedAcross_, maximizedUpDown_}) {
      if (std::ranges::count(states, state) && (state == shaded_ || fixedSize))
        refused.push_back(state);
    }
    return refused;
  }

  void NoticeFocus(const xcb_focus_in_event_t& focus) {
    // Not the moves of the keyboard within the window, nor those of a key's grab.
    if (focus.mode == XCB_NOTIFY_MODE_GRAB || focus.mode == XCB_NOTIFY_MODE_UNGRAB ||
        focus.detail == XCB_NOTIFY_DETAIL_INFERIOR || focus.detail == XCB_NOTIFY_DETAIL_POINTER) {
      return;
    }
    QWidget* modal = QApplication::activeModalWidget();
    const QWidget* focused = QWidget::find(focus.event);
    if (!modal || !focused || !modal->windowHandle() || !focused->windowHandle()) return;
    // The window manager may give the keyboard to a window that others cover, and the modal
    // window takes the user's keys: it comes over them.
    if (focused == modal) return modal->raise();
    if (!onHeldActivated_ || !IsHeldBy(focused->windowHandle(), modal->windowHandle())) return;
    // Not inside the toolkit's handling of the event.
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (onHeldActivated_) onHeldActivated_();
        },
        Qt::QueuedConnection);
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
    xcb_send_event(connection_, false, root_,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(connection_);
  }

  xcb_connection_t* connection_;
  xcb_window_t root_;
  xcb_atom_t desktop_;
  xcb_atom_t currentDesktop_;
  xcb_atom_t state_;
  xcb_atom_t wmState_;
  xcb_atom_t shaded_;
  xcb_atom_t hidden_;
  xcb_atom_t fullScreen_;
  xcb_atom_t maximizedAcross_;
  xcb_atom_t maximizedUpDown_;
  std::map<xcb_window_t, Kept> kept_;
  std::function<void()> onHeldActivated_;
};

}  // namespace

void KeepInView(QWidget& window) {
  xcb_connection_t* connection = Connection();
  if (connection) WindowKeeper::Instance(connection)->Keep(window);
}

void OfferOnlyMoveAndClose(QWidget& window, bool sizeable) {
  xcb_connection_t* connection = Connection();
  if (!connection) return;
  // The window manager hints of the Motif toolkit, which every window manager reads.
  constexpr uint32_t kFunctions = 1, kDecorations = 2;
  constexpr uint32_t kResize = 2, kMove = 4, kClose = 32;
  const uint32_t functions = kMove | kClose | (sizeable ? kResize : 0);
  const uint32_t hints[] = {kFunctions | kDecorations, functions, /* decorations */ 0,
                            /* input mode */ 0, /* status */ 0};
  const xcb_atom_t name = Atom(connection, "_MOTIF_WM_HINTS");
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()),
                      name, name, kBitsPerItem, std::size(hints), hints);
  xcb_flush(connection);
}

void ShowAgain(QWidget& window) {
  xcb_connection_t* connection = Connection();
  if (!connection || !window.internalWinId()) return;
  xcb_map_window(connection, static_cast<xcb_window_t>(window.internalWinId()));
  xcb_flush(connection);
}

void OnHeldWindowActivated(std::function<void()> action) {
  xcb_connection_t* connection = Connection();
  if (connection) WindowKeeper::Instance(connection)->OnHeldWindowActivated(std::move(action));
}

}  // namespace gui
