#include "control/load/tests/LayoutTesting.h"
