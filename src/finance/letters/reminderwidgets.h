#pragma once
// What the payment-reminder windows share: the partner box with its address memo, the
// values of a grid's rows, the language the reminder names are read in, and the windows'
// layout of criteria, two grids and a row of buttons.

#include <QList>
#include <QVariant>

#include <functional>

class QGridLayout;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class TZComboEdit;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;

// The language index + 1, as the reminder type names and layouts are kept by.
int ReminderLanguage();
// The record position of the grid's current row; -1 without one.
int ReminderFocusedRow(TZcxGridDBTableView *view, TZRpcClientDBQuery *rows);
// A column's value at a record position; null out of range or for an unknown column.
QVariant ReminderRowValue(TZRpcClientDBQuery *rows, int position, const char *field);
// The value of the current row.
QVariant ReminderCurrentValue(TZcxGridDBTableView *view, TZRpcClientDBQuery *rows, const char *field);

// The partner box: the button chooses a partner into customerId; typing forgets it, clears
// the memo and runs cleared.
void MakeReminderPartnerBox(QWidget *owner, TZComboEdit *&edit, QPlainTextEdit *&memo, int &customerId,
                            const std::function<void()> &cleared);
// Criteria on top, the two grids one above the other, the buttons below with the exit on
// the right.
void LayOutReminderWindow(QWidget *owner, QGridLayout *criteria, QWidget *upper, QWidget *lower,
                          const QList<QPushButton *> &buttons, QPushButton *exit);
