// The launcher's screens, as they call each other. Each returns when its window has closed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "launcher/screens/dialog.h"

namespace brelvak {

// False when the user chose Exit.
bool ShowSplashScreen(Launcher& launcher, const std::string& path);

// The main windows. They give the launcher's exit status.
int RunAssessmentMode(Launcher& launcher);
int RunSingleTestMode(Launcher& launcher);

void ShowScores(Launcher& launcher, gui::Window owner);
// True when a user has been opened, and is being served.
bool ShowUserList(Launcher& launcher, gui::Window owner);

// Of single-test mode.
void ShowSingleOptions(Launcher& launcher, gui::Window owner, const TestEntry& test);
void OfferToCollect(Launcher& launcher, gui::Window owner, const TestEntry& test);

// True when passwords are not in use, none is set, or the right one is entered.
bool CheckOptionsPassword(Launcher& launcher, gui::Window owner);
bool CheckUserPassword(Launcher& launcher, gui::Window owner, std::string_view stored);
// Has a new password typed once more, and gives its stored form.
std::optional<std::string> VerifyPassword(Launcher& launcher, gui::Window owner,
                                          std::string_view typed);
// Has it typed twice, and gives its stored form.
std::optional<std::string> AskAdministratorPassword(Launcher& launcher, gui::Window owner);

inline constexpr std::string_view kRoster = "Roster";
inline constexpr int kLongestPassword = 19;

}  // namespace brelvak
