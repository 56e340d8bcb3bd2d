// An opened test: its resource file, its settings and the tables on which the driver works.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/common/chkchar.h"
#include "engine/model/item_entry.h"
#include "engine/model/section_entry.h"
#include "engine/model/test_instance.h"
#include "engine/model/test_settings.h"
#include "engine/store/object_store.h"

namespace krv {

struct GroupEntry {
  std::string name;
  std::string title;
  int correctCount = 0;
  int incorrectCount = 0;
  int itemCount = 0;
  double score = 0;
  int section = 0;
};

// What scoring leaves of the whole test.
struct TestResults {
  ResultGrade grade = ResultGrade::Fail;
  int countedItems = 0;
  int correctItems = 0;
  int unansweredItems = 0;
  double score = kMissingScore;
  double rawScore = kMissingScore;
  double meanStandardError = 0;
  double ability = kMissingScore;
  double standardError = kMissingScore;
};

struct TestData {
  int itemCount() const { return static_cast<int>(items.size()); }
  int sectionCount() const { return static_cast<int>(sections.size()); }
  bool IsSection(int index) const { return index >= 0 && index < sectionCount(); }
  // Null for an item without one.
  SectionEntry* SectionOf(const ItemEntry& item) {
    return IsSection(item.section) ? &sections[item.section] : nullptr;
  }
  const SectionEntry* SectionOf(const ItemEntry& item) const {
    return IsSection(item.section) ? &sections[item.section] : nullptr;
  }

  std::string resourcePath;  // where the file was found
  std::unique_ptr<ObjectStore> store;
  TestInstance instance;  // its slots and sections have become the tables
  TestSettings settings;
  TestText text;

  std::vector<SectionEntry> sections;
  // The slots in order, then the parts of multi-part items. Adaptive delivery inserts entries and
  // scoring removes some, so keep an index rather than a reference.
  std::vector<ItemEntry> items;
  std::optional<std::vector<GroupEntry>> groups;  // see BuildGroupTable
  TestResults results;

  int itemCapacity = 0;       // the most entries that the item table may come to hold
  int totalDeliverCount = 0;  // the sum of the sections' deliverCount
  int totalPoolCount = 0;     // and of their poolCount, without parts
  int itemNumberCounter = 0;  // the highest item number given

  bool sectionsTimed = false;
  bool hasAdaptiveSection = false;
  bool hasRuleSection = false;
  bool hasDrawnSlots = false;  // the ability estimate must then start from the test's prior
};

// Finds and opens the resource file, checks its character set, and builds the section and item
// tables of the form. Fails fatally.
Result<TestData> OpenTest(std::string_view resourcePath, TestInstance instance);

// Builds the group table and computes its scores, unless it is there already. Fails fatally.
Status BuildGroupTable(TestData& test);
// Brings the groups' counts and scores up to date, building the table first if need be.
Status ComputeGroupScores(TestData& test);

}  // namespace krv
