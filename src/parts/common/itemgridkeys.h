#pragma once
// The keys of a voucher's item grid: Ctrl+Enter changes the current item, Delete deletes it,
// each while its button is enabled.

#include <functional>

class QEvent;
class QPushButton;

// True when the key press was one of the two and its action ran.
bool HandleItemGridKeys(QEvent *event, QPushButton *modify, QPushButton *remove, const std::function<void()> &onModify,
                        const std::function<void()> &onDelete);
