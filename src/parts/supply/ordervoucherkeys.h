#pragma once
// The keys the order vouchers share: in the item grid Ctrl+Enter changes the current item,
// Insert adds one and Delete asks to remove the chosen ones; in the window the main menu's
// part-information key looks up the current part, Ctrl+Z clears the grid's selection and
// Escape closes as Cancel does.

#include <QString>

#include <functional>

class QKeyEvent;
class TZcxGridDBTableView;

struct TOrderVoucherKeys
{
    // Each may stay empty when the voucher has no such action.
    std::function<void()> modify, insert, deleteChosen, close;
    // The current item's part number (empty without items).
    std::function<QString()> partNumber;
};

// A key pressed in the item grid; true when it was one of the grid's keys.
bool OrderVoucherGridKey(const QKeyEvent *key, const TOrderVoucherKeys &keys);
// A key pressed in the window; true when it was one of the window's keys.
bool OrderVoucherWindowKey(const QKeyEvent *key, TZcxGridDBTableView *grid, const TOrderVoucherKeys &keys);
