// The message box of last resort.
#include <algorithm>

#include "platform/gui/application.h"
#include "platform/gui/dialog.h"
#include "platform/gui/loop.h"
#include "platform/gui/qt_session.h"
#include "platform/gui/qt_top_level.h"

namespace gui {
namespace {

constexpr int kIcon = 20;
constexpr int kText = 21;
constexpr int kMargin = 12;
constexpr int kWidestText = 400;
constexpr Size kButtonSize{75, 23};
// The close button and the margins around a caption.
constexpr int kCaptionExtras = 60;

constexpr sys::ControlTemplate kControls[] = {
    sys::control::Icon(kIcon, "", {}),
    sys::control::Label(kText, "", {}, Style::NoPrefix),
    sys::control::Button(kIdOk, "OK", {}, Style::DefaultButton),
};

// The template gives the controls empty rectangles, so everything is measured and placed here,
// before the box is sized around it.
void LayOut(Window box, std::string_view text, std::optional<StockIcon> icon) {
  const Surface measure = box.GetSurface();
  const Bitmap picture = icon ? Bitmap::Stock(*icon) : Bitmap();
  const Size iconSize = picture ? picture.size() : Size();
  box.Item(kIcon).Move(Rect::At({kMargin, kMargin}, iconSize));
  box.Item(kIcon).SetPicture(picture);

  const Size textSize = measure.MeasureText(
      text, kWidestText, {TextFormat::WordBreak, TextFormat::NoPrefix, TextFormat::ExpandTabs});
  // The taller of icon and text sets the row, and the text is centred in it: an icon 32 high and
  // text 13 high put the text's top at 12 + 9 = 21.
  const int height = std::max(textSize.height, iconSize.height);
  const Rect textRect = Rect::At(
      {picture ? 2 * kMargin + iconSize.width : kMargin, kMargin + (height - textSize.height) / 2},
      textSize);
  box.Item(kText).Move(textRect);
  box.Item(kText).SetText(text);

  // Text ending at 80 needs 92, but the button with its margins needs 99, so the box is at least
  // 99 wide.
  const int width = std::max({textRect.right + kMargin, kButtonSize.width + 2 * kMargin,
                              measure.TextWidth(box.Text()) + kCaptionExtras});
  const Rect button =
      Rect::At({(width - kButtonSize.width) / 2, height + 2 * kMargin}, kButtonSize);
  box.Item(kIdOk).Move(button);

  // Everything above is in client coordinates, while Move takes the outer rectangle.
  const Size size = SizeWithFrame({width, button.bottom + kMargin}, box.GetStyles());
  const Size screen = ScreenSize();
  box.Move(Rect::At({(screen.width - size.width) / 2, (screen.height - size.height) / 2}, size));
}

}  // namespace

void MessageBox(Window owner, std::string_view text, std::string_view caption,
                std::optional<StockIcon> icon) {
  const sys::DialogTemplate layout{
      .caption = caption,
      .controls = kControls,
      .styles = {Style::Caption, Style::DialogFrame, Style::SystemMenu}};
  // Left in the session, a pending exit code would come out as WM_QUIT in the next loop that
  // waits, and could end the box before it is read. It is put back afterwards.
  const std::optional<int> exitCode = std::exchange(TheSession().exitCode, {});
  RunDialog(layout, owner, [&](Msg& message) {
    if (message.id == WM_INITDIALOG) {
      LayOut(message.window, text, icon);
      // Without an owner to disable, it keeps all of the program's widgets waiting.
      if (!owner) FindPeer(message.window)->widget()->setWindowModality(Qt::ApplicationModal);
    } else if (message.id == WM_COMMAND) {
      const int id = message.As<Command>().id;
      // Cancel closes the box too, and both end it with the same result, as the caller learns of
      // no choice.
      if (id == kIdOk || id == kIdCancel) EndDialog(message.window, kIdOk);
    }
    return Reply::Default;
  });
  if (exitCode) PostQuitMessage(*exitCode);
}

}  // namespace gui
