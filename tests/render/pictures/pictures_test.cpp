/*
 * Checks that stored pictures (BMP, formats read through an imaging library, PCX graphics and
 * metafiles) load and draw with the right pixels, and that bad ones fail with the right error.
 * Sound pictures come from command line tools run on source.ppm, which also serves as the
 * reference for comparison; odd or broken ones are written byte by byte. The usual path is to make
 * the bytes, store them as a new object in a resource file, load or draw that object, and compare
 * pixels. MakeSource has to run before a tool that reads source.ppm, and source.ppm must still
 * hold the same picture when Deviation is called.
 */
#include "render/pictures/pictures.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <functional>

#include "engine/store/property.h"
#include "platform/gui/application.h"
#include "platform/system/ascii.h"
#include "platform/system/bytes.h"
#include "platform/system/path.h"
#include "tests/support/alerts.h"
#include "tests/support/damage.h"
#include "tests/support/display/display_rig.h"
#include "tests/support/sandbox.h"

namespace krv {
namespace {

using namespace std::literals;
using testing::HasSubstr;

// A BMP file, written field by field as odd writers make them.
struct BmpFile {
  // Selects the layout: 12 has 16-bit sizes and 3-byte colours, other values have 32-bit sizes and
  // 4-byte colours.
  int headerSize = 40;
  int bits = 8;
  int compression = 0;
  // Four pixels across fill whole 4-byte words at 8, 16 and 32 bits, so the rows of such test
  // pictures need no padding. The height is positive, so the first row of pixels is the bottom
  // one.
  gui::Size size{4, 2};
  std::vector<uint32_t> table;  // 0x00RRGGBB
  std::vector<uint32_t> masks;  // red, green, blue: in a header of 52 and more, else after it
  std::string pixels;
  // Zero writes the number of entries in the table; another value is written as it is, without
  // changing the table.
  int colorsUsed = 0;     // the table's size
  // Changes just the offset that the file header states. No bytes are moved: a test that wants a
  // real gap puts it at the front of pixels.
  int64_t pixelsAt = -1;  // right after the table

  std::string data() const {
    sys::ByteWriter header;
    if (headerSize == 12) {
      header.U32(12).U16(size.width).U16(size.height).U16(1).U16(bits);
    } else {
      sys::ByteWriter fields;
      // The first five fields take 4 + 4 + 4 + 2 + 2 = 16 bytes and are all that a header of 16
      // holds. With the next six they come to 40, so the masks of a longer header begin at its
      // byte 40.
      fields.U32(headerSize).I32(size.width).I32(size.height).U16(1).U16(bits).U32(compression);
      fields.U32(pixels.size()).U32(0).U32(0).U32(colorsUsed ? colorsUsed : table.size()).U32(0);
      if (headerSize >= 52) {
        for (const uint32_t mask : masks) fields.U32(mask);
      }
      header.Padded(fields.data(), headerSize);
      // These masks are not part of the 40 bytes that the header declares, but they count in
      // header.size() below and so push the table and the default pixel offset back by 12 bytes.
      if (headerSize == 40) {
        for (const uint32_t mask : masks) header.U32(mask);
      }
    }
    for (const uint32_t entry : table) {
      // Blue goes first: 0xFF0000, which is red, is written as 00 00 FF. The 12-byte header has
      // entries without the fourth, unused byte.
      header.U8(entry).U8(entry >> 8).U8(entry >> 16);
      if (headerSize != 12) header.U8(0);
    }
    // 14 is the size of the file header: two letters and three 32-bit numbers.
    const size_t at = pixelsAt >= 0 ? pixelsAt : 14 + header.size();
    sys::ByteWriter file;
    file.Bytes("BM").U32(14 + header.size() + pixels.size()).U32(0).U32(at);
    return file.Bytes(header.data()).Bytes(pixels).data();
  }
};

// The picture's rows from the top, a character for each pixel: the letter that `name` gives its
// colour, else '?'.
std::vector<std::string> Rows(const gui::Bitmap& bitmap,
                              const std::vector<std::pair<gui::Color, char>>& name) {
  std::vector<std::string> rows;
  for (int y = 0; y < bitmap.size().height; ++y) {
    std::string& row = rows.emplace_back();
    for (int x = 0; x < bitmap.size().width; ++x) {
      const gui::Color pixel = bitmap.Pixel({x, y});
      const auto named = std::ranges::find(name, pixel, &std::pair<gui::Color, char>::first);
      row += named == name.end() ? '?' : named->second;
    }
  }
  return rows;
}

constexpr gui::Color kGreen{0, 255, 0};
constexpr gui::Color kRed{255, 0, 0};
constexpr gui::Color kBlue{0, 0, 255};
const std::vector<std::pair<gui::Color, char>> kNames = {
    {kGreen, 'g'}, {gui::kWhite, 'w'}, {kRed, 'r'}, {kBlue, 'b'}, {gui::kBlack, 'k'}};

class Pictures : public testing::Test {
 protected:
  // Runs the command in a shell and returns what it wrote to its standard output. In a chain
  // joined by && the redirection covers the last command alone. The file is overwritten by each
  // call, and a failing command fails the test without ending it, so the bytes returned may then
  // be useless.
  static std::string Make(const std::string& command) {
    EXPECT_EQ(std::system((command + " > made 2> /dev/null").c_str()), 0) << command;
    return test::ReadFile("made");
  }

  // The mean difference of a channel from those of source.ppm.
  static double Deviation(const gui::Bitmap& bitmap) {
    // The raw bytes come as red, green, blue from the top left, which is the order of the loop
    // below. Zero means that every channel of every pixel is equal, so it serves as the test for
    // lossless formats.
    const std::string rgb = Make("convert source.ppm -depth 8 rgb:-");
    const auto [width, height] = bitmap.size();
    EXPECT_EQ(width * height * 3, std::ssize(rgb));
    sys::ByteReader in(rgb);
    double sum = 0;
    for (int i = 0; i < width * height; ++i) {
      const gui::Color pixel = bitmap.Pixel({i % width, i / width});
      for (const int channel : {pixel.red, pixel.green, pixel.blue})
        sum += std::abs(channel - in.U8());
    }
    return sum / rgb.size();
  }

  static void MakeSource(int colors) {
    // A width of 37 makes rows end inside a word: 37 bytes at 8 bits are padded to 40, and 111
    // bytes at 24 bits to 112. Dithering is off so that areas of one colour stay whole, except in
    // the black and white picture.
    Make(sys::Format("convert rose: -crop 37x21+9+9 +repage %s -depth 8 source.ppm",
                     colors == 2 ? "-monochrome" : sys::Format("+dither -colors %d", colors)));
  }

  std::string Store(std::string_view directory, std::string_view bytes) {
    // A new name for each object lets a test store many pictures in one file without any replacing
    // another.
    const std::string name = "p" + std::to_string(++objects_);
    EXPECT_TRUE(store_->AddObject(directory, name)->WriteObject(bytes));
    return name;
  }
  Result<gui::Bitmap> LoadBitmap(std::string_view bytes) {
    return loader_.LoadBitmapObject(*store_, Store(td::kBitmap, bytes));
  }
  // The PCX picture of a tdGraphic object as drawn on a surface of its size.
  Result<gui::Bitmap> DrawnGraphic(std::string_view name) {
    // A size that cannot be read ends the function here with its own error, before any surface is
    // made.
    const gui::Size size = TRY(GetGraphicObjectSize(*store_, name));
    gui::Surface surface = gui::Surface::InMemory(size);
    TRY(DrawGraphicObject(surface, *store_, name, {}));
    return surface.Copy(gui::Rect::At({}, size));
  }
  Result<gui::Bitmap> LoadGraphic(const std::vector<std::string>& images) {
    return DrawnGraphic(Store(td::kGraphic, test::GraphicObject(images)));
  }
  // An 8-bit BMP of 4 by 2 pixels in black and white, plain (0) or in runs (1).
  static std::string SmallBmp(int compression, std::string_view pixels) {
    // The file header, the information header and two colours of four bytes: 62 bytes, after which
    // the pixels start. Colour 0 is black and colour 1 white, so an index of 2 or more is outside
    // the table.
    constexpr int kOffset = 14 + 40 + 2 * 4;
    sys::ByteWriter bmp;
    bmp.Bytes("BM").U32(kOffset + pixels.size()).U32(0).U32(kOffset);
    bmp.U32(40).I32(4).I32(2).U16(1).U16(8).U32(compression).U32(pixels.size()).Padded({}, 8);
    bmp.U32(2).U32(0).U32(0).U32(0xFFFFFF);
    return bmp.Bytes(pixels).data();
  }
  // Formats other than BMP need this first; without it loading a PNG fails because the library is
  // not found.
  static void OfferImagingLibrary() { sys::AddToSearchPath(test::BinFile(""), sys::PathEnd::Back); }

  gui::Application application_{"test"};
  test::RecordedAlerts alerts_;
  BitmapLoader loader_;
  std::unique_ptr<ObjectStore> store_ =
      *ObjectStore::OpenObjectStore("test.res", sys::OpenMode::Create, sys::Share::DenyAll);
  int objects_ = 0;
};

TEST_F(Pictures, BitmapsComeOutPixelForPixelWithoutTheImagingLibrary) {
  const std::pair<int, const char*> cases[] = {
      {2, "ppmtobmp -bpp 1 source.ppm"},
      {16, "ppmtobmp -bpp 4 source.ppm"},
      {200, "ppmtobmp -bpp 8 source.ppm"},
      {200, "ppmtobmp -os2 -bpp 8 source.ppm"},
      {16, "convert source.ppm -type Palette -compress RLE bmp3:-"},
      {700, "ppmtobmp -bpp 24 source.ppm"},
  };
  for (const auto& [colors, command] : cases) {
    MakeSource(colors);
    const Result<gui::Bitmap> bitmap = LoadBitmap(Make(command));
    ASSERT_TRUE(bitmap) << command;
    EXPECT_EQ(Deviation(*bitmap), 0) << command;
  }
  // Pixels that start where the file's header says, past a gap after the colour table.
  MakeSource(200);
  std::string gap = Make("ppmtobmp -bpp 8 source.ppm");
  // Bytes 10 to 13 of the file hold the pixel offset in little-endian order.
  const uint32_t pixelsAt = sys::ByteReader(gap.substr(10)).U32();
  gap.insert(pixelsAt, "a gap");
  // The size is taken after the insertion, so it includes the five bytes of the gap; the offset on
  // the next line grows by the same five.
  gap.replace(2, 4, sys::ByteWriter().U32(gap.size()).data());
  gap.replace(10, 4, sys::ByteWriter().U32(pixelsAt + 5).data());
  const Result<gui::Bitmap> afterGap = LoadBitmap(gap);
  ASSERT_TRUE(afterGap);
  EXPECT_EQ(Deviation(*afterGap), 0);

  // The library has not been offered in this test, so a PNG must fail with the alert about it.
  EXPECT_FALSE(LoadBitmap(Make("convert source.ppm png:-")));
  EXPECT_THAT(alerts_.fatalText, HasSubstr("accusoft.dll cannot be loaded (error code 2)"));
}

// Pixels that runs skip, or never reach as the data ends, take colour 0 (here green).
TEST_F(Pictures, PixelsThatRunsSkipTakeColourZeroOnEveryLoad) {
  const std::vector<uint32_t> table = {0x00FF00, 0xFFFFFF, 0xFF0000};
  // In the first case 01 01 sets x 0 of the bottom line to colour 1, 00 02 02 01 moves from x 1 to
  // x 3 on the line above, and 01 02 sets colour 2 there. In four bits a run alternates the two
  // halves of its byte: 03 12 gives colours 1, 2, 1. The sv suffix matters, as a plain C string
  // would end at the first zero byte.
  const struct {
    int bits, compression;
    std::string_view runs;
    std::vector<std::string> rows;
  } cases[] = {
      // A white pixel, a skip of 2 across and 1 up, a red pixel, the end.
      {8, 1, "\x01\x01\x00\x02\x02\x01\x01\x02\x00\x01"sv, {"gggr", "wggg"}},
      // The same in four bits, whose data ends before the top line.
      {4, 2, "\x02\x12\x00\x00"sv, {"gggg", "wrgg"}},
      {4, 2, "\x03\x12\x00\x02\x01\x01"sv, {"gggg", "wrwg"}},
  };
  for (const auto& [bits, compression, runs, rows] : cases) {
    const std::string bmp =
        BmpFile{
            .bits = bits, .compression = compression, .table = table, .pixels = std::string(runs)}
            .data();
    // Pixels left unset could hold whatever was in memory, so the same file is loaded twice and
    // must look the same both times.
    for (int load = 0; load < 2; ++load) {
      const Result<gui::Bitmap> bitmap = LoadBitmap(bmp);
      ASSERT_TRUE(bitmap) << testing::PrintToString(runs);
      EXPECT_EQ(Rows(*bitmap, kNames), rows) << testing::PrintToString(runs);
    }
  }
}

// Where the header's pixel offset leaves no room for the pixels, they follow the colour table.
TEST_F(Pictures, APixelOffsetThatLeavesNoRoomFallsBackToTheEndOfTheTable) {
  const std::vector<uint32_t> table = {0x00FF00, 0xFFFFFF, 0xFF0000, 0x0000FF};
  const std::string eightBits = "\x00\x01\x02\x03\x03\x02\x01\x00"s;
  // The table ends at 70 and the file at 78. From the stated 71 only 7 of the 8 pixel bytes
  // remain, so reading has to start at 70.
  const BmpFile oneTooFar{.table = table, .pixels = eightBits, .pixelsAt = 14 + 40 + 16 + 1};
  const Result<gui::Bitmap> far = LoadBitmap(oneTooFar.data());
  ASSERT_TRUE(far);
  EXPECT_EQ(Rows(*far, kNames), (std::vector<std::string>{"brwg", "gwrb"}));

  // Sixteen colours, and an offset that counts 256 of them: 32 by 64 pixels in stripes.
  std::string fourBits;
  // A row of 32 pixels in four bits is 16 bytes, or 1024 for 64 rows. Even rows, among them the
  // bottom one, alternate colours 0 and 1; odd rows, among them the top one, are all colour 3.
  for (int y = 0; y < 64; ++y) fourBits += std::string(16, y % 2 ? '\x33' : '\x01');
  std::vector<uint32_t> sixteen = table;
  sixteen.resize(16);
  const BmpFile counts256{.bits = 4,
                          .size = {32, 64},
                          .table = sixteen,
                          .pixels = fourBits,
                          .pixelsAt = 14 + 40 + 256 * 4};
  // The table ends at 118 and the file at 1142, while the stated offset is 1078. That leaves 64
  // bytes, enough for 4 rows of 64.
  const Result<gui::Bitmap> striped = LoadBitmap(counts256.data());
  ASSERT_TRUE(striped);
  const std::vector<std::string> rows = Rows(*striped, kNames);
  EXPECT_EQ(rows.front(), std::string(32, 'b'));
  std::string greenAndWhite;
  for (int pair = 0; pair < 16; ++pair) greenAndWhite += "gw";
  EXPECT_EQ(rows.back(), greenAndWhite);
  // An offset that leaves room is honoured.
  const BmpFile gap{.table = table, .pixels = "gap!" + eightBits, .pixelsAt = 14 + 40 + 16 + 4};
  const Result<gui::Bitmap> afterGap = LoadBitmap(gap.data());
  ASSERT_TRUE(afterGap);
  // The offset 74 leaves exactly 8 bytes, which is enough. Had reading started at 70, the letters
  // of the gap would have been taken for colour numbers beyond the table.
  EXPECT_EQ(Rows(*afterGap, kNames), (std::vector<std::string>{"brwg", "gwrb"}));
  // Pixels that fit nowhere are refused.
  const BmpFile cut{.table = table, .pixels = eightBits.substr(0, 7), .pixelsAt = 14 + 40 + 16};
  EXPECT_EQ(LoadBitmap(cut.data()).error(), Message::CannotReadGraphic);
}

TEST_F(Pictures, MasksOfAnyWidthAndPlaceAndEveryHeaderGiveTheirColours) {
  const auto pixels32 = [](std::initializer_list<uint32_t> values) {
    sys::ByteWriter row;
    for (const uint32_t value : values) row.U32(value);
    return row.data();
  };
  const auto pixels16 = [](std::initializer_list<uint16_t> values) {
    sys::ByteWriter row;
    for (const uint16_t value : values) row.U16(value);
    return row.data();
  };
  const std::vector<uint32_t> table = {0x00FF00, 0xFFFFFF, 0xFF0000, 0x0000FF};
  const std::string indexes = "\x00\x01\x02\x03\x03\x02\x01\x00"s;
  const std::vector<std::string> kIndexed = {"brwg", "gwrb"};
  // A short header gives no colour count: a table of 8 bits has 256.
  std::vector<uint32_t> full = table;
  // The added entries are zero, which is black.
  full.resize(256);
  // In the direct colour cases the first row written holds full red, green and blue and then zero;
  // the second starts with all bits set. As rows run upwards, that reads "wkkk" over "rgbk". A
  // full field must reach 255 whatever its width, so 7 in three bits and 1023 in ten both count as
  // full. The 5-5-5 case gives no masks and relies on the default layout of 16 bits.
  const struct {
    const char* what;
    BmpFile bmp;
    std::vector<std::string> rows;
  } cases[] = {
      {"32 bits, 11-11-10",
       {.bits = 32,
        .compression = 3,
        .masks = {0xFFE00000, 0x001FFC00, 0x000003FF},
        .pixels = pixels32({0xFFE00000, 0x001FFC00, 0x000003FF, 0, 0xFFFFFFFF, 0, 0, 0})},
       {"wkkk", "rgbk"}},
      {"16 bits, 3-10-3",
       {.bits = 16,
        .compression = 3,
        .masks = {0xE000, 0x1FF8, 0x0007},
        .pixels = pixels16({0xE000, 0x1FF8, 0x0007, 0, 0xFFFF, 0, 0, 0})},
       {"wkkk", "rgbk"}},
      {"16 bits, 5-6-5 in a header of 108",
       {.headerSize = 108,
        .bits = 16,
        .compression = 3,
        .masks = {0xF800, 0x07E0, 0x001F},
        .pixels = pixels16({0xF800, 0x07E0, 0x001F, 0, 0xFFFF, 0, 0, 0})},
       {"wkkk", "rgbk"}},
      {"16 bits, 5-5-5",
       {.bits = 16, .pixels = pixels16({0x7C00, 0x03E0, 0x001F, 0, 0x7FFF, 0, 0, 0})},
       {"wkkk", "rgbk"}},
      {"8 bits, OS/2 header of 64",
       {.headerSize = 64, .table = table, .pixels = indexes},
       kIndexed},
      {"8 bits, OS/2 header of 16", {.headerSize = 16, .table = full, .pixels = indexes}, kIndexed},
      {"8 bits, OS/2 header of 12", {.headerSize = 12, .table = full, .pixels = indexes}, kIndexed},
  };
  for (const auto& [what, bmp, rows] : cases) {
    const Result<gui::Bitmap> bitmap = LoadBitmap(bmp.data());
    ASSERT_TRUE(bitmap) << what;
    EXPECT_EQ(Rows(*bitmap, kNames), rows) << what;
  }
}

// Depths that no writer makes are refused before any pixel is read.
TEST_F(Pictures, ABmpOfAnOddDepthIsRefused) {
  // Up to 7 bits, a row of four pixels fits in 4 bytes, so the 8 bytes given are enough and a
  // refusal can only come from the depth.
  for (const int bits : {2, 3, 5, 6, 7, 9}) {
    const BmpFile odd{
        .bits = bits, .table = {0, 0xFFFFFF}, .pixels = std::string(8, '\0'), .colorsUsed = 2};
    EXPECT_EQ(LoadBitmap(odd.data()).error(), Message::CannotReadGraphic) << bits;
  }
}

TEST_F(Pictures, AShrunkDrawingInBlackAndWhiteKeepsItsLines) {
  // Upright lines one pixel wide, four pixels apart.
  MakeSource(2);
  Make(
      "convert -size 40x8 xc:white -fill black -draw 'line 0,0 0,7' -draw 'line 4,0 4,7' "
      "-draw 'line 8,0 8,7' source.png && convert source.png -monochrome source.ppm");
  for (const int bits : {1, 24}) {
    const Result<gui::Bitmap> bitmap =
        LoadBitmap(Make(sys::Format("ppmtobmp -bpp %d source.ppm", bits)));
    ASSERT_TRUE(bitmap);
    // The target is half as large, so its pixel x stands for source pixels 2x and 2x + 1. The
    // lines at 0, 4 and 8 therefore land on 0, 2 and 4, each sharing its pixel with a white
    // neighbour.
    gui::Surface surface = gui::Surface::InMemory({20, 4});
    DrawDib(surface, *bitmap, {}, {20, 4});
    for (const int x : {0, 2, 4}) {
      const gui::Color line = surface.Copy({0, 0, 20, 4}).Pixel({x, 1});
      // With one bit, black wins over its white neighbour and the line stays solid. With 24 bits
      // the two are blended: the line is no longer black but must remain clearly darker than
      // white.
      EXPECT_EQ(line == gui::kBlack, bits == 1) << bits << " bits, x " << x;
      EXPECT_LT(line.red, 192) << bits << " bits, x " << x;
    }
    EXPECT_EQ(surface.Copy({0, 0, 20, 4}).Pixel({1, 1}), gui::kWhite);
  }
}

TEST_F(Pictures, OtherFormatsGoThroughTheLibraryAndAPhotographStaysOne) {
  OfferImagingLibrary();
  MakeSource(200);
  // The 200 colours of the source fit the 256 that a GIF can hold, so a deviation of zero can be
  // asked of that format too.
  for (const std::string tool : {"pnmtopng", "pnmtopng -force", "pamtogif", "pamtotiff"}) {
    const Result<gui::Bitmap> bitmap = LoadBitmap(Make(tool + " source.ppm"));
    ASSERT_TRUE(bitmap) << tool;
    EXPECT_EQ(Deviation(*bitmap), 0) << tool;
  }
  Make("convert rose: -resize 400% -quality 95 rose.jpg && convert rose.jpg source.ppm");
  // The file on disk is rose.jpg, so the name has to be found whatever its case.
  const Result<gui::Bitmap> photograph = loader_.LoadPictureFile("ROSE.JPG");
  ASSERT_TRUE(photograph);
  // The reference was decoded from the same JPEG by another program, and decoders may round
  // differently, so a small mean difference is allowed.
  EXPECT_LT(Deviation(*photograph), 5);
}

TEST_F(Pictures, BadOnesAreRefusedWithTheirMessage) {
  OfferImagingLibrary();
  MakeSource(16);
  const std::string bmp = Make("ppmtobmp source.ppm");
  EXPECT_EQ(LoadBitmap(bmp.substr(0, bmp.size() - 1)).error(), Message::CannotReadGraphic);
  EXPECT_EQ(LoadBitmap("neither one thing nor another").error(), Message::CannotReadGraphic);
  EXPECT_FALSE(loader_.LoadPictureFile("missing.bmp"));
  EXPECT_THAT(alerts_.fatalText, HasSubstr("The image file missing.bmp cannot be opened"));

  // Each picture is good, and refused once changed.
  const struct {
    // The bad twins, in order: a run on a third line of a picture that has two; a skip of 3 lines
    // up, which also leaves the picture; a run of a colour outside the table; and plain pixels
    // with index 9 of two colours. The good twin shows that the rest of the file is not to blame.
    int compression;
    std::string_view good, bad;
  } bmps[] = {
      {1, "\x04\x01\x00\x00\x04\x00\x00\x01"sv, "\x04\x01\x00\x00\x04\x00\x00\x00\x04\x01"sv},
      {1, "\x00\x02\x00\x01\x04\x01\x00\x01"sv, "\x00\x02\x00\x03\x04\x01\x00\x01"sv},
      {1, "\x06\x01\x00\x01"sv, "\x04\x07\x00\x01"sv},  // a line padded to 6; colour 7 of 2
      {0, "\x00\x01\x01\x01\x01\x00\x01\x00"sv, "\x00\x01\x09\x01\x01\x00\x01\x00"sv},
  };
  for (const auto& [compression, good, bad] : bmps) {
    EXPECT_TRUE(LoadBitmap(SmallBmp(compression, good))) << testing::PrintToString(good);
    EXPECT_EQ(LoadBitmap(SmallBmp(compression, bad)).error(), Message::CannotReadGraphic)
        << testing::PrintToString(bad);
  }

  const std::string pcx = Make("ppmtopcx -planes 4 source.ppm");
  // The PCX header takes 128 of these bytes, which leaves 72 for the lines.
  EXPECT_EQ(LoadGraphic({pcx.substr(0, 200)}).error(), Message::PictureDataEnded);
  EXPECT_EQ(LoadGraphic({Make("ppmtopcx -8bit source.ppm")}).error(), Message::UnknownImageFormat);
  // FF FF is a run of 63 bytes of FF, so 400 bytes unpack to 200 x 63 = 12600, far more than the
  // 21 lines need. Surplus data is no error.
  EXPECT_TRUE(LoadGraphic({pcx.substr(0, 128) + std::string(400, '\xFF')}));  // runs past each line
}

TEST_F(Pictures, APcxRunGoesOnPastTheEndOfALineAndWhatIsDecodedIsDrawn) {
  // 16 by 2 pixels, whose lines are 4 planes of 2 bytes: one run of 16 bytes makes both white.
  const std::string header = test::PlainPcx(0, {16, 2}).substr(0, 128);
  // In D0 the two top bits mark a run and the lower six give its length, 16. With all four planes
  // set, every pixel has colour 15, white.
  const Result<gui::Bitmap> white = LoadGraphic({header + "\xD0\xFF"});
  ASSERT_TRUE(white);
  EXPECT_EQ(white->Pixel({0, 0}), gui::kWhite);
  EXPECT_EQ(white->Pixel({15, 1}), gui::kWhite);

  // Cut after 5 of its 10 lines: those are drawn, and the failure says that the data ended.
  const std::string red = test::PlainPcx(12, {16, 10});
  const std::string cut = Store(td::kGraphic, test::GraphicObject({red.substr(0, 128 + 5 * 8)}));
  gui::Surface surface = gui::Surface::InMemory({16, 10});
  surface.Fill({0, 0, 16, 10}, gui::kBlack);
  EXPECT_EQ(DrawGraphicObject(surface, *store_, cut, {}).error(), Message::PictureDataEnded);
  const gui::Bitmap drawn = surface.Copy({0, 0, 16, 10});
  EXPECT_EQ(drawn.Pixel({15, 4}), (gui::Color{255, 0, 0}));
  EXPECT_EQ(drawn.Pixel({0, 5}), gui::kBlack);
  EXPECT_EQ(DrawGraphicObject(surface, *store_, "missing", {}).error(), Message::UnknownError);
}

// Under the address sanitizer, freed memory is held back to catch late uses, so the peak says
// nothing of what drawing keeps.
#ifdef __SANITIZE_ADDRESS__
constexpr bool kFreedMemoryIsHeldBack = true;
#else
constexpr bool kFreedMemoryIsHeldBack = false;
#endif

// The most memory that the process has held so far, in megabytes.
int64_t PeakMegabytes() {
  const std::string status = test::ReadFile("/proc/self/status");
  // The size of the literal "VmHWM" is 6 with its closing zero, the same as the length of
  // "VmHWM:", so the number is read from just after the colon. The kernel gives it in kilobytes,
  // hence the division.
  return sys::LeadingInteger(status.substr(status.find("VmHWM:") + sizeof "VmHWM")) / 1024;
}

TEST_F(Pictures, APcxPictureOfAnySizeIsDrawnABandAtATimeAndCostsNoMoreThanABand) {
  // 33.6 million pixels, more than a BMP picture may have, in a megabyte of runs.
  const std::string name =
      Store(td::kGraphic, test::GraphicObject({test::PlainPcx(12, {5793, 5793})}));
  ASSERT_EQ(GetGraphicObjectSize(*store_, name).value_or({}), (gui::Size{5793, 5793}));
  gui::Surface surface = gui::Surface::InMemory({40, 40});
  surface.Fill({0, 0, 40, 40}, gui::kWhite);
  // The peak never goes down, so the difference taken later shows only growth beyond what the
  // process had already reached.
  const int64_t before = PeakMegabytes();
  // Drawn from x 10, y 20, the picture runs far past the surface: its top left 30 by 20 pixels are
  // visible, and what lies left of or above that corner must stay white.
  ASSERT_TRUE(DrawGraphicObject(surface, *store_, name, {10, 20}));
  // Whole, the picture would take 128 MB as drawn and more while decoded.
  if (!kFreedMemoryIsHeldBack) {
    EXPECT_LT(PeakMegabytes() - before, 32);
  }
  const gui::Bitmap drawn = surface.Copy({0, 0, 40, 40});
  EXPECT_EQ(drawn.Pixel({9, 39}), gui::kWhite);
  EXPECT_EQ(drawn.Pixel({10, 20}), (gui::Color{255, 0, 0}));
  EXPECT_EQ(drawn.Pixel({39, 39}), (gui::Color{255, 0, 0}));
  EXPECT_EQ(drawn.Pixel({39, 19}), gui::kWhite);
}

TEST_F(Pictures, ThePcxImageNearestTo480LinesIsChosen) {
  // Overwrites the 16-bit number at byte 14 of the PCX header, by which the image is chosen. The
  // height of the picture is unaffected; it is 21 lines in every one.
  const auto withLines = [](std::string image, int lines) {
    return image.replace(14, 2, sys::ByteWriter().I16(lines).data());
  };
  MakeSource(9);
  const std::string coarse = Make("ppmtopcx -planes 4 source.ppm");
  MakeSource(16);
  const std::string fine = Make("ppmtopcx -planes 4 source.ppm");
  // The distances from 480 are 130, 120 and 120, so 600 and 360 tie and the 600 one, which comes
  // first, must win. It is also the one made from the current source.ppm; the coarse image had to
  // be made before that file was replaced.
  const Result<gui::Bitmap> chosen =
      LoadGraphic({withLines(coarse, 350), withLines(fine, 600), withLines(coarse, 360)});
  ASSERT_TRUE(chosen);
  EXPECT_EQ(Deviation(*chosen), 0);
}

TEST_F(Pictures, AMetafileIsScaledIntoItsPlaceEvenWhenItsSizeCountsItsHeader) {
  // The first line writes the leading header of 22 bytes, or 11 words, with a box from 100, 100 to
  // 300, 200. The metafile proper follows: a header of 9 words, a drawing record of 9 and an end
  // record of 3, so its true size is 21. The record fills 100 by 100 from x 200.
  const auto metafileOfSize = [&](int words) {
    sys::ByteWriter file;
    file.U32(0x9AC6CDD7).I16(0).I16(100).I16(100).I16(300).I16(200).U16(96).U32(0).U16(0);
    file.U16(1).U16(9).U16(0x300).U32(words).U16(0).U32(9).U16(0);
    file.U32(9).U16(0x061D).U32(0x42).I16(100).I16(100).I16(100).I16(200);  // the right half black
    file.U32(3).U16(0);
    return LoadMetafileObject(*store_, Store(td::kWMetafile, file.data()));
  };
  // 22 words is one more than there are, and not explained by the leading header, so it is
  // refused; 21 + 11 is accepted.
  EXPECT_FALSE(metafileOfSize(22));
  const Result<PlaceableMetafile> metafile = metafileOfSize(21 + 11);
  ASSERT_TRUE(metafile);
  gui::Surface surface = gui::Surface::InMemory({40, 40});
  // With the origin at y 100, the position 10, 110 falls on device pixel 10, 10. A width of 20
  // with the height left at 0 keeps the proportion of 200 to 100, so the picture covers x 10 to 29
  // and y 10 to 19, and its black half x 20 to 29.
  surface.mapping.windowOrigin = {0, 100};
  ASSERT_TRUE(
      PlayMetafileObject(surface, *metafile, {10, 110}, FitPictureSize({200, 100}, {20, 0})));
  const gui::Bitmap picture = surface.Copy({0, 100, 40, 140});
  for (const gui::Point black : {gui::Point{20, 10}, {29, 19}})
    EXPECT_EQ(picture.Pixel(black), gui::kBlack);
  for (const gui::Point white : {gui::Point{19, 10}, {30, 19}, {29, 20}})
    EXPECT_EQ(picture.Pixel(white), gui::kWhite);
}

TEST_F(Pictures, DamagedPicturesAreRefusedWithAMessageOrShown) {
  OfferImagingLibrary();
  MakeSource(16);
  sys::ByteWriter records;
  records.U32(0x9AC6CDD7).I16(0).I16(0).I16(0).I16(40).I16(40).U16(96).U32(0).U16(0);
  // The size of 40 words must match the parts: 9 for this header, then 7, 4, 10, 7 and 3 for the
  // records. A new record has to be added to it, and a longer one than 10 also to the largest
  // record size.
  records.U16(1).U16(9).U16(0x300).U32(40).U16(1).U32(10).U16(0);
  records.U32(7).U16(0x02FC).U16(0).U32(0xFF).U16(0);  // a red brush
  records.U32(4).U16(0x012D).U16(0);                   // selected
  records.U32(10).U16(0x0324).U16(3).I16(1).I16(2).I16(30).I16(2).I16(9).I16(20);
  records.U32(7).U16(0x041B).I16(30).I16(30).I16(4).I16(4);
  records.U32(3).U16(0);
  const std::string image = Make("ppmtopcx -planes 4 source.ppm");
  sys::ByteWriter graphic;
  // Two images follow a directory of 2 + 2 + 4 + 4 = 12 bytes, so the first starts at 12 and the
  // second right behind it.
  graphic.U16(1).U16(2).U32(12).U32(12 + image.size()).Bytes(image).Bytes(image);

  // Each gives the picture as drawn.
  const auto drawn = [](const gui::Bitmap& picture) {
    gui::Surface surface = gui::Surface::InMemory(picture.size());
    DrawDib(surface, picture, {}, {});
    return surface.Copy(gui::Rect::At({}, picture.size()));
  };
  // The return type is spelled out because TRY returns an error from the lambda while the normal
  // path returns a picture.
  const auto bitmap = [&](std::string_view name) -> Result<gui::Bitmap> {
    return drawn(TRY(loader_.LoadBitmapObject(*store_, name)));
  };
  const auto pcx = [&](std::string_view name) { return DrawnGraphic(name); };
  const auto metafile = [&](std::string_view name) -> Result<gui::Bitmap> {
    gui::Surface surface = gui::Surface::InMemory({40, 40});
    TRY(PlayMetafileObject(surface, TRY(LoadMetafileObject(*store_, name)), {}, {}));
    return surface.Copy({0, 0, 40, 40});
  };
  const struct {
    std::string_view directory;
    std::string sound;
    std::function<Result<gui::Bitmap>(std::string_view name)> read;
  } kinds[] = {
      {td::kBitmap, Make("ppmtobmp -bpp 4 source.ppm"), bitmap},
      {td::kBitmap, Make("convert source.ppm -type Palette -compress RLE bmp3:-"), bitmap},
      {td::kBitmap, Make("pnmtopng source.ppm"), bitmap},
      {td::kBitmap, Make("pamtogif source.ppm"), bitmap},
      {td::kWMetafile, records.data(), metafile},
      {td::kGraphic, graphic.data(), pcx},
  };
  // The size that a BMP file's own header gives.
  const auto declaredSize = [](std::string_view bmp) {
    sys::ByteReader in(bmp);
    in.Seek(18);
    // Width and height are at bytes 18 and 22. Braces make the two reads happen from left to
    // right, which parentheses would not promise. A negative height means rows stored from the
    // top, so its sign is dropped.
    return gui::Size{in.I32(), std::abs(in.I32())};
  };
  const auto samePicture = [](const gui::Bitmap& a, const gui::Bitmap& b) {
    // Comes first because the loops read both pictures within the bounds of a.
    if (a.size() != b.size()) return false;
    for (int y = 0; y < a.size().height; ++y) {
      for (int x = 0; x < a.size().width; ++x) {
        if (a.Pixel({x, y}) != b.Pixel({x, y})) return false;
      }
    }
    return true;
  };
  for (const auto& [directory, sound, read] : kinds) {
    const Result<gui::Bitmap> whole = read(Store(directory, sound));
    ASSERT_TRUE(whole) << directory;
    int refused = 0;
    for (const test::DamagedCopy& copy : test::DamagedCopies(sound, 300, 7)) {
      // A recorded text would stay until the next alert, so without this a copy could be judged by
      // the alert of an earlier one.
      alerts_.fatalText.clear();
      const Result<gui::Bitmap> picture = read(Store(directory, copy.bytes));
      if (picture) {
        // Shown: a picture of the size its header gives; bytes past its end change nothing.
        EXPECT_GT(picture->size().width * picture->size().height, 0) << copy.what;
        if (copy.bytes.starts_with("BM")) {
          EXPECT_EQ(picture->size(), declaredSize(copy.bytes)) << directory << ": " << copy.what;
        }
        if (copy.what.ends_with("bytes added")) {
          EXPECT_TRUE(samePicture(*picture, *whole)) << directory << ": " << copy.what;
        }
        continue;
      }
      ++refused;
      // Refused with the message of a picture: bitmaps fail fatally, with their alert; the rest
      // leave the alert to the display.
      const ErrorCode code = picture.error();
      EXPECT_TRUE(code == Message::CannotReadGraphic || code == Message::UnknownImageFormat ||
                  code == Message::InternalError || code == Message::PictureDataEnded ||
                  code == Message::PictureReadFailed || code == Message::UnknownError)
          << directory << ": " << copy.what;
      if (directory == td::kBitmap) {
        EXPECT_THAT(alerts_.fatalText, testing::EndsWith("An error occurred reading a graphic"))
            << copy.what;
      } else {
        EXPECT_EQ(alerts_.fatalText, "") << copy.what;
      }
    }
    // Guards against damage that does nothing: if nearly every copy were shown, the checks on
    // refusals above would hardly run.
    EXPECT_GT(refused, 10) << directory;
  }
}

}  // namespace
}  // namespace krv
