// The dialogs that end a test: the printing notice, results, summary and section scores.
#pragma once

#include "platform/system/resources.h"

namespace krv {

extern const sys::ResourceTable kResultResources;

// Areas that their dialogs paint: on the dialog's own colour, and on white.
inline constexpr std::string_view kResultsAreaClass = "resultsArea";
inline constexpr std::string_view kScoresAreaClass = "scoresArea";

// The buttons that the screens share.
namespace end_screen {
enum Control {
  kComment = 99,
  kSectionScores = 7501,
  kReprint = 7502,
  kExit = 7503,
  kPrevious = 7507,
};
}  // namespace end_screen

namespace printing_progress {
inline constexpr std::string_view kName = "PrintingProgress";
enum Control { kText = 7150 };
}  // namespace printing_progress

namespace results_dialog {
inline constexpr std::string_view kName = "TESTRESULTS";
enum Control { kTextArea = 7504, kGraph = 7505, kTitle = 7506 };
}  // namespace results_dialog

namespace summary_dialog {
inline constexpr std::string_view kName = "TESTSUMMARY";
}  // namespace summary_dialog

namespace section_scores_dialog {
inline constexpr std::string_view kName = "SECTIONSCORES";
enum Control { kOk = 1, kTitle = 7601, kTable = 7602, kScrollBar = 7603 };
}  // namespace section_scores_dialog

}  // namespace krv
