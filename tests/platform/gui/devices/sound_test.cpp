// The sound library starts once in a process, so each case has a process of its own.
#include "platform/gui/sound.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "tests/support/damage.h"
#include "tests/support/sandbox.h"

namespace gui {
namespace {

// One-byte samples, all alike.
std::string Wav(char sample, uint32_t count, uint32_t rate = 8000) {
  const auto number = [](uint32_t value) {
    return std::string{char(value), char(value >> 8), char(value >> 16), char(value >> 24)};
  };
  // The 36 counts the bytes between the size field and the samples: 4 for WAVE, 24 for the fmt
  // chunk and 8 for the data header. With one channel and one byte per sample, the byte rate
  // equals the sample rate.
  return "RIFF" + number(36 + count) + "WAVEfmt " + number(16) + number(0x10001) + number(rate) +
         number(rate) + number(0x80001) + "data" + number(count) + std::string(count, sample);
}

bool IsHeard(char sample) {
  // The wait ends after about 30 seconds: 3000 tries with 10 ms between them.
  for (int tries = 0; tries < 3000; ++tries) {
    if (test::ReadFile("heard.raw").find(std::string(100, sample)) != std::string::npos)
      return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

[[noreturn]] void ExitWithOutcome() {
  // The checks run in a child process, so the parent learns of their failures by the exit code: 0
  // if there were none, 1 otherwise. _Exit skips destructors and exit handlers.
  std::_Exit(testing::Test::HasFailure());
}

void PlayOnDisk() {
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", "heard.raw", 1);
  // An hour at 8000 samples a second cannot have run out when short.wav is started, so hearing 's'
  // shows that the new sound took over.
  test::WriteFile("Hour.wav", Wav('h', 8000 * 3600));
  test::WriteFile("short.wav", Wav('s', 16000));
  test::WriteFile("text.wav", "not a sound");
  test::WriteFile("empty.wav", "");
  EXPECT_GT(SoundDeviceCount(), 0);
  for (const char* bad : {"missing.wav", "text.wav", "empty.wav"}) EXPECT_FALSE(PlaySound(bad));
  EXPECT_TRUE(PlaySound("HOUR.WAV"));
  EXPECT_TRUE(IsHeard('h'));
  EXPECT_TRUE(PlaySound("short.wav"));
  EXPECT_TRUE(IsHeard('s'));
  ExitWithOutcome();
}

void PlayWithoutADevice() {
  setenv("SDL_AUDIODRIVER", "none", 1);
  test::WriteFile("short.wav", Wav('s', 100));
  EXPECT_EQ(SoundDeviceCount(), 0);
  EXPECT_FALSE(PlaySound("short.wav"));
  ExitWithOutcome();
}

// Each damaged copy plays or is refused. Opening the device takes a while, so the copies are few.
void PlayDamaged() {
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", "heard.raw", 1);
  int refused = 0;
  for (const test::DamagedCopy& copy : test::DamagedCopies(Wav('d', 40, 48000), 100, 81)) {
    test::WriteFile("damaged.wav", copy.bytes);
    refused += !PlaySound("damaged.wav");
  }
  // This shows that the damage reaches parts the reader checks; otherwise the loop could pass by
  // playing each copy.
  EXPECT_GT(refused, 10);
  ExitWithOutcome();
}

TEST(SoundDeathTest, ADamagedSoundPlaysOrIsRefused) {
  EXPECT_EXIT(PlayDamaged(), testing::ExitedWithCode(0), "");
}

TEST(SoundDeathTest, ASoundPlaysWithoutBlockingUntilTheNextTakesOver) {
  EXPECT_EXIT(PlayOnDisk(), testing::ExitedWithCode(0), "");
}

TEST(SoundDeathTest, AMachineWithoutSoundHasNoDevices) {
  EXPECT_EXIT(PlayWithoutADevice(), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace gui
