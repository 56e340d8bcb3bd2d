// The tour: each way of answering, once, in three sections that are taken in turn.
#include "samples/builder/display/answer_areas.h"
#include "samples/builder/display/display.h"
#include "samples/centre/centre.h"
#include "samples/centre/look.h"

namespace samples {
namespace {

using krv::ItemType;
using krv::Property;
namespace td = krv::td;

// Wide enough for three flags of kFlagWidth: 3 * 120 = 360.
constexpr gui::Size kFlagsSize{360, 100};
constexpr int kFlagWidth = 120;
constexpr gui::Size kTicketsSize{420, 80};

// Three flags side by side: upright stripes, level stripes and a disc.
gui::Color FlagsPixel(int x, int y) {
  constexpr gui::Color kStripes[] = {{0, 70, 160}, {255, 210, 0}, {0, 140, 70}};
  // Coordinates within the flag's own cell, less a margin of 10 at the left and 20 at the top. For
  // x = 130 this gives 130 % 120 - 10 = 0, the left edge of the second flag; in the margin it is
  // negative.
  const gui::Point in{x % kFlagWidth - 10, y - 20};
  // The edges at 99 and 60 must count as outside, since 99 / 33 and 60 / 20 are both 3, one past
  // the last stripe.
  if (!gui::Rect{0, 0, 99, 60}.Contains(in)) return gui::kWhite;
  if (x < kFlagWidth) return kStripes[in.x / 33];
  if (x < 2 * kFlagWidth) return kStripes[in.y / 20];
  const gui::Point ray = in - gui::Point{49, 30};
  // The comparison serves as an index: 1, the second colour, within 20 pixels of the flag's
  // centre, and 0, the first colour, elsewhere.
  return kStripes[ray.x * ray.x + ray.y * ray.y < 20 * 20];
}

// An uncompressed 24-bit BMP: 14 bytes of file header, 40 of info header, then the pixels. The
// rows are written without padding, though the format wants each a multiple of 4 bytes long. That
// works because 3 * 360 = 1080 is one; another width may need padding. The whole is 54 + 108000 =
// 108054 bytes.
Stream FlagsBitmap() {
  constexpr int kHeadersSize = 54;
  const auto [width, height] = kFlagsSize;
  sys::ByteWriter bmp;
  bmp.Bytes("BM").U32(kHeadersSize + 3 * width * height).U32(0).U32(kHeadersSize);
  // The first five fields take 16 of the header's 40 bytes, and the padding fills the other 24.
  bmp.U32(40).I32(width).I32(height).U16(1).U16(24).Padded("", 24);
  // A positive height in the header means that the bottom row comes first.
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) {
      const gui::Color pixel = FlagsPixel(x, y);
      // The format stores blue first.
      bmp.U8(pixel.blue).U8(pixel.green).U8(pixel.red);
    }
  }
  return Stream().Bytes(bmp.data());
}

// Three jobs, each with its own row of the same three tools.
Display ToolsPage() {
  Text text = Question("For each job, choose the tool that does it.");
  const char* const jobs[] = {"Cut a plank in two", "Tighten a nut", "Drive in a nail"};
  for (const char* job : jobs) {
    text.Size(12).Space(120, 60).Bold(job).End();
    text.Size(12).Indent(240).Space(0, 0).Tabs({{.position = 2400}, {.position = 4800}});
    // The letter starts again at A for each job, so the page has nine choices in three rows of A
    // to C. The keys of the item Tools count on this: B, C, A are saw, spanner and hammer.
    for (char tool = 'A'; const char* name : {"Hammer", "Saw", "Spanner"}) {
      text.Choice(tool).Add(". ").Add(name).Add("\t");
      ++tool;
    }
    text.End();
  }
  return Page(text);
}

void AddChoosing(TestFile& file, ListBuilder& section) {
  // The choices are empty because the page shows them, but both lists must have the same length.
  // Key C is the third, 29.
  section.Choice("Leap", "", {"", "", "", ""}, "C")
      .Display(WithChoices(Question("How many days has February in a leap year?"),
                           {"27", "28", "29", "30"}));
  // Two letters in the key, for 14 and 48, make this a multiple choice.
  section.Choice("Even", "", {"", "", "", ""}, "AD")
      .Display(WithChoices(Question("Which of these numbers are even?"), {"14", "21", "35", "48"}));
  // The key depends on the timetable below: the Heron takes 55 minutes, the Osprey 40 and the
  // Puffin 50.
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
  // One answer in each group; each right group earns a third.
  section.Item("Tools", ItemType::SingleChoice)
      .Set(Property::ChoiceCount, 9)
      .Keys({"B", "C", "A"})
      .Set(Property::AnswerFlags, krv::AnswerFlag::AnswerGroups)
      .Set(Property::AnswerGroupCount, 3)
      .Set(Property::AnswerGroup, 3, 1)
      .Set(Property::AnswerGroup, 3, 1)
      .Set(Property::AnswerGroup, 3, 1)
      .Display(ToolsPage());
}

// Two sums of bus fares, each with its field on the right.
Stream TicketsForm() {
  // Each field's rectangle has to stay level with its line of text and within the 420 by 80 form,
  // so a change to the font size or spacing means moving the fields too.
  Text fares;
  fares.Margins(120, 0).Size(12).Add("4 tickets at 2.75 each cost").End();
  fares.Size(12).Space(300, 0).Add("Paid with 20.00, the change is").End();
  return FreeForm(kTicketsSize, Display().Fonts({"Arial"}).AtPixel(0, 11).Formatted(fares))
      .Field(0, {300, 6, 400, 32})
      .Font("Arial", 12)
      .MaxLength(8)
      .Field(1, {300, 46, 400, 72})
      .Font("Arial", 12)
      .MaxLength(8);
}

void AddTyping(TestFile& file, ListBuilder& section) {
  // The return type is spelled out because a plain auto would try to return a copy, and builders
  // cannot be copied. The reference lets callers go on setting properties of the listed item.
  const auto typed = [&](std::string_view name, std::string_view question,
                         const Texts& answers) -> ItemBuilder& {
    return section.Typed(name, "", answers).Display(WithBlank(question));
  };
  typed("Hexagon", "How many sides has a hexagon?", {"6", "six"}).Set(Property::AnswerWidth, 12);
  typed("Opposite", "Type the point of the compass that lies opposite west.", {"east"})
      .Set(Property::AnswerWidth, 12);

  file.Object(td::kFreeForm, "Tickets") = TicketsForm();
  const auto amount = krv::AnswerOption::RemoveBlanks;
  // The keys follow from the form's text: 4 * 2.75 = 11.00, and 20.00 - 11.00 = 9.00 for Change.
  // Parts refers to Change by name, so both names must agree.
  section.Item("Fare", ItemType::TypedText)
      .Set(Property::AnswerFlags, krv::AnswerFlag::FreeForm)
      .Set(Property::AnswerOptions, amount)
      .Set(Property::ChoiceCount, 2)
      .Set(Property::Parts, List{"Change"})
      .Keys({"11.00", "11"})
      .Display(
          Page(Question("Fill in the two amounts.")).Indented(Pixels(16)).FreeFormArea("Tickets"));
  // A part is answered only on its owner's page.
  file.Item("Change", ItemType::TypedText)
      .Set(Property::AnswerFlags, krv::AnswerFlag::Hidden)
      .Set(Property::AnswerOptions, amount)
      .Keys({"9.00", "9"});

  // Both go into one number, the lines above the low byte and the columns in it: 6 * 256 + 60 =
  // 1596. More than 255 columns would spill into the lines.
  constexpr int kLines = 6, kColumns = 60;
  section.Item("Directions", ItemType::Essay)
      .Set(Property::AnswerWidth, kLines * 256 + kColumns)
      .Display(Page(Question("A visitor asks you the way to the nearest station. In two or three "
                             "sentences, write what you would tell them.")
                        .Size(12)
                        .Blank()
                        .End()));
}

// The bitmap, the hot areas over it and the items that use them are tied together by the name
// Flags. Bitmap and hot area may share it because objects are told apart by type as well.
void AddPointing(TestFile& file, ListBuilder& section) {
  file.Object(td::kBitmap, "Flags") = FlagsBitmap();
  HotAreas flags(kFlagsSize, Display().AtPixel(0, 0).Bitmap("Flags"));
  for (int flag = 0; flag < 3; ++flag) {
    // Same margins and size as in FlagsPixel, so the areas start at x = 10, 130 and 250 and cover
    // the flags exactly. Change both together. The letters run from the left: A upright stripes, B
    // level stripes, C the disc.
    flags.Rectangle('A' + flag, gui::Rect::At({flag * kFlagWidth + 10, 20}, {99, 60}));
  }
  file.Object(td::kHotArea, "Flags") = flags;
  section.Item("FlagsNote", ItemType::Information)
      .Set(Property::Title, "Five Minutes")
      .Display(Page(Question("This part is timed: you have five minutes for its three "
                             "questions, which are about the three flags below."))
                   .Centred()
                   .Bitmap("Flags"));
  section.Item("Disc", ItemType::SingleHotArea)
      .Keys({"C"})
      .Display(Page(Question("Click the flag that shows a disc.")).Centred().HotAreaSet("Flags"));
  // Both letters stand in a single key, as the two flags make one answer, unlike the three keys of
  // Tools, one for each group.
  section.Item("Stripes", ItemType::MultipleHotArea)
      .Set(Property::MaxAnswers, 2)
      .Keys({"AB"})
      .Display(Page(Question("Click both flags that have stripes.")).Centred().HotAreaSet("Flags"));
  section.Item("Colours", ItemType::TrueFalse)
      .Set(Property::ChoiceCount, 2)
      .Keys({"A"})
      .Display(
          WithChoices(Question("The striped flags had three colours each."), {"True", "False"}));
}

// The name fields are spelled as in the [UserInfo] part of the centre's settings. The empty
// 6-point paragraph sets the two graphs apart.
Display Report() {
  const int width = Twips(8000);
  Text text;
  text.Margins(1080, 1080).Size(18).Space(720, 240).Bold("<testtitle%s>").End();
  text.Size(12).Space(0, 360).Add("<firstnam%s> <lastname%s> scored <score%s>.").End();
  return Page(text)
      .Centred()
      .Graph(Property::TestScoreGraph, width)
      .Formatted(Text().Size(6).End())
      .Centred()
      .Graph(Property::SectionScoreGraph, width);
}

}  // namespace

void BuildTour(TestFile& file) {
  TestBuilder& test = file.Test("Main", "A Tour of the Test Driver").PassScore(60);
  // Sections are timed only in a session, and their time is counted only when each is taken in
  // turn.
  test.Set(Property::TimeLimit, 20).Set(Property::SessionTimeLimit, 20);
  // Report is the display object made at the end of this function; the names must match.
  test.Set(Property::PerSectionMode, 1).Set(Property::PrintDisplay, "Report");
  for (const Property choice :
       {Property::AllowMarking, Property::AllowReview, Property::AllowChanges,
        Property::AllowSkipping, Property::AllowRestart, Property::AllowComments,
        Property::ShowScore, Property::ShowResults, Property::ShowSectionScores}) {
    test.Set(choice, 1);
  }
  // Sections are listed in the order of these calls. Set returns the section's own builder, which
  // the function then fills.
  AddChoosing(file, test.Section("Choosing").Set(Property::Title, "Choosing"));
  AddTyping(file, test.Section("Typing").Set(Property::Title, "Typing"));
  // The limit is repeated in words in the note FlagsNote and in the last alert, so a new limit
  // means new texts.
  AddPointing(file, test.Section("Pointing")
                        .Set(Property::Title, "Pointing")
                        .Set(Property::TimeLimit, 5)
                        .Set(Property::TimedAlert, 60, 0, "One minute is left for the flags.")
                        // Past the limit, the last alert ends the screen that it interrupts.
                        .Set(Property::TimedAlert, -1, 1, "The five minutes are over."));
  file.Object(td::kDisplay, "Report") = Report();
}

}  // namespace samples
