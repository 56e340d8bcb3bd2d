// Gives every test a sandbox, the driver's resources and an empty error stack.
#include <gmock/gmock.h>

#include <optional>

#include "engine/common/failure.h"
#include "platform/system/code_page.h"
#include "resources/driver/driver_resources.h"
#include "tests/support/sandbox.h"

namespace {

class FreshStart : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    sandbox_.emplace();
    // The mark dates from the listener's construction, before the first test, so restoring it
    // drops errors that an earlier test left.
    emptyStack_.Restore();
    sys::SetActiveCodePage(sys::CodePage::Western);
    sys::SetResources(sys::ResourceModule(krv::DriverResources()));
  }
  // Ends the sandbox with its test, which restores the directory and removes the folders.
  void OnTestEnd(const testing::TestInfo&) override { sandbox_.reset(); }

  std::optional<test::Sandbox> sandbox_;
  krv::ErrorStackMark emptyStack_;
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  // The listener list takes ownership and deletes it.
  testing::UnitTest::GetInstance()->listeners().Append(new FreshStart);
  return RUN_ALL_TESTS();
}
