#pragma once
// Number texts shared by the builders and the amount helpers (not part of the public API).

#include "base/numbertext.h"
