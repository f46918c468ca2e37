#pragma once

#include <functional>

// What a control, menu or timer runs when it is used.
using Handler = std::function<void()>;
