#pragma once
// What the vehicle area offers the windows of later areas: the vehicle choosers and
// the register, the basic-type choosers and lookups, and the VIN decoding.

#include "vehicles/basictypes/basictypes.h"
#include "vehicles/basictypes/fordvin.h"
#include "vehicles/regcard/evrccheck.h"
#include "vehicles/register/vhcform.h"
