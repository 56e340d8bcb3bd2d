#include "platform/desktop/dde.h"

#include <signal.h>

#include "platform/system/ascii.h"
#include "tests/support/desktop/on_desktop.h"

namespace desktop {
namespace {

using namespace std::chrono_literals;
using test::ErrorOf;
using test::kPatience;
using testing::HasSubstr;

class Dde : public test::OnDesktop {
 protected:
  static DdeLink Connect() { return *DdeLink::Connect("peer", "TOPIC", kPatience); }
  test::Outcome Call(const std::string& method, const std::vector<std::string>& arguments) const {
    return desktop_.Gdbus("org.quarnex.Dde.PEER", "/org/quarnex/Dde", "org.quarnex.Dde." + method,
                          arguments);
  }

  test::Program peer_ = test::StartPeer("first");
};

TEST_F(Dde, AnOutsideClientDrivesAServerAndGetsErrorsForBadCalls) {
  EXPECT_EQ(Call("Connect", {"topic"}).output, "()\n");
  EXPECT_EQ(Call("Request", {"Topic", "title"}).output, "('first',)\n");
  const std::string refused = "org.quarnex.Dde.NotProcessed";
  EXPECT_THAT(Call("Connect", {"Other"}).output, HasSubstr(refused));
  EXPECT_THAT(Call("Request", {"Other", "title"}).output, HasSubstr(refused));
  EXPECT_THAT(Call("Request", {"Topic", "nothing"}).output, HasSubstr(refused));
  EXPECT_THAT(Call("Execute", {"Topic", "nonsense"}).output, HasSubstr(refused));
  EXPECT_THAT(Call("Poke", {"Topic"}).output, HasSubstr("InvalidArgs"));
  EXPECT_THAT(Call("Advise", {}).output, HasSubstr("UnknownMethod"));
  EXPECT_TRUE(peer_.IsRunning());
}

TEST_F(Dde, TextsAreUnicodeOnTheBusAndInTheCodePageOffIt) {
  const DdeLink link = Connect();
  EXPECT_TRUE(link.Poke("a", "caf\xE9 'x'\r\n\\", kPatience));
  EXPECT_EQ(desktop_.DdeRequest("Peer", "Topic", "a"), "café 'x'\r\n\\");
  EXPECT_TRUE(desktop_.DdePoke("Peer", "Topic", "b", "5 €"));
  EXPECT_EQ(link.Request("b", kPatience).value_or(""), "5 \x80");
}

TEST_F(Dde, RefusalTimeOutAndDeathAreToldApart) {
  EXPECT_EQ(ErrorOf(DdeLink::Connect("1 no.body", "Topic", kPatience)), DdeError::NoConversation);
  EXPECT_EQ(ErrorOf(DdeLink::Connect("Peer", "Other", kPatience)), DdeError::NoConversation);
  const DdeLink link = Connect();
  EXPECT_EQ(ErrorOf(link.Poke("refused", "", kPatience)), DdeError::NotProcessed);

  peer_.Signal(SIGSTOP);
  bool dispatched = false;
  gui::PostCall([&] { dispatched = true; });
  EXPECT_EQ(ErrorOf(link.Request("title", 100ms)), DdeError::TimedOut);
  EXPECT_TRUE(dispatched);
  peer_.Signal(SIGCONT);
  EXPECT_EQ(ErrorOf(link.Request("nothing", kPatience)), DdeError::NotProcessed);

  EXPECT_EQ(ErrorOf(link.Execute("die", kPatience)), DdeError::ServerDied);
  EXPECT_EQ(ErrorOf(link.Request("title", kPatience)), DdeError::ServerDied);
}

TEST_F(Dde, ALinkMayBeDroppedByItsOwnHandlerInTheMiddleOfACall) {
  std::optional<DdeLink> link = Connect();
  link->OnServerEnded([&] { link.reset(); });
  EXPECT_EQ(ErrorOf(link->Execute("die", kPatience)), DdeError::ServerDied);
  EXPECT_TRUE(gui::DispatchUntil([&] { return !link; }, kPatience));
}

TEST_F(Dde, ASecondServerTakesOverTheServiceButNotTheLinks) {
  const test::Program second = test::StartPeer("second");
  DdeLink link = Connect();
  EXPECT_EQ(link.Request("title", kPatience).value_or(""), "first");
  int endings = 0;
  link.OnServerEnded([&] { ++endings; });

  EXPECT_TRUE(Tell("stop"));
  EXPECT_TRUE(gui::DispatchUntil([&] { return endings > 0; }, kPatience));
  EXPECT_EQ(ErrorOf(link.Request("title", kPatience)), DdeError::ServerDied);
  EXPECT_EQ(Connect().Request("title", kPatience).value_or(""), "second");
  EXPECT_EQ(endings, 1);
}

TEST_F(Dde, AServerAnswersFromInsideAModalDialog) {
  const DdeLink link = Connect();
  EXPECT_EQ(ErrorOf(link.Execute("modal", 50ms)), DdeError::TimedOut);
  ASSERT_TRUE(desktop_.WaitUntilActive("Question"));
  EXPECT_EQ(link.Request("title", kPatience).value_or(""), "first");
  // The last answer gets out although the program ends on it.
  EXPECT_TRUE(link.Execute("quit", kPatience));
  desktop_.Keys("Return");
  EXPECT_EQ(peer_.WaitForExit(), 0);
}

TEST_F(Dde, AProgramCanBeItsOwnClientButOnlyOneServer) {
  const auto server = DdeServer::Start({.name = "My own",
                                        .topic = "System",
                                        .request = [](const std::string& item) { return item; }});
  EXPECT_EQ(ErrorOf(DdeServer::Start({.name = "Other"})), DdeError::SystemError);
  const auto link = DdeLink::Connect("MY OWN", "system", kPatience);
  ASSERT_TRUE(link);
  EXPECT_EQ(link->Request("echo", kPatience).value_or(""), "echo");
  EXPECT_EQ(ErrorOf(link->Execute("anything", kPatience)), DdeError::NotProcessed);
}

TEST(PrivateBus, ServesAProgramAndItsChildrenAndEndsWithTheLastOfThem) {
  test::Program parent = test::StartPeer("parent");
  ASSERT_TRUE(parent.WaitForOutput("guid="));
  const std::string output = parent.Output();
  const std::string address(sys::SplitLines(output.substr(output.find("unix:"))).front());
  const auto call = [&](const std::string& method, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(),
                     {"gdbus", "call", "-a", address, "-d", "org.quarnex.Dde.PEER", "-o",
                      "/org/quarnex/Dde", "-m", "org.quarnex.Dde." + method, "Topic"});
    return test::RunProgram(arguments).output;
  };

  EXPECT_EQ(call("Poke", {"start", test::PeerFile() + " child"}), "()\n");
  parent.Kill();
  EXPECT_TRUE(test::WaitUntil([&] { return call("Request", {"title"}) == "('child',)\n"; }));
  call("Execute", {"die"});
  EXPECT_TRUE(test::WaitUntil([&] { return call("Connect", {}).starts_with("Error connecting"); }));
}

}  // namespace
}  // namespace desktop
