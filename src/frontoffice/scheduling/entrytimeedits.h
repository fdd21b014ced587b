#pragma once
// The date and time edits of the schedule entry dialogs: a day with its calendar popup and
// a time of day in hours and minutes, read back together as one moment; and the rows of
// those dialogs' grids that carry them, and a value's editor with its chooser button.

#include <QDateTime>

#include <functional>

class QDateEdit;
class QGridLayout;
class QLineEdit;
class QTimeEdit;
class QWidget;
class TZButton;

QDateEdit *NewEntryDateEdit(QWidget *parent, const char *name, const QDate &value);
QTimeEdit *NewEntryTimeEdit(QWidget *parent, const char *name, const QTime &value);
// The day and the time's hours and minutes.
QDateTime EntryTime(const QDateEdit *date, const QTimeEdit *time);

// The "Kezdés" and "Befejezés" rows of the grid from row on: date edits datefrom and dateto
// in column 1, time edits timefrom and timeto in column 2.
struct TEntryPeriodEdits
{
    QDateEdit *datefrom = nullptr, *dateto = nullptr;
    QTimeEdit *timefrom = nullptr, *timeto = nullptr;
};
TEntryPeriodEdits AddEntryPeriodRows(QGridLayout *grid, int row, const QDateTime &start, const QDateTime &end);
// A labelled row of the grid with a line edit and its "..." button (columns 1 to 3).
QLineEdit *AddEntryChooserRow(QGridLayout *grid, int row, const QString &label, const QString &text,
                              const char *editName, const char *buttonName, TZButton *&button);
// The worker editor of an entry dialog: its button and leaving it with a name but no chosen
// worker run choose; typing clears the chosen worker unless setting says the dialog itself
// is setting the name.
void WireEntryWorkerEditor(QWidget *dialog, QLineEdit *edit, TZButton *button, int &workerId, const bool &setting,
                           const std::function<void()> &choose);
