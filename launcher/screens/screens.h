// The launcher's screens, as they call each other. Each returns when its window has closed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "launcher/screens/dialog.h"

namespace brelvak {

// False when the user chose Exit.
bool ShowSplashScreen(const Launcher& launcher, const std::string& path);

// The main windows. They give the launcher's exit status.
int RunAssessmentMode(Launcher& launcher);
int RunSingleTestMode(Launcher& launcher);

void ShowScores(const Launcher& launcher, gui::Window owner);
// True when a user has been opened, and is being served.
bool ShowUserList(const Launcher& launcher, Service service, gui::Window owner);

// Of single-test mode. The options change the centre's location.
void ShowSingleOptions(const Launcher& launcher, gui::Window owner, const TestEntry& test,
                       std::string& location);
void OfferToCollect(const Launcher& launcher, gui::Window owner, const TestEntry& test);

// True when passwords are not in use, none is set, or the right one is entered.
bool CheckOptionsPassword(const Launcher& launcher, gui::Window owner);
bool CheckUserPassword(const Launcher& launcher, gui::Window owner, std::string_view stored);
// Has a new password typed once more, and gives its stored form.
std::optional<std::string> VerifyPassword(const Launcher& launcher, gui::Window owner,
                                          std::string_view typed);
// Has it typed twice, and gives its stored form.
std::optional<std::string> AskAdministratorPassword(const Launcher& launcher, gui::Window owner);

inline constexpr std::string_view kRoster = "Roster";
inline constexpr int kLongestPassword = 19;

}  // namespace brelvak
