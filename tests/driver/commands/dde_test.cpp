// Both roles, over a real bus.
#include "driver/commands/dde.h"

#include <csignal>

#include "driver/commands/dde_client.h"
#include "resources/driver/item_dialog.h"
#include "tests/driver/commands/fixture.h"

namespace krv {
namespace {

using item_dialog::kItemReview;
using item_dialog::kNext;
using item_dialog::kPrevious;
using test::kPatience;
using testing::ElementsAre;
using testing::IsEmpty;

class DdeServer : public CommandsOnDesktop {
 protected:
  void Serve() {
    Open();
    ASSERT_TRUE(StartDdeServer(driver));
    link_ = *desktop::DdeLink::Connect("vorkelkrv", "SYSTEM", kPatience);
  }
  std::string Ask(std::string_view item) {
    return link_->Request(item, kPatience).value_or("(no data)");
  }
  bool Poke(std::string_view item, std::string_view data) {
    return link_->Poke(item, data, kPatience).ok();
  }
  bool Execute(std::string_view groups) { return link_->Execute(groups, kPatience).ok(); }

 private:
  std::optional<desktop::DdeLink> link_;
};

TEST_F(DdeServer, AnswersRequestsAndSurvivesBadOnes) {
  Command().Let("n", "41");
  Serve();
  EXPECT_EQ(Go(), "");
  Item("Plain").response = "B";
  const std::pair<const char*, const char*> cases[] = {
      {"Topics", "System"},
      {"itemname", "Task"},
      {"itemno", "1"},
      {"totalitems", "3"},
      {"nrestarts", "0"},
      {"review", "0"},
      {"reviewingitem", "0"},
      {"response", ""},
      {"RESPONSE:Plain", "B"},
      {"response:plain", "(no data)"},
      {"score", "0.000000"},
      {"evaltext:<n + 1%d> of <nitems%d>", "42 of 3"},
      {"evaltext:<(1%d>", "(no data)"},
      {"evaltext:@exec x", "(no data)"},
      {"evaltext:@repeat(i, 2147483647)\n@end", "(no data)"},
      {"other", "(no data)"},
  };
  const int depth = ErrorStackDepth();
  for (const auto& [item, answer] : cases) EXPECT_EQ(Ask(item), answer) << item;
  EXPECT_EQ(alerts.fatalText, "");
  EXPECT_EQ(ErrorStackDepth(), depth);

  driver.run.MoveTo(kNoItem);
  for (const char* item : {"itemname", "itemno", "response", "score"}) {
    EXPECT_EQ(Ask(item), "(no data)") << item;
  }
}

TEST_F(DdeServer, PokesReachOnlyItemsThatOutsideProgramsAnswer) {
  Serve();
  const ItemEntry& item = Item("Outside");
  EXPECT_FALSE(Poke("response:Plain", "A"));
  EXPECT_FALSE(Poke("Outside", "A"));
  for (const char* score : {"", "x", "nan", "inf", "1e99", "\n1"}) {
    EXPECT_FALSE(Poke("score:Outside", score)) << score;
  }
  EXPECT_FALSE(item.flags.Has(ItemFlag::Complete));

  EXPECT_TRUE(Poke("Response:Outside", "first\r\nsecond"));
  EXPECT_EQ(item.response, "first");
  EXPECT_TRUE(item.flags.Has(ItemFlag::Complete));
  EXPECT_TRUE(Poke("complete:Outside", "2"));
  EXPECT_FALSE(item.flags.Has(ItemFlag::Complete));
  EXPECT_TRUE(Poke("score:Outside", " +0.5 points"));
  EXPECT_EQ(Ask("score:Outside"), "0.500000");
  EXPECT_TRUE(Poke("response:Outside", ""));
  EXPECT_EQ(item.response, std::nullopt);
  EXPECT_FALSE(item.flags.Has(ItemFlag::Complete));
}

TEST_F(DdeServer, ExecutesGroupsUntilOneIsWrong) {
  Command("Review").Add(CMD_ITEM_REVIEW);
  Serve();
  EXPECT_TRUE(Execute("[Next][previous][itemreview]"));
  EXPECT_THAT(Pressed(), ElementsAre(kNext, kPrevious));
  EXPECT_TRUE(Execute("[Review]"));
  EXPECT_THAT(Pressed(), ElementsAre(kItemReview));
  for (const char* rest : {"\r\n", "[next", "[None][next]", "[*]", "[]"}) {
    EXPECT_FALSE(Execute(std::string("[next]") + rest)) << rest;
    EXPECT_THAT(Pressed(), ElementsAre(kNext)) << rest;
  }

  driver.run.deliveryState = DeliveryState::DELIVERY_REVIEW_ITEMS;
  driver.run.test.settings.allowReview = false;
  EXPECT_TRUE(Execute("[Review][previous][itemreview]"));
  EXPECT_THAT(Pressed(), ElementsAre(kItemReview));
  EXPECT_EQ(alerts.fatalText, "");
}

TEST_F(DdeServer, AnInterruptedCommandGoesOnInItsOwnContext) {
  struct Interrupter : test::RecordedAlerts {
    AlertAnswer Present(const AlertRequest&) override {
      interrupt();
      return AlertAnswer::Ok;
    }
    std::function<void()> interrupt;
  } interrupter;
  interrupter.interrupt = [&] { EXPECT_TRUE(Execute("[Other]")); };
  Command().Message("Wait").Add(CMD_NEXT_ITEM);
  Command("Other").Let("ran", "1");
  Serve();
  EXPECT_EQ(Go(), "");
  EXPECT_EQ(Value("ran"), "1");
  EXPECT_THAT(Pressed(), IsEmpty());
}

class DdeClient : public CommandsOnDesktop {
 protected:
  DdeClient() { Command("Connect").Timeout(60).Connect("link", "Peer", "Topic"); }

  std::string StatusOf(std::string_view command) {
    EXPECT_EQ(Go(command), "");
    return Value("ddeResult");
  }

  test::Program peer{{Peer(), "peer"}};
};

TEST_F(DdeClient, EveryOutcomeBecomesAStatusCode) {
  Command("Poke").Poke("link", "a", Var{"lines"});
  Command("Request").Request("link", "a", "answer");
  Command("NoData").Request("link", "none", "answer");
  Command("Refused").Poke("link", "refused");
  Command("Unknown").Execute("link", "nonsense");
  Command("NoLink").Execute("answer", "hide");
  Command("Empty").Connect("other", "Peer", "");
  Command("Nobody").Timeout(1).Connect("other", "Nobody", "Topic").Timeout(60);
  Command("Die").Execute("link", "die");
  Open();
  driver.run.variables.SetVariable("lines", {}, "one\r\ntwo", VariableKind::Value, kGlobalOwner);

  const std::pair<const char*, const char*> cases[] = {
      {"Connect", "0"}, {"Poke", "0"},   {"Request", "0"}, {"NoData", "4"}, {"Refused", "6"},
      {"Unknown", "8"}, {"NoLink", "1"}, {"Empty", "11"},  {"Nobody", "3"}, {"Die", "7"}};
  for (const auto& [command, status] : cases) EXPECT_EQ(StatusOf(command), status) << command;
  EXPECT_EQ(Value("answer"), "one");
  EXPECT_TRUE(gui::DispatchUntil([&] { return Value("link") == "(none)"; }, kPatience));
  EXPECT_EQ(StatusOf("Request"), "1");
}

TEST_F(DdeClient, ASilentServerTimesOutWhileTheDriverGoesOnAndHoldsOtherCommandsBack) {
  Command("Request").Request("link", "title", "answer");
  Command("Poke").Poke("link", "a");
  Command("Other").Let("ran", "1");
  ASSERT_EQ(StatusOf("Connect"), "0");
  peer.Signal(SIGSTOP);
  SetDdeTimeout(driver, 300);
  alerts.answer = AlertAnswer::Cancel;
  gui::PostCall([&] { EXPECT_EQ(Go("Other"), ""); });

  EXPECT_EQ(StatusOf("Request"), "10");
  EXPECT_EQ(StatusOf("Poke"), "6");
  EXPECT_THAT(alerts.texts, ElementsAre(testing::StartsWith("You cannot continue now.")));
  EXPECT_EQ(Value("ran"), "(none)");
  EXPECT_FALSE(IsDdeBusy(driver));
}

TEST_F(DdeClient, DisconnectingDropsEveryCopyButNoOtherConversation) {
  Command().Connect("second", "Peer", "Topic").Call("Drop", {Var{"link"}}).Poke("second", "a");
  Command("Drop").Parameters({"copy"}).Disconnect("copy");
  Command("All").Add(CMD_DDE_DISCONNECT_ALL);
  ASSERT_EQ(StatusOf("Connect"), "0");
  EXPECT_EQ(StatusOf("Go"), "0");
  EXPECT_EQ(Value("link"), "(none)");
  EXPECT_EQ(StatusOf("All"), "0");
  EXPECT_EQ(Value("second"), "(none)");
}

TEST_F(DdeClient, AConnectGivesUpWhenTheDriverIsClosed) {
  Command().Timeout(600).Connect("link", "Nobody", "Topic");
  driver.mainWindow.Post(gui::WM_CLOSE);
  EXPECT_EQ(Go(), "(silent failure)");
  EXPECT_FALSE(driver.errorMailEnabled);
  EXPECT_TRUE(gui::IsQueued(driver.mainWindow, gui::WM_CLOSE));
}

}  // namespace
}  // namespace krv
