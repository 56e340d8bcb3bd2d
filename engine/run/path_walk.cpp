/*
 * Finds the item that follows a given one by stepping through the table and, where a section ends
 * or is driven by rules, asking its route or its rule list where to go on. Each of these gives a
 * Step: a final one is the answer, and any other is a row from which ItemAfter goes on checking.
 * The walk leaves the current item alone but does write to the run: the section drawn first, the
 * results of the rules, the items that rules read, and the sections' entered flags and scores.
 */
#include "engine/run/path_walk.h"

#include <algorithm>

#include "engine/common/alert.h"
#include "engine/model/item_lookup.h"
#include "engine/run/item_path.h"
#include "platform/system/ascii.h"
#include "platform/system/random.h"

namespace krv {
namespace {

constexpr int kRouteEndsTest = 1;

// Notes which items a rule reads, and hides the answers of items that have left the path.
class ItemFieldCallback : public FieldResolver {
 public:
  explicit ItemFieldCallback(Run& run) : run_(run) {}

  std::optional<std::string> GetFieldValue(std::string_view name,
                                           const FieldSubscript& subscript) override {
    const bool isResponse = sys::EqualsNoCase(name, "ItemResponse");
    if (isResponse || sys::EqualsNoCase(name, "ItemNumber")) {
      // A subscript without a key is looked up by its index written as text, so index 7 finds the
      // item named "7".
      const std::string itemName = subscript.key.value_or(std::to_string(subscript.index));
      if (ItemEntry* item = FindItemByName(run_.test, itemName)) {
        // Set even when the answer is then hidden. RecordAnswer looks at this flag to decide
        // whether an answer calls for a new path.
        item->flags2.Set(ItemFlag2::UsedByRouting);
        if (isResponse && !item->flags2.Has(ItemFlag2::OnPath)) return "";
      }
    }
    // Other fields, and items that are not in the table, are left to the run's own resolver.
    // Without one there is no value.
    return run_.fields ? run_.fields->GetFieldValue(name, subscript) : std::nullopt;
  }

 private:
  Run& run_;
};

Result<bool> EvaluateRule(Run& run, SectionRule& rule) {
  ItemFieldCallback fields(run);
  EvalContext context = run.ExpressionContext();
  context.fields = &fields;
  const Result<int32_t> value = EvalCondition(context, rule.text);
  // An error that has been shown is only passed on, so that it does not raise a second alert.
  if (!value && value.error().shown) return PassOn(value.error());
  if (!value)
    return FailFatally(Message::BadIfExpression, ReportErrorText(value.error()), rule.text);
  rule.evaluated = true;
  return rule.result = *value != 0;
}

// The next branch of the same condition, or its end.
Result<size_t> NextAtLevel(const std::vector<SectionRule>& rules, size_t from) {
  for (size_t rule = from + 1; rule < rules.size(); ++rule) {
    if (rules[rule].level == rules[from].level) return rule;
  }
  return FailFatally(Message::InternalError);
}

const SectionRoute* FindRoute(const SectionRouteTable& table, std::string_view section) {
  const auto found = std::ranges::find(table.entries, section, &SectionRoute::section);
  return found == table.entries.end() ? nullptr : &*found;
}

// One of the alternatives with which the table starts: that which the candidate has begun, if any.
int DrawFirstSection(const Run& run) {
  // The alternatives are the entries that share the first entry's group, and they stand for the
  // sections with the indexes 0 to count - 1. With fewer than two there is nothing to draw, and
  // the walk starts at the top of the table.
  const std::vector<SectionRoute>& routes = run.test.settings.routes->entries;
  const int count =
      std::min<int>(run.test.sectionCount(),
                    std::ranges::count(routes, routes.front().group, &SectionRoute::group));
  if (count <= 1) return kNoSection;
  // An item that was seen, answered or given time shows which alternative was begun, so a
  // restarted test does not draw another.
  for (const ItemEntry& item : run.test.items) {
    const bool visited = item.flags.Has(ItemFlag::Seen) || item.response || item.timeUsed > 0;
    if (visited && item.section >= 0 && item.section < count) return item.section;
  }
  if (run.CurrentItem() && run.currentSection < count) return run.currentSection;
  sys::SeedRandom(sys::FreshSeed());
  return sys::Random() % count;
}

}  // namespace

PathWalk::PathWalk(Run& run, DeliveryState state)
    : run_(run), test_(run.test), state_(state), slotCount_(test_.itemCount()) {
  // Rows of parts are not slots: 20 rows with one item of 3 parts give 17. This needs the parts to
  // stand behind all other rows, and the count is not renewed if the table grows during the life
  // of the walk.
  for (const ItemEntry& item : test_.items) slotCount_ -= static_cast<int>(item.parts.size());
}

Result<int> PathWalk::ItemAfter(int current) {
  Step step{current == kNoItem ? FirstCandidate() : current + 1};
  int section = SectionAt(current);  // the one being walked, whose end the routes wait for
  // Inside a rule-driven section the rule list, and not the next row, says what follows.
  if (IsRuleDriven(section)) {
    step = TRY(FindNextRuleItem(section, current));
    section = kNoSection;
  }
  // A walk that meets no item takes each section's rules and its route at most once.
  for (int jumpsLeft = 2 * test_.sectionCount(); !step.isFinal;) {
    const int reached = SectionAt(step.index);
    // Holds on the first row outside the walked section, which may be the row of a part or the end
    // of the table. It is tested before the end of the table is, so the last section's route is
    // still followed.
    const bool routed = test_.settings.routes && section != kNoSection && reached != section;
    if (routed || IsRuleDriven(reached)) {
      if (--jumpsLeft < 0) return FailFatally(Message::InternalError);
      step = TRY(routed ? RouteToNextSection(section, step.index)
                        : FindNextRuleItem(reached, kNoItem));
      // After a jump no section counts as walked until one of its rows has been stepped over.
      // Otherwise the arrival in the new section would look like the end of the old one again.
      section = kNoSection;
    } else if (!run_.IsItem(step.index)) {
      return kNoItem;
    } else if (IsItemPresentable(test_.items[step.index], state_)) {
      break;
    } else {
      // A row that cannot be shown still counts as walked, so a section with nothing to show has
      // its route followed all the same.
      section = reached;
      ++step.index;
    }
  }
  return step.index;
}

// Takes any index. Outside the slots, which includes the rows of parts, there is no section.
int PathWalk::SectionAt(int index) const {
  return index >= 0 && index < slotCount_ ? test_.items[index].section : kNoSection;
}

bool PathWalk::IsRuleDriven(int section) const {
  return test_.IsSection(section) && test_.sections[section].kind == SectionKind::RuleDriven;
}

int PathWalk::FirstCandidate() {
  if (!test_.settings.routes) return 0;
  std::optional<int>& first = run_.path.firstSection;
  // The draw is kept in the run, so that every later walk starts in the same section.
  if (!first) first = DrawFirstSection(run_);
  return *first == kNoSection ? 0 : std::max(GetSectionStartItem(test_, *first), 0);
}

Result<PathWalk::Step> PathWalk::EnterSection(std::string_view name) const {
  const auto found = std::ranges::find(test_.sections, name, &SectionEntry::name);
  const int item = GetSectionStartItem(test_, found - test_.sections.begin());
  if (item == kNoItem) return FailFatally(Message::InternalError);
  // Not final: ItemAfter still has to see whether this item can be shown, or whether the section
  // has rules.
  return Step{item};
}

Result<PathWalk::Step> PathWalk::FindNextRuleItem(int index, int current) {
  size_t at = current == kNoItem ? 0 : TRY(RuleAfterItem(test_.sections[index], current));
  // Bounds the jumps between rule-driven sections that name each other. In a test of two sections
  // the third jump fails.
  for (int jumpsLeft = test_.sectionCount(); at < test_.sections[index].rules.size();) {
    SectionEntry& section = test_.sections[index];
    const SectionRule& rule = section.rules[at];
    switch (rule.code) {
      case Property::RuleItem: {
        const int item = FindItemIndex(test_, rule.text);
        if (item == kNoItem) return FailFatally(Message::InternalError);
        // Final, as the rules have chosen the item and no route is to be asked. An item that
        // cannot be shown is passed over for the next rule.
        if (IsItemPresentable(test_.items[item], state_)) return Step{item, true};
        ++at;
        break;
      }
      case Property::CMD_IF: at = TRY(TakeBranch(section, at)); break;
      // Walking into another branch means that one has been taken.
      case Property::ElseIf:
      case Property::CMD_ELSE: at = TRY(NextAtLevel(section.rules, at)); break;
      case Property::CMD_END: ++at; break;
      case Property::RuleSection:
        index = std::ranges::find(test_.sections, rule.text, &SectionEntry::name) -
                test_.sections.begin();
        // A section without rules is walked through the table, so the rule list is left here for
        // good.
        if (!IsRuleDriven(index)) return EnterSection(rule.text);
        if (--jumpsLeft < 0) return FailFatally(Message::InternalError);
        at = 0;
        break;
      case Property::RuleNextSection:
      // The step is a row and not yet an answer. ItemAfter goes on from there, into another rule
      // list if need be.
      case Property::EndRules: return StepPastSection(index);
      case Property::RuleEndTest: return Step{kNoItem, true};
      default: return FailFatally(Message::InternalError);
    }
  }
  // A list must lead to an item or to a rule that leaves it. Running off its end is an error, and
  // so is an empty list.
  return FailFatally(Message::InternalError);
}

// Resumes behind the item's own rule, so the condition of the branch around it is not evaluated
// again.
Result<size_t> PathWalk::RuleAfterItem(const SectionEntry& section, int item) const {
  const auto found = std::ranges::find_if(section.rules, [&](const SectionRule& rule) {
    return rule.code == Property::RuleItem && rule.text == test_.items[item].name;
  });
  if (found == section.rules.end()) return FailFatally(Message::InternalError);
  return static_cast<size_t>(found - section.rules.begin() + 1);
}

// The first rule of the branch whose condition holds, or the one after the end.
Result<size_t> PathWalk::TakeBranch(SectionEntry& section, size_t rule) {
  // Conditions are tried in order until one holds, and those after it are not evaluated. CMD_ELSE
  // and CMD_END both stop the search, and the rule behind them is the next to run.
  while (!TRY(EvaluateRule(run_, section.rules[rule]))) {
    rule = TRY(NextAtLevel(section.rules, rule));
    if (section.rules[rule].code != Property::ElseIf) break;
  }
  return rule + 1;
}

PathWalk::Step PathWalk::StepPastSection(int section) const {
  // Searches from the back for the section's last slot. With the sections 0, 0, 1, 1, 2, stepping
  // past 1 gives row 4. If the rows are 0, 0, 2, 2, section 1 has none, and the first row of a
  // later section is taken, which is row 2.
  int end = slotCount_;
  while (end > 0 && SectionAt(end - 1) != section) --end;
  // A section may have rules and no items of its own.
  if (end == 0) {
    while (end < slotCount_ && SectionAt(end) < section) ++end;
  }
  return {end};
}

// A section without rows leads on to the candidate.
Result<PathWalk::Step> PathWalk::RouteToNextSection(int finished, int candidate) {
  // Earlier sections keep their flags, while the later ones lose whatever a previous walk left
  // there. This comes before ScoreTest, whose results are compared with the thresholds below.
  for (int index = finished; index < test_.sectionCount(); ++index) {
    test_.sections[index].entered = index == finished;
    test_.sections[index].leftOutAsEmpty = false;
  }
  TRY(ScoreTest(run_, {}));
  const SectionRouteTable& table = *test_.settings.routes;
  const SectionRoute* route = FindRoute(table, test_.sections[finished].name);
  if (!route || route->rows.empty()) return Step{candidate};

  const double score = table.byTestScore ? test_.results.score : test_.sections[finished].score;
  // The last row whose threshold is reached wins, so the rows need rising thresholds. With 0, 5
  // and 10, a score of 7 takes the second row. A score below all of them falls back on the first.
  const SectionRouteRow* chosen = &route->rows.front();
  for (const SectionRouteRow& row : route->rows) {
    if (row.threshold <= score) chosen = &row;
  }
  if (chosen->kind == kRouteEndsTest) return Step{kNoItem, true};
  return EnterSection(chosen->section);
}

}  // namespace krv
