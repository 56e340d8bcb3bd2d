/*
 * Drawing is done on a small in-memory surface and compared, pixel by pixel, with pictures written
 * as text. Pixels() turns the surface into such a text, which the tests for shapes, mapping and
 * clipping compare directly. For metafiles, Metafile() packs lists of 16-bit words into a file
 * image, PlayMetafile draws it, and the same comparison follows. Damaged images are checked for
 * leaving the caller's window origin as it was.
 */
#include "platform/gui/surface.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/gui/application.h"
#include "platform/gui/metafile.h"
#include "platform/system/bytes.h"

namespace gui {
namespace {

constexpr Color kRed{255, 0, 0};

class Drawing : public testing::Test {
 protected:
  // A row of text for each row of pixels: '.' white, '#' black, 'r' red.
  std::string Pixels() {
    // The reset stays in force after the call, so a test that set a mapping must set it again to
    // go on drawing through it.
    surface_.mapping = {};
    const Bitmap picture = surface_.Copy(Rect::At({}, surface_.device().size));
    std::string text = "\n";
    for (int y = 0; y < picture.size().height; ++y, text += '\n') {
      for (int x = 0; x < picture.size().width; ++x) {
        const Color pixel = picture.Pixel({x, y});
        text += pixel == kWhite ? '.' : pixel == kBlack ? '#' : pixel == kRed ? 'r' : '?';
      }
    }
    return text;
  }

  Application application_{"test"};
  Surface surface_ = Surface::InMemory({12, 6});
};

TEST_F(Drawing, ShapesStayInsideTheirRectanglesAndLinesLeaveOutTheirEnds) {
  surface_.brush = {kRed};
  surface_.Rectangle({0, 0, 4, 4});
  surface_.Line({0, 5}, {3, 5});
  surface_.Line({4, 5}, {7, 2});
  // Both pixels of the pen's width fall inside the rectangle. Its five columns and rows keep one
  // inner pixel, 5 - 2 * 2, for the red brush.
  surface_.pen = {kBlack, 2, PenStyle::InsideFrame};
  surface_.Rectangle({7, 0, 12, 5});
  EXPECT_EQ(Pixels(), R"(
####...#####
#rr#...#####
#rr#...##r##
####..######
.....#.#####
###.#.......
)");
}

TEST_F(Drawing, MappingAndClippingEndWithTheirSavedState) {
  {
    const Surface::Saved saved = surface_.Save();
    surface_.mapping = {.windowOrigin = {10, 10}, .viewportExtent = {2, 2}};
    // With origin 10 and scale 2, this clip covers columns (11 - 10) * 2 = 2 up to 10 and rows 0
    // up to 4. The excluded cell becomes the 2 by 2 hole at column 4, row 2.
    surface_.IntersectClip(Rect{11, 10, 15, 12});
    surface_.ExcludeClip({12, 11, 13, 12});
    surface_.Fill({0, 0, 99, 99}, kBlack);
  }
  surface_.Fill({0, 5, 2, 6}, kRed);
  const std::string drawn = Pixels();
  EXPECT_EQ(drawn, R"(
..########..
..########..
..##..####..
..##..####..
............
rr..........
)");

  surface_.rasterOp = RasterOp::Xor;
  surface_.pen = {kGray, 2};
  for (int times = 0; times < 2; ++times) {
    surface_.Ellipse({1, 1, 11, 6});
    surface_.FocusRect({0, 0, 12, 6});
    EXPECT_EQ(Pixels() == drawn, times == 1);
  }
}

TEST_F(Drawing, ACellFontHasExactlyItsCellsAndWidthsAddUp) {
  surface_.font = {.face = "QMB", .height = 19, .width = 8, .pitch = FontPitch::Fixed};
  EXPECT_EQ(surface_.Metrics().height, 19);
  EXPECT_EQ(surface_.TextWidth("iW\xC4"), 24);
  surface_.font.characterSet = sys::CharacterSet::ShiftJis;
  EXPECT_EQ(surface_.TextWidth("a\x82\xA0"), 24);

  surface_.font = {.face = "Times New Roman", .height = -17};
  // A ligature for "fi" would make the left side differ from the sum.
  EXPECT_EQ(surface_.TextWidth("AVfi"), surface_.TextWidth("AVf") + surface_.TextWidth("i"));
  const int width = surface_.TextWidth("one two");
  // The ampersand takes no width, so "one two" just fits. The four lines are "one two", "three",
  // an empty one and "end".
  EXPECT_EQ(surface_.MeasureText("&one two three\r\n\r\nend", width, TextFormat::WordBreak),
            (Size{width, 4 * surface_.Metrics().height}));
}

std::string Metafile(std::initializer_list<std::vector<int>> records) {
  sys::ByteWriter file;
  file.U16(1).U16(9).Padded("", 14);
  for (const std::vector<int>& record : records) {
    // A record's size is counted in words and includes the two words of the size itself.
    file.U32(record.size() + 2);
    for (const int word : record) file.U16(word);
  }
  return file.data();
}

// The rectangle record lists its sides from the bottom back to the left: {0x041B, 6, 12, 2, 8}
// runs from (8, 2) to (12, 6).
const std::string kPicture = Metafile({
    {0x02FC, 0, 0, 0, 0},     // a black brush in slot 0
    {0x02FA, 5, 0, 0, 0, 0},  // no pen in slot 1
    {0x01F0, 0},
    {0x02FC, 0, 0xFF, 0, 0},  // a red brush takes slot 0
    {0x0777, 1, 2, 3},        // unknown
    {0x012D, 0},
    {0x001E},
    {0x012D, 1},
    {0x020B, 10, 10},
    {0x0416, 12, 99, 0, 0},
    {0x0324, 4, 10, 10, 14, 10, 14, 16, 10, 16},
    {0x0127, -1},
    {0x041B, 6, 12, 2, 8},
    {0x0214, 4, 0},
    {0x0213, 4, 5},
    {0x0521, 2, ' ' | ' ' << 8, 40, 40},
    {0x081A, 30, 30, 20, 30, 40, 40, 20, 20},
});

TEST_F(Drawing, AMetafileKeepsItsObjectsAndStatesApartFromTheCallers) {
  ASSERT_TRUE(PlayMetafile(surface_, kPicture));
  EXPECT_EQ(surface_.brush.color, kWhite);
  EXPECT_EQ(Pixels(), R"(
rrrr........
rrrr........
........####
........#rr#
#####...#rr#
........####
)");
}

TEST_F(Drawing, AMetafileDrawsTheNamedRowsOfItsBitmapsThroughItsExtents) {
  // Two pixels each way: a black row above a red one.
  const auto withDib = [](std::vector<int> record) {
    record.insert(record.end(), {40, 0, 2, 0, 2, 0, 1, 24});
    record.resize(record.size() + 12);
    // Rows are stored from the bottom up, red first, in blue, green, red order, and each six-byte
    // row is padded to eight.
    record.insert(record.end(), {0, 0x00FF, 0xFF00, 0, 0, 0, 0, 0});
    return record;
  };
  const std::string picture = Metafile({
      withDib({0x0D33, 0, 2, 0, 0, 0, 2, 2, 0, 0}),  // all of it
      withDib({0x0D33, 0, 2, 0, 0, 0, 1, 2, 0, 3}),  // its bottom row
      {0x0412, 1, 2, 1, 3},                          // twice as high, three times as wide
      withDib({0x0F43, 0x20, 0xCC, 0, 1, 2, 1, 0, 1, 2, 2, 2}),  // its top row
  });
  ASSERT_TRUE(PlayMetafile(surface_, picture, MapMode::Anisotropic));
  EXPECT_EQ(Pixels(), R"(
##.rr.......
rr..........
............
............
......######
......######
)");
}

TEST_F(Drawing, ADamagedMetafileIsRefusedOrPlayedWithinBounds) {
  EXPECT_FALSE(PlayMetafile(surface_, kPicture.substr(0, kPicture.size() - 2)));
  std::mt19937 random(1);
  for (int round = 0; round < 1000; ++round) {
    std::string damaged = kPicture;
    for (int i = 0; i < 3; ++i) damaged[random() % damaged.size()] = random();
    PlayMetafile(surface_, damaged);
    // The picture moves the origin itself, so this fails if playback stops halfway without
    // restoring the caller's state.
    ASSERT_EQ(surface_.mapping.windowOrigin, Point{});
  }
}

}  // namespace
}  // namespace gui
