#pragma once
// Reopening a suspended voucher in the window that owns its kind: the chooser first, then
// that window's opener (a window not built yet says that it is not available).

class QWidget;

// True when a voucher was chosen and its window opened.
bool ResumeSuspendedVoucher(QWidget *owner = nullptr);
