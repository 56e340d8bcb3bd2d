// A test whose one item is carried out in the console simulation.
#include "samples/builder/command.h"
#include "samples/builder/display/display.h"
#include "samples/centre/centre.h"
#include "samples/centre/look.h"

#include "platform/system/path.h"
#include "samples/scenario/scenario.h"

namespace samples {
namespace {

using krv::Property;

constexpr std::string_view kAnswerKey = R"([Port]
Console Root\Telvarin\*NT5*\Intranet?Site.TCP Port=P
)";

Text Task() {
  Text text = Question("The web site Intranet must answer on TCP port 8181.");
  text.Size(12).Space(0, 180).Add(
      "Click Open Console and make the change. Then minimize the console "
      "and click Next.");
  return text.End();
}

void AddCommands(TestFile& file) {
  // A console that a crash left with a window open holds the work of the run that was cut off. A
  // restart of that run goes on in it, shown, so that the candidate finishes the window where it
  // can be seen; a new run ends it and starts a console of its own. Being told to close, the
  // console gets its time to end before the second start.
  AddCommand(file, "Load")
      .Run("console", "HALVORN.EXE")
      .Timeout(30)
      .Connect("link", "HALVORN", "COMMAND")
      .If("NRestarts == 0")
      .Let("consoleState", "\"\"")
      .Poke("link", "TASKSTATE")
      .Request("link", "TASKSTATE", "consoleState")
      .If("consoleState == \"INCOMPLETE\"")
      .Poke("link", "TERMINATESIM")
      .Disconnect("link")
      .Close("console")
      .Run("console", "HALVORN.EXE")
      .Connect("link", "HALVORN", "COMMAND")
      .End()
      .End()
      .Poke("link", "INITIALIZESIM", "%root%/server.sim")
      .Poke("link", "FIELDS", "%root%/server.ini,Port")
      .Let("consoleState", "\"\"")
      .Poke("link", "TASKSTATE")
      .Request("link", "TASKSTATE", "consoleState")
      .If("consoleState == \"INCOMPLETE\"")
      .Poke("link", "SHOWSIM")
      .Else()
      .Poke("link", "HIDESIM")
      .End()
      .Disconnect("link");
  // A console that has died is started again, and given the task afresh.
  AddCommand(file, "Show")
      .Run("console", "HALVORN.EXE")
      .Connect("link", "HALVORN", "COMMAND")
      .Let("fields", "\"\"")
      .Request("link", "FIELDS", "fields")
      .If("fields == \"\"")
      .Poke("link", "INITIALIZESIM", "%root%/server.sim")
      .Poke("link", "FIELDS", "%root%/server.ini,Port")
      .End()
      .Poke("link", "SHOWSIM")
      .Disconnect("link");
  // A console that is gone holds no work: the task scores nothing, without waiting for it.
  AddCommand(file, "Mark")
      .If("$apploaded(\"HALVORN.EXE\")")
      .Connect("link", "HALVORN", "COMMAND")
      .Poke("link", "BUILDANSWER")
      .Request("link", "BUILDANSWER", "answer")
      .SetResponse(Variable{"answer"})
      .If("answer == \"P@8181@@\"")
      .SetScore(1)
      .Else()
      .SetScore(0)
      .End()
      .Poke("link", "TERMINATESIM")
      .Disconnect("link")
      .Else()
      .SetScore(0)
      .End()
      .SetComplete(1);
}

}  // namespace

TestBuilder& BuildPerformanceTest(TestFile& file, std::string_view folder) {
  SampleScenario().Save(sys::JoinPath(folder, "server.sim"));
  WriteTextFile(folder, "server.ini", kAnswerKey);
  AddCommands(file);
  TestBuilder& test = file.Test("Main", "Running a Web Server")
                          .PassScore(100)
                          .Set(Property::AllowRestart, 1)
                          .Set(Property::AllowReview, 0);
  test.Section("Tasks")
      .Item("Port", krv::ItemType::TypedText)
      .Keys({"P@8181@@"})
      .Set(Property::ScoredByCommands)
      .Set(Property::AnswerFlags, krv::AnswerFlag::AnsweredByDde)
      .Set(Property::EntryCommand, "Load")
      .Set(Property::ExitCommand, "Mark")
      .Display(Page(Task()).Indented(Pixels(16)).CommandButton("Open &Console", "Show"));
  return test;
}

}  // namespace samples
