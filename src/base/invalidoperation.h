#pragma once
// An operation that the object's present state does not allow: reading members of a
// value that holds no document, binding without a data set, and the like.

#include "base/exception.h"

QIRO_DECLARE_EXCEPTION(EInvalidOperation, Exception)
