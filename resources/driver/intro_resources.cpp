/*
 * Lays out two dialogs as constant data: one that introduces a test and one that shows versions.
 * Labels whose text has to be set later carry a control number and start empty, while fixed
 * wording has none unless it too must be reached.
 */
#include "resources/driver/intro_resources.h"

#include "resources/common/common_resources.h"

namespace krv {
namespace {

using namespace sys::control;
using sys::Style;

// The labels and the button row share their edges: the labels end at 40 + 240 = 280, and so does
// the last button at 238 + 42. The prompt names the Enter, Esc and F1 keys, so its wording must
// change with what those keys do.
constexpr sys::ControlTemplate kIntroControls[] = {
    Label(intro_dialog::kTitleArea, "", {40, 14, 240, 74}),
    Label(intro_dialog::kTextArea, "", {40, 100, 240, 64}),
    Label(intro_dialog::kPrompt,
          "Press Enter to start your test now, or Esc to leave.  "
          "You may press F1 at any time for help.",
          {40, 172, 240, 20}),
    Button(intro_dialog::kStart, "&Start", {40, 202, 42, 13}, Style::DefaultButton),
    Button(intro_dialog::kPrevious, "&Previous", {90, 202, 42, 13}),
    Button(intro_dialog::kExit, "E&xit", {139, 202, 42, 13}),
    Button(intro_dialog::kComment, "&Comment", {188, 202, 42, 13}),
    Button(kHelpButton, "&Help", {238, 202, 42, 13}),
};

// Rows of a fixed label and a numbered value, 13 units apart.
constexpr sys::ControlTemplate kAboutControls[] = {
    Label("Version:", {28, 10, 74, 9}),
    Label(about_dialog::kDriverVersion, "", {104, 10, 46, 9}),
    Label("Language: ", {28, 23, 74, 9}),
    Label(about_dialog::kLanguage, "", {104, 23, 46, 9}),
    Label("Resource Version:", {28, 36, 74, 9}),
    Label(about_dialog::kResourceVersion, "", {104, 36, 46, 9}),
    Label("Pcode Version:", {28, 49, 74, 9}),
    Label(about_dialog::kPcodeVersion, "", {104, 49, 46, 9}),
    Button(about_dialog::kOk, "OK", {58, 67, 44, 14}, Style::DefaultButton),
};

constexpr sys::DialogTemplate kDialogs[] = {
    {.name = intro_dialog::kName,
     .box = {0, 0, 320, 220},
     .controls = kIntroControls,
     .styles = Style::Border,
     .fontPoints = 10},
    {.name = about_dialog::kName,
     .caption = "About Quarnex Test Driver",
     .box = {0, 0, 160, 89},
     .controls = kAboutControls},
};

}  // namespace

constexpr sys::ResourceTable kIntroResources = {.dialogs = kDialogs};

}  // namespace krv
