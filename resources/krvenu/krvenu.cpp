// The driver's English language library.
#include "resources/driver/driver_resources.h"

EXPORT_RESOURCES(krv::DriverResources())
