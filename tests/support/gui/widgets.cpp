/*
 * Keeps the top-level Qt widgets in stacking order, and looks inside one window for captions,
 * click points and texts. An event filter on the whole application feeds the list; Shown() filters
 * it and merges in the order of the gui layer's windows, and At(), Picture() and the last resort
 * of Front() read the result. The caption functions go through the visible widgets of one window
 * and answer in screen coordinates. The application object must exist before a WidgetStack is
 * made, since the constructor installs the filter on it.
 */
#include "tests/support/gui/widgets.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QPainter>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTabBar>
#include <algorithm>

#include "platform/gui/qt_surface.h"
#include "platform/gui/qt_window.h"

namespace test {
namespace {

constexpr QColor kDesktopColor{0, 128, 128};
constexpr int kMiddleOfCheckBox = 6;

std::vector<QWidget*> ShownParts(const QWidget& window) {
  std::vector<QWidget*> parts;
  for (QWidget* widget : window.findChildren<QWidget*>()) {
    // findChildren also descends into dialogs that the window owns; comparing window() leaves
    // those out.
    if (widget->window() == &window && widget->isVisible()) parts.push_back(widget);
  }
  return parts;
}

std::optional<QPoint> FindTab(const QTabBar& tabs, const QString& caption) {
  for (int tab = 0; tab < tabs.count(); ++tab) {
    if (PlainCaption(tabs.tabText(tab)) == caption) {
      return tabs.mapToGlobal(tabs.tabRect(tab).center());
    }
  }
  return std::nullopt;
}

std::optional<QPoint> FindRow(QAbstractItemView& view, const QString& caption) {
  const QModelIndexList rows = view.model()->match(view.model()->index(0, 0), Qt::DisplayRole,
                                                   caption, 1, Qt::MatchRecursive);
  if (rows.isEmpty()) return std::nullopt;
  view.scrollTo(rows.front());
  // Only the part in view counts: a row 500 pixels wide in a viewport of 200 is clicked near x =
  // 100, not 250.
  const QRect seen = view.visualRect(rows.front()) & view.viewport()->rect();
  return view.viewport()->mapToGlobal(seen.center());
}

std::string TextOf(const QWidget& widget) {
  if (const gui::Window window = gui::WindowOf(&widget)) {
    const std::string kind = window.ClassName();
    // A widget that leads to a layer window without being that window's own widget gives nothing,
    // so the text is reported once.
    if (gui::WidgetOf(window) != &widget || kind == sys::kIconClass) return "";
    // Here an '&' is part of the text, not a mnemonic mark, so it stays.
    if (kind == sys::kEditClass || window.GetStyles().Has(gui::Style::NoPrefix))
      return window.Text();
    return gui::FromQt(PlainCaption(gui::ToQt(window.Text())));
  }
  if (widget.inherits("QLineEdit")) return gui::FromQt(widget.property("text").toString());
  for (const char* name : {"text", "title", "plainText"}) {
    const QVariant text = widget.property(name);
    if (text.isValid()) return gui::FromQt(PlainCaption(text.toString()));
  }
  return "";
}

}  // namespace

WidgetStack::WidgetStack() {
  qApp->installEventFilter(this);
}

bool WidgetStack::eventFilter(QObject* receiver, QEvent* event) {
  if (event->type() != QEvent::Show && event->type() != QEvent::ZOrderChange) return false;
  if (auto* widget = qobject_cast<QWidget*>(receiver); widget && widget->isWindow()) {
    // Removing the widget first keeps it in the list only once.
    std::erase(raised_, widget);
    raised_.emplace(raised_.begin(), widget);
  }
  return false;
}

std::vector<QWidget*> WidgetStack::Shown() const {
  std::vector<QWidget*> shown;
  for (QWidget* widget : raised_) {
    if (widget && widget->isVisible() && !widget->isMinimized()) shown.push_back(widget);
  }
  // The layer's windows keep the places that are theirs, in the order that the layer has for them.
  std::vector<gui::Window> windows = gui::TopLevelWindows();
  std::erase_if(windows,
                [&](gui::Window w) { return !std::ranges::count(shown, gui::WidgetOf(w)); });
  auto next = windows.begin();
  // If shown is first, plain, second and the layer has second above first, the result is second,
  // plain, first. Each layer widget uses up one entry of windows, so both must hold the same ones.
  for (QWidget*& widget : shown) {
    if (gui::WindowOf(widget)) widget = gui::WidgetOf(*next++);
  }
  return shown;
}

QWidget* WidgetStack::Front() const {
  if (QWidget* active = gui::WidgetOf(gui::ActiveWindow())) return active;
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  for (QWidget* widget : Shown()) {
    if (widget->windowType() != Qt::Popup && widget->windowType() != Qt::ToolTip) return widget;
  }
  return nullptr;
}

QWidget* WidgetStack::At(QPoint onScreen) const {
  for (QWidget* widget : Shown()) {
    if (widget->geometry().contains(onScreen)) return widget;
  }
  return nullptr;
}

QImage WidgetStack::Picture() const {
  QImage picture(QGuiApplication::primaryScreen()->size(), QImage::Format_RGB32);
  picture.fill(kDesktopColor);
  QPainter painter(&picture);
  const std::vector<QWidget*> shown = Shown();
  // Draws from the bottom up, so that upper windows cover lower ones.
  std::for_each(shown.rbegin(), shown.rend(), [&](QWidget* widget) {
    painter.drawPixmap(widget->geometry().topLeft(), widget->grab());
  });
  painter.end();
  return picture;
}

QString PlainCaption(QString caption) {
  // The '&' and the character after it are matched together, so "&Open" gives "Open" and "Cut &&
  // Paste" gives "Cut & Paste".
  return caption.replace(QRegularExpression("&(.)"), "\\1");
}

std::optional<QPoint> FindCaption(const QWidget& window, const QString& caption) {
  const std::vector<QWidget*> parts = ShownParts(window);
  // Buttons are tried over the whole window first, so one wins over an earlier tab, row or object
  // name with the same caption.
  for (const QWidget* part : parts) {
    const auto* button = qobject_cast<const QAbstractButton*>(part);
    if (button && PlainCaption(button->text()) == caption) return ClickPoint(*button);
  }
  for (QWidget* part : parts) {
    std::optional<QPoint> found;
    if (part->objectName() == caption) found = ClickPoint(*part);
    if (const auto* tabs = qobject_cast<QTabBar*>(part); tabs && !found) {
      found = FindTab(*tabs, caption);
    }
    if (auto* view = qobject_cast<QAbstractItemView*>(part); view && !found) {
      found = FindRow(*view, caption);
    }
    if (found) return found;
  }
  return std::nullopt;
}

QPoint ClickPoint(const QWidget& widget) {
  QPoint at = widget.rect().center();
  if (qobject_cast<const QCheckBox*>(&widget) || qobject_cast<const QRadioButton*>(&widget)) {
    // A click beyond the label of a wide check box does not count, so this aims at the indicator
    // on the leading edge: from right to left, a width of 200 gives x = 194.
    at.setX(widget.isRightToLeft() ? widget.width() - kMiddleOfCheckBox : kMiddleOfCheckBox);
  }
  return widget.mapToGlobal(at);
}

std::vector<std::string> ShownTexts(const QWidget& window) {
  std::vector<std::string> texts;
  for (const QWidget* part : ShownParts(window)) {
    if (std::string text = TextOf(*part); !text.empty()) texts.push_back(std::move(text));
  }
  return texts;
}

}  // namespace test
