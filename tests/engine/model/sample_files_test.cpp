// Files made by another writer: read as they are, and then with damage.
#include <gmock/gmock.h>

#include <algorithm>
#include <vector>

#include "engine/model/candidate_data.h"
#include "engine/model/test_data.h"
#include "engine/model/testgen.h"
#include "engine/store/property.h"
#include "platform/system/path.h"
#include "samples/builder/require.h"
#include "samples/builder/test_file.h"
#include "tests/support/alerts.h"
#include "tests/support/damage.h"
#include "tests/support/sandbox.h"

namespace krv {
namespace {

using samples::Require;
using testing::ElementsAre;

class SampleFiles : public testing::Test {
 protected:
  SampleFiles() {
    // Cipher keys are looked up through krv.ini, so it must be in place before a sample is
    // deciphered.
    test::WriteFile(sys::WindowsDirectory() + "/krv.ini",
                    test::ReadFile(test::DataFile("krv.ini")));
  }

  // Calls `read` on many damaged copies of a file, and expects some of them to be refused.
  template <class Reader>
  void Damage(const std::string& sound, const std::string& path, Reader read) {
    int refused = 0;
    for (const test::DamagedCopy& copy : test::DamagedCopies(sound, 400, 4)) {
      test::WriteFile(path, copy.bytes);
      // Puts the error stack back after each copy, so that the errors of many refusals do not pile
      // up.
      const ErrorStackMark mark;
      refused += !read();
      mark.Restore();
    }
    // A reader that accepted everything would fail here. Not each copy need be refused, as some
    // damage may leave a readable file.
    EXPECT_GT(refused, 40);
  }

  static Status Open(const std::string& path, const TestInstance& form) {
    TestData test = TRY(OpenTest(path, form));
    return BuildGroupTable(test);
  }

  // A form's file depends on the time of writing, so a fixed clock gives the damage the same bytes
  // to work on in each run.
  const sys::FakeClock clock_{1'000'000'000};
  test::RecordedAlerts alerts_;
};

TEST_F(SampleFiles, BothStoreFormatsOpenToTheSameTables) {
  for (const char* name : {"capitals.res", "oldstore.res"}) {
    const std::string path = test::DataFile(name);
    const TestInstance form = Require(GenerateTestForm(path, "Main", "form"));
    // GenerateTestForm returns the form and also writes it to the file named last; the two must
    // agree.
    EXPECT_EQ(Require(ReadInstanceFile("form")), form);
    EXPECT_EQ(form.resourceVersion, 7);

    const TestData test = Require(OpenTest(path, form));
    EXPECT_EQ(test.settings.title, "Capitals");
    EXPECT_EQ(test.settings.passRule.passScore, 60);
    ASSERT_EQ(test.sectionCount(), 1);
    EXPECT_EQ(test.sections[0].name, "S1");
    EXPECT_EQ(test.sections[0].passScore, 60);
    ASSERT_EQ(test.itemCount(), 3);
    EXPECT_EQ(test.items[0].name, "France");
    EXPECT_THAT(test.items[0].options, ElementsAre("B"));
    EXPECT_EQ(test.items[1].type, ItemType::MultipleChoice);
    // The letters of a multiple choice item share one string, while the accepted answers of the
    // typed item below are strings of their own.
    EXPECT_THAT(test.items[1].options, ElementsAre("AC"));
    EXPECT_THAT(test.items[2].options, ElementsAre("roma", "rome"));
    EXPECT_EQ(test.items[2].answerOptions, AnswerOption::IgnoreCase);
    EXPECT_EQ(test.items[2].number, 3);
  }
}

TEST_F(SampleFiles, CandidateDataIsDecipheredAndUnescaped) {
  const CandidateData data = Require(ReadCandidateData(test::DataFile("userinfo.tmp")));
  EXPECT_EQ(data.fields().size(), 5u);
  EXPECT_EQ(data.FindCandidateField("LastName")->value, "Lovelace");
  // A > ends a field in this file, so one inside a value comes back whole only if its escape is
  // undone.
  EXPECT_EQ(data.FindCandidateField("location")->value, "Hall <3> Z\xFCrich");
}

TEST_F(SampleFiles, ADamagedStoreIsRefusedOrReadCleanly) {
  for (const char* name : {"capitals.res", "oldstore.res"}) {
    // Made from the sound file, so that Open meets a damaged store with a form that is right.
    const TestInstance form = Require(GenerateTestForm(test::DataFile(name), "Main", "form"));
    Damage(test::ReadFile(test::DataFile(name)), "bad.res", [&] {
      const auto store = ObjectStore::OpenObjectStore("bad.res");
      const bool listed = store && (*store)->StatObject("*", "*");
      const bool generated = GenerateTestForm("bad.res", "Main", "other").ok();
      // Open stands first so that it runs for every copy, even when listing or generating, which
      // have run by then, was refused.
      return Open("bad.res", form) && listed && generated;
    });
  }
}

// Damage inside the objects of the test's form, where the store's own checks cannot see it. Each
// copy holds those objects, one of them damaged.
TEST_F(SampleFiles, DamagedTestObjectsAreRefusedOrReadCleanly) {
  const std::pair<std::string_view, std::string_view> kForm[] = {{td::kTest, "Main"},
                                                                 {td::kSection, "S1"},
                                                                 {td::kItem, "France"},
                                                                 {td::kItem, "Italy"},
                                                                 {td::kItem, "Spain"}};
  std::vector<samples::StoredObject> sound = samples::ReadObjects(test::DataFile("capitals.res"));
  // Drops the objects that the form does not use, where damage could go unnoticed; the size check
  // then shows that no name in kForm was missed.
  std::erase_if(sound, [&](const samples::StoredObject& object) {
    return std::ranges::find(kForm, std::pair<std::string_view, std::string_view>(
                                        object.directory, object.name)) == std::end(kForm);
  });
  ASSERT_EQ(sound.size(), std::size(kForm));
  samples::WriteObjects("bad.res", sound);
  // The reduced store must open while it is sound, or copies below would count as refused for that
  // reason and not for their damage.
  ASSERT_TRUE(Open("bad.res", Require(GenerateTestForm("bad.res", "Main", "form"))));
  int refused = 0;
  for (size_t changed = 0; changed < sound.size(); ++changed) {
    for (const test::DamagedCopy& copy : test::DamagedCopies(sound[changed].bytes, 200, 51)) {
      std::vector<samples::StoredObject> objects = sound;
      objects[changed].bytes = copy.bytes;
      // The store is written anew around the damaged bytes, so that its own checks fit them and
      // the readers of the objects meet the damage.
      samples::WriteObjects("bad.res", objects);
      // Any code of the form's generator has a message; the tables show their own.
      const Result<TestInstance> form = GenerateTestForm("bad.res", "Main", "form");
      if (!form) {
        ++refused;
        continue;
      }
      const Status opened = Open("bad.res", *form);
      refused += !opened;
      // A refusal by the tables must already have shown its message; opening in spite of the
      // damage is allowed.
      EXPECT_TRUE(opened || opened.error().shown) << sound[changed].name << ": " << copy.what;
    }
  }
  EXPECT_GT(refused, 50);
}

TEST_F(SampleFiles, ADamagedInstanceFileIsRefusedOrReadCleanly) {
  const std::string path = test::DataFile("capitals.res");
  // Called for the file it writes, form, which is then damaged.
  Require(GenerateTestForm(path, "Main", "form"));
  Damage(test::ReadFile("form"), "bad", [&] {
    const auto form = ReadInstanceFile("bad");
    EXPECT_TRUE(form || form.error() == FormError::BadInstance);
    // Damage that still reads as a form may have changed its contents, so the form is also opened
    // against the sound store.
    return form && Open(path, *form);
  });
}

TEST_F(SampleFiles, DamagedCandidateDataIsRefusedOrReadCleanly) {
  Damage(test::ReadFile(test::DataFile("userinfo.tmp")), "bad",
         [] { return ReadCandidateData("bad").ok(); });
}

}  // namespace
}  // namespace krv
