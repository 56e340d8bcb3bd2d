/*
 * Writes a test instance as an enciphered file of field records and reads it back. The records
 * come in a fixed order: counter with date and time, resource, form, sections, slots. The reader
 * asks for them in that same order and fails at the first field that does not fit. The slots'
 * options are stored in shuffled order; the shuffle is seeded from the date and time in the first
 * record, so writing and reading must compute the same checksum and use the same slot count. A
 * change to the layout or to the shuffle has to be made on both sides.
 */
#include "engine/model/test_instance.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <limits>

#include "engine/common/alert.h"
#include "engine/common/field_file.h"
#include "engine/model/item_entry.h"
#include "platform/system/clock.h"
#include "platform/system/directory.h"

namespace krv {
namespace {

constexpr std::string_view kFileTag = "TestInstanceFile";
constexpr std::string_view kResourceTag = "T";
constexpr std::string_view kFormTag = "C";
constexpr std::string_view kSectionTag = "S";
constexpr std::string_view kSlotTag = "I";

// Years are written as the distance from here, so 2024 becomes 124; the format pads to two digits
// but does not cut.
constexpr int kFirstYear = 1900;
constexpr int kLargestCount = std::numeric_limits<int16_t>::max();
constexpr int kLargestWord = std::numeric_limits<uint16_t>::max();
// One below the largest int, so that ReadInstanceCounter can add 1 without overflow.
constexpr int kLargestCounter = std::numeric_limits<int>::max() - 1;

// Decides which slot's options each record carries, so that no key stands beside its item's name.
// It is a shift register that passes through every state but 0.
class RecordPermutation {
 public:
  void SeedRecordPermutation(unsigned slotCount, unsigned checksum) {
    // Up to 127 slots fit the narrow register, which has 127 states; more take the wide one with
    // 32767.
    width_ = std::bit_width(slotCount) <= kNarrowWidth ? kNarrowWidth : kWideWidth;
    // Brings the checksum into 1 to Period(), because a register at 0 would stay there. A checksum
    // of 850 with the narrow width gives 850 % 127 + 1 = 89.
    state_ = checksum % Period() + 1;
  }

  // To be called for each index from 0 up, in order.
  unsigned PermutedIndex(unsigned index, unsigned slotCount) {
    // Slots beyond one period are shuffled in blocks of that length. One block takes the register
    // once around, so each slot of the block comes up once.
    const unsigned base = index / Period() * Period();
    // Steps until the state falls within the slots that remain. With 5 slots and state 1 it passes
    // 64, 32, 16 and 8 and stops at 4, which gives slot 3. State 1 is within reach for any index
    // below slotCount, so the loop ends.
    do {
      const unsigned feedback = (state_ ^ state_ >> 1) & 1;
      state_ = state_ >> 1 | feedback << (width_ - 1);
    } while (state_ > slotCount - base);
    return base + state_ - 1;
  }

 private:
  // At these widths the two lowest bits as taps give the full period.
  static constexpr unsigned kNarrowWidth = 7;
  static constexpr unsigned kWideWidth = 15;

  unsigned Period() const { return (1u << width_) - 1; }

  unsigned width_ = kNarrowWidth;
  unsigned state_ = 1;
};

// For each record, the slot whose options it carries.
std::vector<unsigned> OptionOwners(size_t slotCount, unsigned checksum) {
  const auto count = static_cast<unsigned>(slotCount);
  RecordPermutation permutation;
  permutation.SeedRecordPermutation(count, checksum);
  std::vector<unsigned> owners;
  // Each result depends on the state left by the one before, so the indexes cannot be asked for
  // singly or out of order.
  for (unsigned i = 0; i < count; ++i) owners.push_back(permutation.PermutedIndex(i, count));
  return owners;
}

unsigned Checksum(std::string_view date, std::string_view time) {
  unsigned sum = 0;
  for (const std::string_view text : {date, time}) {
    // Adds up the characters as unsigned, so the sum does not depend on whether char is signed.
    // "01/02/124" and "10:20:30" give 440 + 410 = 850.
    for (const unsigned char c : text) sum += c;
  }
  return sum;
}

Result<Cipher> InstanceCipher() {
  auto cipher = LoadCipherKey(KeyRole::Instance);
  if (!cipher) return FailFatally(cipher.error());
  return cipher;
}

unsigned WriteInstanceHeader(FieldWriter& file, const TestInstance& instance,
                             std::string_view title, int counter) {
  const sys::DateTime now = sys::ToLocalTime(sys::Now());
  const std::string date = sys::Format("%02u/%02u/%02u", now.month, now.day, now.year - kFirstYear);
  const std::string time = sys::Format("%02u:%02u:%02u", now.hour, now.minute, now.second);
  // The counter stands directly behind the tag so that it can be read without the rest of the
  // file.
  file.WriteFieldRecord({kFileTag, std::to_string(counter), date, time});
  file.WriteFieldRecord(
      {kResourceTag, std::to_string(instance.resourceVersion), instance.resourcePath});
  file.WriteFieldRecord({kFormTag, instance.testName, title, instance.alternativeName,
                         std::to_string(instance.slots.size()),
                         std::to_string(instance.sections.size())});
  // Taken from the very strings that were written, since the reader has only those to compute it
  // from.
  return Checksum(date, time);
}

void WriteInstanceSections(FieldWriter& file, const std::vector<FormSection>& sections) {
  for (const FormSection& section : sections) {
    file.WriteFieldRecord({kSectionTag, section.name, std::to_string(section.itemCount)});
  }
}

void WriteInstanceSlots(FieldWriter& file, const std::vector<FormSlot>& slots, unsigned checksum) {
  const std::vector<unsigned> owners = OptionOwners(slots.size(), checksum);
  for (size_t i = 0; i < slots.size(); ++i) {
    // The name and section are those of slot i, but the options and their count are those of slot
    // owners[i].
    const std::vector<std::string>& options = slots[owners[i]].options;
    file.WriteField(kSlotTag);
    file.WriteField(slots[i].name);
    file.WriteField(std::to_string(slots[i].section));
    file.WriteField(std::to_string(options.size()));
    // Needed even if there are no options, because ReadSlot expects the record to end after the
    // count.
    file.WriteFieldRecord(options);
  }
}

// Each method takes the next field, and fails with BadInstance when it is not what must be there.
class InstanceReader {
 public:
  explicit InstanceReader(FieldReader file) : file_(std::move(file)) {}

  Result<std::string> Text() {
    FieldEntry field = file_.ReadField();
    // The end of a record or of the file is a failure here, while an empty field passes; Name is
    // for fields that must not be empty.
    if (!field.IsField()) return Fail(FormError::BadInstance);
    return std::move(field.text);
  }

  Result<std::string> Name() {
    std::string name = TRY(Text());
    if (name.empty()) return Fail(FormError::BadInstance);
    return name;
  }

  Result<int> Number(int lowest, int highest) {
    const std::string text = TRY(Text());
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The digits must fill the whole field: "12a", an empty field and a number too large for an
    // int all fail.
    const bool whole = error == std::errc{} && end == text.data() + text.size();
    if (!whole || number < lowest || number > highest) return Fail(FormError::BadInstance);
    return number;
  }

  Status Tag(std::string_view tag) {
    // A prefix is enough for these tags, whereas Counter compares the file's tag as a whole.
    if (!TRY(Text()).starts_with(tag)) return Fail(FormError::BadInstance);
    return {};
  }

  Status EndOfRecord() {
    if (file_.ReadField().kind != FieldKind::EndOfRecord) return Fail(FormError::BadInstance);
    return {};
  }

  // The first two fields of the file.
  Result<int> Counter() {
    if (TRY(Text()) != kFileTag) return Fail(FormError::BadInstance);
    return Number(0, kLargestCounter);
  }

 private:
  FieldReader file_;
};

Result<InstanceReader> OpenInstance(std::string_view path) {
  auto file = FieldReader::OpenFieldReader(path);
  if (!file) return Fail(FormError::CannotOpenInstance);
  // The key must be in place before the first field is read.
  file->SetFieldFileKey(TRY(InstanceCipher()));
  return InstanceReader(*std::move(file));
}

// Gives the checksum.
Result<unsigned> ReadHeader(InstanceReader& reader) {
  // The counter is checked but not kept; only ReadInstanceCounter uses its value.
  TRY(reader.Counter());
  const std::string date = TRY(reader.Text());
  const std::string time = TRY(reader.Text());
  TRY(reader.EndOfRecord());
  return Checksum(date, time);
}

Result<FormSection> ReadSection(InstanceReader& reader) {
  FormSection section;
  TRY(reader.Tag(kSectionTag));
  section.name = TRY(reader.Name());
  section.itemCount = TRY(reader.Number(0, kLargestCount));
  TRY(reader.EndOfRecord());
  return section;
}

// The options read here belong to another slot until ReturnOptions has run over the complete list.
Result<FormSlot> ReadSlot(InstanceReader& reader, int sectionCount) {
  FormSlot slot;
  TRY(reader.Tag(kSlotTag));
  slot.name = TRY(reader.Name());
  slot.section = TRY(reader.Number(kNoSection, sectionCount - 1));
  for (int left = TRY(reader.Number(0, kLargestWord)); left > 0; --left) {
    slot.options.push_back(TRY(reader.Text()));
  }
  TRY(reader.EndOfRecord());
  return slot;
}

void ReturnOptions(std::vector<FormSlot>& slots, unsigned checksum) {
  std::vector<std::vector<std::string>> carried;
  // All lists are taken out first; assigning directly between slots would overwrite options that
  // have not been moved yet.
  for (FormSlot& slot : slots) carried.push_back(std::move(slot.options));
  const std::vector<unsigned> owners = OptionOwners(slots.size(), checksum);
  // The inverse of what WriteInstanceSlots did: if owners[0] is 3, the options in record 0 go back
  // to slot 3.
  for (size_t i = 0; i < slots.size(); ++i) slots[owners[i]].options = std::move(carried[i]);
}

}  // namespace

Result<TestInstance> ReadInstanceFile(std::string_view path) {
  InstanceReader reader = TRY(OpenInstance(path));
  const unsigned checksum = TRY(ReadHeader(reader));

  TestInstance instance;
  TRY(reader.Tag(kResourceTag));
  instance.resourceVersion = TRY(reader.Number(0, kLargestWord));
  instance.resourcePath = TRY(reader.Text());
  TRY(reader.EndOfRecord());

  TRY(reader.Tag(kFormTag));
  instance.testName = TRY(reader.Text());
  TRY(reader.Text());  // the title
  instance.alternativeName = TRY(reader.Text());
  // A form needs at least one slot and one section. These counts also tell the loops below how
  // many records to expect.
  const int slotCount = TRY(reader.Number(1, kLargestCount));
  const int sectionCount = TRY(reader.Number(1, kLargestCount));
  TRY(reader.EndOfRecord());

  for (int i = 0; i < sectionCount; ++i) instance.sections.push_back(TRY(ReadSection(reader)));
  for (int i = 0; i < slotCount; ++i) instance.slots.push_back(TRY(ReadSlot(reader, sectionCount)));
  ReturnOptions(instance.slots, checksum);
  return instance;
}

Result<int> ReadInstanceCounter(std::string_view path) {
  // A first instance gets number 1, and a file with counter 4 gives 5. A file that exists but
  // cannot be read is a failure, so the numbering does not silently start again.
  if (!sys::GetFileInfo(path)) return 1;
  return TRY(TRY(OpenInstance(path)).Counter()) + 1;
}

Status WriteInstanceFile(std::string_view path, const TestInstance& instance,
                         std::string_view title, int counter) {
  const auto unnamed = [](const auto& part) { return part.name.empty(); };
  // Checked before anything is written, because ReadInstanceFile would refuse a section or slot
  // without a name.
  if (title.empty() || std::ranges::any_of(instance.sections, unnamed) ||
      std::ranges::any_of(instance.slots, unnamed)) {
    return Fail(FormError::EmptyName);
  }
  // Loaded before the file is created, so a missing key leaves nothing half written at the path.
  const Cipher cipher = TRY(InstanceCipher());
  auto file = FieldWriter::OpenFieldWriter(path, FieldWriteMode::Create);
  if (!file) return Fail(FormError::CannotCreateInstance);
  file->SetFieldFileKey(cipher);

  const unsigned checksum = WriteInstanceHeader(*file, instance, title, counter);
  WriteInstanceSections(*file, instance.sections);
  WriteInstanceSlots(*file, instance.slots, checksum);
  file->WriteFieldEndMarker();
  // The results of the writes above are not looked at one by one; a failure is reported from here.
  if (!std::move(*file).CloseFieldWriter()) return Fail(FormError::CannotWriteInstance);
  return {};
}

}  // namespace krv
