#pragma once
// Answers the next modal window of one class from inside the test; windows of other
// classes (the one the action runs in) are passed by. The shared answerer: it waits 15 s
// and rejects a window of its class that comes after that, so a slow window fails the
// case instead of hanging it.

#include "widgets/onmodal.h"

template <class T> using OnModalWindow = qiro::test::OnModal<T>;
