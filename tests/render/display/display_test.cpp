// Compiles and paints displays on a surface with fixed metrics.
#include <gmock/gmock.h>

#include "tests/support/alerts.h"
#include "tests/support/damage.h"
#include "tests/support/display/display_rig.h"
#include "tests/support/display/fixed_surface.h"
#include "tests/support/gui/screen.h"
#include "tests/support/sandbox.h"

namespace krv {
namespace {

using enum PaintFlag;
using gui::Rect;
using samples::Display;
using samples::Pixels;
using samples::Stream;
using samples::Text;
using testing::ElementsAre;
using Written = std::vector<std::string>;

// Settings name these colours by number: 12 comes out as kRed and 9 as kBlue.
constexpr gui::Color kRed{255, 0, 0};
constexpr gui::Color kBlue{0, 0, 255};

// The display's window is 400 by 300, and its cells are 8 by 19.
class DisplayTest : public testing::Test {
 protected:
  // Tests work out their expected places from these sizes. "Lines" has three lines, the longest of
  // 20 characters, so it measures 160 by 57 pixels.
  DisplayTest() {
    rig.file.Object(td::kBitmap, "Red").Bytes(test::PlainBmp(kRed, {100, 50}));
    rig.file.Object(td::kWMetafile, "Oval").Bytes(test::PlaceableEllipse(kBlue, {200, 100}));
    rig.file.Object(td::kDisplay, "Lines") = Display().MarkedUp("twenty cells of text\n2\n3\n");
  }

  // The old display goes first, and with it its child windows, so window holds only what the new
  // one makes. On a failure TRY returns before the assignment and display stays null. Without
  // onScreen the display is compiled for an empty window.
  Status Compile(const Stream& stream, bool onScreen = true, Expand expand = Expand::No) {
    display.reset();
    alerts.fatalText.clear();
    display = TRY(rig.Compile(stream, surface, onScreen ? window : gui::Window(), expand));
    return {};
  }

  // Lays out and paints in a single run. A failure of either step, or of the compiling, comes back
  // as the error.
  Result<PaintOutcome> Show(const Stream& stream) {
    TRY(Compile(stream));
    return Run({Layout, Paint});
  }

  // The written text and tools are cleared first, so they describe this run alone. The display
  // must have been compiled, as it is dereferenced here. Blanks collected by the run go to
  // answers.
  Result<PaintOutcome> Run(PaintFlags flags) {
    surface.written.clear();
    surface.tools.clear();
    return PaintDisplay(*display, surface, {.flags = flags, .layout = page, .answers = &answers});
  }

  // The rectangles come in stream order, one for each element. Settings such as a position, an
  // indent or a float margin make no element, so they have no rectangle in the list.
  std::vector<Rect> Place(const Stream& stream) {
    EXPECT_TRUE(Show(stream)) << alerts.fatalText;
    std::vector<Rect> rects;
    for (const DisplayElement& element : display->elements) rects.push_back(element.rect);
    return rects;
  }

  // A red picture shows as "red" on its page.
  std::vector<Written> Print(const Stream& stream) {
    // Compiles for the window, runs Paginate by itself, then paints page after page.
    EXPECT_TRUE(Compile(stream));
    EXPECT_TRUE(Run(Paginate));
    std::vector<Written> pages;
    // The first page is painted without Resume, which is set from the second on. The limit of 20
    // ends the loop if a display keeps reporting a full page.
    for (PaintFlags flags{Layout, Paint, Paginate}; pages.size() < 20; flags.Set(Resume)) {
      const bool more = Run(flags)->pageFull;
      pages.push_back(surface.written);
      // The probe looks at the bottom row of the page, so a picture is noted only if it reaches
      // down to there at x 50.
      if (surface.Pixel({50, page.bottom - 1}) == kRed) pages.back().push_back("red");
      if (!more) break;
    }
    return pages;
  }

  // Gives the last line of the alert. Without a line break rfind returns npos, and adding 1 wraps
  // it to 0, so the whole text is returned.
  std::string FatalMessage() const {
    return alerts.fatalText.substr(alerts.fatalText.rfind('\n') + 1);
  }

  // Counts from 0 and does not check the index. The reference is to the element itself, so its
  // address can be compared with the one in an answer record.
  DisplayElement& Element(int index) { return *std::next(display->elements.begin(), index); }

  // Members are destroyed in reverse order, so the display goes before the windows, surface and
  // rig that it was compiled with. Keep display last and frame before window, whose initializer
  // uses it as parent.
  test::Screen screen;
  test::RecordedAlerts alerts;
  test::DisplayRig rig;
  test::FixedSurface surface;
  gui::OwnedWindow frame =
      gui::Window::Create({.styles = gui::Style::Visible, .bounds = {0, 0, 640, 480}});
  gui::Window window = gui::Window::Create({.styles = {gui::Style::Child, gui::Style::Visible},
                                            .bounds = {0, 0, 400, 300},
                                            .parent = frame});
  // The room that Run lays out in. Printing tests lower its bottom to get short pages.
  Rect page{0, 0, 400, 300};
  ChoiceRecords answers;
  std::unique_ptr<DisplayRecord> display;
};

TEST_F(DisplayTest, SettingsAreReadInCellsOrTwips) {
  // Positive sizes count cells and negative ones twips: 10 gives 80 pixels, and -1440, one inch,
  // gives 96. The title and the display word must be passed over without upsetting the settings
  // after them.
  const Stream stream = Display()
                            .Set(Property::Title, "skipped")
                            .Set(Property::DisplayWord, 7)
                            .Set(Property::BackgroundColor, 9)
                            .Set(Property::WindowSize, 0, 10, -1440)
                            .Set(Property::ContentWidth, 30)
                            .Set(Property::Margin, Pixels(5))
                            .Set(Property::FilledRectangle, 2, 1, 4, 2, 12);
  ASSERT_TRUE(Show(stream));
  EXPECT_EQ(display->windowSize, (gui::Size{80, 96}));
  EXPECT_EQ(display->contentWidth, 240);
  EXPECT_EQ(display->roundedCell, (gui::Size{8, 16}));
  // The rectangle's numbers are first column and row, then last column and row. Columns 2 to 4 run
  // from 8 to 32 and rows 1 to 2 from 0 to 38.
  EXPECT_EQ(Element(0).rect, (Rect{8, 0, 32, 38}));
  // The margin of 5 widens the extent at the right and bottom only, from 32 and 38 to 37 and 43.
  EXPECT_EQ(Run(Layout)->extent, (Rect{8, 0, 37, 43}));
  EXPECT_EQ(surface.Pixel({8, 0}), kRed);
  EXPECT_EQ(surface.Pixel({7, 0}), kBlue);
}

TEST_F(DisplayTest, FaultyDisplaysAreFatalWithTheirMessage) {
  // "Boxed" holds a scroll box of its own, so a scroll box that shows it is one level too deep.
  rig.file.Object(td::kDisplay, "Boxed") = Display().ScrollBox("Lines");
  const auto area = [](Property kind, const char* name) { return Display().Set(kind, name); };
  struct Case {
    Stream stream;
    bool onScreen;
    std::string_view message;
  };
  // Cases that start from a bare Stream control how it ends: the first has no EndDisplay, the
  // second breaks off inside a position, and the third has an unknown code before a proper end.
  // The cases with false use elements that need a window.
  const Case cases[] = {
      {Stream().Set(Property::MarkedUpText, "no end"), true, "Error occurred reading item "},
      {Stream().Code(Property::Position).Word(1), true, "Error occurred reading item "},
      {Stream().Word(999).Set(Property::EndDisplay), true, "Error occurred reading item "},
      {Display().Bitmap(std::string(32, 'n')), true, "Error occurred reading item "},
      {Display().ScrollBox("Boxed"), true, "Scrollboxes nested too deep"},
      {Display().ScrollBox("None"), true, "Error occurred reading scrollbox display (code 1)"},
      {Display().Set(Property::BoxStyle, 3).ScrollBox("Lines"), true, "An internal error occurred"},
      {area(Property::HotAreaSet, "None"), true, "Error occurred reading item hot area"},
      {area(Property::FreeFormArea, "None"), true, "Error occurred reading item free-form"},
      {area(Property::HotAreaSet, "Lines").Set(Property::HotAreaSet, "Lines"), true,
       "An internal error occurred"},
      {area(Property::HotAreaSet, "Lines"), false, "An internal error occurred"},
      {Display().ScrollBox("Lines"), false, "Scrollbox specified inside DC with no window"},
      {Display().ExhibitButton("a", "b"), false, "Error creating sound button window"},
      {Display().ApplicationButton("a", "b"), false,
       "Window required for application execution button"},
      {Display().Set(Property::TimeRemaining), false, "Error creating time remaining window"},
  };
  for (const auto& [stream, onScreen, message] : cases) {
    EXPECT_FALSE(Compile(stream, onScreen)) << message;
    EXPECT_EQ(FatalMessage(), message);
    // A compile that fails part way must also destroy the windows it had already made.
    EXPECT_THAT(window.Children(), testing::IsEmpty());
  }
}

TEST_F(DisplayTest, WhatCannotBePaintedIsFatalWithItsMessage) {
  // These go through Show, as a fault may come to light only when the display is laid out or
  // painted. The same missing metafile gets one message without a size and another with one.
  const std::pair<Stream, std::string_view> cases[] = {
      {Display().Metafile("None"), "Error occurred reading item "},
      {Display().Metafile("None", {1, 1}), "An error occurred reading a graphic"},
      {Display().PictureFile("none.bmp"), "The image file none.bmp cannot be opened"},
      {Display().Formatted(Text().Picture("None", 10, {99, 99})),
       "An error occurred reading a graphic"},
      {Display().Formatted("\x1F"), "An internal error occurred"},
      {Display().AtPixel(-4, 0).Bitmap("Red"), "An internal error occurred"},
  };
  for (const auto& [stream, message] : cases) {
    EXPECT_FALSE(Show(stream)) << message;
    EXPECT_EQ(FatalMessage(), message);
  }
  // An empty display compiles, so the refusal that follows is due to the flags: Collect and
  // Paginate do not go together.
  ASSERT_TRUE(Compile(Display()));
  EXPECT_FALSE(Run({Collect, Paginate}));
}

// A PCX picture that fails is left as far as it was drawn, without a message, and the rest of its
// display is placed and drawn: the answer blank after it is collected and the picture after it
// shows. One whose header cannot be read takes no room.
TEST_F(DisplayTest, APcxPictureThatFailsIsLeftAsDrawnAndTheRestShows) {
  const std::string red = test::PlainPcx(12, {16, 10});
  // A PCX header takes 128 bytes, so 168 leave 40 bytes of picture. A row of 16 pixels in four
  // planes of one bit takes 8 bytes, which makes five of the ten rows.
  rig.file.Object(td::kGraphic, "Cut") = Stream().Bytes(test::GraphicObject({red.substr(0, 168)}));
  std::string unknown = red;
  unknown[0] = 9;  // no PCX maker's mark
  rig.file.Object(td::kGraphic, "Bad") = Stream().Bytes(test::GraphicObject({unknown}));
  const struct {
    std::string_view name;
    Message code;
    int height;
  } cases[] = {
      {"Cut", Message::PictureDataEnded, 10},
      {"Bad", Message::UnknownImageFormat, 0},
      {"None", Message::CannotReadGraphic, 0},
  };
  for (const auto& [name, code, height] : cases) {
    // Red left by the case before would otherwise pass for a picture drawn in this one.
    surface.Fill(page, gui::kWhite);
    // Records already on the error stack are skipped below by this depth, so only codes added by
    // this case are looked at.
    const int depth = ErrorStackDepth();
    const Stream stream = Display()
                              .MarkedUp("before\n")
                              .Set(Property::PcxPicture, name)
                              .MarkedUp("^^^^A. after\n")
                              .Bitmap("Red");
    ASSERT_TRUE(Show(stream)) << name;
    EXPECT_EQ(alerts.fatalText, "") << name;
    // "before" takes 19 pixels, then comes the room of the picture. The cut one keeps its full
    // height of 10 though half its rows are missing. The text after the blank starts at 32, past
    // four carets of 8 pixels.
    EXPECT_THAT(surface.written,
                ElementsAre("0,0:before", "32," + std::to_string(19 + height) + ":A. after"))
        << name;
    // Row 4 of the picture is the last one drawn, and row 5 must still be white.
    EXPECT_EQ(surface.Pixel({15, 19 + 4}), name == "Cut" ? kRed : gui::kWhite) << name;
    EXPECT_EQ(surface.Pixel({15, 19 + 5}), gui::kWhite) << name;
    EXPECT_EQ(surface.Pixel({50, 19 + height + 19 + 49}), kRed) << name;
    std::vector<int> codes;
    for (const ErrorRecord& record : ErrorRecords().subspan(depth)) codes.push_back(record.code);
    EXPECT_THAT(codes, testing::Contains(static_cast<int>(code))) << name;
    // The count stays 1 from case to case, as a layout that collects replaces the earlier answers.
    ASSERT_TRUE(Run({Layout, Collect})) << name;
    EXPECT_EQ(answers.size(), 1u) << name;
  }
}

TEST_F(DisplayTest, TextsAreExpandedAfterTheirButtonReferences) {
  ASSERT_TRUE(Compile(Display().MarkedUp("<<EscKey>>").Formatted("<<TabKey>>"), true, Expand::Yes));
  // No run has taken place yet, so the expansion is part of compiling, for both kinds of text.
  EXPECT_EQ(Element(0).As<MarkedUpTextElement>().text, "(ESC)");
  EXPECT_EQ(Element(1).As<FormattedTextElement>().text, "(TAB)");
}

TEST_F(DisplayTest, ElementsStackUnlessTheyHaveAPosition) {
  // Positions count from 1: column 31, row 2 is (240, 19). The picture there leaves the flow
  // alone, so the centred one starts at 50, under the first. A size of 0 follows from the other by
  // the picture's proportions, 50 wide giving 25 high. An oval without any size fills the width of
  // 400 and so is 200 high. The indent of 2 gives 19, one cell height.
  EXPECT_THAT(Place(Display()
                        .Bitmap("Red")
                        .At(31, 2)
                        .Bitmap("Red", Pixels(50, 0))
                        .Centred()
                        .Bitmap("Red", Pixels(20, 10))
                        .Indented(2)
                        .Bitmap("Red", Pixels(0, 10))
                        .Metafile("Oval")
                        .Metafile("Oval", Pixels(0, 10))
                        .Set(Property::Metafile, 0, 30, 0, "Oval")
                        .Set(Property::GroupScoreGraph, "Maths", 10, 1)),
              ElementsAre(Rect{0, 0, 100, 50}, Rect{240, 19, 290, 44}, Rect{190, 50, 210, 60},
                          Rect{19, 60, 39, 70}, Rect{0, 70, 400, 270}, Rect{0, 270, 20, 280},
                          Rect{0, 280, 30, 295}, Rect{0, 295, 80, 365}));
  // The last pixel inside the placed picture, whose right and bottom edges are 290 and 44.
  EXPECT_EQ(surface.Pixel({289, 43}), kRed);
  EXPECT_EQ(surface.Pixel({200, 170}), kBlue);
  EXPECT_THAT(rig.calls, ElementsAre("graph Maths"));
}

TEST_F(DisplayTest, FloatsKeepTheFlowAtTheirMargin) {
  const auto floats = [] {
    return Display()
        .Set(Property::FloatMargin, Pixels(10))
        .FloatLeft()
        .Bitmap("Red")
        .FloatRight(Pixels(5))
        .Bitmap("Red");
  };
  // The floats end at 100 and start at 295, and with a margin of 10 the flow has 110 to 285, or
  // 175 pixels. A picture of 174 fits there at the top, but one of 175 does not and moves below
  // the floats, to 60 + 10 + 1. The second left float goes one pixel under the first.
  EXPECT_THAT(Place(floats()
                        .FloatLeft()
                        .Bitmap("Red")
                        .Bitmap("Red", Pixels(174, 10))
                        .Bitmap("Red", Pixels(175, 10))),
              ElementsAre(Rect{0, 10, 100, 60}, Rect{295, 10, 395, 60}, Rect{0, 61, 100, 111},
                          Rect{110, 0, 284, 10}, Rect{110, 71, 285, 81}));
  EXPECT_EQ(Place(floats().Set(Property::FloatClear).Bitmap("Red")).back().top, 71);
  // The text runs beside the floats, but the picture after it starts below them, though its 100
  // pixels would fit in the 175.
  EXPECT_EQ(Place(floats().Formatted(Text().Margins(0, 0).Add("beside")).Bitmap("Red")).back().top,
            71);
  EXPECT_THAT(surface.written, ElementsAre("110,16:beside"));
  // An inset in cells counts cell heights, as an indent does; a right float set in further than the
  // room stops at the left.
  EXPECT_THAT(
      Place(Display().FloatLeft(3).Bitmap("Red").FloatRight(3).Bitmap("Red").FloatRight(30).Bitmap(
          "Red")),
      ElementsAre(Rect{38, 24, 138, 74}, Rect{262, 24, 362, 74}, Rect{0, 75, 100, 125}));
}

TEST_F(DisplayTest, PicturesAreReadOnceAndScrollWithTheText) {
  const std::string oval = test::EllipseMetafile(kBlue);
  rig.file.Object(td::kMetafile, "Inline").Bytes(oval);
  test::WriteFile("red.bmp", test::PlainBmp(kRed, {10, 100}));
  ASSERT_TRUE(Show(Display().PictureFile("red.bmp").Formatted(
      Text().Picture("Inline", oval.size(), {600, 300}))));
  // Paints again without a layout, scrolled by 90. The file's path must not be asked for a second
  // time.
  surface.mapping.windowOrigin = {0, 90};
  ASSERT_TRUE(Run(Paint));
  EXPECT_THAT(rig.calls, ElementsAre("path red.bmp"));
  // Pixels are named in the display's coordinates, not the scrolled ones: 99 is the last row of
  // the bitmap, and the text begins at 100.
  EXPECT_EQ(surface.Pixel({5, 99}), kRed);
  // 600 by 300 twips are 40 by 20 pixels, so from the text's left edge at 120 the oval reaches x
  // 160. The white pixel checked next lies below it.
  EXPECT_EQ(surface.Pixel({155, 110}), kBlue);
  EXPECT_EQ(surface.Pixel({140, 122}), gui::kWhite);
}

TEST_F(DisplayTest, MarkupMovesAndUnderlinesCells) {
  // "@+[" raises by 3 and "@-[" lowers by 3, so "i" inside both is back at 0. "\]" in markup is a
  // plain bracket, and a "]" with nothing to close is text. In the second case the backspace puts
  // "/" over the "o", three carets are text, and four or five leave a gap of as many cells: "A"
  // stands at (12 + 4) * 8 = 128. A text goes on where the one before it stopped, even in the
  // middle of a line.
  const std::pair<Stream, Written> cases[] = {
      {Display().MarkedUp("x@+[2@-[i]\\]]]\ty"),
       {"0,0:x", "8,-3:2", "16,0:i", "24,-3:]", "32,0:] y"}},
      {Display().MarkedUp("o\b/ \\] @x ^^^ ^^^^A^^^^^."),
       {"0,0:o", "0,0:/ \\] @x ^^^ ", "128,0:A", "176,0:."}},
      {Display().MarkedUp("one\n\ntwo").MarkedUp("more\nlast"),
       {"0,0:one", "0,38:two", "24,38:more", "0,57:last"}},
      {Display().At(3, 2).MarkedUp("a\n").Centred().MarkedUp("b"), {"16,19:a", "16,38:b"}},
  };
  for (const auto& [stream, written] : cases) {
    ASSERT_TRUE(Show(stream));
    EXPECT_EQ(surface.written, written);
  }
  // One entry of tools belongs to each piece written: "a", "b" and "c". The colour holds for the
  // next text only, so "c" is black again.
  ASSERT_TRUE(Show(Display().Set(Property::TextColor, 12).MarkedUp("@_[a]b").MarkedUp("c")));
  EXPECT_TRUE(surface.tools[0].font.underline);
  EXPECT_FALSE(surface.tools[1].font.underline);
  EXPECT_EQ(surface.tools[1].textColor, kRed);
  EXPECT_EQ(surface.tools[2].textColor, gui::kBlack);
}

TEST_F(DisplayTest, EachLayoutCollectsTheBlanksOfBothKindsOfText) {
  rig.answerColumns[""] = 12;
  ASSERT_TRUE(Compile(Display().MarkedUp("a ^^^^A\n^^^^^\n").Formatted(Text().Choice('B'))));
  // The second layout starts the answers afresh and painting adds none, so three runs still leave
  // three records.
  for (const PaintFlag step : {Layout, Layout, Paint}) ASSERT_TRUE(Run({step, Collect}));
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(answers[0].rect, (Rect{16, 0, 48, 19}));
  // The blank of five carets is 12 columns wide, 96 pixels, as set in rig.answerColumns, not the
  // 40 of its carets.
  EXPECT_EQ(answers[1].rect, (Rect{0, 19, 96, 38}));
  EXPECT_EQ(answers[2].rect, (Rect{120, 38, 152, 58}));
  EXPECT_EQ((std::string{answers[0].kind, answers[1].kind, answers[2].kind}), "A^B");
  EXPECT_EQ(answers[2].element, &Element(1));

  std::string most;
  // Exactly kMaxChoiceRecords blanks are accepted. One more is fatal when they are collected, not
  // when the display is compiled.
  for (size_t i = 0; i < kMaxChoiceRecords; ++i) most += "^^^^A\n";
  ASSERT_TRUE(Compile(Display().MarkedUp(most)));
  EXPECT_TRUE(Run({Layout, Collect}));
  ASSERT_TRUE(Compile(Display().MarkedUp(most + "^^^^B")));
  EXPECT_FALSE(Run({Layout, Collect}));
  EXPECT_EQ(FatalMessage(), "Too many distractors found in display.");
}

TEST_F(DisplayTest, PrintingResumesInsideAndBetweenElements) {
  using Pages = std::vector<Written>;
  // Two marked-up lines of 19 fit in 50 pixels and a third, ending at 57, does not. Formatted
  // lines are 20 high and written 16 below their top, so "4" after "3" is at 19 + 16 = 35. The
  // bitmap fills a page by itself.
  page.bottom = 50;
  EXPECT_EQ(
      Print(Display().MarkedUp("1\n2\n3\n").Formatted("4\n5\r6\n").Bitmap("Red").MarkedUp("7")),
      (Pages{{"0,0:1", "0,19:2"},
             {"0,0:3", "120,35:4"},
             {"120,16:5", "120,36:6"},
             {"red"},
             {"0,0:7"}}));
  // A picture of 200 pixels is higher than the page. It gets one page and must not show below the
  // bottom, which the pixel at row 50 checks.
  EXPECT_EQ(Print(Display().MarkedUp("1\n").Bitmap("Red", Pixels(100, 200)).Formatted("2")),
            (Pages{{"0,0:1"}, {"red"}, {"120,16:2"}}));
  EXPECT_EQ(surface.Pixel({50, 50}), gui::kWhite);
  // Row 9 would be 152 pixels down, past the page. The text starts at the top instead, with no
  // empty page before it.
  EXPECT_EQ(Print(Display().At(1, 9).MarkedUp("1\n2\n3")), (Pages{{"0,0:1", "0,19:2"}, {"0,0:3"}}));
  // The page is lower than a line, yet each page still takes one, so printing moves on and comes
  // to an end.
  page.bottom = 5;
  EXPECT_EQ(Print(Display().MarkedUp("1\n2\n").Formatted("3")),
            (Pages{{"0,0:1"}, {"0,0:2"}, {"120,16:3"}}));
}

TEST_F(DisplayTest, PrintedMarkedUpTextIsInTheTestsCharacterSet) {
  ASSERT_TRUE(Compile(Display(), false));
  EXPECT_EQ(display->font.characterSet, sys::CharacterSet::Oem);
  // The character set is taken when the display is compiled, hence the second Compile.
  rig.text = {true, sys::CharacterSet::Russian};
  ASSERT_TRUE(Compile(Display(), false));
  EXPECT_EQ(display->font.characterSet, sys::CharacterSet::Russian);
}

TEST_F(DisplayTest, HeadersAndFootersKeepTheirDistanceAndTheirCodes) {
  const Text body = Text()
                        .Header(Text().Margins(0, 0).Add("head"))
                        .Footer("foot\rnote")
                        .Word(FormatCode::FooterDistance, 150)
                        .Add("body");
  ASSERT_TRUE(Show(Display().Formatted(body)));
  // The surface's record is not cleared in between, so the body from Show comes first. "head" is
  // 48 pixels below the page's top of -10, plus 16 within its line: 54. The footer distance of 150
  // twips is 10 pixels, so its two lines of 20 end at 290 and are written at 266 and 286.
  ASSERT_TRUE(DrawPageHeaderFooter(*display, surface, {-10, -10, 400, 300}));
  EXPECT_THAT(surface.written,
              ElementsAre("120,16:body", "-10,54:head", "110,266:foot", "110,286:note"));
}

TEST_F(DisplayTest, WindowsArePlacedByTheLayoutAndShownByThePainting) {
  ASSERT_TRUE(Compile(Display()
                          .Centred()
                          .ScrollBox("Lines", Pixels(500, 40))
                          .Set(Property::HotAreaSet, "Lines")
                          .Set(Property::TimeRemaining)
                          .CommandButton("Go", "Start", Pixels(90, 40))
                          .ApplicationButton("Calculator", "calc", "/s", {"a", "b"}, "C:\\")));
  ASSERT_TRUE(Run(Layout));
  // The box asks for 500 pixels and gets the 400 there are. Its window lies 3 pixels inside the
  // element's edges.
  EXPECT_EQ(Element(0).window.Bounds(), (Rect{3, 3, 397, 37}));
  EXPECT_EQ(Element(1).window.Bounds(), (Rect{4, 44, 104, 104}));
  EXPECT_EQ(Element(2).window.Bounds(), (Rect{0, 108, 120, 138}));
  EXPECT_EQ(Element(3).window.Bounds(), (Rect{0, 138, 90, 178}));
  EXPECT_GT(Element(4).rect.width(), Element(4).window.GetSurface().TextWidth("Calculator"));
  EXPECT_THAT(Element(4).As<ItemButton>(),
              testing::FieldsAre("Calculator", false, "calc", "/s", ElementsAre("a", "b"), "C:\\"));
  EXPECT_EQ(display->firstScrollBox, Element(0).window);
  // The display of the hot areas is compiled as a child that points back to the one that holds it.
  EXPECT_EQ(display->hotAreaElement->area()->display->parent, display.get());
  EXPECT_THAT(rig.calls, ElementsAre("show Lines"));

  const auto shown = [&] {
    return std::ranges::count_if(window.Children(), &gui::Window::IsVisible);
  };
  // Layout gives the windows their places but leaves all of them hidden. Only the painting shows
  // them.
  EXPECT_EQ(shown(), 0);
  ASSERT_TRUE(Run(Paint));
  EXPECT_EQ(shown(), 5);
  // The display owns its child windows, so they go when it does.
  display.reset();
  EXPECT_THAT(window.Children(), testing::IsEmpty());
}

TEST_F(DisplayTest, AScrollBoxWithoutASizeTakesThatOfItsDisplay) {
  rig.file.Object(td::kDisplay, "Tall") = Display().Bitmap("Red", Pixels(50, 900));
  const auto sizeOf = [&](const Stream& stream) { return Place(stream).front().size(); };
  // The contents measure 160 by 57, and this box adds 8 each way. Style 2 adds 2, so a given width
  // of 90 with no height makes it 57 + 2 = 59 high. The tall picture's box stops at the window's
  // 300 and is 22 wider than the picture.
  EXPECT_EQ(sizeOf(Display().ScrollBox("Lines")), (gui::Size{168, 65}));
  EXPECT_EQ(sizeOf(Display().Set(Property::BoxStyle, 2).ScrollBox("Lines", Pixels(90, 0))),
            (gui::Size{90, 59}));
  EXPECT_EQ(sizeOf(Display().Set(Property::BoxStyle, 1).ScrollBox("Tall")), (gui::Size{72, 300}));
}

TEST_F(DisplayTest, TheLastAutomaticSoundPlaysWhenThePageIsPainted) {
  // The first two are automatic and the third is not, so "b.wav" is the one to play, and the
  // layout must not start it.
  ASSERT_TRUE(Compile(Display()
                          .SoundButton("1", "a.wav", true)
                          .SoundButton("2", "b.wav", true)
                          .SoundButton("3", "c.wav")));
  ASSERT_TRUE(Run(Layout));
  EXPECT_THAT(rig.calls, testing::IsEmpty());
  ASSERT_TRUE(Run(Paint));
  EXPECT_THAT(rig.calls, ElementsAre("play b.wav"));
}

TEST_F(DisplayTest, AWindowTakesTheDisplaysSizeAndStaysOnTheScreen) {
  // The screen is 640 by 480. A window 200 wide at 500 would end at 700, so it moves left to 440;
  // one 900 high is cut to 480 and moves to the top. A display without a size leaves the window
  // where it is.
  const std::pair<Stream, Rect> cases[] = {
      {Display(), {500, 100, 600, 200}},
      {Display().Set(Property::WindowSize, 1), {0, 0, 640, 480}},
      {Display().Set(Property::WindowSize, 0, Pixels(200), Pixels(50)), {440, 100, 640, 150}},
      {Display().Set(Property::WindowSize, 0, Pixels(50), Pixels(900)), {500, 0, 550, 480}},
  };
  for (const auto& [stream, bounds] : cases) {
    // Each case moves the frame, so it is put back before the next.
    frame.Move({500, 100, 600, 200});
    ASSERT_TRUE(Compile(stream));
    PlaceDisplayWindow(frame, *display);
    EXPECT_EQ(frame.Bounds(), bounds);
  }
}

// A damaged display, formatted text in one or a picture in that, is fatal with a message, or it is
// shown and printed.
TEST_F(DisplayTest, DamageIsFatalWithAMessageOrShown) {
  rig.file.Object(td::kDisplay, "Boxed") = Display().FloatLeft().Bitmap("Red", Pixels(10, 10));
  // Brings many kinds of formatting code into one text, so that damage can fall on different parts
  // of the reader.
  const Text text = Text()
                        .Margins(100, 100)
                        .Header(Text("head").End())
                        .Align(Alignment::Centre)
                        .Size(18)
                        .Bold("Capitals")
                        .End()
                        .Tabs({{720, TabAlignment::Decimal, '.'}, {2000, TabAlignment::Right}})
                        .Indent(100, -50, 30)
                        .Space(20, 40)
                        .Border(BorderSide::Box, BorderStyle::Double)
                        .Shading(3)
                        .Add("a\tb\t1.5")
                        .Raised(3, "up")
                        .Font(1)
                        .Colour(2)
                        .Italic("word")
                        .Choice('A')
                        .Blank()
                        .Picture("Inline", test::EllipseMetafile(kBlue).size(), {300, 200})
                        .End()
                        .PageBreak()
                        .Underlined("next")
                        .Footer(Text("foot").End())
                        .End();
  rig.file.Object(td::kMetafile, "Inline").Bytes(test::EllipseMetafile(kBlue));
  const Stream stream = Display()
                            .Fonts({"Arial", "Courier New"})
                            .Colours({kRed, kBlue})
                            .Set(Property::WindowSize, 0, 60, 20)
                            .Set(Property::FilledRectangle, 2, 1, 4, 2, 12)
                            .MarkedUp("x@+[2@-[i]\\]]]\ty^^^^A\n")
                            .Centred()
                            .Formatted(text)
                            .FloatRight(Pixels(5))
                            .Bitmap("Red", Pixels(20, 0))
                            .Set(Property::FloatMargin, Pixels(10))
                            .Metafile("Oval", Pixels(30, 20))
                            .Set(Property::FloatClear)
                            .At(3, 4)
                            .ScrollBox("Boxed", Pixels(90, 40))
                            .Set(Property::HotAreaSet, "Lines")
                            .Set(Property::TimeRemaining)
                            .Graph(Property::TestScoreGraph, 10)
                            .SoundButton("Play", "a.wav", true)
                            .ExhibitButton("Map", "Europe")
                            .CommandButton("Go", "Start", Pixels(90, 40))
                            .ApplicationButton("Calculator", "calc", "/s", {"a", "b"}, "C:\\");
  // The undamaged display must show, or the refusals counted below would say nothing about the
  // damage.
  ASSERT_TRUE(Show(stream)) << alerts.fatalText;
  // Windows far larger than the screen keep only a part of their picture.
  for (const Stream huge : {Display().ScrollBox("Lines", {30000, 30000}),
                            Display().CommandButton("Go", "Start", {30000, 30000}),
                            Display().ExhibitButton("Map", "Europe", {30000, 30000})}) {
    ASSERT_TRUE(Show(huge)) << alerts.fatalText;
    // 30000 cells of 8 pixels are 240000.
    EXPECT_GT(Element(0).window.Bounds().width(), 200000);
  }
  int refused = 0;
  const auto check = [&](const Stream& damaged, const std::string& what) {
    // Stops at the first failure, so the pagination runs only for a display that was shown.
    const auto showAndPrint = [&]() -> Status {
      TRY(Show(damaged));
      TRY(Run(Paginate));
      return {};
    };
    const Status failed = showAndPrint();
    // A Status is true on success, so this returns for damage that did no harm. Anything else must
    // carry an error already shown to the user, with text in its last line.
    if (failed) return;
    ++refused;
    EXPECT_TRUE(failed.error().shown) << what;
    EXPECT_NE(FatalMessage(), "") << what;
  };
  // The length is given with the string because its second byte is zero, where a plain literal
  // would be taken to end.
  for (const test::DamagedCopy& copy : test::DamagedCopies(stream.data(), 400, 11, {"\x05\0", 2})) {
    check(Stream().Bytes(copy.bytes), copy.what);
  }
  // The damaged text goes into an intact display, so that the fault reaches the reader of
  // formatted text.
  for (const test::DamagedCopy& copy : test::DamagedCopies(text.data(), 400, 12, "\x12\x0A\x13")) {
    check(Display().Set(Property::FormattedText, copy.bytes), "formatted text " + copy.what);
  }
  for (const test::DamagedCopy& copy : test::DamagedCopies(test::EllipseMetafile(kBlue), 100, 13)) {
    // Replaces the picture in the file while the text keeps the length of the intact one. This
    // leaves "Inline" damaged, so checks that need the good picture belong before this loop.
    rig.file.Object(td::kMetafile, "Inline") = Stream().Bytes(copy.bytes);
    check(Display().Formatted(text), "picture in the text " + copy.what);
  }
  // Without this count the test would also pass if no damage were ever refused.
  EXPECT_GT(refused, 100);
}

}  // namespace
}  // namespace krv
