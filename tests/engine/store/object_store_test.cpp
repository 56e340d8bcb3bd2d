// The object store: its trees, its block chains, its codes, and what damage does to it.
#include "engine/store/object_store.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <random>

#include "platform/system/bytes.h"
#include "samples/builder/require.h"
#include "tests/support/sandbox.h"

namespace krv {
namespace {

using samples::Require;
using testing::ElementsAre;

const std::string kPath = "store.tmp";
// A node in the long-name format: 2 bytes, 32 entries of 40 bytes (a name of 32, then the block's
// offset and the length at 4 bytes each), and 33 child offsets. 2 + 1280 + 132 = 1414.
constexpr size_t kNodeSize = 1414;
constexpr size_t kRootField = 8;
constexpr size_t kFirstEntryOffset = 2 + 32;  // within a node
// The child offsets follow the last entry: 2 + 32 * 40.
constexpr size_t kChildren = 1282;

auto OpenToWrite(StoreFormat format = StoreFormat::LongNames) {
  return Require(ObjectStore::OpenObjectStore(kPath, sys::OpenMode::OpenOrCreate,
                                              sys::Share::DenyAll, format));
}

template <class T>
int CodeOf(const Result<T>& result) {
  // 0 stands for success, so a test can compare any outcome with a code.
  return result ? 0 : result.error().value;
}

// The handle is a temporary, so the object is closed before Put returns.
void Put(ObjectStore& store, std::string_view directory, std::string_view name,
         std::string_view data) {
  Require(Require(store.AddObject(directory, name)).WriteObject(data));
}

std::string Get(ObjectStore& store, std::string_view directory, std::string_view name) {
  return Require(Require(store.OpenObject(directory, name)).ReadRest());
}

// Without an object pattern the lines are directories: the object name is empty and the size is
// the number of objects, as in "tdItem::43".
std::vector<std::string> Listing(ObjectStore& store, std::string_view directories,
                                 std::optional<std::string_view> objects = {}) {
  std::vector<std::string> lines;
  for (const ObjectStat& stat : Require(store.StatObject(directories, objects))) {
    lines.push_back(sys::Format("%s:%s:%d", stat.directoryName, stat.objectName, stat.size));
  }
  return lines;
}

uint32_t LongAt(const std::string& bytes, size_t offset) {
  return sys::ByteReader(bytes.substr(offset, 4)).U32();
}

// The bytes repeat only after 251, a prime, so data read from a wrong offset is unlikely to look
// right.
std::string Pattern(size_t length) {
  std::string bytes;
  while (bytes.size() < length) bytes += static_cast<char>(bytes.size() * 7 % 251);
  return bytes;
}

TEST(ObjectStore, ReadsBothFormatsOfAnotherWriter) {
  for (const char* name : {"capitals.res", "oldstore.res"}) {
    const auto store = Require(ObjectStore::OpenObjectStore(test::DataFile(name)));
    EXPECT_EQ(store->GetStoreVersion(), 7);
    EXPECT_THAT(Listing(*store, "*"), ElementsAre("tdItem::43", "tdSection::1", "tdTest::1"));
    EXPECT_EQ(Listing(*store, "tdItem", "*").size(), 43u);
    EXPECT_THAT(Get(*store, "tdItem", "Spain"), testing::HasSubstr("C. Seville"));
  }
}

// In the long-name format two levels hold at most 32 + 33 * 32 = 1088 names, so 1500 need a third.
TEST(ObjectStore, KeepsThousandsOfNamesThroughSplitsAtEveryLevel) {
  for (const StoreFormat format : {StoreFormat::ShortNames, StoreFormat::LongNames}) {
    std::vector<std::string> names;
    for (int i = 0; i < 1500; ++i) names.push_back(sys::Format("N%04d", i));
    auto shuffled = names;
    // The fixed seed makes a failure repeatable.
    std::ranges::shuffle(shuffled, std::mt19937(1));
    auto store = OpenToWrite(format);
    for (const std::string& name : shuffled) Put(*store, "d", name, "of " + name);
    // Forty more directories, so that the tree of directories has to split as well.
    for (int i = 0; i < 40; ++i) Put(*store, shuffled[i], "x", shuffled[i]);
    // The writer denies sharing, so it has to be gone before the file can be opened again.
    store.reset();

    store = Require(ObjectStore::OpenObjectStore(kPath));
    std::vector<std::string> listed;
    for (const auto& stat : Require(store->StatObject("d", "*"))) listed.push_back(stat.objectName);
    // The listing follows the order of the names, not the order in which they were added.
    EXPECT_EQ(listed, names);
    for (const std::string& name : names) ASSERT_EQ(Get(*store, "d", name), "of " + name);
    for (int i = 0; i < 40; ++i) ASSERT_EQ(Get(*store, shuffled[i], "x"), shuffled[i]);
    store.reset();
    // The second format has to start with a new file, because an existing one would just be
    // opened.
    ASSERT_TRUE(sys::RemoveFile(kPath));
  }
}

// A node is full at 32 entries. The 33rd splits it: the middle name, D17, moves up into a new
// root, and 16 names stay on either side. Node and child offsets are checked in the file itself,
// since a listing would look the same without the split.
TEST(ObjectStore, TheThirtyThirdNameRaisesTheSeventeenthIntoANewRoot) {
  auto store = OpenToWrite();
  for (int i = 1; i <= 33; ++i) Put(*store, sys::Format("D%02d", i), "x", "");
  store.reset();
  const std::string bytes = test::ReadFile(kPath);
  const size_t root = LongAt(bytes, kRootField);
  // The entry count comes first, then the name with its end mark. The length is given because the
  // literal contains zero bytes.
  EXPECT_EQ(bytes.substr(root, 6), std::string("\1\0D17\0", 6));
  EXPECT_EQ(bytes[LongAt(bytes, root + kChildren)], 16);
  EXPECT_EQ(bytes[LongAt(bytes, root + kChildren + 4)], 16);
}

TEST(ObjectStore, AnObjectWrittenInOneGoIsOneScrambledBlock) {
  const std::string data = Pattern(1000);
  Put(*OpenToWrite(), "d", "x", data);
  const std::string bytes = test::ReadFile(kPath);
  // The block follows the 22-byte header and two nodes, one for the directories and one for the
  // objects of "d".
  const size_t block = 22 + 2 * kNodeSize;
  ASSERT_EQ(bytes.size(), block + 8 + 1000);
  // A block starts with the offset of the next one, 0 at the end of the chain, and then its own
  // length.
  EXPECT_EQ(LongAt(bytes, block), 0u);
  EXPECT_EQ(LongAt(bytes, block + 4), 1000u);
  for (size_t i = 0, p = block + 8; i < data.size(); ++i, ++p) {
    // Each byte is shifted by its position in the file before the exclusive or, so equal data
    // looks different at another offset. A block cannot be moved without being scrambled again.
    ASSERT_EQ(bytes[p], static_cast<char>((data[i] + p) ^ 0xA7));
  }
}

// Two open objects grow in turn, so their blocks alternate in the file and each chain has to find
// its way past the other's. Plain strings follow the same steps as the model.
TEST(ObjectStore, InterleavedWritersSeeksAndRewritesBehaveLikeStrings) {
  std::mt19937 random(2);
  std::string expected[2];
  auto store = OpenToWrite();
  ObjectHandle objects[] = {Require(store->AddObject("d", "a")),
                            Require(store->AddObject("d", "b"))};
  for (int step = 0; step < 600; ++step) {
    const int which = random() % 2;
    ObjectHandle& object = objects[which];
    std::string& model = expected[which];
    // The end itself is a valid position, hence the + 1.
    if (random() % 3 == 0) Require(object.SeekObject(random() % (model.size() + 1)));
    const size_t at = object.position();
    const size_t length = random() % 1300;
    if (random() % 2) {
      // Starting the pattern at the step number makes an overwrite differ from what earlier steps
      // left there.
      const std::string data = Pattern(length + step).substr(step);
      Require(object.WriteObject(data));
      // Like the object, replace overwrites what is there and extends the string past its end.
      model.replace(at, length, data);
    } else {
      // A read that goes past the end returns just what is left, as substr does.
      ASSERT_EQ(Require(object.ReadObject(length)), model.substr(at, length));
    }
    ASSERT_EQ(object.size(), std::ssize(model));
  }
  Require(store->CloseObjectStore());
  // A handle may outlive its store's closing, but using it then gives a code.
  EXPECT_EQ(CodeOf(objects[0].ReadObject(1)), 3);

  store = Require(ObjectStore::OpenObjectStore(kPath));
  EXPECT_EQ(Get(*store, "d", "a"), expected[0]);
  EXPECT_EQ(Get(*store, "d", "b"), expected[1]);
}

TEST(ObjectStore, RefusalsHaveTheirCodes) {
  EXPECT_EQ(CodeOf(ObjectStore::OpenObjectStore(kPath)), 1);
  // Creating a store needs sharing to be asked for explicitly; the default is refused.
  EXPECT_EQ(CodeOf(ObjectStore::OpenObjectStore(kPath, sys::OpenMode::Create)), 8);
  test::WriteFile(kPath, "");
  EXPECT_EQ(CodeOf(ObjectStore::OpenObjectStore(kPath)), 9) << "an empty file is not a store";

  auto store = OpenToWrite(StoreFormat::ShortNames);
  // The open writer denies sharing, so a second opening fails.
  EXPECT_EQ(CodeOf(ObjectStore::OpenObjectStore(kPath)), 5);
  Put(*store, "d", "Item", "data");
  EXPECT_EQ(CodeOf(store->AddObject("d", "Item")), 11);
  EXPECT_EQ(CodeOf(store->AddObject("d", "a[1]")), 7);
  EXPECT_EQ(CodeOf(store->AddObject("", "x")), 8);
  // Sixteen characters are too many for a short-name store.
  EXPECT_EQ(CodeOf(store->AddObject("d", std::string(16, 'x'))), 8);
  // Names are case-sensitive. A missing directory and a missing object have different codes.
  EXPECT_EQ(CodeOf(store->OpenObject("D", "Item")), 13);
  EXPECT_EQ(CodeOf(store->OpenObject("d", "item")), 1);
  store.reset();

  store = Require(ObjectStore::OpenObjectStore(kPath));
  // This store was opened for reading, so adding and writing are both refused with 12.
  EXPECT_EQ(CodeOf(store->AddObject("d", "x")), 12);
  {
    ObjectHandle object = Require(store->OpenObject("d", "Item"));
    // The opening that succeeded has cleared the 12 left by AddObject.
    EXPECT_EQ(store->StoreLastError(), 0);
    // An object can be open only once at a time.
    EXPECT_EQ(CodeOf(store->OpenObject("d", "Item")), 15);
    EXPECT_EQ(CodeOf(object.WriteObject("x")), 12);
    EXPECT_EQ(Require(object.SeekObject(0, SeekFrom::End)), 4);
    // The position is already at the end, 4, and may not go beyond it.
    EXPECT_EQ(CodeOf(object.SeekObject(1, SeekFrom::Current)), 14);
  }
  EXPECT_EQ(store->StoreLastError(), 14) << "dropping a handle keeps the code for the message";
}

TEST(ObjectStore, OnlyAChangeRaisesTheVersion) {
  Put(*OpenToWrite(), "d", "x", "1");
  // Opening for writing and then only reading must leave the version alone. Each store here is a
  // temporary, closed at the end of its statement.
  Get(*OpenToWrite(), "d", "x");
  EXPECT_EQ(OpenToWrite()->GetStoreVersion(), 1);
  Put(*OpenToWrite(), "d", "y", "2");
  EXPECT_EQ(OpenToWrite()->GetStoreVersion(), 2);
}

TEST(ObjectStore, SearchesByWildcards) {
  const auto store = OpenToWrite();
  for (const char* name : {"tdItem", "tdInfo", "tdTest", "TDI"}) Put(*store, "b", name, "xy");
  Put(*store, "a", "tdI", "");
  // The star also matches nothing, which lets "tdI" in, and "TDI" stays out because case counts.
  // The result is ordered by directory, then by name.
  EXPECT_THAT(Listing(*store, "*", "tdI*"), ElementsAre("a:tdI:0", "b:tdInfo:2", "b:tdItem:2"));
  EXPECT_THAT(Listing(*store, "b", "*t?m"), ElementsAre("b:tdItem:2"));
  EXPECT_THAT(Listing(*store, "?", "tdTest"), ElementsAre("b:tdTest:2"));
  // No match is an empty list, not an error.
  EXPECT_THAT(Listing(*store, "c*"), ElementsAre());
}

TEST(ObjectStore, AFullDiskIsReportedWhenTheObjectCloses) {
  const auto store = OpenToWrite();
  ObjectHandle object = Require(store->AddObject("d", "x"));
  Require(object.WriteObject("comment"));
  // The fault is set after the write has succeeded. The data is still held back at that point, so
  // the failure shows only at the close, and a caller who ignores that result loses it.
  const sys::FileFaultInjector full([](sys::FileOperation operation, const std::string&) {
    return operation == sys::FileOperation::Write ? std::errc::no_space_on_device : std::errc{};
  });
  EXPECT_EQ(CodeOf(object.CloseObject()), 6);
}

TEST(ObjectStore, DamageGivesTheStoresCode) {
  Put(*OpenToWrite(), "d", "x", "data");
  const std::string sound = test::ReadFile(kPath);
  // The node of the objects in "d". The node of the directories comes before it, right after the
  // header, and the block of "x" comes after it.
  const uint32_t node = 22 + kNodeSize;
  const uint32_t block = node + kNodeSize;
  const auto number = [](uint32_t value) { return sys::ByteWriter().U32(value).data(); };
  const struct {
    const char* what;
    size_t offset;
    std::string bytes;
    int code;
  } cases[] = {
      {"magic", 0, "x", 9},
      {"format 3", 4, "\3", 9},
      {"format 0", 4, std::string(1, '\0'), 9},
      {"root beyond the file", kRootField, number(1 << 20), 5},
      {"33 entries", node, "\x21", 10},
      {"name without its end", node + 2, std::string(32, 'x'), 10},
      {"tree that loops", node + kChildren, number(node), 10},
      {"block beyond the file", node + kFirstEntryOffset, number(1 << 20), 10},
      {"length beyond the chain", node + kFirstEntryOffset + 4, number(5), 10},
      {"chain that loops", block, number(block), 10},
      {"huge block", block + 4, number(0xFFFFFFFF), 10},
  };
  // Goes through the header, both trees and the block chain, so damage in any of them is met; the
  // first error ends the reading.
  const auto readAll = []() -> Status {
    const auto store = TRY(ObjectStore::OpenObjectStore(kPath));
    TRY(store->StatObject("*", "*"));
    TRY(TRY(store->OpenObject("d", "x")).ReadRest());
    return {};
  };
  for (const auto& damage : cases) {
    // Starts from the sound bytes for each case and replaces as many as it inserts, so the other
    // offsets stay valid.
    test::WriteFile(kPath,
                    std::string(sound).replace(damage.offset, damage.bytes.size(), damage.bytes));
    EXPECT_EQ(CodeOf(readAll()), damage.code) << damage.what;
  }
}

}  // namespace
}  // namespace krv
