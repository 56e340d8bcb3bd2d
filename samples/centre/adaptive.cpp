// An adaptive test of arithmetic.
#include "samples/centre/centre.h"
#include "samples/centre/look.h"

namespace samples {
namespace {

using krv::Property;

// The key is a letter for a place in choices, counted from A: in the first entry "A" means "4%
// lower". Reordering the choices means changing the key.
struct BankQuestion {
  double difficulty;
  std::string_view text;
  Texts choices;
  std::string_view key;
};

// The hardest first, as an information table lists them.
const BankQuestion kBank[] = {
    {2.0,
     "A price rises by 20% and then falls by 20%. It is now:",
     {"4% lower", "the same", "4% higher"},
     "A"},
    {1.5,
     "Two taps fill a tub in 6 and in 12 minutes. Together they take:",
     {"3 minutes", "4 minutes", "9 minutes"},
     "B"},
    {1.0, "A coat costs 68 after 15% is taken off. Before, it cost:", {"78", "80", "83"}, "B"},
    {0.5,
     "A train covers 150 km in 100 minutes. In an hour it covers:",
     {"80 km", "85 km", "90 km"},
     "C"},
    {0.0, "Three quarters of 64 is:", {"48", "52", "56"}, "A"},
    {-0.5,
     "A film starts at 19:45 and lasts 95 minutes. It ends at:",
     {"21:10", "21:20", "21:30"},
     "B"},
    {-1.0,
     "Eggs come in boxes of 6. For 42 eggs you need:",
     {"6 boxes", "8 boxes", "7 boxes"},
     "C"},
    {-1.5, "You pay for a book of 13 with a note of 20. Your change is:", {"7", "8", "17"}, "A"},
    {-2.0, "Half of 18 is:", {"8", "9", "12"}, "B"},
};

}  // namespace

// Each question leaves three things under one name, N1 to N9: an item in the group, a row in the
// table and a parameter object. Names follow the place in the bank, so a new question renames
// those after it.
void BuildAdaptiveTest(TestFile& file) {
  constexpr double kHighestAbility = 3;
  constexpr double kHalfStep = 0.25;
  ListBuilder& bank = file.NewList(krv::td::kGroup, "Bank");
  Stream& table = file.Object(krv::td::kInfoTable, "Bank");
  // The count of rows, here 9, comes before the rows and is taken from the bank, so the two cannot
  // drift apart.
  table.Float(kHighestAbility).Word(std::size(kBank)).Word(1);
  for (int number = 0; const BankQuestion& question : kBank) {
    const std::string name = "N" + std::to_string(++number);
    // The question text is left empty here because the page given to Display carries it.
    bank.Choice(name, "", question.choices, question.key)
        .Display(WithChoices(Question(question.text), question.choices));
    // N1 gets 2.0 - 0.25 = 1.75, midway between its difficulty and the 1.5 of N2. This holds only
    // while the bank falls in steps of 0.5.
    table.Float(question.difficulty - kHalfStep)
        .Byte(static_cast<int>(krv::MemberType::Item))
        .Text(name);
    file.Object(krv::td::kAdaptParam, name).Float(1).Float(question.difficulty).Float(0);
  }
  // Section returns the section's builder, so the calls before it set properties of the test and
  // those after it properties of the section.
  file.Test("Main", "Everyday Numbers")
      .PassScore(50)
      .Set(Property::AllowRestart, 1)
      .Set(Property::AllowReview, 0)
      .Section("Numbers")
      .Set(Property::SectionKind, 1)
      .Set(Property::InfoTable, "Bank")
      .Set(Property::ItemCounts, 4, 4)
      .Set(Property::StandardDeviation, 1);
}

}  // namespace samples
