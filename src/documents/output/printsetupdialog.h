#pragma once
// The print dialog of a report or a list ("Nyomtató beállítás"): the printer, the first
// and the last page and the copies of one print, asked before it goes to the printer.

#include "controls/zform.h"

#include <QString>

class QComboBox;
class QLabel;
class QSpinBox;
class TZButton;

class TPrintSetupDialog : public TZForm
{
    Q_OBJECT
public:
    explicit TPrintSetupDialog(QWidget *parent = nullptr);

    QComboBox *cbPrinter = nullptr;
    // The chosen printer's state, in the print dialog's words and colours.
    QLabel *lbStatus = nullptr;
    QSpinBox *sePageFrom = nullptr, *sePageTo = nullptr, *seCopies = nullptr;
    TZButton *btnOk = nullptr, *btnMegsem = nullptr;

    // A first page after the last is refused; otherwise the dialog closes with OK.
    void Confirm();
};

// What one print takes: pages (0: all), copies and the printer (empty: the default one).
struct TPrintSettings
{
    int fromPage = 0, toPage = 0, copies = 1;
    QString printer;
};

// Asks for the settings of a print of pageCount pages, starting from the given ones (the
// last page always proposed as the report's last); false when the user cancels.
bool AskPrintSettings(QWidget *owner, TPrintSettings &settings, int pageCount);
