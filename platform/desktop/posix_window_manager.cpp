#include "platform/desktop/posix_window_manager.h"

#include <xcb/res.h>

#include <QGuiApplication>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

#include "platform/system/ascii.h"
#include "platform/system/code_page.h"

namespace desktop {
namespace {

using namespace std::chrono_literals;

constexpr uint32_t kLongestProperty = 4096;
constexpr auto kAnswerLimit = 2s;
constexpr auto kPollInterval = 1ms;
constexpr auto kFromUser = XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER;
constexpr auto kPlaceAndSize = static_cast<xcb_ewmh_moveresize_window_opt_flags_t>(
    XCB_EWMH_MOVERESIZE_WINDOW_X | XCB_EWMH_MOVERESIZE_WINDOW_Y | XCB_EWMH_MOVERESIZE_WINDOW_WIDTH |
    XCB_EWMH_MOVERESIZE_WINDOW_HEIGHT);

struct Free {
  void operator()(void* reply) const { std::free(reply); }
};
// Null for a window that has gone.
template <class T>
using Reply = std::unique_ptr<T, Free>;

double ScreenScale() {
  const auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  return application ? application->devicePixelRatio() : 1;
}

gui::Rect Scaled(const gui::Rect& rect, double factor) {
  return {qRound(rect.left * factor), qRound(rect.top * factor), qRound(rect.right * factor),
          qRound(rect.bottom * factor)};
}

}  // namespace

WindowManager::WindowManager() : connection_(xcb_connect(nullptr, &screen_)) {
  if (!xcb_connection_has_error(connection_) &&
      xcb_ewmh_init_atoms_replies(&ewmh_, xcb_ewmh_init_atoms(connection_, &ewmh_), nullptr)) {
    root_ = ewmh_.screens[screen_]->root;
  }
}

WindowManager::~WindowManager() {
  if (root_ != XCB_NONE) {
    // The server may drop the requests of a client that leaves before they are read.
    Free()(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    xcb_ewmh_connection_wipe(&ewmh_);
  }
  xcb_disconnect(connection_);
}

std::vector<xcb_window_t> WindowManager::TopWindows() {
  std::vector<xcb_window_t> windows = ManagedWindows();
  std::erase_if(windows, [this](xcb_window_t window) { return OwnerOf(window) != XCB_NONE; });
  return windows;
}

pid_t WindowManager::PidOf(xcb_window_t window) {
  const std::vector<uint32_t> stated = Numbers(window, ewmh_._NET_WM_PID);
  if (!stated.empty()) return stated.front();
  // Older programs do not say, but the X server knows its clients.
  const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection_, &xcb_res_id);
  if (!extension || !extension->present) return 0;
  const xcb_res_client_id_spec_t wanted{window, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
  const Reply<xcb_res_query_client_ids_reply_t> reply(xcb_res_query_client_ids_reply(
      connection_, xcb_res_query_client_ids(connection_, 1, &wanted), nullptr));
  if (!reply || reply->num_ids == 0) return 0;
  return *xcb_res_client_id_value_value(xcb_res_query_client_ids_ids_iterator(reply.get()).data);
}

TaskWindow WindowManager::Describe(xcb_window_t window) {
  const std::string instanceAndClass = Property(window, XCB_ATOM_WM_CLASS);
  const std::vector<std::string_view> names = sys::Split(instanceAndClass, '\0');
  const std::string title = Property(window, ewmh_._NET_WM_NAME);
  return {.id = window,
          .foreign = true,
          .className = std::string(names.size() > 1 ? names[1] : ""),
          .title = title.empty() ? Property(window, XCB_ATOM_WM_NAME) : sys::FromUtf8(title),
          .bounds = Bounds(window),
          .visible = true,
          .enabled = true};
}

xcb_window_t WindowManager::LastActivePopup(xcb_window_t window) {
  // From the bottom up, as a popup lies above its owner.
  std::vector<xcb_window_t> family = {window};
  const std::vector<xcb_window_t> windows = ManagedWindows();
  for (auto other = windows.rbegin(); other != windows.rend(); ++other) {
    if (std::ranges::count(family, OwnerOf(*other)) > 0) family.push_back(*other);
  }
  return family.back();
}

gui::Rect WindowManager::Move(xcb_window_t window, const gui::Rect& bounds) {
  if (root_ == XCB_NONE) return {};
  xcb_ewmh_request_change_wm_state(&ewmh_, screen_, window, XCB_EWMH_WM_STATE_REMOVE,
                                   ewmh_._NET_WM_STATE_MAXIMIZED_HORZ,
                                   ewmh_._NET_WM_STATE_MAXIMIZED_VERT, kFromUser);
  WaitUntilCaughtUp();
  // The place is the frame's, but the size is that of what is inside it.
  const gui::Rect outer = Scaled(bounds, ScreenScale());
  const gui::Rect frame = FrameWidths(window);
  xcb_ewmh_request_moveresize_window(&ewmh_, screen_, window, XCB_GRAVITY_NORTH_WEST, kFromUser,
                                     kPlaceAndSize, outer.left, outer.top,
                                     std::max(1, outer.width() - frame.left - frame.right),
                                     std::max(1, outer.height() - frame.top - frame.bottom));
  WaitUntilCaughtUp();
  return Bounds(window);
}

void WindowManager::Activate(xcb_window_t window) {
  if (root_ == XCB_NONE) return;
  xcb_ewmh_request_change_active_window(&ewmh_, screen_, window, kFromUser, XCB_CURRENT_TIME,
                                        XCB_NONE);
}

void WindowManager::Close(xcb_window_t window) {
  if (root_ == XCB_NONE) return;
  xcb_ewmh_request_close_window(&ewmh_, screen_, window, XCB_CURRENT_TIME, kFromUser);
}

std::string WindowManager::Property(xcb_window_t window, xcb_atom_t name) {
  if (root_ == XCB_NONE) return {};
  const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      connection_,
      xcb_get_property(connection_, false, window, name, XCB_ATOM_ANY, 0, kLongestProperty),
      nullptr));
  if (!reply) return {};
  const auto* value = static_cast<const char*>(xcb_get_property_value(reply.get()));
  return {value, value + xcb_get_property_value_length(reply.get())};
}

std::vector<uint32_t> WindowManager::Numbers(xcb_window_t window, xcb_atom_t name) {
  const std::string bytes = Property(window, name);
  std::vector<uint32_t> numbers(bytes.size() / sizeof(uint32_t));
  bytes.copy(reinterpret_cast<char*>(numbers.data()), numbers.size() * sizeof(uint32_t));
  return numbers;
}

std::vector<xcb_window_t> WindowManager::ManagedWindows() {
  const std::vector<xcb_window_t> bottomFirst = Numbers(root_, ewmh_._NET_CLIENT_LIST_STACKING);
  return {bottomFirst.rbegin(), bottomFirst.rend()};
}

xcb_window_t WindowManager::OwnerOf(xcb_window_t window) {
  const std::vector<uint32_t> owner = Numbers(window, XCB_ATOM_WM_TRANSIENT_FOR);
  return owner.empty() ? xcb_window_t{XCB_NONE} : owner.front();
}

gui::Rect WindowManager::FrameWidths(xcb_window_t window) {
  enum Edge { kLeft, kRight, kTop, kBottom, kEdges };
  std::vector<uint32_t> widths = Numbers(window, ewmh_._NET_FRAME_EXTENTS);
  widths.resize(kEdges);
  const auto width = [&](Edge edge) { return static_cast<uint16_t>(widths[edge]); };
  return {width(kLeft), width(kTop), width(kRight), width(kBottom)};
}

gui::Rect WindowManager::Bounds(xcb_window_t window) {
  const Reply<xcb_get_geometry_reply_t> size(
      xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr));
  const Reply<xcb_translate_coordinates_reply_t> corner(xcb_translate_coordinates_reply(
      connection_, xcb_translate_coordinates(connection_, window, root_, 0, 0), nullptr));
  if (!size || !corner) return {};
  const gui::Rect frame = FrameWidths(window);
  return Scaled(
      {corner->dst_x - frame.left, corner->dst_y - frame.top,
       corner->dst_x + size->width + frame.right, corner->dst_y + size->height + frame.bottom},
      1 / ScreenScale());
}

// The window manager works in order, so its answer to a later question shows that it has done all
// that came before, including a request that changed nothing.
void WindowManager::WaitUntilCaughtUp() {
  const xcb_window_t probe = xcb_generate_id(connection_);
  xcb_create_window(connection_, XCB_COPY_FROM_PARENT, probe, root_, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
  xcb_ewmh_request_frame_extents(&ewmh_, screen_, probe);
  const auto deadline = std::chrono::steady_clock::now() + kAnswerLimit;
  while (Property(probe, ewmh_._NET_FRAME_EXTENTS).empty() &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(kPollInterval);
  }
  xcb_destroy_window(connection_, probe);
}

}  // namespace desktop
