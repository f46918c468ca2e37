#pragma once

#include "toolkit/Services.h"

#include <memory>

// The services of Qt and the operating system, which the program installs
// at start (see setServices).
std::unique_ptr<Services> makeRealServices();
