#pragma once
// The parts windows run their commands through one guard: an error of the server or the
// program is shown the way the application shows every error, and the window stays as it
// was.

#include <functional>

class QObject;

void RunPartsAction(QObject *sender, const std::function<void()> &work);
