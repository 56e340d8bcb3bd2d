/*
 * Checks the file layer that lets DOS-style names work on a Unix disk: lookup in any case, drive
 * letters, sharing rules, lock files, writes that take effect whole or not at all, and ini
 * profiles. The tests create real files in a sandbox with test::WriteFile and read them back with
 * test::ReadFile, to compare the layer with the plain disk. FileFaultInjector makes chosen
 * operations fail, and fork supplies a second process where a rule has to hold between processes.
 */
#include "platform/system/file.h"

#include <gmock/gmock.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <tuple>

#include "platform/system/directory.h"
#include "platform/system/format.h"
#include "platform/system/path.h"
#include "platform/system/profile.h"
#include "tests/support/damage.h"
#include "tests/support/sandbox.h"

namespace sys {
namespace {

using test::WriteFile;
using testing::ElementsAre;

std::vector<std::string> NamesOf(std::string_view pattern) {
  std::vector<std::string> names;
  for (const FileInfo& file : FindFiles(pattern)) names.push_back(file.name);
  return names;
}

TEST(FileNames, MatchInAnyCaseWithEitherSeparatorAndTheExactSpellingWins) {
  WriteFile("Tests/Main.RES", "mixed");
  WriteFile("Tests/main.res", "lower");
  // Both files match in any case; the one spelt exactly like this is taken, even though its folder
  // is not.
  EXPECT_EQ(*ReadFile("tests\\main.res"), "lower");
  EXPECT_EQ(*ReadFile("TESTS/Main.RES"), "mixed");
  // The file goes into the existing "Tests" instead of a new "TESTS", and the single byte for ü
  // becomes UTF-8 on the disk.
  ASSERT_TRUE(ReplaceFile("TESTS\\Z\xFCrich.txt", "new"));
  EXPECT_EQ(test::ReadFile("Tests/Zürich.txt"), "new");
  EXPECT_EQ(MakeDirectory("TESTS").error(), std::errc::file_exists);
}

// Only a name that is not spelt as on the disk has its directory read, and a bounded lookup stops
// in the middle of a directory.
TEST(FileNames, ALookupCountsTheEntriesItReadsAndStopsAtItsBound) {
  for (int i = 0; i < 100; ++i) WriteFile(Format("logs/f%d.txt", i), "");
  struct Case {
    const char* name;
    std::string path;  // none when the lookup stops
    LookupWork work;
  };
  const std::string logs = CurrentDirectory() + "/logs/";
  // The work is names tried, directories read, entries read and the bound. In the second case one
  // entry is read to find "logs" and 100 inside it, 101 in all. A missing name costs one full read
  // and comes back as it was given; the repeated "none" costs no second read. The last case may
  // read 40 entries and stops there.
  const Case cases[] = {
      {"logs/f7.txt", logs + "f7.txt", {.namesTried = 2}},
      {"LOGS\\F7.TXT", logs + "f7.txt", {2, 2, 101}},
      {"logs/none", logs + "none", {2, 1, 100}},
      {"logs/none/../none", logs + "none/../none", {4, 1, 100}},
      {"logs/NONE", "", {2, 1, 40, 40}},
  };
  for (const Case& expected : cases) {
    // Only the bound goes in; HostPath fills in the counts.
    LookupWork work{.mostEntries = expected.work.mostEntries};
    const IoResult<std::string> path = HostPath(expected.name, work);
    if (expected.path.empty()) {
      EXPECT_EQ(path.error(), std::errc::operation_canceled) << expected.name;
    } else {
      EXPECT_EQ(path.value_or(""), expected.path) << expected.name;
    }
    EXPECT_EQ(std::tuple(work.namesTried, work.directoriesRead, work.entriesRead),
              std::tuple(expected.work.namesTried, expected.work.directoriesRead,
                         expected.work.entriesRead))
        << expected.name;
  }
}

TEST(FileNames, DrivesAreTheFoldersThatWinIniNames) {
  WriteFile("stick/result.rsl", "saved");
  ASSERT_TRUE(WriteProfileString(kWinIni, "drives", "A", CurrentDirectory() + "/stick"));
  EXPECT_EQ(*ReadFile("a:\\RESULT.RSL"), "saved");
  EXPECT_TRUE(IsRemovableDrive('A'));
  // WIN.INI names no folder for B.
  EXPECT_FALSE(IsRemovableDrive('B'));
  EXPECT_GT(FreeSpace("A:")->freeBytes, 0);
  EXPECT_EQ(HostPath("Q:\\x").error(), std::errc::no_such_device);

  ASSERT_TRUE(MakeDirectory("C:\\work"));
  ASSERT_TRUE(SetCurrentDirectory("C:\\WORK"));
  // A leading backslash means the root of the current drive, which is C since the line above. C
  // needs no entry in WIN.INI: it is drive_c in the Windows directory.
  EXPECT_EQ(*HostPath("\\x"), WindowsDirectory() + "/drive_c/x");
}

TEST(FileNames, WildcardsAndSearches) {
  for (const char* name : {"b.TST", "A.tst", "c.txt", "README", "tools/HALVORN"})
    WriteFile(name, "");
  EXPECT_THAT(NamesOf("*.tst"), ElementsAre("A.tst", "b.TST"));
  EXPECT_THAT(NamesOf("?.t?t"), ElementsAre("A.tst", "b.TST", "c.txt"));
  // As in DOS, "*.*" also takes a name without a dot.
  EXPECT_THAT(NamesOf("r*.*"), ElementsAre("README"));

  EXPECT_FALSE(SearchPath("halvorn"));
  AddToSearchPath("TOOLS", PathEnd::Back);
  // The file on the disk has no extension, so the ".exe" is dropped in the search.
  EXPECT_EQ(FindProgramFile("halvorn.exe"), CurrentDirectory() + "/tools/HALVORN");
  EXPECT_TRUE(SearchPath("sh"));
}

TEST(Sharing, AnOpenIsRefusedWhenEitherSideDeniesTheOther) {
  struct Case {
    OpenMode firstMode;
    Share firstShare;
    OpenMode mode;
    Share share;
    bool allowed;
  };
  WriteFile("f", "kept");
  // In the second case the first open denies writing and the second wants to write. In the third
  // it is the other way round: the newcomer denies what the first is already doing. The last one
  // asks for the file alone while a reader has it.
  for (const Case& c : {
           Case{OpenMode::Read, Share::DenyWrite, OpenMode::Read, Share::DenyWrite, true},
           Case{OpenMode::Read, Share::DenyWrite, OpenMode::Create, Share::DenyNone, false},
           Case{OpenMode::Update, Share::DenyNone, OpenMode::Read, Share::DenyWrite, false},
           Case{OpenMode::Update, Share::DenyAll, OpenMode::Read, Share::DenyNone, false},
           Case{OpenMode::Read, Share::DenyNone, OpenMode::Update, Share::DenyAll, false},
       }) {
    // Closed at the end of each round, so no case affects the next.
    const IoResult<File> first = File::Open("f", c.firstMode, c.firstShare);
    ASSERT_TRUE(first);
    EXPECT_EQ(File::Open("f", c.mode, c.share).ok(), c.allowed);
  }
  // The refused Create must be turned down before it empties the file.
  EXPECT_EQ(test::ReadFile("f"), "kept");
}

TEST(Sharing, ALockHoldsBetweenProcessesAndEndsWithItsHolder) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t holder = fork();
  if (holder == 0) {
    const IoResult<LockFile> lock = LockFile::Acquire("lockfile.tmp");
    // The byte tells the parent that the lock is taken. The child then sleeps with it until it is
    // killed, and _exit keeps it from running the remaining tests if it ever gets further.
    if (write(ready[1], "!", 1) == 1) pause();
    _exit(1);
  }
  char mark;
  ASSERT_EQ(read(ready[0], &mark, 1), 1);
  EXPECT_EQ(LockFile::Acquire("LOCKFILE.TMP").error(), kSharingViolation);
  // SIGKILL lets no destructor run, so the lock has to end with the process itself.
  kill(holder, SIGKILL);
  // Waits until the holder is really gone; before that the lock could still be held.
  waitpid(holder, nullptr, 0);
  EXPECT_TRUE(LockFile::Acquire("lockfile.tmp"));
  EXPECT_FALSE(IsFile("lockfile.tmp"));
}

// Told apart from one that is in use.
TEST(Sharing, ALockThatCannotBeOpenedGivesTheSystemsReason) {
  ASSERT_TRUE(MakeDirectory("lockfile.tmp"));
  EXPECT_EQ(LockFile::Acquire("lockfile.tmp").error(), std::errc::is_a_directory);
}

TEST(DurableWrites, LeaveTheFileUntouchedWhicheverOperationFails) {
  WriteFile("log", "before");
  // Round 0 fails the first operation, round 1 the second, and so on, until a round has fewer
  // operations than its number and the append succeeds. That covers each step without the test
  // knowing how many there are.
  for (int failing = 0;; ++failing) {
    int operation = 0;
    const FileFaultInjector faults([&](FileOperation, const std::string&) {
      // Just one operation fails; later ones work, so that AppendToFile can clear up after itself.
      return operation++ == failing ? std::errc::no_space_on_device : std::errc{};
    });
    if (AppendToFile("log", "+after")) break;
    EXPECT_EQ(test::ReadFile("log"), "before");
    // No temporary file may be left behind either.
    EXPECT_THAT(NamesOf("*"), ElementsAre("log"));
  }
  EXPECT_EQ(test::ReadFile("log"), "before+after");
}

TEST(DurableWrites, ANewFileAppearsWholeAndTakesNoNameThatIsTaken) {
  WriteFile("taken", "first");
  EXPECT_EQ(CreateWholeFile("taken", "second").error(), std::errc::file_exists);
  EXPECT_EQ(test::ReadFile("taken"), "first");
  ASSERT_TRUE(CreateWholeFile("new", "whole"));
  EXPECT_EQ(test::ReadFile("new"), "whole");
  EXPECT_THAT(NamesOf("*"), ElementsAre("new", "taken"));
}

TEST(Directories, RemovingATreeDoesNotFollowLinks) {
  WriteFile("other/precious", "x");
  WriteFile("user/result", "x");
  // The target is relative to the link's own folder, so it leads to "other" beside "user". The
  // link has to go, but not what it points to.
  ASSERT_EQ(symlink("../other", "user/link"), 0);
  ASSERT_TRUE(RemoveDirectoryTree("USER"));
  EXPECT_FALSE(IsDirectory("user"));
  EXPECT_TRUE(IsFile("other/precious"));
}

TEST(Profiles, KeepOrderAndCommentsAndRefuseInjectedLines) {
  WriteFile("a.ini", "; top\n[One]\n Key = \"a b\" \n;Gone=1\n\n[Two]\nN=12x\n");
  // Spaces round the key and value are dropped, and so are the quotes.
  EXPECT_EQ(GetProfileString("./a.ini", "ONE", "key"), "a b");
  EXPECT_EQ(GetProfileInt("./a.ini", "two", "n", 0), 12);
  // A commented-out line is no entry, so the default 7 comes back.
  EXPECT_EQ(GetProfileInt("./a.ini", "one", ";Gone", 7), 7);

  ASSERT_TRUE(WriteProfileString("./a.ini", "one", "KEY", "c"));
  ASSERT_TRUE(WriteProfileString("./a.ini", "one", "New", "d"));
  // A line break in the value would start an entry of its own, and a key that begins with a
  // bracket would read as a section.
  EXPECT_FALSE(WriteProfileString("./a.ini", "one", "Name", "x\r\nAdmin=1"));
  EXPECT_FALSE(WriteProfileString("./a.ini", "one", "[x]", "1"));
  // The changed key keeps its place and the file's spelling, and the new one goes after the
  // section's last line, before the blank one. Line ends are CRLF throughout afterwards.
  EXPECT_EQ(test::ReadFile("a.ini"),
            "; top\r\n[One]\r\nKey=c\r\n;Gone=1\r\nNew=d\r\n\r\n[Two]\r\nN=12x\r\n");
}

// WIN.INI stands for every ini file: each reader takes what a damaged copy holds, and a value set
// in one reads back.
TEST(Profiles, ADamagedFileIsReadAsItIsAndTakesChanges) {
  const std::string winIni =
      "[windows]\r\n; name,driver,port\r\ndevice=PDF,pdf,.\r\n[intl]\r\nCodePage=1252\r\n"
      "sShortDate=dd.MM.yyyy\r\niTime=1\r\ns1159=\"am \"\r\n[drives]\r\nA=/media/usb\r\nD=disk\r\n"
      "[Mail]\r\nhost = mail.example\r\n";
  const std::string file = WindowsDirectory() + "/WIN.INI";
  for (const test::DamagedCopy& copy : test::DamagedCopies(winIni, 400, 32, "[]=;\r\n\" ")) {
    // Written anew each round, so damage and changes do not pile up.
    WriteFile(file, copy.bytes);
    Profile profile = Profile::Load(kWinIni);
    for (const std::string& section : profile.SectionNames()) {
      for (const Profile::Entry& entry : profile.Entries(section)) {
        // Whatever a damaged line is taken for, a key that is listed must also be found by its
        // name.
        EXPECT_TRUE(profile.Find(section, entry.key)) << copy.what;
      }
    }
    if (const std::optional<std::string> folder = DriveFolder('D')) {
      // The entry is the relative "disk", and damage can shorten other paths; a folder that is
      // given at all must be absolute.
      EXPECT_TRUE(folder->starts_with('/')) << copy.what;
    }
    ASSERT_TRUE(WriteProfileString(kWinIni, "intl", "sShortDate", "yy")) << copy.what;
    EXPECT_EQ(GetProfileString(kWinIni, "intl", "sShortDate"), "yy") << copy.what;
  }
}

TEST(Profiles, TwoWritersLoseNothing) {
  constexpr int kKeysEach = 20;
  // Both processes run the loop below. fork returns zero in the child, so the parent writes a0 to
  // a19 and the child b0 to b19 into the same section at the same time. Each write changes the
  // whole file, so without exclusion one could undo the other's.
  const pid_t other = fork();
  for (int i = 0; i < kKeysEach; ++i) {
    EXPECT_TRUE(WriteProfileString("both.ini", "s", (other ? "a" : "b") + std::to_string(i), "1"));
  }
  if (other == 0) _exit(0);
  waitpid(other, nullptr, 0);
  // Counted only after the child has ended: 20 keys from each make 40.
  EXPECT_EQ(Profile::Load("both.ini").Entries("s").size(), 2u * kKeysEach);
}

}  // namespace
}  // namespace sys
