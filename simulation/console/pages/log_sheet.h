// The sheet of a site's logging settings.
#pragma once

#include "simulation/console/pages/sheet.h"

namespace halvorn {

// The values of a site's LogFormat.
enum LogKind : int32_t { kServerLog, kOdbcLog, kExtendedLog };

class TLogPropertys : public Sheet {
 public:
  TLogPropertys();
};

// False for a number that is no kind of log.
bool SetupLogSheet(TConsoleNode& site, int32_t logKind, TLogPropertys& sheet);

}  // namespace halvorn
