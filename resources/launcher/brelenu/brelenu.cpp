// The launcher's English language library, and the pattern for those of other languages.
#include "resources/launcher/launcher_resources.h"

EXPORT_RESOURCES(brelvak::LauncherResources())
