#include "platform/desktop/registered_message.h"

#include "platform/system/format.h"
#include "tests/support/desktop/on_desktop.h"

namespace desktop {
namespace {

using testing::ElementsAre;

class RegisteredMessages : public test::OnDesktop {
 protected:
  bool WaitForMessages(size_t count) {
    return gui::DispatchUntil([&] { return heard_.size() >= count; }, test::kPatience);
  }

  std::vector<std::string> heard_;
  MessagePort port_{[this](const RegisteredMessage& message) {
    heard_.push_back(sys::Format("%s %u %d", message.name, message.wParam, message.lParam));
  }};
};

TEST_F(RegisteredMessages, ReachAnotherProgramByBroadcastAndByHandle) {
  test::MessageListener listener;
  EXPECT_NE(listener.handle(), port_.handle());
  port_.Broadcast({"HVB/TDMsg", 1, 0x12345678});
  port_.Post(0, {"to nobody"});
  port_.Post(listener.handle(), {"HVB/TDMsg", 5, -1});
  EXPECT_EQ(listener.WaitFor("HVB/TDMsg", 1), 0x12345678);
  EXPECT_EQ(listener.WaitFor("HVB/TDMsg", 5), -1);
  EXPECT_TRUE(desktop_.Post(listener.handle(), "HVB/TDMsg", 5, -2));
  EXPECT_EQ(listener.WaitFor("HVB/TDMsg", 5), -2);
}

TEST_F(RegisteredMessages, ComeFromOutsideButNotFromThePortItselfNorMalformed) {
  const std::string path = sys::Format("/org/quarnex/Window/%d", port_.handle());
  const test::Program poster({"gdbus", "call", "-e", "-d",
                              sys::Format("org.quarnex.Window.W%d", port_.handle()), "-o", path,
                              "-m", "org.quarnex.Window.Post", "posted", "2", "30"});
  ASSERT_TRUE(WaitForMessages(1));

  port_.Broadcast({"own"});
  const std::string emit = "gdbus emit -e -o /other -s org.quarnex.Window.Broadcast ";
  test::RunProgram({"sh", "-c", emit + "malformed; " + emit + "broadcast '@u 3' 4"});
  ASSERT_TRUE(WaitForMessages(2));
  EXPECT_THAT(heard_, ElementsAre("posted 2 30", "broadcast 3 4"));
}

TEST_F(RegisteredMessages, EachPortHasAHandleOfItsOwn) {
  const MessagePort other([](const RegisteredMessage&) {});
  EXPECT_NE(other.handle(), 0);
  EXPECT_NE(other.handle(), port_.handle());
  other.Post(port_.handle(), {"neighbour", 1, 2});
  ASSERT_TRUE(WaitForMessages(1));
  EXPECT_THAT(heard_, ElementsAre("neighbour 1 2"));
}

}  // namespace
}  // namespace desktop
