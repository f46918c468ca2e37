#pragma once

// All the controls a window is made of, with the look they share.
#include "toolkit/ControlArray.h"
#include "toolkit/Handler.h"
#include "toolkit/Look.h"
#include "toolkit/Menu.h"
#include "toolkit/PaintedControls.h"
#include "toolkit/Timer.h"
#include "toolkit/WidgetControls.h"
