// How a menu item looks.
#include <array>

#include "simulation/controls/veskmenus.h"

namespace halvorn {
namespace {

using namespace gui::system_color;

constexpr int kEdge = 3;
constexpr int kImageColumn = 20;  // of an entry of a menu
constexpr int kLeastGap = 2;
constexpr int kMarkRoom = 10;
constexpr int kMarkInset = 13;
constexpr int kMarkWidth = 5;
constexpr int kShortCutInset = 20;
constexpr gui::Point kShift{1, 1};

int Brightness(gui::Color color) {
  return color.red + color.green + color.blue;
}

gui::Bitmap CreateDownPattern() {
  constexpr gui::Color kPixels[] = {kButtonHighlight, kButtonFace, kButtonFace, kButtonHighlight};
  return gui::Bitmap::FromPixels({2, 2}, kPixels);
}

void DrawDisabledBitmap(gui::Surface& surface, const gui::Bitmap& bitmap, gui::Point at) {
  surface.DrawBitmap(bitmap.Embossed(), at);
}

}  // namespace

void TVeskMenuItem::ShadeBitmap() {
  constexpr std::array<int, 3> kThresholds[] = {{205, 127, 68}, {553, 231, 57}, {335, 274, 175}};
  const std::array<int, 3>& above = kThresholds[*ShadingType];
  greyImage_ = Bitmap->Recolored([&](gui::Color color) {
    const int sum = Brightness(color);
    if (sum > above[0]) return gui::kWhite;
    if (sum > above[1]) return kButtonHighlight;
    return sum > above[2] ? kButtonShadow : gui::kBlack;
  });
  Invalidate();
}

class TVeskMenuItem::Painter {
 public:
  Painter(const TVeskMenuItem& item, gui::Surface& surface)
      : item_(item), surface_(surface), all_(gui::Rect::At({}, item.size())) {
    Arrange();
  }

  void Paint() {
    if (item_.Down && item_.ShowDownPattern) surface_.Fill(all_, {.pattern = CreateDownPattern()});
    const bool selected = Has(boDrawAsMenuItem) && (item_.hot_ || (item_.Down && item_.enabled()));
    if (selected) surface_.Fill(all_, kHighlight);
    const gui::Color ink = selected ? kHighlightText : kWindowText;
    if (!item_.enabled()) return PaintDisabled();
    if (item_.Down || (item_.pressed_ && item_.hot_)) return PaintPressed(ink);
    PaintReleased(item_.hot_ ? ink : *item_.UnselectedFontColor);
  }

 private:
  bool Has(TVeskMenuItemOption option) const { return item_.Options->Has(option); }
  bool HasMark() const { return Has(boPopupMark) && *item_.DropDownMenu; }

  gui::TextFormats Format() const {
    gui::TextFormats format;
    format.Set(gui::TextFormat::Center, *item_.Alignment == gui::HorizontalAlign::Center);
    format.Set(gui::TextFormat::Right, *item_.Alignment == gui::HorizontalAlign::Right);
    format.Set(gui::TextFormat::WordBreak, item_.WordWrap);
    return format;
  }

  // Where something of that width starts, by the alignment.
  int LeftOf(int width) const {
    const int room = all_.right - (HasMark() ? kMarkRoom : 0);
    switch (*item_.Alignment) {
      case gui::HorizontalAlign::Left: return kEdge;
      case gui::HorizontalAlign::Right: return room - kEdge - width;
      default: return (room - width) / 2;
    }
  }
  int TopOf(int height) const { return (all_.bottom - height) / 2; }

  void Arrange() {
    const int room = all_.right - 4 - (HasMark() ? kMarkRoom : 0);
    gui::Size text;
    if (!Has(boIconOnly)) text = surface_.MeasureText(*item_.Caption, room, Format());
    text.width = std::min(text.width, room);
    const gui::Size image = item_.Bitmap->size();
    int gap = Has(boDrawAsMenuItem) ? std::max(kImageColumn - image.width, kLeastGap) : kLeastGap;
    if (text.width == 0) gap = 0;

    gui::Point textAt{LeftOf(text.width), TopOf(text.height)};
    if (!*item_.Bitmap) {
      if (*item_.Alignment == gui::HorizontalAlign::Left) textAt.x += gap;
    } else if (*item_.Layout == blBitmapTop || *item_.Layout == blBitmapBottom) {
      const int top = TopOf(image.height + gap + text.height);
      const bool imageFirst = *item_.Layout == blBitmapTop;
      imageAt_ = {LeftOf(image.width), imageFirst ? top : top + text.height + gap};
      textAt.y = imageFirst ? top + image.height + gap : top;
    } else {
      text.width = std::min(text.width, room - image.width - gap);
      const int left = LeftOf(image.width + gap + text.width);
      const bool imageFirst = *item_.Layout == blBitmapLeft;
      imageAt_ = {imageFirst ? left : left + text.width + gap, TopOf(image.height)};
      textAt.x = imageFirst ? left + image.width + gap : left;
    }
    if (item_.WordWrap) text.width = std::min(text.width, all_.right - textAt.x - 5);
    text_ = gui::Rect::At(textAt, text);
  }

  void PaintDisabled() {
    if (item_.Down) DrawBevel(true);
    if (*item_.DisabledBitmap) {
      surface_.DrawBitmap(item_.DisabledBitmap, imageAt_);
    } else {
      DrawDisabledBitmap(surface_, item_.Bitmap, imageAt_);
    }
    DrawTexts(kButtonHighlight, kShift);
    DrawTexts(kButtonShadow, {});
    DrawMark(gui::kGray, 1);
  }

  void PaintPressed(gui::Color ink) {
    DrawBevel(true);
    DrawTexts(ink, *item_.BevelStyle == bsRaised && !item_.ReactAsMenu ? kShift : gui::Point{});
    surface_.DrawBitmap(item_.Bitmap, imageAt_ + kShift);
    DrawMark(ink, 1);
  }

  void PaintReleased(gui::Color ink) {
    if (item_.hot_) DrawBevel(false);
    DrawTexts(ink, *item_.BevelStyle == bsLowered && !item_.ReactAsMenu ? kShift : gui::Point{});
    gui::Bitmap image = item_.Bitmap;
    if (!item_.hot_ && Has(boMonoDisplay)) {
      image = *item_.NoFocusBitmap ? *item_.NoFocusBitmap : item_.greyImage_;
    }
    surface_.DrawBitmap(image, imageAt_);
    DrawMark(ink, 0);
  }

  void DrawBevel(bool pressed) {
    if (!Has(boShowBevel)) return;
    const bool raised = (*item_.BevelStyle == bsRaised) != pressed;
    forms::DrawBevel(surface_, all_, raised ? forms::Bevel::Raised : forms::Bevel::Lowered);
  }

  void DrawTexts(gui::Color ink, gui::Point shift) {
    if (text_.empty()) return;
    surface_.textColor = ink;
    surface_.DrawText(text_.Moved(shift), *item_.Caption, Format());
    const gui::Rect line{text_.left, text_.top, all_.right - kShortCutInset, text_.bottom};
    surface_.DrawText(line.Moved(shift), *item_.ShortCut, gui::TextFormat::Right);
  }

  void DrawMark(gui::Color ink, int drop) {
    if (!HasMark()) return;
    const int middle = (text_.top + text_.bottom) / 2 + drop;
    for (int i = 0; i < kMarkWidth; ++i) {
      const int x = all_.right - kMarkInset + i;
      const int reach = kMarkWidth - 1 - i;
      surface_.Fill({x, middle - reach, x + 1, middle + reach + 1}, ink);
    }
  }

  const TVeskMenuItem& item_;
  gui::Surface& surface_;
  gui::Rect all_;
  gui::Rect text_;
  gui::Point imageAt_;
};

void TVeskMenuItem::Paint(gui::Surface& surface) {
  Painter(*this, surface).Paint();
}

}  // namespace halvorn
