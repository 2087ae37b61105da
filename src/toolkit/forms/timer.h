// TTimer: the toolkit's timer is the Qt-free one, on the clock the application hands out.
#pragma once

#include "services/timer.h"

namespace toolkit {

using TTimer = services::Timer;

}  // namespace toolkit
