#include "simulation/console/frame/splash_screen.h"

#include "platform/gui/application.h"

namespace halvorn {
namespace {

constexpr std::chrono::milliseconds kTimeShown{3000};

}  // namespace

TSplashScreen::TSplashScreen()
    : Form({}, forms::BorderStyle::None), timer_(kTimeShown, [this] { Close(); }) {
  const gui::Bitmap picture = gui::Bitmap::Load("Splash");
  picture_.SetPicture(picture);
  picture_.SetName("Splash");
  picture_.onMouseDown = [this](const forms::MouseEvent&) { Close(); };
  SetPadding(0);
  SetContent(picture_);
  SetStayOnTop();
  const gui::Size screen = gui::ScreenSize();
  const gui::Size size = picture.size();
  SetBounds(
      gui::Rect::At({(screen.width - size.width) / 2, (screen.height - size.height) / 2}, size));
}

}  // namespace halvorn
