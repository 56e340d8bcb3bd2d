// The object behind a Window handle, which keeps its state and its widget.
#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/message.h"
#include "platform/gui/qt_surface.h"

namespace gui {

// The state here is the truth, and the widget is made to follow it: the toolkit learns of sizes,
// focus and activation late or not at all, and callers need them at once.
class Peer : public std::enable_shared_from_this<Peer> {
 public:
  explicit Peer(const WindowOptions& options);
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;
  virtual ~Peer();

  QWidget* widget() const { return widget_; }
  // The widget that children are placed in, and that has the toolkit's focus.
  virtual QWidget* clientWidget() const { return widget_; }
  // Relative to the corner of the bounds.
  virtual Rect ClientArea() const { return Rect::At({}, bounds.size()); }

  bool Has(Styles any) const { return styles.Has(any); }
  bool IsTopLevel() const { return !Has(Style::Child); }
  // Whether it is shown and enabled, and all that it lies in too.
  bool TakesInput() const;

  // Each makes the widget follow one part of the state.
  virtual void ApplyText() {}
  virtual void ApplyFont();
  virtual void ApplyBounds();
  virtual void ApplyStyles() {}
  virtual void ApplyVisible();
  virtual void ApplyEnabled();
  virtual void ApplyFocus();

  virtual void SetText(std::string_view newText);
  virtual void SetColors(Color foreground, Color background);
  virtual void SetPicture(const Bitmap&) {}
  virtual void Invalidate(const QRegion& region);

  // What it does with a message that no procedure has taken.
  virtual void HandleByDefault(Msg&) {}
  virtual bool TakesFocusOnClick() const { return false; }

  const Window self;
  const std::string className;
  const int controlId;
  // For a top-level window, the owner. Holding it keeps its widget until this one's has gone.
  const std::shared_ptr<Peer> parent;
  std::vector<Window> children;
  std::vector<std::shared_ptr<WindowProcedure>> procedures;  // the last is asked first
  Styles styles;
  std::string text;
  Font font = DialogFont();
  Rect bounds;
  bool hasOwnCursor = false;
  bool beingDestroyed = false;

 protected:
  template <class Widget>
  Widget* Adopt(Widget* widget) {
    AdoptWidget(widget);
    return widget;
  }
  // In the code page of the font.
  QString Decode(std::string_view bytes) const;
  std::string Encode(const QString& unicode) const;

  void TellParent(Notification notification) const;
  void ReportFocus(const Msg& message) const;
  void DrawItem(QPainter& painter, DrawItemEvent event) const;

 private:
  void AdoptWidget(QWidget* widget);

  QPointer<QWidget> widget_;
};

// Makes a new peer a window that its handle finds, hidden as yet.
void Enrol(const std::shared_ptr<Peer>& peer, WindowProcedure procedure);

// Null when the window is gone, or is of another kind.
std::shared_ptr<Peer> FindPeer(Window window);
template <class Kind>
std::shared_ptr<Kind> Find(Window window) {
  return std::dynamic_pointer_cast<Kind>(FindPeer(window));
}

// Whether the window is the ancestor itself or a child of it, however deep.
bool IsWithin(Window window, Window ancestor);

}  // namespace gui
