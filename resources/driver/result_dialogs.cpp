/*
 * Lays out the four dialogs seen at the end of a test as constant data. The full-size screens take
 * their common buttons from one set of numbers, so the same button has the same number on each.
 * Titles and captions hold placeholders for the test and the candidate.
 */
#include "resources/driver/result_dialogs.h"

#include "resources/common/common_resources.h"

namespace krv {
namespace {

using namespace sys::control;
using sys::Style;

// For labels with %s in their text. NoPrefix keeps an ampersand in a test's title visible.
constexpr sys::Styles kCentredText = {Style::AlignCenter, Style::NoPrefix};

constexpr sys::ControlTemplate kPrintingControls[] = {
    Label(printing_progress::kText, "Printing your report: %s on %s...", {8, 14, 184, 26},
          kCentredText),
};

// The text area reaches down behind the buttons, so it comes before them.
constexpr sys::ControlTemplate kResultsControls[] = {
    Label(results_dialog::kTitle, "<testtitle%s>", {12, 12, 396, 8}, kCentredText),
    Custom(kResultsAreaClass, results_dialog::kGraph, {43, 30, 340, 70}, {}),
    Custom(kResultsAreaClass, results_dialog::kTextArea, {0, 106, 420, 174}, {}),
    Button(end_screen::kExit, "E&xit", {12, 258, 64, 14}, Style::DefaultButton),
    Button(end_screen::kSectionScores, "&Section Scores", {95, 258, 64, 14}),
    Button(end_screen::kReprint, "&Reprint Report", {178, 258, 64, 14}),
    Button(end_screen::kComment, "&Comment", {261, 258, 64, 14}),
    Button(kHelpButton, "&Help", {344, 258, 64, 14}),
};

// The gaps are 16 units throughout, with wider buttons for the longer captions: 12 + 48 + 16 = 76,
// then 76 + 62 + 16 = 154. A change to one width moves all those after it.
constexpr sys::ControlTemplate kSummaryControls[] = {
    Button(end_screen::kExit, "E&xit", {12, 258, 48, 14}, Style::DefaultButton),
    Button(end_screen::kSectionScores, "&Section Scores", {76, 258, 62, 14}),
    Button(end_screen::kReprint, "&Reprint Report", {154, 258, 62, 14}),
    Button(end_screen::kPrevious, "&Previous", {232, 258, 48, 14}),
    Button(end_screen::kComment, "&Comment", {296, 258, 48, 14}),
    Button(kHelpButton, "&Help", {360, 258, 48, 14}),
};

// The table and its scroll bar are two windows of the same class, told apart by number. They
// touch, as 8 + 333 = 341, and together end at 352 like the title. The scroll bar is the tab stop,
// not the table.
constexpr sys::ControlTemplate kSectionScoresControls[] = {
    Label(section_scores_dialog::kTitle, "<testtitle%s>", {8, 8, 344, 8}, kCentredText),
    Custom(kScoresAreaClass, section_scores_dialog::kTable, {8, 22, 333, 148}, Style::Border),
    Custom(kScoresAreaClass, section_scores_dialog::kScrollBar, {341, 22, 11, 148},
           {Style::VerticalScroll, Style::TabStop}),
    Button(section_scores_dialog::kOk, "OK", {60, 178, 50, 14}, Style::DefaultButton),
    Button(end_screen::kComment, "&Comment", {155, 178, 50, 14}),
    Button(kHelpButton, "&Help", {250, 178, 50, 14}),
};

// The printing notice has no button and no caption, and is created with the Visible style.
constexpr sys::DialogTemplate kDialogs[] = {
    {.name = printing_progress::kName,
     .box = {0, 0, 200, 44},
     .controls = kPrintingControls,
     .styles = {Style::DialogFrame, Style::Visible}},
    {.name = results_dialog::kName,
     .caption = "Results for <firstnam%s> <lastname%s>",
     .box = {0, 0, 420, 280},
     .controls = kResultsControls},
    {.name = summary_dialog::kName,
     .box = {0, 0, 420, 280},
     .controls = kSummaryControls,
     .styles = Style::Border},
    {.name = section_scores_dialog::kName,
     .caption = "Section Scores for <firstnam%s> <lastname%s>",
     .box = {0, 0, 360, 200},
     .controls = kSectionScoresControls},
};

}  // namespace

constexpr sys::ResourceTable kResultResources = {.dialogs = kDialogs};

}  // namespace krv
