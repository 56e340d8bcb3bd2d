#include "platform/system/library.h"

#include <elf.h>
#include <gmock/gmock.h>

#include <cstddef>

#include "platform/system/directory.h"
#include "platform/system/format.h"
#include "platform/system/path.h"
#include "tests/support/sandbox.h"

namespace sys {
namespace {

std::string PlainLibrary() {
  return test::ReadFile(test::BuildFile("tests/platform/system/plain/plain.dll"));
}

Expected<Library, LoadError> LoadFrom(const std::string& bytes) {
  static int copies = 0;
  const std::string name = JoinPath(CurrentDirectory(), Format("copy%d.dll", ++copies));
  test::WriteFile(name, bytes);
  return Library::Load(name);
}

// Without sections, only the segments that the system maps say how long the file must be.
std::string WithoutSections(std::string bytes) {
  bytes.replace(offsetof(Elf64_Ehdr, e_shoff), sizeof(Elf64_Off), sizeof(Elf64_Off), '\0');
  bytes.replace(offsetof(Elf64_Ehdr, e_shnum), sizeof(Elf64_Half), sizeof(Elf64_Half), '\0');
  return bytes;
}

TEST(Library, ALibraryFindsItsExports) {
  const auto library = LoadFrom(PlainLibrary());
  ASSERT_TRUE(library);
  EXPECT_EQ(library->Find<int()>("PlainAnswer")(), 42);
  EXPECT_EQ(library->Find<int()>("Missing"), nullptr);
  EXPECT_EQ(Library::Load("absent").error(), LoadError::FileNotFound);
}

// The system would map the missing part all the same, and the first touch of it would end the
// program.
TEST(Library, AFileThatLacksWhatItsHeadersSayIsRefused) {
  const std::string whole = PlainLibrary();
  constexpr size_t kCut = 1024;  // within the first segment
  ASSERT_GT(whole.size(), 2 * kCut);
  const std::string withoutSections = WithoutSections(whole);
  ASSERT_TRUE(LoadFrom(withoutSections));
  for (const std::string& damaged :
       {whole.substr(0, 64), whole.substr(0, kCut), whole.substr(0, whole.size() - 1),
        withoutSections.substr(0, kCut), std::string(20000, '\x5A')}) {
    const auto library = LoadFrom(damaged);
    ASSERT_FALSE(library) << damaged.size();
    EXPECT_EQ(library.error(), LoadError::InvalidFile);
  }
}

}  // namespace
}  // namespace sys
