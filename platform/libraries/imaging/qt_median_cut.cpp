/*
 * Turns a picture into an 8-bit indexed one. The picture is made 32-bit first, and its distinct
 * colours are listed; if they fit in one palette, Qt converts it with exactly those. Otherwise
 * near colours are merged into weighted shades, the shades are cut into boxes until the palette is
 * full, and the pixels are dithered towards the box means. The helpers pass their results on by
 * value and share no state between calls.
 */
#include "platform/libraries/imaging/qt_median_cut.h"

#include <algorithm>
#include <array>
#include <span>
#include <unordered_map>
#include <vector>

namespace imaging {
namespace {

constexpr size_t kPaletteSize = 256;
constexpr int kChannels = 3;
// Colours that differ only in this many low bits of each channel count as one.
constexpr int kIgnoredBits = 2;
constexpr int kCellBits = 8 - kIgnoredBits;

using Channels = std::array<int, kChannels>;

// The colour is that of the last pixel seen in the cell; the count is its weight in means and
// cuts.
struct Shade {
  Channels color;
  int64_t pixels = 0;
};

Channels ChannelsOf(QRgb pixel) {
  return {qRed(pixel), qGreen(pixel), qBlue(pixel)};
}

// Packs the top six bits of each channel, red highest: (255, 0, 4) gives 63 << 12 | 0 << 6 | 1 =
// 258049. Channels must lie in 0 to 255, or the result would index outside the cell tables.
int CellOf(const Channels& color) {
  int cell = 0;
  for (const int channel : color) cell = cell << kCellBits | channel >> kIgnoredBits;
  return cell;
}

// Sees the rows as one array, which holds because 32-bit rows have no padding. The image must be
// in such a format and outlive the span.
std::span<const QRgb> PixelsOf(const QImage& image) {
  return {reinterpret_cast<const QRgb*>(image.constBits()), size_t(image.width()) * image.height()};
}

// Empty when there are too many.
QList<QRgb> ExactPalette(const QImage& image) {
  QList<QRgb> palette;
  std::unordered_map<QRgb, bool> seen;
  for (const QRgb pixel : PixelsOf(image)) {
    // A new key starts as false, so just the first sighting of a colour appends it.
    if (!std::exchange(seen[pixel], true)) palette.append(pixel);
    if (seen.size() > kPaletteSize) return {};
  }
  return palette;
}

std::vector<Shade> ShadesOf(const QImage& image) {
  std::vector<Shade> cells(1 << kChannels * kCellBits);
  for (const QRgb pixel : PixelsOf(image)) {
    Shade& shade = cells[CellOf(ChannelsOf(pixel))];
    // The old count is read before the assignment replaces the whole shade.
    shade = {ChannelsOf(pixel), shade.pixels + 1};
  }
  // Empty cells must go: a box made only of them would divide by zero pixels.
  std::erase_if(cells, [](const Shade& shade) { return shade.pixels == 0; });
  return cells;
}

// Shades that share one palette entry.
struct Box {
  // The spread is the weighted sum of squared distances from the mean. One pixel at 0 and three at
  // 4 give sum 12 and squares 48, so the mean is 3 and the error 48 - 144 / 4 = 12.
  explicit Box(std::span<Shade> members) : shades(members) {
    for (const Shade& shade : shades) pixels += shade.pixels;
    for (int channel = 0; channel < kChannels; ++channel) {
      double sum = 0;
      double squares = 0;
      for (const Shade& shade : shades) {
        sum += double(shade.pixels) * shade.color[channel];
        squares += double(shade.pixels) * shade.color[channel] * shade.color[channel];
      }
      mean[channel] = qRound(sum / pixels);
      // A lone shade keeps spread 0, so rounding cannot make it look divisible; Cut needs two
      // shades.
      if (const double error = squares - sum * sum / pixels; error > spread && shades.size() > 1) {
        spread = error;
        widestChannel = channel;
      }
    }
  }

  // Keeps the lower half by weight and gives the upper.
  Box Cut() {
    // Sorts this box's stretch of the common vector in place. The boxes' stretches do not overlap,
    // so the others keep their shades.
    std::ranges::sort(shades, {}, [this](const Shade& s) { return s.color[widestChannel]; });
    size_t count = 1;
    // Both halves get at least one shade. Weights 1, 1, 6 have half 4: the loop takes the second
    // shade, then stops because the last must stay for the upper box.
    for (int64_t below = shades[0].pixels; count + 1 < shades.size() && below < pixels / 2;) {
      below += shades[count++].pixels;
    }
    // Built before this box is replaced, since the replacement shortens the span it is taken from.
    const Box upper(shades.subspan(count));
    *this = Box(shades.first(count));
    return upper;
  }

  std::span<Shade> shades;
  int64_t pixels = 0;
  Channels mean{};
  double spread = 0;
  int widestChannel = 0;
};

QList<QRgb> MedianCutPalette(const QImage& image) {
  std::vector<Shade> shades = ShadesOf(image);
  std::vector<Box> boxes = {Box(shades)};
  while (boxes.size() < kPaletteSize) {
    Box& widest = *std::ranges::max_element(boxes, {}, &Box::spread);
    // Nothing is left to split. More than 256 colours can still fall into fewer cells, and the
    // palette is then shorter.
    if (widest.spread == 0) break;
    boxes.push_back(widest.Cut());
  }
  QList<QRgb> palette;
  for (const Box& box : boxes) palette.append(qRgb(box.mean[0], box.mean[1], box.mean[2]));
  return palette;
}

int Nearest(const QList<QRgb>& palette, const Channels& color) {
  const auto distance = [&](QRgb entry) {
    const int red = qRed(entry) - color[0];
    const int green = qGreen(entry) - color[1];
    const int blue = qBlue(entry) - color[2];
    return red * red + green * green + blue * blue;
  };
  return std::ranges::min_element(palette, {}, distance) - palette.begin();
}

// Each pixel passes what its palette entry lacks on to its neighbours, in sixteenths.
QImage Dither(const QImage& image, const QList<QRgb>& palette) {
  QImage result(image.size(), QImage::Format_Indexed8);
  if (result.isNull()) return result;
  result.setColorTable(palette);
  // Remembers the palette index per cell, -1 for not yet known. The first colour met in a cell
  // decides for later ones there, which saves a palette search per pixel.
  std::vector<int16_t> nearest(1 << kChannels * kCellBits, -1);
  // Pixel x owns slot x + 1. The spare slot at either end takes what falls off the edges, so the
  // loop needs no edge tests.
  std::vector<Channels> owed(image.width() + 2);
  for (int y = 0; y < image.height(); ++y) {
    std::vector<Channels> owedBelow(owed.size());
    for (int x = 0; x < image.width(); ++x) {
      Channels color = ChannelsOf(PixelsOf(image)[size_t(y) * image.width() + x]);
      // Clamping also keeps CellOf within the table.
      for (int c = 0; c < kChannels; ++c)
        color[c] = std::clamp(color[c] + owed[x + 1][c] / 16, 0, 255);
      int16_t& entry = nearest[CellOf(color)];
      if (entry < 0) entry = Nearest(palette, color);
      result.scanLine(y)[x] = entry;
      // The weights 7, 3, 5 and 1 add up to 16. An error of 16 puts 112 in the right neighbour's
      // slot, which becomes 7 when divided there.
      for (int c = 0; c < kChannels; ++c) {
        const int error = color[c] - ChannelsOf(palette[entry])[c];
        owed[x + 2][c] += 7 * error;
        owedBelow[x][c] += 3 * error;
        owedBelow[x + 1][c] += 5 * error;
        owedBelow[x + 2][c] += error;
      }
    }
    owed = std::move(owedBelow);
  }
  return result;
}

}  // namespace

QImage ReduceToPalette(const QImage& picture) {
  const QImage image = picture.convertToFormat(QImage::Format_RGB32);
  if (image.isNull()) return image;
  const QList<QRgb> exact = ExactPalette(image);
  // A picture that is not null has at least one pixel, so an empty list can only mean too many
  // colours.
  if (!exact.empty()) return image.convertToFormat(QImage::Format_Indexed8, exact);
  return Dither(image, MedianCutPalette(image));
}

}  // namespace imaging
