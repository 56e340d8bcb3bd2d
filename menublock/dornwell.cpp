#include "menublock/dornwell.h"

#include <optional>

#include "platform/desktop/shared_data.h"
#include "platform/desktop/task_window.h"
#include "platform/gui/application.h"
#include "platform/gui/dialog.h"
#include "platform/gui/loop.h"
#include "platform/system/bytes.h"

namespace {

constexpr size_t MAX_DISABLED_KEYS = 20;

// These live from the library's loading to its unloading. The table is a row of 16-bit keys, and
// its token is with the one program that is hooked.
desktop::SharedData keyTable("DORNWELL");
std::optional<gui::Hook> hook;

bool IsDisabled(uint16_t key) {
  const std::string keys = keyTable.Read();
  for (sys::ByteReader reader(keys); reader.remaining() > 0;) {
    if (reader.U16() == key) return true;
  }
  return false;
}

// Only a program whose windows are the GUI layer's can be hooked; any other has no Application.
void ReportHookFailure() {
  if (!gui::Application::CanStart()) return;
  const gui::Application application("DORNWELL");
  gui::MessageBox({}, "Failed to hook keyboard", "Error");
}

void HookKeyboard() {
  if (hook || !keyTable.TakeToken()) return;
  if (!gui::Application::Exists()) {
    keyTable.ReturnToken();
    ReportHookFailure();
    return;
  }
  hook.emplace(gui::Hook::Kind::Keyboard, [](const gui::Msg& message) {
    return KEYBOARDPROC(0, static_cast<uint16_t>(message.As<gui::KeyEvent>().key), 0) != 0;
  });
}

}  // namespace

int DORNWELLITEM(const char* className, int16_t submenuPosition, int16_t itemPosition) {
  if (!className) return 0;
  const std::optional<desktop::TaskWindow> window = desktop::FindWindowByClass(className);
  return window && desktop::DeleteMenuItem(*window, submenuPosition, itemPosition);
}

uint16_t DISABLEKEY(uint16_t key) {
  HookKeyboard();
  const bool stored =
      keyTable.Append(sys::ByteWriter().U16(key).data(), MAX_DISABLED_KEYS * sizeof key);
  const uint16_t anotherValue = key == 0 ? 1 : 0;
  return stored ? key : anotherValue;
}

int KEYBOARDPROC(int16_t code, uint16_t key, int32_t /*keyData*/) {
  return code >= 0 && IsDisabled(key);
}

int WEP(int16_t /*exitCode*/) {
  hook.reset();
  keyTable.ReturnToken();
  return 1;
}
