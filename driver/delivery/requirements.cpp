/*
 * Compares the machine with what the test's settings and store ask for. The screen check needs
 * only the settings; the sound and file checks list objects in the test's store through
 * ListObjects, which turns a store error into a reading failure.
 */
#include "driver/delivery/requirements.h"

#include <algorithm>

#include "engine/common/file_names.h"
#include "engine/model/attribute.h"
#include "platform/gui/application.h"
#include "platform/gui/sound.h"

namespace krv {
namespace {

constexpr int kMostColorBits = 32;
constexpr size_t kFileNameSize = 256;

// An entry without content is named by the object itself. Otherwise the content is the name, cut
// at the first NUL, and a read that does not give exactly the stated size fails.
Result<std::string> ReadRequiredName(ObjectStore& store, const ObjectStat& entry) {
  if (entry.size == 0) return entry.objectName;
  ObjectHandle object = TRY(store.OpenObject(entry.directoryName, entry.objectName));
  const std::string text = TRY(object.ReadObject(kFileNameSize));
  if (text.size() != entry.size) return Fail(Message::InternalError);
  return text.substr(0, text.find('\0'));
}

}  // namespace

Result<std::vector<ObjectStat>> ListObjects(const TestData& test, std::string_view directory,
                                            std::string_view pattern) {
  Result<std::vector<ObjectStat>> objects = test.store->StatObject(directory, pattern);
  if (!objects) return FailReading(objects.error(), *test.store, directory);
  return objects;
}

Status CheckScreen(const TestSettings& settings) {
  const gui::Size screen = gui::WholeScreenSize();
  if (screen.width < settings.minimumScreenWidth || screen.height < settings.minimumScreenHeight) {
    return FailFatally(Message::ScreenTooSmall, settings.minimumScreenWidth,
                       settings.minimumScreenHeight);
  }
  // 24 bits give 16777216 colors. The 64-bit type holds the 4294967296 of 32 bits, and the cap
  // keeps the shift in range.
  const int64_t colors = int64_t{1} << std::min(gui::ScreenBitsPerPixel(), kMostColorBits);
  if (colors < settings.minimumColors) {
    return FailFatally(Message::TooFewColors, settings.minimumColors, colors);
  }
  return {};
}

Status CheckSoundDevice(const TestData& test) {
  const bool hasSounds = !TRY(ListObjects(test, td::kOption, "Sound")).empty();
  if (hasSounds && gui::SoundDeviceCount() == 0) return FailFatally(Message::NoSoundDriver);
  return {};
}

Status CheckRequiredFiles(Driver& driver) {
  const TestData& test = driver.run.test;
  const std::vector<ObjectStat> entries = TRY(ListObjects(test, td::kRequiredFile));
  for (const ObjectStat& entry : entries) {
    const Result<std::string> stored = ReadRequiredName(*test.store, entry);
    if (!stored) return FailReading(stored.error(), *test.store, entry.objectName);
    // The stored name may hold keywords, which are expanded with the run's values before the
    // search.
    const std::string name = TRY(ExpandKeywords(driver.run, *stored, kFileNameSize));
    if (!LocateFile(name)) {
      // Set before the failure is raised, so that it already holds when the fatal error is
      // handled.
      SetErrorMailEnabled(driver, false);
      return FailFatally(Message::RequiredFileMissing, name);
    }
  }
  return {};
}

}  // namespace krv
