#pragma once
// How the print units write values: amounts with the run's thousand and decimal
// separators, dates in the short date format, quantities in the shortest form, and the
// copy-count question they share.

#include "base/formatsettings.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class Tdata_mod;
class Tfrm_Connecting;

QString PrintMoney(double value, int decimals, const TFormatSettings &formats);
// Empty for a value that is no date.
QString PrintDate(const QVariant &value, const TFormatSettings &formats);
QString PrintNumber(double value);
// A quantity in the shortest form with the run's decimal separator ("4,5").
QString PrintQuantity(double value, const TFormatSettings &formats);

// The mark a printed copy carries: the copy's own name (may be empty) followed by the
// text of 1005435 once the document has been printed before, so that a reprint is never
// taken for the original.
QString CopyMark(const QString &copyName, double printCount);

// Asks how many copies to print (the caption of text 1011898); 0 when cancelled.
int AskCopyCount(int copies);
// Tests answer the question here.
std::function<int(int copies)> &CopyCountHook();

// The data module while a session is open (the print units read their values through
// it), or null; a system flag through it, false without a session.
Tdata_mod *PrintDataModule();
bool PrintSysFlag(const char *code);

// The window that tells a print is being prepared: its caption names the copy being
// composed; hidden when released. Nothing is shown without a GUI.
class TPrintWaitWindow
{
public:
    TPrintWaitWindow();
    ~TPrintWaitWindow();
    void show(const QString &text);
    void hide();

private:
    std::unique_ptr<Tfrm_Connecting> m_window;
};

// A document's print language: 0 or a language the language source does not know
// becomes the default print language.
int PrintLanguageOrDefault(int languageId);
