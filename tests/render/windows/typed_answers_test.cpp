// The edits on a text's blanks and on the fields of a free-form area.
#include "tests/render/windows/item_page.h"
#include "tests/support/damage.h"

namespace krv {
namespace {

using samples::Display;
using samples::FreeForm;
using samples::Stream;
using samples::Text;
using samples::TextDisplay;

constexpr std::string_view kInternalError = "An internal error occurred";

// The item has two places for an answer: the first belongs to Q1 itself and the second to its
// part, which is a separate item with a width of its own.
struct TypedAnswersTest : ItemPageTest {
  TypedAnswersTest() {
    item().parts = {"Part"};
    run.test.items.push_back({.name = "Part", .answerWidth = {3, 10, 1}});
  }
  gui::Window Edit(int location) const { return state.boxes.at(location).edit; }
  // The flag and the count of two locations are set before Present, because the form's fields are
  // checked against the item. The form is stored under the name that the display's area uses.
  bool PresentForm(const Stream& form) {
    item().flags3.Set(ItemFlag3::FreeForm);
    state.locationCount = 2;
    file.Object(td::kFreeForm, "Form") = form;
    return Present(ItemType::TypedText, Display().MarkedUp(Lines(1)).FreeFormArea("Form"));
  }
  static FreeForm Form(int height = 100) { return {{300, height}, Display().MarkedUp("City")}; }
};

TEST_F(TypedAnswersTest, EachBlankTakesItsOwnItemsAnswerAndKeepsItWhenResized) {
  item().answerWidth = {20, 12, 1};
  // The first blank names no item and so belongs to Q1, while the second has to name its part.
  const Text text = Text("Name ").Blank().End().End().Add("Code ").Blank("Part").End();
  ASSERT_TRUE(Present(ItemType::TypedText, Display().Fonts({"Arial"}).Formatted(text)));
  // Nothing is clicked first: the layout has already put the focus into the first edit.
  screen.Type("Rome");
  screen.Click(Edit(1));
  screen.Type("12345");
  Resize({400, 200});
  EXPECT_EQ(Edit(0).Text(), "Rome");
  // The part's answer width begins with 3, so only three of the five typed characters are kept.
  // Both texts were typed before the resize and must outlive the new layout.
  EXPECT_EQ(Edit(1).Text(), "123");
  EXPECT_EQ(state.records[0].itemName, "Q1");
  EXPECT_EQ(state.records[1].itemName, "Part");
}

TEST_F(TypedAnswersTest, ABlankMustNameThePartOfItsPlace) {
  // The second place belongs to Part, so naming Q1 there is wrong. The other text has a third
  // blank, for which the item has no part.
  const Text wrong = Text().Blank().Add(" ").Blank("Q1");
  const Text tooMany = Text().Blank().Add(" ").Blank("Part").Add(" ").Blank("Part");
  for (const Text& text : {wrong, tooMany}) {
    EXPECT_FALSE(Present(ItemType::TypedText, Display().Fonts({"Arial"}).Formatted(text)));
    EXPECT_TRUE(std::exchange(alerts.fatalText, {}).ends_with(kInternalError));
  }
}

TEST_F(TypedAnswersTest, AnEditShrinksToTheWindowButNotToNothing) {
  ASSERT_TRUE(Present(ItemType::TypedText, TextDisplay("Answer: ^^^^^\n")));
  EXPECT_LT(Edit(0).Bounds().right, window().ClientRect().right);
  Resize({100, 100});
  // The edit keeps a least width of ten and a half average characters, even in a window too narrow
  // for more. Multiplying comes first so that the half is not lost: an average of 7 gives 147 / 2
  // = 73, where 7 · (21 / 2) would give 70.
  EXPECT_EQ(Edit(0).Bounds().width(), Edit(0).GetSurface().Metrics().averageWidth * 21 / 2);
}

TEST_F(TypedAnswersTest, ATallEditMakesThePageScroll) {
  item().answerWidth = {200, 40, 30};
  ASSERT_TRUE(Present(ItemType::Essay, TextDisplay("Discuss.\n^^^^^\n")));
  // While part of the page is still below the window the button does not yet mean Next. It does
  // once the end has been scrolled into view.
  EXPECT_FALSE(state.nextIsNext);
  window().Send(gui::WM_VSCROLL, gui::ScrollEvent{gui::ScrollAction::End});
  EXPECT_TRUE(state.nextIsNext);
  EXPECT_LE(Edit(0).Bounds().bottom, window().ClientRect().bottom);
}

TEST_F(TypedAnswersTest, FieldsFillTheLocationsThatTheyName) {
  // The fields are added in the reverse order of their locations, so a mix-up of position in the
  // form and location number would show in the texts and in the record's name.
  ASSERT_TRUE(PresentForm(Form(600)
                              .Field(1, {60, 560, 200, 584})
                              .LowerCase()
                              .Font("Arial", 12, true)
                              .Field(0, {60, 2, 200, 22})
                              .UpperCase()
                              .MaxLength(4)));
  // The text goes to location 0 although its field was added last. Upper case and the limit of 4
  // turn it into PARI.
  screen.Type("paris");
  // This field starts at row 560 of an area 600 high, far below the window, so it must be scrolled
  // into view before a click can reach it.
  ScrollChoiceIntoView(state, 1);
  screen.Click(Edit(1));
  screen.Type("LYON");
  EXPECT_EQ(Edit(0).Text(), "PARI");
  EXPECT_EQ(Edit(1).Text(), "lyon");
  // A negative height is a character height in pixels: 12 points at 96 dots per inch are 12 · 96 /
  // 72 = 16.
  EXPECT_EQ(Edit(1).GetFont().height, -16);
  EXPECT_EQ(Edit(1).GetFont().weight, gui::Font::kBold);
  EXPECT_EQ(state.records[1].itemName, "Part");
}

TEST_F(TypedAnswersTest, FieldsThatDoNotMatchTheItemAreRefused) {
  const gui::Rect rect{0, 0, 50, 20};
  // Location 0 is already taken by the first field, and the others lie outside the item's two
  // locations, 0 and 1.
  for (const int second : {0, 2, -1, 500}) {
    EXPECT_FALSE(PresentForm(Form().Field(0, rect).Field(second, rect))) << second;
    EXPECT_TRUE(std::exchange(alerts.fatalText, {}).ends_with(kInternalError));
  }
  // One field is too few, since the item has two locations to fill.
  EXPECT_FALSE(PresentForm(Form().Field(0, rect)));
  // Both locations are filled here, and the refusal comes from the left edge at -5.
  EXPECT_FALSE(PresentForm(Form().Field(0, rect).Field(1, {-5, 0, 50, 20})));
  EXPECT_TRUE(alerts.fatalText.ends_with("Distracter would appear off-screen."));
}

TEST_F(TypedAnswersTest, ADamagedAreaDoesNotCompile) {
  const Stream start = Stream().Code(Property::BeginDisplay).Code(Property::EndDisplay);
  // The field breaks off after its first Long. The longer entries below add a second one before
  // their own damage, so that they get past this point.
  const Stream field = Stream(start).Code(Property::BeginField).Word(0).Long(0);
  const Stream damaged[] = {
      Stream().Code(Property::EndObject),
      Stream(start).Code(Property::FieldBorder).Byte(1),
      field,
      Stream(field).Long(0).Code(Property::HotAreaWord).Word(0),
      Stream(field).Long(0).Code(Property::EndField).Code(Property::EndField),
  };
  // Every entry must be refused with a message that names the free-form area, and taking the text
  // clears it for the next one.
  for (const Stream& form : damaged) {
    EXPECT_FALSE(PresentForm(form));
    EXPECT_NE(std::exchange(alerts.fatalText, {}).find("free-form"), std::string::npos);
  }
}

TEST_F(TypedAnswersTest, AnyDamageToAnAreaIsFatalWithAMessageOrShown) {
  const Stream form = Form(600)
                          .Field(1, {60, 560, 200, 584})
                          .LowerCase()
                          .Font("Arial", 12, true)
                          .Field(0, {60, 2, 200, 22})
                          .UpperCase()
                          .MaxLength(4);
  ASSERT_TRUE(PresentForm(form)) << alerts.fatalText;
  int refused = 0;
  for (const test::DamagedCopy& copy :
       test::DamagedCopies(form.data(), 300, 62, {"\x05\0\xD4\xD5", 4})) {
    alerts.fatalText.clear();
    // A copy that is still shown is fine. Only a refusal has to come with a message, whatever its
    // words.
    if (PresentForm(Stream().Bytes(copy.bytes))) continue;
    ++refused;
    EXPECT_NE(alerts.fatalText, "") << copy.what;
  }
  EXPECT_GT(refused, 50);
}

}  // namespace
}  // namespace krv
