#pragma once
// The Mercedes-Benz (and Smart) callback campaigns: a workbook of VINs (column A) and
// campaign codes (column B) is read in blocks of 1000 rows; each run of one code writes
// its campaign head, each row one item; three blank rows end the list; refused rows are
// logged with columns A and E.

#include "controls/zform.h"

class QPlainTextEdit;
class TZButton;
class TZEdit;
class TZFilenameEdit;

class TZOVChooser;
class TZOVLocalProvider;

class Tmercedes_callback_frm : public TZForm
{
    Q_OBJECT
public:
    Tmercedes_callback_frm(QWidget *owner, bool smart);

    TZFilenameEdit *Edit7 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    TZEdit *Edit2 = nullptr, *Edit3 = nullptr;
    TZButton *button1 = nullptr, *Button2 = nullptr;
    // The window's own office package, chosen with the chooser button.
    TZOVLocalProvider *Provider = nullptr;
    TZOVChooser *ZOVChooser1 = nullptr;

    void convert();

private:
    void button1Click();
    void logRow(const QString &first, const QString &fifth, const QString &message);

    bool m_stop = false;
    int m_rows = 0, m_written = 0;
};

namespace qiro::mercedes {
void RegisterMercedesCallbackImport();
}
