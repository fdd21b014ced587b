#pragma once
// The parts the print dialogs share: the printer panel (printer list and the chosen
// printer's state, type, port and comment) and the export pages (file name with
// "Tallóz"; recipient with its chooser button, subject and text). Each window names
// the controls as its own.

#include <QStringList>

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class QWidget;

struct TPrinterPanel
{
    QComboBox *printers = nullptr;
    QLabel *status = nullptr, *type = nullptr, *port = nullptr, *comment = nullptr;
    QFormLayout *layout = nullptr;
};

// The controls with the object names given (status, type, port, comment labels).
TPrinterPanel CreatePrinterPanel(QWidget *parent, const char *status, const char *type, const char *port,
                                 const char *comment);
// Shows the chosen printer's details (a panel may leave out the type, port and comment
// labels); false when there is no printer chosen or its details cannot be read (the
// reason then stands as the status, in red).
bool ShowPrinterState(const TPrinterPanel &panel);
// Lists the printers with the default one marked and chosen (none chosen without one).
void FillPrinterList(QComboBox *printers, const QStringList &names, int defaultIndex);
// The name a print job from the dialog carries when its report names none: the title of
// the window the dialog was opened from.
QString PrintJobTitle(const QWidget *dialog);
// A window's caption without the program-wide suffix (user, server, copy): what a page
// heading, a job or a file is named after. The page header names the server already.
QString CaptionWithoutSuffix(QString caption);

struct TExportPages
{
    QTabWidget *pages = nullptr;
    QWidget *fileTab = nullptr, *mailTab = nullptr;
    QLineEdit *fileName = nullptr;
    QPushButton *browse = nullptr;
    QLineEdit *address = nullptr;
    QToolButton *chooseAddress = nullptr;
    QLineEdit *subject = nullptr;
    QPlainTextEdit *text = nullptr;
};

struct TExportPageNames
{
    const char *fileName, *address, *chooseAddress, *subject, *text;
};

// The two pages; only the windows' mode buttons switch between them.
TExportPages CreateExportPages(QWidget *parent, const TExportPageNames &names);
