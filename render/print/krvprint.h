// Prints the candidate's score report on the default printer.
#pragma once

#include "engine/common/failure.h"
#include "platform/gui/window.h"

namespace krv {

struct DisplayContext;
struct Run;

// Prints the test's print script or, without one, its print display, dispatching messages as it
// goes. `owner` owns the progress window. Trouble with the printer is told in two alerts and is no
// failure, so that the candidate can reprint; anything else fails fatally.
Status PrintScoreReport(Run& run, DisplayContext& displays, gui::Window owner);

// Fails fatally unless there is a default printer that can be reached.
Status CheckPrinter();

}  // namespace krv
