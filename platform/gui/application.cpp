#include "platform/gui/application.h"

#include <xcb/xcb.h>

#include <QApplication>
#include <QFileSystemWatcher>
#include <QProxyStyle>
#include <QScreen>
#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "platform/gui/qt_focus.h"
#include "platform/gui/qt_input.h"
#include "platform/gui/qt_surface.h"
#include "platform/system/path.h"
#include "platform/system/profile.h"

namespace gui {
namespace {

class ClassicStyle : public QProxyStyle {
 public:
  ClassicStyle() : QProxyStyle("Windows") {}

  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    if (metric == PM_ScrollBarExtent) return metric::kScrollBar;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
};

QPalette ClassicPalette() {
  using namespace system_color;
  const QColor face = ToQt(kButtonFace);
  QPalette palette(ToQt(kWindowText), face, ToQt(kButtonHighlight), ToQt(kButtonShadow),
                   ToQt(kButtonShadow), ToQt(kWindowText), ToQt(kWhite), ToQt(kWindow), face);
  palette.setColor(QPalette::Midlight, face);
  palette.setColor(QPalette::Shadow, ToQt(kWindowFrame));
  palette.setColor(QPalette::Highlight, ToQt(kHighlight));
  palette.setColor(QPalette::HighlightedText, ToQt(kHighlightText));
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    palette.setColor(QPalette::Disabled, role, ToQt(kGrayText));
  }
  palette.setColor(QPalette::Disabled, QPalette::Base, face);
  return palette;
}

using Connection = std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)>;

bool applicationExists = false;

bool NeedsDisplay() {
  return !qgetenv("QT_QPA_PLATFORM").startsWith("offscreen");
}

[[noreturn]] void EndWithoutDisplay(const std::string& program) {
  std::fputs((program + ": cannot open the display\n").c_str(), stderr);
  std::exit(EXIT_FAILURE);
}

// Without a display the toolkit would print a page of advice and abort.
Connection RequireDisplay(const std::string& program) {
  Connection connection(xcb_connect(nullptr, nullptr), xcb_disconnect);
  if (xcb_connection_has_error(connection.get())) {
    connection.reset();
    EndWithoutDisplay(program);
  }
  return connection;
}

// Posts WM_WININICHANGE. The folder is watched too, because writers replace the file.
class WinIniWatcher {
 public:
  WinIniWatcher() {
    watcher_.addPath(QString::fromStdString(sys::WindowsDirectory()));
    WatchFile();
    QObject::connect(&watcher_, &QFileSystemWatcher::directoryChanged, [this] { Compare(); });
    QObject::connect(&watcher_, &QFileSystemWatcher::fileChanged, [this] { Compare(); });
  }

 private:
  static std::string Read() { return sys::Profile::Load(sys::kWinIni).Text(); }

  void WatchFile() {
    const auto file = sys::HostPath(sys::WindowsDirectory() + '/' + std::string(sys::kWinIni));
    if (file && watcher_.files().isEmpty()) watcher_.addPath(QString::fromStdString(*file));
  }

  void Compare() {
    CallProgramFromToolkit([this] {
      WatchFile();
      const std::string previous = std::exchange(contents_, Read());
      if (previous == contents_) return;
      for (const Window window : TopLevelWindows()) window.Post(WM_WININICHANGE);
    });
  }

  QFileSystemWatcher watcher_;
  std::string contents_ = Read();
};

}  // namespace

struct Application::State {
  State(std::string_view programName, bool onX11)
      : name(programName), argumentCount(onX11 ? 3 : 1), toolkit(argumentCount, arguments) {}

  std::string name;
  // Under Wayland a program cannot place its windows, so it goes through XWayland.
  std::string platformOption = "-platform";
  std::string platform = "xcb";
  char* arguments[4] = {name.data(), platformOption.data(), platform.data(), nullptr};
  int argumentCount;
  QApplication toolkit;
  InputFilter input;
  WinIniWatcher winIni;
};

Application::Application(std::string_view name) {
  const bool onX11 = NeedsDisplay();
  // Held until the toolkit has its own, since a server may reset when its last client leaves.
  const Connection probe = onX11 ? RequireDisplay(std::string(name)) : Connection(nullptr, nullptr);
  QApplication::setDesktopSettingsAware(false);
  state_ = std::make_unique<State>(name, onX11);
  // Nor can it make a window on a display without a screen.
  if (!QGuiApplication::primaryScreen()) EndWithoutDisplay(state_->name);
  // The toolkit takes on the user's locale, which must not reach what is written to files.
  for (const int category : {LC_NUMERIC, LC_TIME, LC_COLLATE}) std::setlocale(category, "C");

  QApplication::setApplicationName(QString::fromStdString(state_->name));
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setStyle(new ClassicStyle);
  QApplication::setPalette(ClassicPalette());
  QApplication::setFont(ToQt(DialogFont()));
  QApplication::setEffectEnabled(Qt::UI_General, false);
  applicationExists = true;
}

// The windows that are left go without a word: what their procedures use may be gone already.
Application::~Application() {
  std::exchange(TheSession(), {});
  applicationExists = false;
}

bool Application::Exists() {
  return applicationExists;
}

bool Application::CanStart() {
  if (QCoreApplication::instance()) return false;
  return !NeedsDisplay() ||
         !xcb_connection_has_error(Connection(xcb_connect(nullptr, nullptr), xcb_disconnect).get());
}

void Application::OnOutOfMemory(std::function<void()> handler) {
  TheSession().onOutOfMemory = std::move(handler);
}

// Should the screen go away, as for the smallest that the programs are made for.
constexpr Size kSmallestScreen{640, 480};
constexpr int kSmallestScreenBits = 4;

// The work area that the window manager announces. A panel along the top or the left would move
// the corner of every window, so only those along the bottom and the right are left out.
Size ScreenSize() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return kSmallestScreen;
  const QRect whole = screen->geometry();
  const QRect free = screen->availableGeometry() & whole;
  if (free.isEmpty()) return FromQt(whole.size());
  return {free.right() + 1 - whole.left(), free.bottom() + 1 - whole.top()};
}

Size WholeScreenSize() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? FromQt(screen->size()) : kSmallestScreen;
}

int ScreenBitsPerPixel() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->depth() : kSmallestScreenBits;
}

WaitCursor::WaitCursor() {
  if (qApp) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor() {
  if (qApp) QGuiApplication::restoreOverrideCursor();
}

bool EnableInputMethod(bool enabled) {
  const bool previous = std::exchange(TheSession().inputMethodEnabled, enabled);
  RestoreToolkitFocus();
  return previous;
}

}  // namespace gui
