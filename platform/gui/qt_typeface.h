// An installed font at one size, with whole-pixel character widths that add up.
#pragma once

#include <QFont>
#include <QRawFont>
#include <memory>
#include <unordered_map>

#include "platform/gui/font.h"

class QPainter;

namespace gui {

// That of the text drawn in the font.
sys::CodePage CodePageOf(const Font& font);

class Typeface {
 public:
  // The font's sizes are in device pixels.
  static std::shared_ptr<Typeface> For(const Font& font);
  explicit Typeface(const Font& font);

  const QFont& font() const { return font_; }
  const TextMetrics& metrics() const { return metrics_; }
  int Width(std::string_view text);
  // From the origin along the baseline, with `extraSpace` spread over the blanks.
  void Draw(QPainter& painter, std::string_view text, int extraSpace, const QColor& color);

 private:
  struct Glyph {
    QRawFont font;  // not valid for a character that leaves no mark
    quint32 index = 0;
    int advance = 0;
    qreal offset = 0;
    bool fillsCell = false;  // a piece of a box, which must meet its neighbours
  };

  const Glyph& TakeGlyph(std::string_view& text);
  Glyph MakeGlyph(std::string_view character) const;
  void DrawCellFiller(QPainter& painter, const Glyph& glyph, int x) const;
  void DrawRules(QPainter& painter, int width, const QColor& color) const;

  Font wanted_;
  sys::CodePage codePage_;
  QFont font_;
  TextMetrics metrics_;
  int cellWidth_ = 0;  // 0 unless the pitch is fixed
  std::unordered_map<uint16_t, Glyph> glyphs_;
};

}  // namespace gui
