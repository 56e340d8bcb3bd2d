// The tour: each way of answering, once.
#include "samples/builder/display/answer_areas.h"
#include "samples/builder/display/display.h"
#include "samples/centre/centre.h"

namespace samples {
namespace {

using krv::ItemType;
using krv::Property;
namespace td = krv::td;

constexpr gui::Size kFlagsSize{360, 100};
constexpr int kFlagWidth = 120;

Text Question(std::string_view question) {
  return Text().Margins(240, 240).Size(12).Space(180, 180).Add(question).End();
}

Display Page(const Text& text) {
  return Display().Fonts({"Arial"}).Formatted(text);
}

Display WithChoices(Text text, const Texts& choices) {
  char letter = 'A';
  for (const std::string& choice : choices)
    text.Space(0, 120).Choice(letter++).Add(".  " + choice).End();
  return Page(text);
}

// Three flags side by side: upright stripes, level stripes and a disc.
gui::Color FlagsPixel(int x, int y) {
  constexpr gui::Color kStripes[] = {{0, 70, 160}, {255, 210, 0}, {0, 140, 70}};
  const gui::Point in{x % kFlagWidth - 10, y - 20};
  if (!gui::Rect{0, 0, 99, 60}.Contains(in)) return gui::kWhite;
  if (x < kFlagWidth) return kStripes[in.x / 33];
  if (x < 2 * kFlagWidth) return kStripes[in.y / 20];
  const gui::Point ray = in - gui::Point{49, 30};
  return kStripes[ray.x * ray.x + ray.y * ray.y < 20 * 20];
}

Stream FlagsBitmap() {
  constexpr int kHeadersSize = 54;
  const auto [width, height] = kFlagsSize;
  sys::ByteWriter bmp;
  bmp.Bytes("BM").U32(kHeadersSize + 3 * width * height).U32(0).U32(kHeadersSize);
  bmp.U32(40).I32(width).I32(height).U16(1).U16(24).Padded("", 24);
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) {
      const gui::Color pixel = FlagsPixel(x, y);
      bmp.U8(pixel.blue).U8(pixel.green).U8(pixel.red);
    }
  }
  return Stream().Bytes(bmp.data());
}

void AddChoosing(TestFile& file, ListBuilder& section) {
  section.Choice("Leap", "", {"", "", "", ""}, "C")
      .Display(WithChoices(Question("How many days has February in a leap year?"),
                           {"27", "28", "29", "30"}));
  section.Choice("Even", "", {"", "", "", ""}, "AD")
      .Display(WithChoices(Question("Which of these numbers are even?"), {"14", "21", "35", "48"}));
  section.Choice("Ferry", "", {"", "", ""}, "B")
      .Set(Property::Exhibit, "Timetable")
      .Display(
          WithChoices(Question("Click Exhibit to see the timetable. Which ferry is the quickest?"),
                      {"The Heron", "The Osprey", "The Puffin"}));
  file.Object(td::kExhibit, "Timetable")
      .Set(Property::Title, "Ferry timetable")
      .Set(Property::BeginDisplay)
      .Append(TextDisplay("Ferry     Leaves   Arrives\n\nHeron     08:10    09:05\n"
                          "Osprey    09:40    10:20\nPuffin    11:25    12:15\n"));
}

void AddTyping(ListBuilder& section) {
  section.Typed("Hexagon", "How many sides has a hexagon?", {"6", "six"});
  section.Typed("Opposite", "Type the point of the compass that lies opposite west.", {"east"});
}

void AddPointing(TestFile& file, ListBuilder& section) {
  file.Object(td::kBitmap, "Flags") = FlagsBitmap();
  HotAreas flags(kFlagsSize, Display().AtPixel(0, 0).Bitmap("Flags"));
  for (int flag = 0; flag < 3; ++flag) {
    flags.Rectangle('A' + flag, gui::Rect::At({flag * kFlagWidth + 10, 20}, {99, 60}));
  }
  file.Object(td::kHotArea, "Flags") = flags;
  section.Item("Disc", ItemType::SingleHotArea)
      .Keys({"C"})
      .Display(Page(Question("Click the flag that shows a disc.")).Centred().HotAreaSet("Flags"));
  section.Item("Stripes", ItemType::MultipleHotArea)
      .Set(Property::MaxAnswers, 2)
      .Keys({"AB"})
      .Display(Page(Question("Click both flags that have stripes.")).Centred().HotAreaSet("Flags"));
  section.Choice("Colours", "", {"", ""}, "A")
      .Display(
          WithChoices(Question("The striped flags had three colours each."), {"True", "False"}));
}

Display Report() {
  const int width = Twips(8000);
  Text text;
  text.Margins(1080, 1080).Size(18).Space(720, 240).Bold("<testtitle%s>").End();
  text.Size(12).Space(0, 360).Add("<firstnam%s> <lastname%s> scored <score%s>.").End();
  return Page(text)
      .Centred()
      .Graph(Property::TestScoreGraph, width)
      .Centred()
      .Graph(Property::SectionScoreGraph, width);
}

}  // namespace

void BuildTour(TestFile& file) {
  TestBuilder& test = file.Test("Main", "A Tour of the Test Driver").PassScore(60);
  test.Set(Property::TimeLimit, 20).Set(Property::PrintDisplay, "Report");
  for (const Property choice :
       {Property::AllowMarking, Property::AllowReview, Property::AllowChanges,
        Property::AllowSkipping, Property::AllowRestart, Property::AllowComments,
        Property::ShowScore, Property::ShowResults, Property::ShowSectionScores}) {
    test.Set(choice, 1);
  }
  AddChoosing(file, test.Section("Choosing").Set(Property::Title, "Choosing"));
  AddTyping(test.Section("Typing").Set(Property::Title, "Typing"));
  AddPointing(file, test.Section("Pointing").Set(Property::Title, "Pointing"));
  file.Object(td::kDisplay, "Report") = Report();
}

}  // namespace samples
