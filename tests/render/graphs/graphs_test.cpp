/*
 * Draws the score graphs in memory and checks two things: the texts, in the order they were drawn,
 * and the number of pixels of a colour. The fixture describes a test of three sections through a
 * builder, opens it into TestData, and the tests change scores, flags or settings there before
 * they draw. What a test adds to the builder must come before Open, which reads the built file.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "render/graphs/score_graph.h"
#include "render/graphs/test_score_graph.h"
#include "samples/builder/candidate.h"
#include "samples/builder/require.h"
#include "tests/support/alerts.h"
#include "tests/support/gui/screen.h"

namespace krv {
namespace {

using enum Property;
using samples::Require;
using testing::ElementsAre;

constexpr gui::Color kBlue{0, 0, 255};
constexpr gui::Color kGreen{0, 255, 0};
constexpr gui::Color kRed{255, 0, 0};

// Notes the texts that are drawn on it.
struct Canvas : gui::Surface {
  static constexpr gui::Rect kRect{0, 0, 500, 130};

  explicit Canvas(bool isMonochrome = false, int pixelsPerInch = 96)
      : Surface(test::MemoryTarget(kRect.size(), isMonochrome, pixelsPerInch)) {}

  // The base class is not called, so no letter of a text adds to the pixel counts.
  void TextOut(gui::Point, std::string_view text, int) override { texts.emplace_back(text); }

  // The most pixels of the colour in any one row.
  int Length(gui::Color colour) const {
    const gui::Bitmap picture = Copy(kRect);
    int longest = 0;
    for (int y = 0; y < kRect.bottom; ++y) {
      int count = 0;
      for (int x = 0; x < kRect.right; ++x) count += picture.Pixel({x, y}) == colour;
      longest = std::max(longest, count);
    }
    return longest;
  }

  std::vector<std::string> texts;
};

struct GraphsTest : testing::Test {
  // 0x82 is e acute in the OEM character set and is drawn as 0xE9, so these titles also check the
  // conversion. Ninety Ws are too wide for their column and must come out cut, with dots.
  void Open() {
    main.Section("Maps").Set(Title, "Caf\x82 maps").Set(Decimals, 1).Choices("M", 1);
    samples::ListBuilder& seas = main.Section("Seas").Set(Title, std::string(90, 'W'));
    seas.Set(Property::ScoreRange, 0, 20).Group("North").Set(Title, "North Sea").Choices("N", 1);
    main.Section("Hidden").Group("Secret").Choices("H", 1);
    test = samples::OpenSample(file);
    for (SectionEntry& section : test.sections) section.delivered = 1;
    test.sections[0].score = 50;
    test.sections[2].flags.Set(SectionFlag::ShowScore, false);
  }

  // Replaces the results whole, so a field not named here goes back to its default at each call.
  Canvas DrawTestScore(ResultGrade grade, double score) {
    test.results = {.grade = grade, .score = score};
    Canvas canvas(monochrome);
    const gui::Font font = Require(CreateGraphFont(test, canvas));
    EXPECT_TRUE(DrawTestScoreGraph(test, canvas, font, Canvas::kRect));
    return canvas;
  }

  Canvas DrawSections() {
    Canvas canvas(monochrome);
    Require(ScoreGraph::BuildSectionScoreGraph(test, canvas, Framed::Yes))
        .DrawScoreGraph(canvas, Canvas::kRect);
    return canvas;
  }

  test::Screen screen;
  test::RecordedAlerts alerts;
  samples::TestFile file;
  // Refers into file and so must be declared after it, as members are initialised in the order of
  // their declaration.
  samples::TestBuilder& main = file.Test().PassScore(80);
  TestData test;
  bool monochrome = false;
};

TEST(GraphScale, TicksAreEvenInNumberAndABarStaysInItsBox) {
  for (const auto& [high, intervals] :
       {std::pair{100, 10}, {40, 8}, {45, 10}, {200, 4}, {7, 8}, {0, 2}, {-5, 2}}) {
    EXPECT_EQ(TickIntervals({0, high}), intervals) << high;
  }
  // A score of 300 lies a quarter of the way from 200 to 600, which makes 50 of 200 pixels. 1e300
  // and NAN have no int value, so they must be caught before any conversion to int.
  for (const auto& [score, length] :
       {std::pair{300.0, 50}, {200, 0}, {-1e300, 0}, {601, 200}, {1e300, 200}, {NAN, 0}}) {
    EXPECT_EQ(BarLength(score, {200, 600}, 200), length) << score;
  }
  // An empty range must give 0, not a division by zero.
  EXPECT_EQ(BarLength(6, {5, 5}, 200), 0);
}

TEST_F(GraphsTest, TheCandidatesBarStandsBesideTheRequiredOneInTheColourOfTheGrade) {
  Open();
  const Canvas failed = DrawTestScore(ResultGrade::Fail, 40);
  EXPECT_THAT(failed.texts, ElementsAre("Required Score", "Your Score", "0", "50", "100"));
  EXPECT_GT(failed.Length(kRed), 100);
  // The required score is 80 and this one 40 on the same scale, hence twice the length; 4 pixels
  // are left for outlines and rounding.
  EXPECT_NEAR(failed.Length(kBlue), 2 * failed.Length(kRed), 4);

  const Canvas passed = DrawTestScore(ResultGrade::Pass, 90);
  EXPECT_GT(passed.Length(kGreen), passed.Length(kBlue));
  const Canvas incomplete = DrawTestScore(ResultGrade::Incomplete, 90);
  EXPECT_EQ(incomplete.Length(kGreen) + incomplete.Length(kRed), 0);

  // With neither a grade nor a score to show, the required bar, its label and the scale all go.
  test.settings.graded = test.settings.showScore = false;
  const Canvas taken = DrawTestScore(ResultGrade::Taken, 90);
  EXPECT_THAT(taken.texts, ElementsAre("Your Score"));
  EXPECT_EQ(taken.Length(kBlue), 0);
}

TEST_F(GraphsTest, SectionsThatShowTheirScoreHaveARow) {
  Open();
  const Canvas half = DrawSections();
  // Maps is set to one decimal, hence 50.0, and Seas to none, hence 0. Hidden has no row because
  // Open cleared its ShowScore flag.
  EXPECT_THAT(half.texts, ElementsAre("Section Title", "0", "100", "Score", "Caf\xE9 maps", "50.0",
                                      testing::EndsWith("W..."), "0"));
  test.sections[0].score = 100;
  EXPECT_NEAR(DrawSections().Length(gui::kLightGray), 2 * half.Length(gui::kLightGray), 3);

  test.results.grade = ResultGrade::Incomplete;
  // The row of a section that was not entered goes entirely, while Maps keeps its title and loses
  // its score and bar to the incomplete grade.
  test.sections[1].entered = false;
  const Canvas incomplete = DrawSections();
  EXPECT_THAT(incomplete.texts, ElementsAre("Section Title", "0", "100", "Score", "Caf\xE9 maps"));
  EXPECT_EQ(incomplete.Length(gui::kLightGray), 0);
}

// On paper a thin line is some pixels wide; a score a little above the low end is a bar that short.
TEST_F(GraphsTest, ABarAsShortAsThePenIsWideIsStillABar) {
  Open();
  // The canvas is 500 pixels wide, so 0.4 of 100 is a bar of 2 pixels at most. The count at score
  // 0 holds what is black without a bar, and whatever exceeds it comes from the bar.
  const auto blackPixels = [&](double score) {
    test.sections[0].score = score;
    Canvas canvas(false, 300);
    Require(ScoreGraph::BuildSectionScoreGraph(test, canvas, Framed::No))
        .DrawScoreGraph(canvas, Canvas::kRect);
    const gui::Bitmap picture = canvas.Copy(Canvas::kRect);
    int black = 0;
    for (int y = 0; y < Canvas::kRect.bottom; ++y) {
      for (int x = 0; x < Canvas::kRect.right; ++x) black += picture.Pixel({x, y}) == gui::kBlack;
    }
    return black;
  };
  const int line = blackPixels(0);
  EXPECT_GT(blackPixels(0.4), line);
}

TEST_F(GraphsTest, WithoutColoursTheBarsAreHatched) {
  Open();
  monochrome = true;
  const Canvas scores = DrawTestScore(ResultGrade::Fail, 40);
  const Canvas sections = DrawSections();
  for (const gui::Color colour : {kBlue, kRed, gui::kLightGray}) {
    EXPECT_EQ(scores.Length(colour) + sections.Length(colour), 0);
  }
  // This row of pixels lies in the first section's bar, away from its outline.
  const gui::Bitmap row = sections.Copy(gui::Rect::At({0, 31}, {Canvas::kRect.right, 1}));
  int strokes = 0;
  for (int x = 0; x < row.size().width; ++x) strokes += row.Pixel({x, 0}) == gui::kBlack;
  // The lower limit rules out an empty bar, the upper one a solid black fill.
  EXPECT_THAT(strokes, testing::AllOf(testing::Gt(10), testing::Lt(25)));
}

TEST_F(GraphsTest, ATableOfScoresTakesThePlaceOfTheSections) {
  main.Set(Property::SectionScoresTable, "Profile");
  samples::Stream& table = file.Object(td::kSectionScores, "Profile");
  // The 1 and 9 come out as the ends of the scale and the last word, 7, as the score; the two
  // floats are not drawn.
  table.Word(1).Word(1).Word(9).Text("Caf\x82s").Word(1).Float(3).Float(-3).Word(7);
  Open();
  // Its names, like the sections' titles, come in the OEM set.
  EXPECT_THAT(DrawSections().texts,
              ElementsAre("Section Title", "1", "9", "Score", "Caf\xE9s", "7"));
}

TEST_F(GraphsTest, AGroupGraphHasTheGroupsAndTheRangeOfOneSection) {
  main.Section("Caf\x82s")
      .Set(Title, "Caf\x82s")
      .Group("G")
      .Set(Title, "Caf\x82 G")
      .Choices("C", 1);
  Open();
  Canvas canvas;
  Require(ScoreGraph::BuildGroupScoreGraph(test, canvas, Framed::Yes, "Seas"))
      .DrawScoreGraph(canvas, Canvas::kRect);
  EXPECT_THAT(canvas.texts,
              ElementsAre(testing::StartsWith("WWW"), "0", "20", "Score", "North Sea", "0"));
  Canvas cafes;
  // The section is looked up by its name as stored, in OEM bytes, though its title is drawn
  // converted.
  Require(ScoreGraph::BuildGroupScoreGraph(test, cafes, Framed::Yes, "Caf\x82s"))
      .DrawScoreGraph(cafes, Canvas::kRect);
  EXPECT_THAT(cafes.texts, ElementsAre("Caf\xE9s", "0", "100", "Score", "Caf\xE9 G", "0"));
  // An unknown section gives an empty result and a fatal alert, which the fixture records.
  EXPECT_FALSE(ScoreGraph::BuildGroupScoreGraph(test, canvas, Framed::Yes, "Nowhere"));
  EXPECT_THAT(alerts.fatalText, testing::HasSubstr("An internal error occurred"));
}

}  // namespace
}  // namespace krv
