// Converts keys between this layer's codes and the toolkit's.
#include <QKeyEvent>

#include "platform/gui/qt_input.h"
#include "platform/gui/qt_surface.h"
#include "platform/gui/qt_window.h"

namespace gui {
namespace {

struct KeyRun {
  Key first;
  Qt::Key qtFirst;
  int count = 1;
  bool onKeypad = false;
};

// The first match counts.
constexpr KeyRun kKeys[] = {
    {Key::Numpad0, Qt::Key_0, 10, true},
    {Key::Multiply, Qt::Key_Asterisk, 1, true},
    {Key::Add, Qt::Key_Plus, 1, true},
    {Key::Subtract, Qt::Key_Minus, 1, true},
    {Key::Decimal, Qt::Key_Period, 1, true},
    {Key::Divide, Qt::Key_Slash, 1, true},
    {KeyOf('0'), Qt::Key_0, 10},
    {KeyOf('A'), Qt::Key_A, 26},
    {Key::F1, Qt::Key_F1, 12},
    {Key::Backspace, Qt::Key_Backspace},
    {Key::Tab, Qt::Key_Tab},
    {Key::Tab, Qt::Key_Backtab},
    {Key::Enter, Qt::Key_Return},
    {Key::Enter, Qt::Key_Enter},
    {Key::Shift, Qt::Key_Shift},
    {Key::Control, Qt::Key_Control},
    {Key::Alt, Qt::Key_Alt},
    {Key::Pause, Qt::Key_Pause},
    {Key::CapsLock, Qt::Key_CapsLock},
    {Key::Escape, Qt::Key_Escape},
    {Key::Space, Qt::Key_Space},
    {Key::PageUp, Qt::Key_PageUp},
    {Key::PageDown, Qt::Key_PageDown},
    {Key::End, Qt::Key_End},
    {Key::Home, Qt::Key_Home},
    {Key::Left, Qt::Key_Left},
    {Key::Up, Qt::Key_Up},
    {Key::Right, Qt::Key_Right},
    {Key::Down, Qt::Key_Down},
    {Key::PrintScreen, Qt::Key_Print},
    {Key::Insert, Qt::Key_Insert},
    {Key::Delete, Qt::Key_Delete},
    {Key::Menu, Qt::Key_Menu},
};

constexpr std::pair<Modifier, Qt::KeyboardModifier> kModifiers[] = {
    {Modifier::Shift, Qt::ShiftModifier},
    {Modifier::Control, Qt::ControlModifier},
    {Modifier::Alt, Qt::AltModifier},
};

}  // namespace

Key KeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers) {
  for (const KeyRun& run : kKeys) {
    const int offset = qtKey - run.qtFirst;
    if (offset >= 0 && offset < run.count && (!run.onKeypad || modifiers & Qt::KeypadModifier)) {
      return static_cast<Key>(static_cast<int>(run.first) + offset);
    }
  }
  return Key::None;
}

Qt::Key ToQt(Key key) {
  for (const KeyRun& run : kKeys) {
    const int offset = static_cast<int>(key) - static_cast<int>(run.first);
    if (offset >= 0 && offset < run.count) return static_cast<Qt::Key>(run.qtFirst + offset);
  }
  return Qt::Key_unknown;
}

Modifiers FromQt(Qt::KeyboardModifiers modifiers) {
  Modifiers result;
  for (const auto& [ours, theirs] : kModifiers) result.Set(ours, modifiers.testFlag(theirs));
  return result;
}

Qt::KeyboardModifiers ToQt(Modifiers modifiers) {
  Qt::KeyboardModifiers result;
  for (const auto& [ours, theirs] : kModifiers) result.setFlag(theirs, modifiers.Has(ours));
  return result;
}

KeyEvent FromQt(const QKeyEvent& event) {
  const QString text = event.text();
  const bool types = !text.isEmpty() && text.front().category() != QChar::Other_Control &&
                     !event.modifiers().testFlag(Qt::ControlModifier);
  return {.key = KeyFromQt(event.key(), event.modifiers()),
          .modifiers = FromQt(event.modifiers()),
          .text = types ? FromQt(text) : "",
          .native = NativeKey{event.key(), event.modifiers(), text}};
}

}  // namespace gui
