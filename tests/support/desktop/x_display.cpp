/*
 * Asks an X server, over a connection of its own, what is on the screen, and asks the window
 * manager to change it. A question blocks until its reply comes, and properties come back as raw
 * bytes that the callers cut into 32-bit values. Wishes to the window manager are messages without
 * a reply, so they are flushed at once and may take effect later or not at all. A window can go
 * between two questions, so a missing reply about one becomes an empty or false result and not an
 * error.
 */
#include "tests/support/desktop/x_display.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>
#include <stdexcept>

namespace test {
namespace {

// The protocol counts this length in units of 4 bytes, so a value is read up to 16384 bytes and
// the rest is left out.
constexpr uint32_t kLongestProperty = 4096;

// XCB allocates replies with malloc and leaves them to the caller, hence free and not delete. A
// null reply is held as an empty pointer.
template <class Reply>
auto Own(Reply* reply) {
  return std::unique_ptr<Reply, void (*)(void*)>(reply, std::free);
}

}  // namespace

// Sends a request and waits for its reply, which is null for a window that has gone.
#define ASK(request, ...)                                                                       \
  Own(xcb_##request##_reply(connection_, xcb_##request(connection_ __VA_OPT__(, ) __VA_ARGS__), \
                            nullptr))

XDisplay::XDisplay(const std::string& name) : connection_(xcb_connect(name.c_str(), nullptr)) {
  // xcb_connect does not return null on failure, so the error has to be asked for before the
  // connection is used.
  if (xcb_connection_has_error(connection_) ||
      !xcb_ewmh_init_atoms_replies(&ewmh_, xcb_ewmh_init_atoms(connection_, &ewmh_), nullptr)) {
    throw std::runtime_error("cannot open display " + name);
  }
  root_ = ewmh_.screens[0]->root;
  probe_ = xcb_generate_id(connection_);
  // An input-only window must have depth 0 and no border. It is never mapped, and serves as an
  // address for the window manager's answers.
  xcb_create_window(connection_, 0, probe_, root_, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, 0, 0,
                    nullptr);
}

XDisplay::~XDisplay() {
  xcb_ewmh_connection_wipe(&ewmh_);
  xcb_disconnect(connection_);
}

bool XDisplay::PingWindowManager() {
  // The request is a message with no reply of its own. Reading the property next pushes it out,
  // but the window manager may not have answered by then, so a first call can say false and a
  // later one true. The answer stays on the probe.
  xcb_ewmh_request_frame_extents(&ewmh_, 0, probe_);
  return !Property(probe_, ewmh_._NET_FRAME_EXTENTS).empty();
}

bool XDisplay::HasWindowManager() {
  return !Property(root_, ewmh_._NET_SUPPORTING_WM_CHECK).empty();
}

std::vector<xcb_window_t> XDisplay::ShownWindows() {
  // The window manager lists its windows from the bottom up, as 32-bit ids.
  const std::string managed = Property(root_, ewmh_._NET_CLIENT_LIST_STACKING);
  std::vector<xcb_window_t> windows(managed.size() / sizeof(xcb_window_t));
  managed.copy(reinterpret_cast<char*>(windows.data()), managed.size());
  // The root's children come from the bottom up too, and are put after the managed ones. Managed
  // A, B and a titled popup C give A, B, C, which the reversal at the end turns into C, B, A.
  if (const auto tree = ASK(query_tree, root_)) {
    for (const xcb_window_t child :
         std::span(xcb_query_tree_children(tree.get()), tree->children_len)) {
      if (!Title(child).empty() && std::ranges::count(windows, child) == 0) {
        windows.push_back(child);
      }
    }
  }
  // The window manager's own check window carries this property as the root does, and can have a
  // title. A window that has gone since it was listed drops out here too, as it has no attributes.
  std::erase_if(windows, [this](xcb_window_t window) {
    const bool isWindowManagers = !Property(window, ewmh_._NET_SUPPORTING_WM_CHECK).empty();
    return isWindowManagers || !IsViewable(window);
  });
  std::ranges::reverse(windows);
  return windows;
}

xcb_window_t XDisplay::FocusWindow() {
  const auto reply = ASK(get_input_focus);
  return reply ? reply->focus : xcb_window_t{XCB_NONE};
}

std::string XDisplay::Title(xcb_window_t window) {
  const std::string title = Property(window, ewmh_._NET_WM_NAME);
  return title.empty() ? Property(window, XCB_ATOM_WM_NAME) : title;
}

gui::Rect XDisplay::Bounds(xcb_window_t window) {
  const auto size = ASK(get_geometry, window);
  // The geometry's own position is relative to the parent, which may be a frame, so the window's
  // origin is translated to the root's coordinates instead.
  const auto corner = ASK(translate_coordinates, window, root_, 0, 0);
  if (!size || !corner) return {};
  return gui::Rect::At({corner->dst_x, corner->dst_y}, {size->width, size->height});
}

std::vector<std::string> XDisplay::AllowedActions(xcb_window_t window) {
  constexpr std::string_view kPrefix = "_NET_WM_ACTION_";
  const std::string atoms = Property(window, ewmh_._NET_WM_ALLOWED_ACTIONS);
  std::vector<std::string> actions;
  // The property is an array of atoms; a cut-off one at the end would be ignored.
  for (size_t at = 0; at + sizeof(xcb_atom_t) <= atoms.size(); at += sizeof(xcb_atom_t)) {
    xcb_atom_t atom;
    std::memcpy(&atom, atoms.data() + at, sizeof atom);
    const auto reply = ASK(get_atom_name, atom);
    if (!reply) continue;
    // The name in the reply has no terminating zero, so its length must be passed.
    std::string name(xcb_get_atom_name_name(reply.get()),
                     xcb_get_atom_name_name_length(reply.get()));
    if (name.starts_with(kPrefix)) name.erase(0, kPrefix.size());
    actions.push_back(name);
  }
  return actions;
}

gui::Color XDisplay::Pixel(gui::Point at) {
  // Read from the root, so that the windows lying over that point are seen. All planes are asked
  // for.
  const auto image = ASK(get_image, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, at.x, at.y, 1, 1, ~0U);
  if (!image) return {};
  // Takes the pixel as stored with its blue byte first, as a little-endian server does with the
  // usual 24-bit colours.
  const uint8_t* blueGreenRed = xcb_get_image_data(image.get());
  return {blueGreenRed[2], blueGreenRed[1], blueGreenRed[0]};
}

void XDisplay::AskToClose(xcb_window_t window) {
  xcb_ewmh_request_close_window(&ewmh_, 0, window, XCB_CURRENT_TIME,
                                XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER);
  // Nothing waits for a reply here, so without the flush the request could stay in the client's
  // buffer.
  xcb_flush(connection_);
}

void XDisplay::BindKeysym(xcb_keysym_t symbol) {
  const xcb_setup_t* setup = xcb_get_setup(connection_);
  const uint8_t first = setup->min_keycode;
  // Keycodes 8 to 255, for example, make 248 keys, and row 0 of the table is then keycode 8.
  const auto count = static_cast<uint8_t>(setup->max_keycode - first + 1);
  const auto map = ASK(get_keyboard_mapping, first, count);
  if (!map) throw std::runtime_error("the X server gives no keyboard mapping");
  const uint8_t perKey = map->keysyms_per_keycode;
  const std::span symbols(xcb_get_keyboard_mapping_keysyms(map.get()),
                          xcb_get_keyboard_mapping_keysyms_length(map.get()));
  // A symbol found at any level of any key counts as bound, so a second call for it changes
  // nothing.
  if (std::ranges::count(symbols, symbol) != 0) return;
  for (size_t key = count; key-- > 0;) {  // the free keys are at the top
    const auto own = symbols.subspan(key * perKey, perKey);
    // A key is free when all its levels are empty; one used level is enough to pass it over.
    if (std::ranges::count(own, xcb_keysym_t{0}) != perKey) continue;
    std::vector<xcb_keysym_t> bound(perKey, 0);
    // Plain and shifted alike, so the state of Shift does not matter.
    bound[0] = bound[1] = symbol;
    xcb_change_keyboard_mapping(connection_, 1, static_cast<xcb_keycode_t>(first + key), perKey,
                                bound.data());
    ASK(get_input_focus);  // the server has made the change before this returns
    return;
  }
  throw std::runtime_error("the X server has no free key");
}

void XDisplay::SendToDesktop(xcb_window_t window, uint32_t desktop) {
  xcb_ewmh_request_change_wm_desktop(&ewmh_, 0, window, desktop, XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER);
  xcb_flush(connection_);
}

void XDisplay::TurnToDesktop(uint32_t desktop) {
  xcb_ewmh_request_change_current_desktop(&ewmh_, 0, desktop, XCB_CURRENT_TIME);
  xcb_flush(connection_);
}

// Gives 0 when the window manager has not set the property, which looks the same as being on the
// first desktop.
uint32_t XDisplay::CurrentDesktop() {
  const std::string value = Property(root_, ewmh_._NET_CURRENT_DESKTOP);
  uint32_t desktop = 0;
  if (value.size() >= sizeof desktop) std::memcpy(&desktop, value.data(), sizeof desktop);
  return desktop;
}

gui::Rect XDisplay::WorkArea() {
  const std::string value = Property(root_, ewmh_._NET_WORKAREA);
  uint32_t area[4] = {};
  const uint32_t desktop = CurrentDesktop();
  // The property holds four 32-bit numbers for each desktop. Desktop 1 is in bytes 16 to 31, so at
  // least 32 bytes must be there.
  if (value.size() < (desktop + 1) * sizeof area) return {};
  std::memcpy(area, value.data() + desktop * sizeof area, sizeof area);
  return gui::Rect::At({int(area[0]), int(area[1])}, {int(area[2]), int(area[3])});
}

void XDisplay::RollUp(xcb_window_t window) {
  xcb_ewmh_request_change_wm_state(&ewmh_, 0, window, XCB_EWMH_WM_STATE_ADD,
                                   ewmh_._NET_WM_STATE_SHADED, XCB_ATOM_NONE,
                                   XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER);
  xcb_flush(connection_);
}

void XDisplay::FillScreen(xcb_window_t window) {
  xcb_ewmh_request_change_wm_state(&ewmh_, 0, window, XCB_EWMH_WM_STATE_ADD,
                                   ewmh_._NET_WM_STATE_FULLSCREEN, XCB_ATOM_NONE,
                                   XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER);
  xcb_flush(connection_);
}

int XDisplay::FrameTop(xcb_window_t window) {
  const std::string extents = Property(window, ewmh_._NET_FRAME_EXTENTS);
  constexpr size_t kTop = 2;  // after left and right
  uint32_t top = 0;
  // The numbers are left, right, top and bottom, so the top is in bytes 8 to 11. Without them the
  // frame counts as 0 high.
  if (extents.size() >= (kTop + 1) * sizeof top) {
    std::memcpy(&top, extents.data() + kTop * sizeof top, sizeof top);
  }
  return static_cast<int>(top);
}

bool XDisplay::IsRolledUp(xcb_window_t window) {
  const std::string states = Property(window, ewmh_._NET_WM_STATE);
  for (size_t at = 0; at + sizeof(xcb_atom_t) <= states.size(); at += sizeof(xcb_atom_t)) {
    xcb_atom_t state;
    std::memcpy(&state, states.data() + at, sizeof state);
    if (state == ewmh_._NET_WM_STATE_SHADED) return true;
  }
  return false;
}

// Takes a value of any type. A window that has gone and a property that is not set both give an
// empty string, so callers check the size before they copy numbers out.
std::string XDisplay::Property(xcb_window_t window, xcb_atom_t name) {
  const auto reply = ASK(get_property, false, window, name, XCB_ATOM_ANY, 0, kLongestProperty);
  if (!reply) return {};
  return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                     xcb_get_property_value_length(reply.get()));
}

bool XDisplay::IsViewable(xcb_window_t window) {
  const auto attributes = ASK(get_window_attributes, window);
  // Viewable asks more than mapped: a mapped window inside an unmapped parent does not count.
  return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

}  // namespace test
