// All that a page or a dialog is usually made of.
#pragma once

#include "platform/forms/buttons.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/edits.h"
#include "platform/forms/form.h"
#include "platform/forms/grids.h"
#include "platform/forms/layout.h"
#include "platform/forms/lists.h"
#include "platform/forms/panels.h"
