/*
 * Lays out marked-up text on a surface of fixed character cells and checks, run by run, where
 * everything was drawn. Draw hands the text to LayoutFormattedText, keeps the result in layout,
 * and passes it to DrawFormattedText; the surface records each run as "x,y:text", where y is the
 * baseline. Print repeats this page by page, feeding the resume point of one layout into the next.
 * Tests change request, state, tables or rules between draws, and such changes last for the rest
 * of that test. Strings with control bytes stand for formatting codes, while the samples::Text
 * builder writes the longer ones.
 */
#include "render/text/text_layout.h"

#include <gmock/gmock.h>

#include <random>

#include "platform/gui/application.h"
#include "samples/builder/display/formatted_text.h"
#include "tests/support/display/fixed_surface.h"

namespace krv {
namespace {

using namespace std::literals;
using gui::Rect;
using samples::Text;
using testing::ElementsAre;
using Written = std::vector<std::string>;

// At the 96 dots per inch given to SetParagraphDefaults, a pixel is 1440 / 96 = 15 twips.
constexpr int kPixel = 15;  // twips
constexpr gui::Color kRed{255, 0, 0};
constexpr gui::Color kYellow{255, 255, 0};

// Lines are ten characters of 8 by 20 pixels wide, with the first baseline at 16.
class TextLayoutTest : public testing::Test, public TextHost {
 protected:
  // The default margins would take part of the 80 pixels; without them a line holds exactly ten
  // characters and starts at 0.
  TextLayoutTest() { state.document.leftMargin = state.document.rightMargin = 0; }

  // A blank without a name is 2 columns wide. A name other than "long one" has no answer, which
  // lets a test provoke the failure for an unknown item.
  std::optional<int> AnswerColumns(std::string_view name) const override {
    if (name.empty()) return 2;
    return name == "long one" ? std::optional(30) : std::nullopt;
  }
  Status PlayEmbeddedMetafile(gui::Surface& to, const PictureBlock& picture,
                              gui::Point at) const override {
    // Writing the name in brackets puts pictures in the same record as the text, so their place
    // and order can be compared too.
    to.TextOut(at, "[" + picture.name + "]");
    return {};
  }

  // The layout writes to state as it meets codes, so after a call a test can read there what the
  // text has set.
  Result<TextLayout> LayOut(const Text& text) {
    return LayoutFormattedText(text.data(), environment, state, surface, request);
  }

  // Both records are cleared first, so the result is that of this call alone; pixels from earlier
  // draws stay on the surface. A failed layout gives the single entry "failed" and leaves layout
  // as it was. The default update rectangle is larger than anything drawn here.
  Written Draw(const Text& text, Rect update = {-1000, -1000, 1000, 1000}) {
    surface.written.clear();
    surface.tools.clear();
    const Result<TextLayout> result = LayOut(text);
    if (!result) return {"failed"};
    layout = *result;
    EXPECT_TRUE(DrawFormattedText(layout, environment, surface, update));
    return surface.written;
  }

  // Sets pageHeight and pagination in request, where they stay for later draws, and starts from
  // the beginning of the text. After the call, layout and surface hold the last page only.
  std::vector<Written> Print(const Text& text, int pageHeight) {
    request.area.bottom = pageHeight;
    request.paginate = request.firstOnPage = true;
    request.resume = {};
    std::vector<Written> pages{Draw(text)};
    // The limit makes a resume point that never advances end as a failed comparison instead of an
    // endless loop.
    while (layout.nextPage && pages.size() < 1000) {
      request.resume = *layout.nextPage;
      pages.push_back(Draw(text));
    }
    return pages;
  }

  // The pixels along a row or column: '#' black, 'r' red, 'y' yellow.
  std::string Pixels(gui::Point from, gui::Point step, int count) const {
    // White and every colour without a letter of its own become '.', so a pattern shows where
    // paint starts and stops.
    std::string pixels;
    for (; count-- > 0; from = from + step) {
      const gui::Color colour = surface.Pixel(from);
      pixels += colour == gui::kBlack ? '#' : colour == kRed ? 'r' : colour == kYellow ? 'y' : '.';
    }
    return pixels;
  }

  gui::Application application{"test"};
  test::FixedSurface surface;
  TextRules rules;
  WordBreakRules wordBreaks;
  TextTables tables{{{2, "Arial"}, {1, "Times"}}, {gui::kWhite, kRed, kYellow}};
  // Members are initialised in the order of declaration, so rules, wordBreaks and tables must
  // stand above this one. Tests that change them afterwards count on the environment seeing the
  // change.
  TextEnvironment environment{*this, rules, wordBreaks, tables, 8};
  FormattedTextState state = SetParagraphDefaults({96, 96});
  TextLayoutRequest request{.area = {0, 0, 80, 1000}};
  TextLayout layout;
};

TEST_F(TextLayoutTest, LinesWrapAndAlign) {
  const auto aligned = [](Alignment alignment) { return Text().Align(alignment); };
  // Blanks at the end of a wrapped line do not count for alignment: centred, "one two " is 56
  // pixels wide and starts at (80 - 56) / 2 = 12. On the last line of a paragraph they do count,
  // so "ab  " starts at 48 there and at 64 before "\r". Justifying "a b c d" leaves 24 pixels for
  // three gaps, 8 each: the run "a b " gets 16 and the bold one 8. The codes \x14 and \x16 draw a
  // blank and a hyphen without allowing a break, so "e g-hij" moves down whole. An indent that
  // leaves no room is ignored.
  const std::pair<Text, Written> cases[] = {
      {"one two three\nfour", {"0,16:one two ", "0,36:three", "0,56:four"}},
      {"exactly 10   next", {"0,16:exactly 10", "0,36:next"}},
      {"a abcdefghijklmnopqrstu b", {"0,16:a abcdefgh", "0,36:ijklmnopqr", "0,56:stu b"}},
      {"123456789 abcdefghijk", {"0,16:123456789 ", "0,36:abcdefghij", "0,56:k"}},
      {"abcd e\x14g\x16h\x15i\x13j", {"0,16:abcd ", "0,36:e g-hij"}},
      {"a\r\rb\x18z", {"0,16:a", "0,56:b", "0,76:z"}},
      {aligned(Alignment::Right).Add("ab  \rab  \nab"), {"64,16:ab  ", "48,36:ab  ", "0,56:ab"}},
      {aligned(Alignment::Centre).Add("one two three"), {"12,16:one two ", "20,36:three"}},
      {aligned(Alignment::Justified).Add("a b ").Bold("c d").Add(" last one"),
       {"0,16:a b +16", "48,16:c d+8", "80,16: ", "0,36:last one"}},
      {Text().Indent(16 * kPixel, 8 * kPixel, 16 * kPixel).Add("one two"),
       {"24,16:one ", "16,36:two"}},
      {Text().Indent(90 * kPixel).Add("no room"), {"0,16:no room"}},
      {aligned(Alignment{4}).Add("a"), {"failed"}},
  };
  for (const auto& [text, written] : cases) EXPECT_EQ(Draw(text), written);
}

TEST_F(TextLayoutTest, MarginsLastButParagraphFormatsDoNot) {
  // Brings back the margins the constructor cleared; the left one puts "a" at 120.
  state = SetParagraphDefaults({96, 96});
  request.area.right = 400;
  // The negative right margin counts as zero: "b", 16 pixels wide at size 24, ends at 400. Its
  // alignment and size are gone by "c", but the new left margin of 10 is not.
  EXPECT_THAT(
      Draw(Text("a\n").Margins(10 * kPixel, -99).Align(Alignment::Right).Size(24).Add("b\nc")),
      ElementsAre("120,16:a", "384,52:b", "10,72:c"));
  EXPECT_EQ(layout.bounds, (Rect{10, 0, 400, 76}));

  // The first paragraph starts at the flow position itself, so neither the margin of 10 nor the
  // indent moves "own x" away from 50.
  request.flow = {50, 100};
  EXPECT_THAT(Draw(Text().Indent(300).Add("own x")), ElementsAre("50,116:own x"));
  EXPECT_THAT(Draw(""), testing::IsEmpty());
  EXPECT_TRUE(layout.bounds.empty());
}

TEST_F(TextLayoutTest, ALineTooNarrowForACharacterStillTakesOne) {
  request.area.right = 5;
  // The style code after "b" must not open a line of its own, or "c" would be lower than 56. The
  // bounds reach 8, beyond the area's 5, because the character is kept whole.
  EXPECT_THAT(Draw("ab\x02\nc"), ElementsAre("0,16:a", "0,36:b", "0,56:c"));
  EXPECT_EQ(layout.bounds, (Rect{0, 0, 8, 60}));
}

TEST_F(TextLayoutTest, ALineIsAsHighAsWhatIsOnIt) {
  // A positive spacing of 30 lifts a line of 20 to 30. A negative one is exact, even below the
  // height of the text: -10 puts the second baseline at 16 + 10 = 26.
  const auto spaced = [](int pixels) {
    return Text().Word(FormatCode::LineSpacing, pixels * kPixel);
  };
  // Raising by 3 moves text 4 pixels, so the line's baseline goes down from 16 to 20 to make room
  // for the "2". The picture is 40 by 60 pixels, and at 50 percent 20 by 30: it stands on the
  // baseline at 30, and "b" follows at 8 + 20 = 28. Pictures are recorded after the text of their
  // line.
  const std::pair<Text, Written> cases[] = {
      {Text("x").Raised(3, "2").Raised(-3, "i").Add("\rb"),
       {"0,20:x", "8,16:2", "16,24:i", "0,40:b"}},
      {spaced(30).Add("a\rb"), {"0,16:a", "0,46:b"}},
      {spaced(-10).Add("a\rb"), {"0,16:a", "0,26:b"}},
      {Text().Space(5 * kPixel, 7 * kPixel).Add("a\nb"), {"0,21:a", "0,48:b"}},
      {Text("a").Picture("p", 0, {40 * kPixel, 60 * kPixel}, 50).Add("b\rc"),
       {"0,30:a", "28,30:b", "8,0:[p]", "0,50:c"}},
      {Text("wrapped ").Picture("p", 0, {40 * kPixel, 60 * kPixel}), {"0,16:wrapped ", "0,20:[p]"}},
  };
  for (const auto& [text, written] : cases) EXPECT_EQ(Draw(text), written);
}

TEST_F(TextLayoutTest, CodesChooseFontsAndColours) {
  request.area.right = 400;
  // With yellow as the default, text without a colour code can be told from text whose colour
  // index is beyond the table, which is black. A font index beyond the table gives the same font
  // as no font code.
  environment.textColour = kYellow;
  Draw(Text()
           .Font(1)
           .Colour(1)
           .Add("\x12\x02\x07\x0B\x0Ez\n\x03\x08\x0F\x10\x11z\n")
           .Font(9)
           .Colour(9)
           .Add("z"));
  ASSERT_EQ(surface.tools.size(), 3u);
  EXPECT_EQ(surface.tools[0].font, (gui::Font{.face = "Times",
                                              .height = -16,
                                              .weight = 700,
                                              .italic = true,
                                              .underline = true,
                                              .strikeOut = true,
                                              .family = gui::FontFamily::Roman}));
  const gui::Font plain{.face = "Arial", .height = -16, .family = gui::FontFamily::Swiss};
  EXPECT_EQ(surface.tools[1].font, plain);
  EXPECT_EQ(surface.tools[2].font, plain);
  EXPECT_EQ(surface.tools[0].textColor, kRed);
  EXPECT_EQ(surface.tools[1].textColor, kYellow);
  EXPECT_EQ(surface.tools[2].textColor, gui::kBlack);
}

TEST_F(TextLayoutTest, AStyleInAWrappedWordIsAppliedOnce) {
  // The first line has room for two more characters, so "three" moves down together with the code
  // before it, and must still come out bold.
  Draw("one two \x02three");
  EXPECT_EQ(surface.tools.back().font.weight, gui::Font::kBold);
}

TEST_F(TextLayoutTest, TabsGoToTheirStops) {
  request.area.right = 200;
  const auto stop = [](int pixels, TabAlignment alignment, char leader = 0) {
    return Text().Tabs({{pixels * kPixel, alignment, leader}});
  };
  using enum TabAlignment;
  // Without stops of its own a tab goes to the next multiple of 48 pixels. A leader fills the gap
  // with whole characters: from 8 to 50 fit five dots. At a decimal stop the text before the point
  // ends at the stop, even across runs: "$ 12" is 32 wide and starts at 68; text without a point
  // is set as at a right stop. With a hanging indent, the indent itself acts as a stop, unless an
  // earlier one comes first. The fifth tab in a row would reach 240, beyond the 200 of the line,
  // and so goes to 48 on the next.
  const std::pair<Text, Written> cases[] = {
      {"a\tb\t\tc", {"0,16:a", "48,16:b", "144,16:c"}},
      {stop(50, Left, '.').Add("a\tb\tc"), {"0,16:a", "8,16:.....", "50,16:b", "96,16:c"}},
      {stop(100, Right, '=').Add("\tab cd\tx"), {"0,16:=======", "60,16:ab cd", "144,16:x"}},
      {stop(100, Centre).Add("\tabcd"), {"84,16:abcd"}},
      {stop(100, Decimal).Add("\t$ 1").Bold("2.50"), {"68,16:$ 1", "92,16:2.50"}},
      {stop(100, Decimal).Add("\tnone"), {"68,16:none"}},
      {stop(20, Right).Add("a\ttoo wide"), {"0,16:a", "8,16:too wide"}},
      {stop(50, Left).Tabs({}).Add("\ta"), {"48,16:a"}},
      {stop(100, Left).Indent(30 * kPixel, -30 * kPixel).Add("1.\ta\rb"),
       {"0,16:1.", "30,16:a", "30,36:b"}},
      {stop(20, Left).Indent(30 * kPixel, -30 * kPixel).Add("\ta"), {"20,16:a"}},
      {"a\t\t\t\t\tb", {"0,16:a", "48,36:b"}},
      {stop(50, TabAlignment{4}).Add("\ta"), {"failed"}},
      {Text().Word(FormatCode::DefaultTab, 0).Add("\ta"), {"1,16:a"}},
  };
  for (const auto& [text, written] : cases) EXPECT_EQ(Draw(text), written);
}

TEST_F(TextLayoutTest, TextFlowsBetweenFloatsOrMovesBelowThem) {
  request.area.right = 200;
  // Between 60 and 160 there is room for twelve characters. The second line starts at 20, the
  // bottom of the left float, and still counts as beside it; the right float ended at 10, so
  // thirteen characters fit.
  TextFloat floats[] = {{FloatSide::Right, {}, {160, 0, 200, 10}},
                        {FloatSide::Left, {}, {0, 0, 60, 20}}};
  // The request refers to this array, so the changes to floats[1] below reach the layout without a
  // new assignment.
  request.floats = floats;
  EXPECT_THAT(Draw("twelve chars then a longer\rz"),
              ElementsAre("60,16:twelve chars", "60,36:then a longer", "0,56:z"));
  // Now 96 pixels remain instead of 100, which is too narrow. The line moves to 21, just below the
  // float's bottom, and its baseline to 37.
  floats[1].keepFree.right = 64;
  EXPECT_THAT(Draw("a"), ElementsAre("0,37:a"));
  // A float that starts within the space before a paragraph is beside its first line.
  floats[1].keepFree = {0, 10, 60, 40};
  EXPECT_THAT(Draw(Text().Space(20 * kPixel, 0).Add("a")), ElementsAre("60,36:a"));
}

TEST_F(TextLayoutTest, ParagraphsOfOneFrameShareItsBorderAndShading) {
  request.area = {10, 0, 90, 1000};
  // Gives the same paragraph twice. Its lines are exactly 3 pixels high, which keeps the columns
  // short: a single box has 1 pixel of space, 1 of border, 2 of spacing, 3 of text, 1 + 1 between
  // the paragraphs, 3 of text, 2 of spacing, then border and space again. That is ".r", twelve "y"
  // and "r.".
  const auto framed = [](sys::Flags<BorderSide> sides, BorderStyle style, int width = kPixel,
                         int spacing = 2 * kPixel, int shading = 2) {
    const Text one = Text()
                         .Border(sides, style, width, spacing)
                         .Byte(FormatCode::BorderColour, 1)
                         .Shading(shading)
                         .Space(kPixel, kPixel)
                         .Word(FormatCode::LineSpacing, -3 * kPixel)
                         .End();
    return Text(one).Add(one.data());
  };
  struct Case {
    Text text;
    std::string_view down, left, right;
  };
  const Case cases[] = {
      {framed(BorderSide::Box, BorderStyle::Single), ".ryyyyyyyyyyyyr.", "..ryyy", "yyyr.."},
      {framed({BorderSide::Box, BorderSide::Shadow}, BorderStyle::Single), ".ryyyyyyyyyyyyr#.",
       "..ryyy", "yyyr#."},
      {framed(BorderSide::Box, BorderStyle::Double), ".ryryyyyyyyyyyyyr.r.", "r.ryyy", "yyyr.r"},
      // The inner bars keep off the text, whose first and last columns are 10 and 89.
      {framed(BorderSide::Box, BorderStyle::Double, 2 * kPixel, kPixel), "", "..rryy", "yyrr.."},
      // A shading beyond the colour table is none.
      {framed(BorderSide::Left, BorderStyle::None, kPixel, 2 * kPixel, 9), "", "......", "......"},
      {framed(BorderSide::Left, BorderStyle::None), ".yyyyyyyy.", "...yyy", "y....."},
      {framed({BorderSide::Bottom, BorderSide::Between}, BorderStyle::Single), ".yyyy.r.yyyyyyr.",
       ".....y", "y....."},
  };
  for (const auto& [text, down, left, right] : cases) {
    // Draw does not erase the surface, so the previous frame would show through without this.
    surface.Fill({0, 0, 100, 100}, gui::kWhite);
    Draw(text);
    if (!down.empty()) {
      EXPECT_EQ(Pixels({50, 0}, {0, 1}, layout.bounds.bottom), down);
    }
    // The second row of the first line lies inside the frame, clear of the top and bottom borders.
    // The text starts at 10, so a left border 1 wide with a spacing of 2 is at column 7.
    const int y = layout.paragraphs[0].lines[0].band.top + 1;
    EXPECT_EQ(Pixels({5, y}, {1, 0}, 6), left);
    EXPECT_EQ(Pixels({89, y}, {1, 0}, 6), right);
  }
  // Without a colour table every index is black, the border's and the shading's alike.
  tables.colours.clear();
  surface.Fill({0, 0, 100, 100}, gui::kWhite);
  Draw(framed(BorderSide::Left, BorderStyle::Single, kPixel, 2 * kPixel, 9));
  const int y = layout.paragraphs[0].lines[0].band.top + 1;
  EXPECT_EQ(Pixels({5, y}, {1, 0}, 6), "..####");
}

TEST_F(TextLayoutTest, OnlyParagraphsInTheUpdateRectangleAreDrawn) {
  // The line of "a" ends at 20 and that of "c" starts at 40: touching the rectangle is not enough
  // to be drawn.
  EXPECT_THAT(Draw("a\nb\nc", {0, 20, 80, 40}), ElementsAre("0,36:b"));
}

TEST_F(TextLayoutTest, AnswerBlanksAreRecordedWhereTheirGapsAre) {
  ChoiceRecords answers;
  request.answers = &answers;
  request.area.right = 200;
  // Four carets make a blank even with codes between them, while three stay text. The gap runs
  // from 32 to 64, four characters wide, and takes the colours set by the codes within it. The
  // larger "!" lowers the baseline to 32, and the blank's rectangle with it.
  EXPECT_THAT(Draw(Text("^^^ ^^")
                       .Colour(1)
                       .Byte(FormatCode::FieldColour, 2)
                       .Add("^^A")
                       .Size(24)
                       .Add("!\n")
                       .Align(Alignment::Centre)
                       .Blank()
                       .End()
                       .Add("Name: ")
                       .Blank("long one")),
              ElementsAre("0,32:^^^ ", "64,32:A", "72,32:!", "0,72:Name: "));
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(answers[0].rect, (Rect{32, 16, 64, 36}));
  EXPECT_EQ(answers[0].textColour, kRed);
  EXPECT_EQ(answers[0].fieldColour, kYellow);
  EXPECT_EQ(answers[1].rect, (Rect{82, 36, 118, 56}));
  EXPECT_EQ(answers[1].fieldColour, gui::kWhite);
  // Thirty columns would go beyond the line, so the rectangle is cut off at the right edge, 200.
  EXPECT_EQ(answers[2].rect, (Rect{48, 56, 200, 76}));
  EXPECT_EQ(answers[2].itemName, "long one");
  EXPECT_EQ((std::string{answers[0].kind, answers[1].kind, answers[2].kind}), "A^@");
}

TEST_F(TextLayoutTest, FaultyBlanksAndTooManyFailOnlyWhenCollecting) {
  Text most;
  for (size_t i = 0; i < kMaxChoiceRecords; ++i) most.Choice('A').Add(" ");
  ChoiceRecords answers;
  // In turn a name without an answer, a name that is never closed, and one choice more than the
  // list may hold.
  for (const Text& text : {Text().Blank("unknown"), Text("^^^^@'open"), Text(most).Choice('B')}) {
    request.answers = nullptr;
    EXPECT_TRUE(LayOut(text));
    request.answers = &answers;
    EXPECT_EQ(LayOut(text).error(), Message::InternalError);
    // Each text starts with an empty list, so the final count is that of the full text alone.
    answers.clear();
  }
  EXPECT_TRUE(LayOut(most));
  EXPECT_EQ(answers.size(), kMaxChoiceRecords);
}

TEST_F(TextLayoutTest, PagesResumeWithTheirLineAndItsFormat) {
  using Pages = std::vector<Written>;
  // A page of 45 holds two lines of 20. The first-line indent of 8 is not repeated where a page
  // resumes within the paragraph.
  EXPECT_EQ(Print(Text().Indent(0, 8 * kPixel).Add("first \x02second third fourth\nend"), 45),
            (Pages{{"8,16:first ", "0,36:second "}, {"0,16:third ", "0,36:fourth"}, {"0,16:end"}}));
  EXPECT_EQ(Print(Text("\x02one").PageBreak().Add("two"), 100),
            (Pages{{"0,16:one"}, {"0,16:two"}}));
  // The bold set before the page break still holds for "two", though that page was laid out by a
  // call of its own.
  EXPECT_EQ(surface.tools.back().font.weight, gui::Font::kBold);
  // A line higher than the page is placed all the same, one on each page; otherwise the pages
  // would never end.
  EXPECT_EQ(Print(Text().Space(kPixel, 0).Add("too\rtall"), 10),
            (Pages{{"0,17:too"}, {"0,17:tall"}}));
}

TEST_F(TextLayoutTest, DoubleByteCharactersAreNeverSplit) {
  rules = TextRules(CharsetId::ShiftJis);
  // Five single bytes would fit in 44 pixels, but a third pair would end at 48, so it moves down
  // whole. Its trail caret does not count towards a blank, and the three carets after it are too
  // few.
  request.area.right = 44;
  // The trail bytes are carets.
  EXPECT_THAT(Draw("\x83^\x83^\x83^^^^"), ElementsAre("0,16:\x83^\x83^", "0,36:\x83^^^^"));
}

TEST_F(TextLayoutTest, InvalidCodesFailAndCutOffOnesEndTheText) {
  for (const char* text :
       {"a\x19", "a\x12", "a\x12\x0A", "a\x12\x14", "a\x12\x2Dxx", "\x12\x33\x1F\x13"}) {
    EXPECT_EQ(LayOut(text).error(), Message::InternalError) << testing::PrintToString(text);
  }
  for (const std::string_view text :
       {"a\x0C\x01"sv, "a\x17short"sv, "a\x12\x2B\x09zzz"sv, "a\0b"sv}) {
    EXPECT_THAT(Draw(text), ElementsAre("0,16:a"));
  }
  // The count byte \x15 announces 21 stops of three bytes each. Those beyond the maximum are
  // passed over without failing.
  Draw(Text("\x12\x2B\x15").Add(std::string(21 * 3, '\x10')));
  EXPECT_EQ(state.paragraph.tabStops.size(), kMaxTabStops);
}

TEST_F(TextLayoutTest, AnyBytesArePrintedInAFiniteNumberOfPages) {
  static constexpr std::string_view kBytes =
      "aaaa    ^^^^@'(.\x83\t\n\r\x18\x02\x06\x0C\x14\x15\x17\x12\x12\x12$%&(*+#2\0\x01\xFF"sv;
  rules = TextRules(CharsetId::ShiftJis);
  // A fixed seed gives the same texts on every run, so a failure can be repeated.
  std::mt19937 random(1);
  for (int round = 0; round < 2000; ++round) {
    wordBreaks = {.noBreak = round % 2 == 0, .noEnd = "(", .noBegin = "."};
    std::string bytes(random() % 60, ' ');
    for (char& byte : bytes) byte = kBytes[random() % kBytes.size()];
    // Replaces the whole request, and with it the resume point left by the previous round.
    request = {.area = {0, 0, 60, 30}, .paginate = true, .firstOnPage = true};
    for (size_t pages = 0;; ++pages) {
      // Each page has to use up at least one byte, so a text cannot need more pages than it has
      // bytes. A layout that fails ends its round as well as a finished one does.
      ASSERT_LE(pages, bytes.size()) << testing::PrintToString(bytes);
      const Result<TextLayout> page = LayOut(Text(bytes));
      if (!page || !page->nextPage) break;
      request.resume = *page->nextPage;
    }
  }
}

}  // namespace
}  // namespace krv
