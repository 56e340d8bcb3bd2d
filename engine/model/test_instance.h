// One candidate's form of a test, and the instance file that keeps it for a restart.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/common/failure.h"

namespace krv {

// The names of slots that are filled during delivery. A reference goes on with an object's name.
inline constexpr std::string_view kAdaptiveSlotName = "*Adaptive";
inline constexpr char kReferenceMark = '?';
inline constexpr std::string_view kGroupReference = "?group:";
inline constexpr std::string_view kSectionReference = "?section:";
inline constexpr std::string_view kPSectionReference = "?psection:";
// Between the weight and the name of a weighted option.
inline constexpr char kWeightMark = '*';

struct FormSlot {
  bool operator==(const FormSlot&) const = default;

  std::string name;
  std::vector<std::string> options;
  int section = 0;  // -1 for a reference whose item brings its own
};

struct FormSection {
  bool operator==(const FormSection&) const = default;

  std::string name;
  int itemCount = 0;
};

struct TestInstance {
  bool operator==(const TestInstance&) const = default;

  std::string resourcePath;
  std::string testName;
  std::string alternativeName;  // of the test that was drawn in its place, if any
  int resourceVersion = 0;
  std::vector<FormSlot> slots;
  std::vector<FormSection> sections;
};

// The failures of making and reading a form; the caller chooses the message. Only a bad cipher key
// has been shown already.
enum class FormError {
  OutOfMemory = 1,
  CannotOpenResource = 2,
  BadObject = 3,
  NoTest = 5,
  NoSection = 6,
  NoGroup = 7,
  NoSet = 8,
  NoItem = 9,
  CannotOpenInstance = 10,
  BadInstance = 11,
  CannotCreateInstance = 13,
  CannotWriteInstance = 14,
  PcodeTooNew = 16,
  EmptyName = 17,
  NestedAlternatives = 18,
};

Result<TestInstance> ReadInstanceFile(std::string_view path);
// The counter for a file that replaces this one: 1 when there is none.
Result<int> ReadInstanceCounter(std::string_view path);
Status WriteInstanceFile(std::string_view path, const TestInstance& instance,
                         std::string_view title, int counter);

}  // namespace krv
