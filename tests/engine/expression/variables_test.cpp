#include <gmock/gmock.h>

#include <random>

#include "engine/expression/keyword.h"
#include "engine/expression/vh.h"
#include "platform/system/path.h"
#include "tests/support/alerts.h"
#include "tests/support/sandbox.h"

namespace krv {
namespace {

using testing::ElementsAre;
using testing::EndsWith;

constexpr VariableKind kValue = VariableKind::Value;

std::vector<std::string> Elements(const Variable& array) {
  std::vector<std::string> elements;
  for (const auto& [key, value] : array.elements) {
    elements.push_back(ValueToString(key) + "=" + ValueToString(value));
  }
  return elements;
}

TEST(Variables, ALocalHidesAGlobalUntilItsCommandEnds) {
  VariableStore store;
  store.SetVariable("x", {}, "global", kValue, -3);
  EXPECT_EQ(store.FindVariable("x", 3), nullptr);
  store.SetVariable("x", {}, "local", kValue, 3);
  store.SetVariable("y", {}, "local", kValue, 3);
  store.SetVariable("X", {}, 9, VariableKind::Program, -3);
  EXPECT_EQ(store.FindVariable("x", -3)->value, 9);
  EXPECT_EQ(store.FindVariable("x", -3)->kind, VariableKind::Program);
  EXPECT_EQ(store.FindVariable("x", -2)->value, "global");

  store.DeleteOwnerVariables(3);
  EXPECT_EQ(store.FindVariable("y", -3), nullptr);
  store.DeleteVariable("x", 3);
  EXPECT_EQ(store.FindVariable("x", -3)->value, "global");
  store.DeleteVariable("X", 0);
  EXPECT_TRUE(store.variables().empty());
}

TEST(Variables, AnArrayHoldsEachKeyOnceAndInOrder) {
  VariableStore store;
  store.SetVariable("a", {}, "scalar", kValue, 0);
  for (const ExprValue& key : {ExprValue(10), ExprValue("a"), ExprValue(9)}) {
    store.SetVariable("a", key, 1, kValue, 0);
  }
  store.SetVariable("a", "10", 2, kValue, 0);
  const Variable& variable = *store.FindVariable("a", 0);
  EXPECT_THAT(Elements(variable), ElementsAre("9=1", "10=2", "a=1"));
  store.SetVariable("a", {}, 5, kValue, 0);
  EXPECT_FALSE(variable.IsArray());
}

// A new key goes before the first greater one. Numbers and texts together have no single order, so
// once both kinds have met, even keys that are all texts again may be out of the texts' order; a
// copy keeps that order, and places new keys as the original does.
TEST(Variables, AnArrayOfBothKindsOfKeyKeepsTheOrderOfItsMaking) {
  VariableStore store;
  for (const int key : {10, 2, 1}) store.SetVariable("a", key, "n", kValue, 0);
  const Variable& array = *store.FindVariable("a", 0);
  ASSERT_NE(FindElement(array, 10), nullptr);
  for (const char* key : {"10", "1", "2", "3"}) store.SetVariable("a", key, key, kValue, 0);
  EXPECT_THAT(Elements(array), ElementsAre("1=1", "2=2", "10=10", "3=3"));
  for (const char* key : {"1", "2", "10", "3"}) EXPECT_NE(FindElement(array, key), nullptr) << key;
  EXPECT_EQ(FindElement(array, 10)->value, "10");

  Variable copy = array;
  store.SetVariable("a", "1/", 0, kValue, 0);
  copy.elements.Set({"1/", 0});
  EXPECT_THAT(Elements(array), ElementsAre("1=1", "1/=0", "2=2", "10=10", "3=3"));
  EXPECT_EQ(Elements(copy), Elements(array));

  store.SetVariable("t", "b", 1, kValue, 0);
  store.SetVariable("t", "a", 1, kValue, 0);
  store.SetVariable("t", "c", 1, kValue, 0);
  EXPECT_THAT(Elements(*store.FindVariable("t", 0)), ElementsAre("a=1", "b=1", "c=1"));
}

// Where the old rule put each key: before the first greater one, found by comparing the elements
// in turn, and over the element whose key has the same text.
void SetByComparingInTurn(std::vector<VariableElement>& elements, VariableElement element) {
  const std::string text = ValueToString(element.key);
  const auto same = std::ranges::find(
      elements, text, [](const VariableElement& e) { return ValueToString(e.key); });
  if (same != elements.end()) {
    *same = std::move(element);
    return;
  }
  const auto next = std::ranges::find_if(elements, [&](const VariableElement& e) {
    return CompareVariableKeys(e.key, element.key) > 0;
  });
  elements.insert(next, std::move(element));
}

std::vector<std::string> Elements(const std::vector<VariableElement>& elements) {
  std::vector<std::string> texts;
  for (const auto& [key, value] : elements) {
    texts.push_back(ValueToString(key) + "=" + ValueToString(value));
  }
  return texts;
}

// Numbers, texts and texts of numbers, of few different values, so that many keys meet again.
ExprValue RandomKey(std::mt19937& random) {
  const int n = std::uniform_int_distribution(-40, 40)(random);
  switch (std::uniform_int_distribution(0, 5)(random)) {
    case 0: return n * 1000;
    case 1: return std::to_string(n);
    case 2: return "k" + std::to_string(n);
    case 3: return n < 0 ? "" : std::string(1, static_cast<char>('0' + n % 75));
    default: return n;
  }
}

// Mixed numbers and texts have no single order, so an array's order is that of its making; it is
// kept as the old rule kept it, also in a copy that goes on growing.
TEST(Variables, AnArrayPlacesEachKeyAsComparingInTurnWould) {
  std::mt19937 random(31);
  for (int round = 0; round < 200; ++round) {
    VariableStore store;
    std::vector<VariableElement> expected;
    const int count = std::uniform_int_distribution(1, 300)(random);
    for (int i = 0; i < count; ++i) {
      const ExprValue key = RandomKey(random);
      store.SetVariable("a", key, i, kValue, 0);
      SetByComparingInTurn(expected, {key, i});
    }
    const Variable& array = *store.FindVariable("a", 0);
    ASSERT_EQ(Elements(array), Elements(expected)) << round;
    Variable copy = array;
    for (int i = 0; i < 50; ++i) {
      const ExprValue key = RandomKey(random);
      copy.elements.Set({key, -i});
      SetByComparingInTurn(expected, {key, -i});
    }
    ASSERT_EQ(Elements(copy), Elements(expected)) << round;
    for (const auto& [key, value] : expected) {
      ASSERT_NE(FindElement(copy, key), nullptr) << ValueToString(key);
      EXPECT_EQ(FindElement(copy, key)->value, value) << ValueToString(key);
    }
    // A moved array keeps its order, and the one it was moved from starts anew.
    Variable moved{.elements = std::move(copy.elements)};
    copy.elements.Set({"x", 1});
    copy.elements.Set({1, 1});
    moved.elements.Set({"x", 1});
    SetByComparingInTurn(expected, {"x", 1});
    EXPECT_THAT(Elements(copy), ElementsAre("1=1", "x=1"));
    ASSERT_EQ(Elements(moved), Elements(expected)) << round;
  }
}

// What a caller that bounds its work counts: a key is found, and a new one placed, in a handful of
// comparisons, though keys of both kinds have no single order; and the bytes that the array comes
// to hold more.
TEST(Variables, AStoreSaysWhatItComparedAndHowMuchItGrew) {
  VariableStore store;
  for (int key = 1000; key >= 1; --key) store.SetVariable("a", key, 0, kValue, 0);
  EXPECT_LE(store.SetVariable("a", 1001, 0, kValue, 0).compared, 40);
  EXPECT_LE(store.SetVariable("a", 0, 0, kValue, 0).compared, 40);
  const Variable& array = *store.FindVariable("a", 0);
  EXPECT_EQ(FindElement(array, 500)->key, 500);
  EXPECT_EQ(array.elements.front().key, 0);
  for (int key = 1; key <= 1000; ++key)
    store.SetVariable("a", "t" + std::to_string(key), 0, kValue, 0);
  for (const ExprValue& key : {ExprValue(2000), ExprValue(-5), ExprValue("5"), ExprValue("u")}) {
    EXPECT_LE(store.SetVariable("a", key, 1, kValue, 0).compared, 60) << ValueToString(key);
  }
  EXPECT_LE(store.SetVariable("a", 500, 1, kValue, 0).compared, 12);
  for (const ExprValue& absent : {ExprValue(-1), ExprValue("y"), ExprValue("")}) {
    int64_t looked = 0;
    EXPECT_EQ(FindElement(array, absent, looked), nullptr);
    EXPECT_LE(looked, 12);
  }

  EXPECT_EQ(store.SetVariable("b", "key", "1234", kValue, 0).grown,
            2 * kElementBytes + 1 + 2 * 3 + 4);  // the variable, and its element
  EXPECT_EQ(store.SetVariable("b", "two", "12", kValue, 0).grown, kElementBytes + 2 * 3 + 2);
  EXPECT_EQ(store.SetVariable("b", "key", "123456", kValue, 0).grown, 2);
  EXPECT_EQ(store.SetVariable("b", "key", 7, kValue, 0).grown, 0);
  EXPECT_EQ(store.SetVariable("b", {}, "scalar", kValue, 0).grown, 6);
  EXPECT_EQ(store.SetVariable("b", {}, 0, kValue, 0).grown, 0);
}

struct Keywords : testing::Test, KeywordSource {
  std::string StartDirectory() const override { return "C:\\EXAM"; }
  std::string CurrentItemName() const override { return "France"; }
  std::optional<std::string> CandidateFieldText(std::string_view name) const override {
    if (name == "id" || name == "itemName") return "A17";
    return std::nullopt;
  }
  const VariableStore& ScriptVariables() const override { return store; }

  std::string Expand(std::string_view text, size_t size = 1000) {
    const Result<std::string> expanded = ExpandKeywords(*this, text, size);
    return expanded ? *expanded : alerts.fatalText;
  }

  VariableStore store;
  test::RecordedAlerts alerts;
};

TEST_F(Keywords, ComeFromTheFirstSourceThatHasThem) {
  store.SetVariable("id", {}, "hidden", kValue, 0);
  store.SetVariable("n", {}, -4, kValue, 0);
  test::WriteFile("map.bmp", "");
  EXPECT_EQ(Expand("100%% %curdir%\\%itemName%.%id%%N%"), "100% C:\\EXAM\\France.A17-4");
  EXPECT_EQ(Expand("%windows%\\x"), sys::WindowsDirectory() + "\\x");
  EXPECT_EQ(Expand("%ROOT%|%system%"), sys::ProgramDirectory() + "|" + sys::ProgramDirectory());
  EXPECT_EQ(Expand("%Env:HOME%"), sys::GetEnvironment("HOME"));
  EXPECT_EQ(Expand("%path:MAP.BMP%"), sys::CurrentDirectory() + "/map.bmp");
}

TEST_F(Keywords, MistakesEndTheRun) {
  store.SetVariable("local", {}, 1, kValue, 1);
  store.SetVariable("array", 1, 1, kValue, 0);
  store.SetVariable("long", {}, std::string(256, 'x'), kValue, 0);
  for (const std::string name : {"nosuch", "local", "array", "env:NO_SUCH", "path:gone"}) {
    EXPECT_THAT(Expand("%" + name + "%"), EndsWith("Keyword not found: " + name));
  }
  EXPECT_THAT(Expand("50%"), EndsWith("Bad keyword found in string 50%"));
  EXPECT_THAT(Expand("%" + std::string(129, 'x') + "%"), testing::HasSubstr("Bad keyword"));
  EXPECT_THAT(Expand("%long%"), EndsWith("String overflow resolving keyword: long"));
  EXPECT_EQ(Expand("123456%id%", 10), "123456A17");
  EXPECT_THAT(Expand("1234567%id%", 10), EndsWith("overflow resolving keyword: 1234567%id%"));
}

}  // namespace
}  // namespace krv
