// The pictures that the launcher shows before its main window.
#include "launcher/screens/screens.h"
#include "platform/gui/application.h"
#include "platform/libraries/imaging_api/imaging.h"
#include "platform/system/scope_exit.h"

namespace brelvak {
namespace {

class SPLASHDLGPROC : public Dialog {
 public:
  SPLASHDLGPROC(const Launcher& launcher, const imaging::Library& library, int image,
                gui::Size size)
      : Dialog(launcher, "Splash", HelpTopic::None),
        library_(library),
        image_(image),
        size_(size) {}

  bool WasShown() const { return window_ != gui::Window(); }

 private:
  gui::Reply OnMessage(gui::Msg& message) override {
    if (message.id != gui::WM_PAINT) return Dialog::OnMessage(message);
    gui::Surface* surface = message.As<gui::PaintEvent>().surface;
    library_.IMG_bitmap_palette(image_, surface);
    library_.IMG_display_bitmap(image_, surface, 0, 0, size_.width, size_.height);
    return gui::Reply::Handled;
  }

  // The buttons lie on the picture, at its foot, unless it is too low for them.
  void OnInit() override {
    window_.SetText(launcher_.settings.WindowTitle);
    const gui::Size before = window_.ClientRect().size();
    const gui::Rect outer = window_.Bounds();
    const gui::Size frame{outer.width() - before.width, outer.height() - before.height};
    const gui::Rect buttons = Item(id::kOk).Bounds().United(Item(id::kCancel).Bounds());
    const int foot = before.height - buttons.top;
    const gui::Size screen = gui::ScreenSize();
    const gui::Size client{
        std::min(std::max(size_.width, buttons.width()), screen.width - frame.width),
        std::min(size_.height + (size_.height < foot ? foot : 0), screen.height - frame.height)};
    window_.Move(gui::Rect::At({}, {client.width + frame.width, client.height + frame.height}));
    const gui::Point shift{(client.width - buttons.width()) / 2 - buttons.left,
                           client.height - before.height};
    for (const int button : {id::kOk, id::kCancel})
      Item(button).Move(Item(button).Bounds().Moved(shift));
  }

  const imaging::Library& library_;
  int image_;
  gui::Size size_;
};

std::optional<imaging::Library> LoadImageLibrary() {
  auto library = imaging::Library::Load();
  if (library) return *std::move(library);
  const int code =
      library.error() == sys::LoadError::FileNotFound ? 0 : static_cast<int>(library.error());
  Tell(AlertIcon::Error, Text::NoImageLibrary, imaging::kLibraryName, code);
  return std::nullopt;
}

}  // namespace

bool ShowSplashScreen(const Launcher& launcher, const std::string& path) {
  const std::optional<imaging::Library> library = LoadImageLibrary();
  if (!library) return true;
  const int image = library->IMG_decompress_bitmap(path.c_str());
  const sys::ScopeExit release([&] {
    if (image >= 0) library->IMG_delete_bitmap(image);
  });
  gui::Size size;
  if (int depth; image >= 0) {
    library->IMG_set_gamma(image, 0);
    library->IMG_bitmap_info(image, &size.width, &size.height, &depth);
  }
  if (size.width <= 0 || size.height <= 0) {
    Tell(AlertIcon::Error, Text::SplashMissing, path);
    return true;
  }
  SPLASHDLGPROC splash(launcher, *library, image, size);
  if (splash.RunModal({})) return true;
  if (!splash.WasShown()) Tell(AlertIcon::Error, Text::CannotCreateSplash);
  return !splash.WasShown();
}

}  // namespace brelvak
