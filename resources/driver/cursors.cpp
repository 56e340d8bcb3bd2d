/*
 * Holds a cursor picture as XPM text and puts it in a resource table under its name. The first
 * string gives width, height, number of colours and characters per pixel, so each of the 21 rows
 * must have 21 characters.
 */
#include "resources/driver/cursors.h"

namespace krv {
namespace {

// clang-format off
constexpr const char* kCrosshair[] = {
    "21 21 3 1", "  c None", "# c #000000", ". c #FFFFFF",
    "         ...         ",
    "         .#.         ",
    "         .#.         ",
    "         .#.         ",
    "         .#.         ",
    "         .#.         ",
    "         .#.         ",
    "         .#.         ",
    "         ...         ",
    ".........   .........",
    ".#######. # .#######.",
    ".........   .........",
    "         ...         ",
    "         .#.         ",
    "         .#.         ",
    "         .#.         ",
    "         .#.         ",
    "         .#.         ",
    "         .#.         ",
    "         .#.         ",
    "         ...         ",
};
// clang-format on

constexpr sys::PictureResource kPictures[] = {{"crosshair", kCrosshair}};

}  // namespace

// The constinit makes the build fail if this ever needed code at start-up, so the table is ready
// before any other initialiser runs.
constinit const sys::ResourceTable kCursorResources = {.pictures = kPictures};

}  // namespace krv
