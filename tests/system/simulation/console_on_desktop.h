// The real HALVORN on a desktop of its own, with the sample scenario loaded and shown, and the
// DDE calls that a test makes of it.
#pragma once

#include <gtest/gtest.h>

#include "samples/scenario/scenario.h"
#include "tests/support/desktop/virtual_desktop.h"
#include "tests/support/sandbox.h"

namespace test {

inline constexpr std::string_view kFrame = "Ostrada Management Console";

// In the frame, with the sample scenario loaded.
inline constexpr gui::Point kIntranetRow{90, 222};
inline constexpr gui::Point kStopButton{258, 87};
inline constexpr gui::Point kDeleteButton{108, 87};
inline constexpr gui::Point kPropertiesButton{131, 87};

class ConsoleOnDesktop {
 public:
  explicit ConsoleOnDesktop(WindowManager manager = WindowManager::Openbox) : desktop_(manager) {}

  // The answer key scores the state of both sites.
  void Start() {
    samples::SampleScenario().Save("sample.sim");
    WriteFile("key.ini",
              "[Task]\n" + SiteState("Default Web Site") + "=W\n" + SiteState("Intranet") + "=I\n");
    ASSERT_TRUE(desktop_.WaitForDdeService("HALVORN", "COMMAND")) << program_.Output();
    Poke("INITIALIZESIM", "sample.sim");
    Poke("FIELDS", "./key.ini,Task");
    Poke("SHOWSIM");
    const auto frame = desktop_.WaitUntilActive(kFrame);
    ASSERT_TRUE(frame);
    frame_ = *frame;
  }

  static std::string SiteState(const std::string& site) {
    return R"(Console Root\Telvarin\*NT5*\)" + site + "?State";
  }
  void Poke(std::string_view item, std::string_view data = {}) {
    EXPECT_TRUE(desktop_.DdePoke("HALVORN", "COMMAND", item, data)) << item;
  }
  // From a program of its own, since the poke waits for the messages that it raises.
  static Program PokeMeanwhile(const std::string& item, const std::string& data) {
    return Program({"gdbus", "call", "-e", "-d", "org.quarnex.Dde.HALVORN", "-o",
                    "/org/quarnex/Dde", "-m", "org.quarnex.Dde.Poke", "COMMAND", item, data});
  }
  std::string Ask(std::string_view item) {
    Poke(item);
    return desktop_.DdeRequest("HALVORN", "COMMAND", item).value_or("no reply");
  }

 protected:
  VirtualDesktop desktop_;
  Program program_{{BinFile("HALVORN")}};
  WindowId frame_ = 0;
};

}  // namespace test
