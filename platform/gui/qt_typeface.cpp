/*
 * Turns a font request into an installed family, an em size and whole-pixel metrics, then measures
 * and draws text glyph by glyph. Typeface::For hands out shared typefaces from a short list; a new
 * one gets its QFont from ToQt and its cell in the constructor. Width and Draw both walk the text
 * with TakeGlyph, which caches what MakeGlyph finds, so measured and drawn advances agree. A
 * non-zero cellWidth_ marks a fixed pitch and changes how glyphs are placed.
 */
#include "platform/gui/qt_typeface.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

#include "platform/gui/qt_surface.h"
#include "platform/system/ascii.h"

namespace gui {
namespace {

constexpr char kSans[] = "Liberation Sans";
constexpr char kSerif[] = "Liberation Serif";
constexpr char kMono[] = "Liberation Mono";

constexpr int kDialogEm = 11;
constexpr int kDefaultEm = 13;
constexpr int kLargestSize = 4000;
constexpr size_t kMostTypefaces = 64;
constexpr double kMonoAdvancePerEm = 0.6;
constexpr double kLinePerEm = 1.15;

struct Substitute {
  std::string_view face;
  const char* family;
  int smallestEm = 1;  // screen faces come in no smaller size
};

constexpr Substitute kSubstitutes[] = {
    {"MS Sans Serif", kSans, kDialogEm},
    {"Helv", kSans, kDialogEm},
    {"System", kSans, kDialogEm},
    {"Arial", kSans},
    {"Helvetica", kSans},
    {"Small Fonts", kSans},
    {"MS Serif", kSerif},
    {"Tms Rmn", kSerif},
    {"Times", kSerif},
    {"Times New Roman", kSerif},
    {"Symbol", kSerif},
    {"Courier", kMono},
    {"Courier New", kMono},
    {"Fixedsys", kMono},
    {"Terminal", kMono},
};

// The characters of the Symbol face, from 0x20 and from 0xA0.
constexpr std::u16string_view kSymbolsLow =
    u" !∀#∃%&∋()∗+,−./0123456789:;<=>?≅ΑΒΧΔΕΦΓΗΙϑΚΛΜΝΟΠΘΡΣΤΥςΩΞΨΖ[∴]⊥_"
    u"‾αβχδεφγηιϕκλμνοπθρστυϖωξψζ{|}∼ ";
constexpr std::u16string_view kSymbolsHigh =
    u"€ϒ′≤⁄∞ƒ♣♦♥♠↔←↑→↓°±″≥×∝∂•÷≠≡≈…⏐⎯↵ℵℑℜ℘⊗⊕∅∩∪⊃⊇⊄⊂⊆∈∉"
    u"∠∇®©™∏√⋅¬∧∨⇔⇐⇑⇒⇓◊⟨®©™∑⎛⎜⎝⎡⎢⎣⎧⎨⎩⎪ ⟩∫⌠⎮⌡⎞⎟⎠⎤⎥⎦⎫⎬⎭ ";
static_assert(kSymbolsLow.size() == 0x60 && kSymbolsHigh.size() == 0x60);

bool IsSymbolFont(const Font& font) {
  return font.characterSet == sys::CharacterSet::Symbol || sys::EqualsNoCase(font.face, "Symbol");
}

QChar SymbolOf(unsigned char byte) {
  // The low seven bits give the place and the top bit the table: 0x61 gives index 0x41, which is α
  // in kSymbolsLow. Bytes below 0x20 and from 0x80 to 0x9F give a negative index and become
  // blanks.
  const int index = (byte & 0x7F) - ' ';
  return index < 0 ? u' ' : (byte & 0x80 ? kSymbolsHigh : kSymbolsLow)[index];
}

bool IsBoxPiece(QChar c) {
  return c >= u'─' && c <= u'▟';
}

// A listed face wins over pitch and family. An empty face in the result tells ToQt that the table
// did not know the name, so that the wanted face is tried first.
Substitute SubstituteFor(const Font& font) {
  for (const Substitute& substitute : kSubstitutes) {
    if (sys::EqualsNoCase(substitute.face, font.face)) return substitute;
  }
  if (font.pitch == FontPitch::Fixed || font.family == FontFamily::Modern) return {{}, kMono};
  return {{}, font.family == FontFamily::Roman ? kSerif : kSans};
}

bool IsFixedPitch(const Font& font) {
  // Compares addresses, not text, so a fixed-pitch substitute has to use kMono itself. The
  // substitute decides: Arial asked for with a fixed pitch still counts as proportional.
  return SubstituteFor(font).family == kMono;
}

int EmSize(const Font& font) {
  // A positive height covers the whole line, a negative one is the em itself: 15 gives 15 / 1.15,
  // or 13, while -15 gives 15.
  int em = font.height > 0 ? std::lround(font.height / kLinePerEm) : -font.height;
  if (font.height == 0) em = kDefaultEm;
  if (font.width > 0 && IsFixedPitch(font)) {
    // The advance has to fit the wanted cell: width 8 allows 8 / 0.6 + 0.5, cut to 13. A positive
    // height only sets a limit of height - 1 here, because the constructor fits ascent and descent
    // to it.
    em =
        std::min<int>(font.height > 0 ? font.height - 1 : em, font.width / kMonoAdvancePerEm + 0.5);
  }
  return std::clamp(em, SubstituteFor(font).smallestEm, kLargestSize);
}

int AverageWidth(const QFont& font) {
  static const QString letters = "abcdefghijklmnopqrstuvwxyz ";
  // At least 1, since ToQt divides by it and a cell width of 0 would mean a proportional face.
  return std::max(1, qRound(QFontMetricsF(font).horizontalAdvance(letters) / letters.size()));
}

// Most recently made last. Emptied before the toolkit's fonts go.
std::vector<std::shared_ptr<Typeface>> typefaces;

}  // namespace

sys::CodePage CodePageOf(const Font& font) {
  if (IsSymbolFont(font)) return sys::CodePage::Western;
  if (font.characterSet == sys::CharacterSet::Ansi) return sys::ActiveCodePage();
  return sys::CodePageOf(font.characterSet);
}

Font DialogFont() {
  return {.face = "MS Sans Serif", .height = -kDialogEm};
}

QFont ToQt(const Font& font) {
  const Substitute substitute = SubstituteFor(font);
  QFont result(substitute.family);
  if (substitute.face.empty() && !font.face.empty() && !IsFixedPitch(font)) {
    result.setFamilies({ToQt(font.face), substitute.family});
  }
  result.setPixelSize(EmSize(font));
  result.setBold(font.weight > (Font::kNormal + Font::kBold) / 2);
  result.setItalic(font.italic);
  result.setUnderline(font.underline);
  result.setStrikeOut(font.strikeOut);
  result.setKerning(false);
  result.setHintingPreference(QFont::PreferFullHinting);
  if (font.width > 0 && !IsFixedPitch(font)) {
    // Measured after size, weight and slant are set, as these affect the width. An average of 6
    // and a wanted 9 give a stretch of 150.
    const int64_t stretch = int64_t{QFont::Unstretched} * font.width / AverageWidth(result);
    result.setStretch(std::clamp<int64_t>(stretch, QFont::UltraCondensed, QFont::UltraExpanded));
  }
  return result;
}

std::shared_ptr<Typeface> Typeface::For(const Font& font) {
  const sys::CodePage codePage = CodePageOf(font);
  for (const std::shared_ptr<Typeface>& typeface : typefaces) {
    // The code page is compared too, because for the Ansi character set it follows the active one,
    // and the cached glyphs depend on it.
    if (typeface->wanted_ == font && typeface->codePage_ == codePage) return typeface;
  }
  if (typefaces.empty()) qAddPostRoutine([] { typefaces.clear(); });
  // The earliest made goes, however recently it was used; holders of its shared_ptr keep it alive.
  if (typefaces.size() == kMostTypefaces) typefaces.erase(typefaces.begin());
  return typefaces.emplace_back(std::make_shared<Typeface>(font));
}

Typeface::Typeface(const Font& font)
    : wanted_(font), codePage_(CodePageOf(font)), font_(ToQt(font)) {
  const QFontMetricsF natural(font_);
  metrics_.ascent = qRound(natural.ascent());
  metrics_.descent = qRound(natural.descent());
  metrics_.externalLeading = std::max(0, qRound(natural.leading()));
  metrics_.averageWidth = AverageWidth(font_);
  metrics_.maximumWidth = qRound(natural.horizontalAdvance('W'));
  if (IsFixedPitch(font)) {
    cellWidth_ = font.width > 0 ? std::min(font.width, kLargestSize) : metrics_.averageWidth;
    metrics_.averageWidth = metrics_.maximumWidth = cellWidth_;
  }
  if (cellWidth_ > 0 && font.width > 0 && font.height > 0) {
    const int height = std::min(font.height, kLargestSize);
    // The spare height is split around the text: 11 + 3 in a height of 16 gives ascent 12, and
    // descent takes the remaining 4. Descent comes second because it uses the new ascent.
    metrics_.ascent += (height - metrics_.ascent - metrics_.descent) / 2;
    metrics_.descent = height - metrics_.ascent;
    metrics_.externalLeading = 0;
  }
  metrics_.height = metrics_.ascent + metrics_.descent;
  metrics_.internalLeading = std::max(0, metrics_.height - font_.pixelSize());
}

Typeface::Glyph Typeface::MakeGlyph(std::string_view character) const {
  QString text = IsSymbolFont(wanted_) ? SymbolOf(character[0]) : ToQt(character, codePage_);
  if (text.isEmpty() || text[0].category() == QChar::Other_Control) text = " ";
  if (text[0] == QChar::SoftHyphen) text = "-";
  // The layout finds another font for a character that this one lacks.
  QTextLayout layout(text, font_);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  const QList<QGlyphRun> runs = layout.glyphRuns();
  const qreal natural = QFontMetricsF(font_).horizontalAdvance(text);

  Glyph glyph{.advance = qRound(natural)};
  if (!text[0].isSpace() && !runs.empty() && !runs[0].glyphIndexes().empty()) {
    glyph.font = runs[0].rawFont();
    glyph.index = runs[0].glyphIndexes()[0];
  }
  if (cellWidth_ > 0) {
    // One cell per byte, so a two-byte character spans two. The offset centres the glyph in whole
    // pixels: an advance of 10 and a natural width of 7 give 1.
    glyph.advance = cellWidth_ * static_cast<int>(character.size());
    glyph.offset = std::trunc((glyph.advance - natural) / 2);
    glyph.fillsCell = IsBoxPiece(text[0]);
  }
  return glyph;
}

// Cuts the first character off the caller's text, which is what ends the loops in Width and Draw.
// Its bytes form the key, 0x82 0xA0 becoming 0x82A0. The reference stays valid when later glyphs
// are added, as unordered_map does not move its elements.
const Typeface::Glyph& Typeface::TakeGlyph(std::string_view& text) {
  const std::string_view character = text.substr(0, sys::CharacterLength(text, codePage_));
  text.remove_prefix(character.size());
  uint16_t code = 0;
  for (const unsigned char byte : character) code = code << 8 | byte;
  const auto known = glyphs_.find(code);
  return known != glyphs_.end() ? known->second : glyphs_[code] = MakeGlyph(character);
}

int Typeface::Width(std::string_view text) {
  int width = 0;
  while (!text.empty()) width += TakeGlyph(text).advance;
  return width;
}

void Typeface::Draw(QPainter& painter, std::string_view text, int extraSpace, const QColor& color) {
  painter.setPen(color);
  QRawFont runFont;
  QList<quint32> indexes;
  QList<QPointF> positions;
  const auto drawRun = [&] {
    if (indexes.empty()) return;
    QGlyphRun run;
    run.setRawFont(runFont);
    run.setGlyphIndexes(std::exchange(indexes, {}));
    run.setPositions(std::exchange(positions, {}));
    painter.drawGlyphRun({}, run);
  };

  int x = 0;
  for (int blanks = std::ranges::count(text, ' '); !text.empty();) {
    // Dividing what is left by the blanks left spends every pixel: 7 over three blanks goes 2, 2,
    // 3. The front is looked at before TakeGlyph removes it.
    const int share = text.front() == ' ' ? extraSpace / blanks-- : 0;
    const Glyph& glyph = TakeGlyph(text);
    if (glyph.font.isValid() && glyph.fillsCell) {
      DrawCellFiller(painter, glyph, x);
    } else if (glyph.font.isValid()) {
      // drawRun reads runFont, so the old run goes out before the font changes.
      if (glyph.font != runFont) drawRun();
      runFont = glyph.font;
      indexes.append(glyph.index);
      positions.append({x + glyph.offset, 0});
    }
    x += glyph.advance + share;
    extraSpace -= share;
  }
  drawRun();
  DrawRules(painter, x, color);
}

void Typeface::DrawCellFiller(QPainter& painter, const Glyph& glyph, int x) const {
  // Only the height is scaled, from the top of the cell down: a glyph font 20 pixels high in a
  // line of 16 gives 0.8, so that pieces in adjoining lines meet.
  const qreal stretch = metrics_.height / (glyph.font.ascent() + glyph.font.descent());
  QGlyphRun run;
  run.setRawFont(glyph.font);
  run.setGlyphIndexes({glyph.index});
  run.setPositions({{0, glyph.font.ascent()}});
  painter.save();
  painter.translate(x, -metrics_.ascent);
  painter.scale(1, stretch);
  painter.drawGlyphRun({}, run);
  painter.restore();
}

void Typeface::DrawRules(QPainter& painter, int width, const QColor& color) const {
  constexpr int kEmsPerThickness = 16;
  const int em = font_.pixelSize();
  // An em of 32 gives 2 pixels; below 16 the division yields 0, hence the minimum.
  const int thickness = std::max(1, em / kEmsPerThickness);
  if (wanted_.underline) painter.fillRect(0, thickness, width, thickness, color);
  if (wanted_.strikeOut) painter.fillRect(0, -em / 3, width, thickness, color);
}

}  // namespace gui
