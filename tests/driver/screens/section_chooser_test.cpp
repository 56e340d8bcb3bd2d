/*
 * Runs the section chooser as a dialog over a live driver and checks what it offers, what it
 * returns and how it accounts for time. The fixture posts the chooser into the message loop, and
 * the tests then click, read texts and move the clock through the rig. The result lands in one
 * optional field, which stays empty while the dialog is open.
 */
#include "driver/screens/section_chooser.h"

#include <gtest/gtest.h>

#include "platform/gui/controls.h"
#include "platform/gui/loop.h"
#include "resources/driver/time_resources.h"
#include "tests/support/driver/driver_rig.h"

namespace krv {
namespace {

using namespace chooser_dialog;
using namespace std::chrono_literals;

// Opens the chooser above the introduction, with a minute to comment in.
struct SectionChooser : testing::Test {
  SectionChooser() {
    samples::TestBuilder& main = file.Test().Set(Property::TimeLimit, 1);
    for (const char* name : {"A", "B", "C", "D"}) main.Section(name).Choices(name, 1);
    krv.Start(file);
    std::vector<SectionEntry>& sections = krv.run().test.sections;
    sections[0].title = "Europe";
    // Of the four sections, this one lacks a title and the next is of kind Empty, so two are left
    // to offer, and list row 1 stands for section index 3.
    sections[1].title = "";
    sections[2].title = "Bonus";
    sections[2].kind = SectionKind::Empty;
    sections[3].title = std::string(200, 'W');
    krv.run().inCommentPeriod = true;
    // An error becomes -2, which keeps it apart from the empty value of a chooser that is still
    // open.
    gui::PostCall([this] { chosen = RunSectionChooser(krv.driver()).value_or(-2); });
    krv.Settle();
  }

  samples::TestFile file;
  std::optional<int> chosen;
  test::DriverRig krv;
};

TEST_F(SectionChooser, OffersTheTitledSectionsAndChargesItsTime) {
  const gui::ListBox list(krv.Item(kSections));
  ASSERT_EQ(list.Count(), 2);
  EXPECT_TRUE(list.RowText(1).ends_with("W..."));
  krv.Pass(5s);
  EXPECT_EQ(krv.Text(kTimeText), "Time Remaining: 0:55");
  krv.DoubleClick(list.RowText(1));
  EXPECT_EQ(chosen, 3);
  EXPECT_EQ(krv.run().clock.testTimeUsed, 5);
  EXPECT_EQ(krv.run().clock.intervalStart, 0);
}

TEST_F(SectionChooser, EndAsksFirst) {
  krv.Click("End");
  EXPECT_TRUE(krv.Shows("This will end the comment period."));
  krv.Click("Cancel");
  EXPECT_FALSE(chosen);
  krv.Click("End");
  krv.Click("OK");
  EXPECT_EQ(chosen, kNoSectionChosen);
}

TEST_F(SectionChooser, WithoutTimeItCanOnlyBeEnded) {
  krv.run().clock.testTimeUsed = 60;
  krv.Click("OK");
  EXPECT_TRUE(krv.Shows("There is no time remaining in your session."));
  krv.Click("OK");
  EXPECT_FALSE(chosen);
  krv.Click("End");
  EXPECT_EQ(chosen, kNoSectionChosen);
}

TEST_F(SectionChooser, EndsByItselfWhenTheCommentPeriodIsOver) {
  // After 59 of the 60 seconds the dialog is still open; the last second brings the notice, whose
  // OK also ends the chooser.
  krv.Pass(59s);
  EXPECT_FALSE(chosen);
  krv.Pass(1s);
  EXPECT_TRUE(krv.Shows("There is no time remaining in your session."));
  krv.Click("OK");
  EXPECT_EQ(chosen, kNoSectionChosen);
  EXPECT_EQ(krv.run().clock.testTimeUsed, 60);
}

}  // namespace
}  // namespace krv
