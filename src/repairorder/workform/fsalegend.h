#pragma once
// The legend of the recall (FSA) icons of the repair order: each icon of the status button
// with what it means, shown beside the help button until the user closes it.

#include <QDialog>

class Tford_fsa_icon_help_frm : public QDialog
{
    Q_OBJECT
public:
    explicit Tford_fsa_icon_help_frm(QWidget *owner);
};

// Places the legend with its right edge at x and its top at y (screen coordinates) and
// shows it modally; it is freed when it closes.
void ShowFordFsaIconHelp(QWidget *owner, int x, int y);
