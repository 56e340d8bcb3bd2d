/*
 * Builds four small status windows that differ only in name and first line, and the driver's icon
 * as a 32 by 32 XPM picture. A constant function makes the two labels of each window, the results
 * are kept as named arrays, and the dialog list pairs each array with a name.
 */
#include "resources/driver/shell_resources.h"

#include <array>

namespace krv {
namespace {

using sys::Style;

// Returns a std::array because a function can't return a plain array. The callers pass string
// literals, which last for the whole run, so nothing that refers to the text can outlive it.
constexpr std::array<sys::ControlTemplate, 2> StatusControls(std::string_view activity) {
  return {sys::control::Label(activity, {6, 10, 128, 9}, Style::AlignCenter),
          sys::control::Label("Please wait.", {6, 24, 128, 9}, Style::AlignCenter)};
}

// These are named constants so that the labels have static storage. An array made inside the
// dialog list itself would be a temporary, and gone once the list was built.
constexpr auto kPreparing = StatusControls("Preparing...");
constexpr auto kScoring = StatusControls("Storing your results...");
constexpr auto kSavingComments = StatusControls("Saving your comments...");
constexpr auto kChecking = StatusControls("Performing startup checks...");

// Fits the labels with 6 units on either side: 6 + 128 + 6 = 140.
constexpr sys::DialogBox kStatusBox{0, 0, 140, 43};
// Filled by position: name, caption, box, controls. The order must follow the members of the
// template.
constexpr sys::DialogTemplate kDialogs[] = {
    {kPreparingProgress, "Status", kStatusBox, kPreparing},
    {kScoringProgress, "Status", kStatusBox, kScoring},
    {kCommentProgress, "Status", kStatusBox, kSavingComments},
    {kPerformingProgress, "Status", kStatusBox, kChecking},
};

// clang-format off
constexpr const char* kAnswerSheet[] = {
    "32 32 6 1",
    "  c None", "# c #000000", ". c #FFFFFF", "g c #808080", "n c #000080", "r c #C00000",
    "                                ",
    "    #######################     ",
    "    #nnnnnnnnnnnnnnnnnnnnn#     ",
    "    #nnnnnnnnnnnnnnnnnnnnn#g    ",
    "    #nnnnnnnnnnnnnnnnnnnnn#g    ",
    "    #nnnnnnnnnnnnnnnnnnnnn#g    ",
    "    #.....................#g    ",
    "    #.....................#g    ",
    "    #.....................#g    ",
    "    #..#####..............#g    ",
    "    #..#...#...ggggggggg..#g    ",
    "    #..#...#..............#g    ",
    "    #..#...#...gggggg.....#g    ",
    "    #..#####..............#g    ",
    "    #........r............#g    ",
    "    #.......rr............#g    ",
    "    #..####rr.............#g    ",
    "    #..#r.rr...ggggggggg..#g    ",
    "    #..#rrr#..............#g    ",
    "    #..#.r.#...gggggg.....#g    ",
    "    #..#####..............#g    ",
    "    #.....................#g    ",
    "    #.....................#g    ",
    "    #..#####..............#g    ",
    "    #..#...#...ggggggggg..#g    ",
    "    #..#...#..............#g    ",
    "    #..#...#...gggggg.....#g    ",
    "    #..#####..............#g    ",
    "    #.....................#g    ",
    "    #.....................#g    ",
    "    #######################g    ",
    "      gggggggggggggggggggggg    ",
};
// clang-format on

constexpr sys::PictureResource kPictures[] = {{kDriverIcon, kAnswerSheet}};

}  // namespace

constinit const sys::ResourceTable kShellResources = {.dialogs = kDialogs, .pictures = kPictures};

}  // namespace krv
