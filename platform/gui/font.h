// Fonts are values that describe what is wanted; a surface finds the nearest installed one.
#pragma once

#include <string>

#include "platform/system/code_page.h"

namespace gui {

enum class FontFamily { DontCare, Roman, Swiss, Modern, Script, Decorative };
enum class FontPitch { Default, Fixed, Variable };

struct Font {
  static constexpr int kNormal = 400;
  static constexpr int kBold = 700;

  std::string face;
  // Above 0 the height of a line, below 0 that of the em square, 0 a default; in logical units.
  int height = 0;
  // The average character width; 0 leaves it to the face. A fixed-pitch font with a width and a
  // height above 0 is a cell font: each character, or each byte of a pair, takes exactly that cell.
  int width = 0;
  int weight = kNormal;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  int escapement = 0;  // tenths of a degree, anticlockwise
  // Decides the code page of the text drawn in it. Ansi stands for the active code page.
  sys::CharacterSet characterSet = sys::CharacterSet::Ansi;
  // These choose the font when the face is unknown.
  FontPitch pitch = FontPitch::Default;
  FontFamily family = FontFamily::DontCare;

  // From the byte in which files keep the two.
  void SetPitchAndFamily(int bits) {
    pitch = static_cast<FontPitch>(bits & 0x03);
    family = static_cast<FontFamily>(bits >> 4 & 0x0F);
  }
  bool operator==(const Font&) const = default;
};

// The font of dialogs and their controls.
Font DialogFont();

struct TextMetrics {
  int height = 0;  // ascent + descent
  int ascent = 0;
  int descent = 0;
  int internalLeading = 0;
  int externalLeading = 0;
  int averageWidth = 0;
  int maximumWidth = 0;
};

}  // namespace gui
