// Finds and reads the widgets that a user would see, whoever made them.
#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

namespace test {

// Stands in for the window manager, which a screen in memory lacks.
class WidgetStack : public QObject {
 public:
  WidgetStack();

  // The shown top-level widgets, topmost first.
  std::vector<QWidget*> Shown() const;
  // The one that has the keyboard, menus aside; null when none is shown.
  QWidget* Front() const;
  QWidget* At(QPoint onScreen) const;
  QImage Picture() const;

 private:
  bool eventFilter(QObject* receiver, QEvent* event) override;

  std::vector<QPointer<QWidget>> raised_;  // the latest first
};

// A caption without the '&' of its mnemonic.
QString PlainCaption(QString caption);
// Where on the screen to click the thing with that caption.
std::optional<QPoint> FindCaption(const QWidget& window, const QString& caption);
// A point of the widget that a click counts on.
QPoint ClickPoint(const QWidget& widget);
std::vector<std::string> ShownTexts(const QWidget& window);

}  // namespace test
