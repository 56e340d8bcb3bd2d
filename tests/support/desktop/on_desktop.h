// Puts the test's own process on a virtual desktop, among peers that are separate programs.
#pragma once

#include <gmock/gmock.h>

#include "platform/desktop/session.h"
#include "platform/gui/application.h"
#include "platform/gui/loop.h"
#include "platform/system/expected.h"
#include "tests/support/desktop/virtual_desktop.h"
#include "tests/support/sandbox.h"

namespace test {

inline std::string PeerFile() {
  return BuildFile("tests/platform/desktop/peer/PEER");
}

inline Program StartPeer(const std::string& title) {
  Program peer({PeerFile(), title});
  EXPECT_TRUE(peer.WaitForOutput("ready"));
  return peer;
}

// The error of a result that ought to have one.
template <class T, class E>
std::optional<E> ErrorOf(const sys::Expected<T, E>& result) {
  return result ? std::nullopt : std::optional(result.error());
}

class OnDesktop : public testing::Test {
 protected:
  bool Tell(std::string_view command) const {
    return desktop_.DdeExecute("Peer", "Topic", command);
  }

  VirtualDesktop desktop_;
  gui::Application application_{"test"};
  desktop::Session session_;
};

}  // namespace test
