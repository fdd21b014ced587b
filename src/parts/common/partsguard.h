#pragma once
// The parts windows run their commands through one guard: an error of the server or the
// program is shown the way the application shows every error, and the window stays as it
// was.

#include <functional>
#include <initializer_list>

class QObject;

void RunPartsAction(QObject *sender, const std::function<void()> &work);

// False, after telling the user to choose one, while every voucher needs a brand and the
// main window has none.
bool PartsBrandChosen();
// True when the user holds one of the rights; otherwise the missing rights to view and
// to edit vouchers are told.
bool AnyVoucherRight(std::initializer_list<const char *> rights);
