// The instance file and the candidate data file.
#include <gmock/gmock.h>

#include "engine/common/crypt.h"
#include "engine/model/candidate_data.h"
#include "engine/model/test_instance.h"
#include "platform/system/directory.h"
#include "platform/system/path.h"
#include "samples/builder/candidate.h"
#include "samples/builder/require.h"
#include "tests/support/alerts.h"
#include "tests/support/sandbox.h"

namespace krv {
namespace {

using samples::Require;
using testing::EndsWith;

// Puts any text under a valid key, so that a test reaches the reader's checks of the text itself.
void WriteEnciphered(KeyRole role, std::string_view plain) {
  test::WriteFile("file", Require(LoadCipherKey(role)).EncryptString(plain));
}

// The date and time add up to 869, so the register starts at 108 and yields slots 2, 0 and 1.
constexpr std::string_view kInstanceText =
    "TestInstanceFile>4>09/09/101>01:46:40>\r\n"
    "T>7>t.res>\r\n"
    "C>Main>Title>>3>1>\r\n"
    "S>One>3>\r\n"
    "I>Q1>0>0>\r\n"
    "I>Q2>0>1>a>\r\n"
    "I>?group:G>-1>2>b>c>\r\n<";

TEST(InstanceFile, HoldsEachSlotsOptionsInAnotherRecord) {
  // The header holds this time, and the order of the options follows from it, so the clock is
  // fixed.
  const sys::FakeClock clock(sys::ToTime({2001, 9, 9, 1, 46, 40}));
  const TestInstance form{
      "t.res",     "Main", "", 7, {{"Q1", {"a"}, 0}, {"Q2", {"b", "c"}, 0}, {"?group:G", {}, -1}},
      {{"One", 3}}};
  // Without a file the counter is 1; otherwise it is one more than the number in the header, so 4
  // gives 5 below.
  EXPECT_EQ(Require(ReadInstanceCounter("file")), 1);
  Require(WriteInstanceFile("file", form, "Title", 4));
  // With the order 2, 0, 1, the record of Q1 carries the options of the third slot, which has
  // none, that of Q2 the a of Q1, and that of the group the b and c of Q2. The number before the
  // options is their count.
  EXPECT_EQ(Require(LoadCipherKey(KeyRole::Instance)).DecryptString(test::ReadFile("file")),
            kInstanceText);
  EXPECT_EQ(Require(ReadInstanceFile("file")), form);
  EXPECT_EQ(Require(ReadInstanceCounter("file")), 5);
}

TEST(InstanceFile, FormsOfEverySizeComeBackUnchanged) {
  for (const int size : {1, 127, 128, 32767}) {
    TestInstance form{.resourcePath = "t.res", .testName = "Main", .sections = {{"S", size}}};
    // Each slot's option is its own index, so options that came back to the wrong slot would make
    // the forms differ.
    for (int i = 0; i < size; ++i) form.slots.push_back({"Q", {std::to_string(i)}});
    Require(WriteInstanceFile("file", form, "Title", 1));
    // EXPECT_EQ would print both forms on failure, with up to 32767 slots each.
    EXPECT_TRUE(Require(ReadInstanceFile("file")) == form) << size;
  }
}

TEST(InstanceFile, WhatIsOutOfPlaceIsAFormatError) {
  EXPECT_EQ(ReadInstanceFile("file").error(), FormError::CannotOpenInstance);
  const std::pair<std::string_view, std::string_view> changes[] = {
      {"File>4", "File>x"}, {"T>7", "X>7"},     {">3>1>", ">99999999999>1>"}, {">3>1>", ">4>1>"},
      {"Q1>0", "Q1>1"},     {"G>-1", "G>-2"},   {"Q2>0>1", "Q2>0>60000"},     {"S>One", "S>"},
      {"a>\r", "a>z>\r"},   {"c>\r\n<", "c><"},
  };
  for (const auto& [from, to] : changes) {
    // A fresh copy each time, so that faults do not add up. The text to change must occur in
    // kInstanceText, as replace throws when find has found nothing.
    std::string text(kInstanceText);
    WriteEnciphered(KeyRole::Instance, text.replace(text.find(from), from.size(), to));
    EXPECT_EQ(ReadInstanceFile("file").error(), FormError::BadInstance) << to;
  }
}

TEST(InstanceFile, IsNeverWrittenWithoutItsKey) {
  test::RecordedAlerts alerts;
  // An empty krv.ini holds no keys, and the write must then fail without leaving a file.
  test::WriteFile(sys::WindowsDirectory() + "/krv.ini", "");
  EXPECT_TRUE(WriteInstanceFile("file", {}, "Title", 1).error().shown);
  EXPECT_THAT(alerts.fatalText, testing::HasSubstr("[Keys] of krv.ini"));
  EXPECT_FALSE(sys::IsFile("file"));
}

TEST(CandidateDataFile, TheLastFieldOfANameCountsAndLineEndsBecomeCr) {
  samples::WriteCandidateData("file",
                              {{"invoice", "1"}, {"INVOICE", "2"}, {"note", "A\nB\r\nC\r\r\n\n"}});
  const CandidateData data = Require(ReadCandidateData("file"));
  EXPECT_EQ(data.FindCandidateField("invoice")->value, "2");
  // The field written last stands first in fields(). A CR LF pair becomes one CR, and so does a
  // lone LF, so \r\r\n\n after C gives three.
  EXPECT_EQ(data.fields().front().value, "A\rB\rC\r\r\r");
  EXPECT_EQ(data.FindCandidateField("other"), nullptr);
}

TEST(CandidateDataFile, EachFaultHasItsMessage) {
  test::RecordedAlerts alerts;
  EXPECT_FALSE(ReadCandidateData("file"));
  EXPECT_THAT(alerts.fatalText, EndsWith("read error: file (error code 2)"));

  const std::string header = "DemographicData>1>d>t>\r\n";
  // The type is matched with its case, so String is refused. The last text is well formed but has
  // no invoice, the field that identifies the candidate.
  const std::pair<std::string, Message> cases[] = {
      {"DemographicData>1>d>t>more>\r\n<", Message::CannotReadCandidateData},
      {"DemographicData>2>d>t>\r\n<", Message::CandidateDataFormat},
      {header + "invoice>String>>1>\r\n<", Message::CandidateDataFormat},
      {header + "invoice>string>1>\r\n<", Message::CandidateDataFormat},
      {header + "invoice>string>>12", Message::CandidateDataFormat},
      {header + "fee>dollar>>1>\r\n<", Message::CandidateIdMissing},
  };
  for (const auto& [text, message] : cases) {
    WriteEnciphered(KeyRole::CandidateData, text);
    EXPECT_EQ(ReadCandidateData("file").error(), message) << text;
  }
}

}  // namespace
}  // namespace krv
