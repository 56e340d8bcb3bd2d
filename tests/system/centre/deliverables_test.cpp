// The English language libraries, as the programs load them from the folder that the build leaves.
#include <filesystem>

#include "platform/system/format.h"
#include "platform/system/profile.h"
#include "samples/builder/candidate.h"
#include "tests/system/centre/sample_centre.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

using Deliverables = SampleCentre;

std::string LibrariesOf(int process) {
  return ReadFile(sys::Format("/proc/%d/maps", process));
}

TEST_F(Deliverables, TheDriverTakesItsLanguageLibraryFromBesideItself) {
  // The driver looks in the current directory first, where a centre keeps its own.
  fs::remove("krvenu.dll");
  samples::WriteCandidateData("userinfo.tmp", {{"invoice", "1"}, {"results", "numbers"}});
  Program krv({BinFile("krv"), "-fnumbers.res", "-tMain", "-duserinfo.tmp"});
  At(kIntroduction);
  EXPECT_THAT(LibrariesOf(krv.pid()), HasSubstr(BinFile("krvenu.dll")));
}

// Its own resources are English, so the library serves as the pattern of another language.
TEST_F(Deliverables, TheLauncherTakesTheEnglishLibraryForAnotherLanguage) {
  EXPECT_TRUE(sys::WriteProfileString(sys::kWinIni, "Intl", "sLanguage", "eng"));
  fs::copy_file("brelenu.dll", "breleng.dll");
  Launch();
  At(kMain);
  EXPECT_THAT(LibrariesOf(launcher->pid()), HasSubstr(fs::absolute("breleng.dll").string()));
}

}  // namespace
}  // namespace test
