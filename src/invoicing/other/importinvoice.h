#pragma once
// The external invoice import ("Számla import", `Timport_invoice_frm`): invoices issued
// in another program or received on paper, one per row of a workbook read through the
// office layer's file-based reader. The header row must hold the ten columns; each row
// goes to IMPORT_EXTERNAL_INVOICE, which creates the whole invoice or refuses the row
// with its reason, so a row is never imported in part. Problems are listed per row in
// the window and in a log file in the user's cache folder.

#include "controls/zform.h"

#include <QDate>
#include <QStringList>
#include <QVariant>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace qiro::invoicing {

// The ten columns by their header texts, in the order the procedure takes them.
const QStringList &ExternalInvoiceColumns();
// The column (0-based) of each header text in the header row, -1 when missing; a later
// column with the same text wins.
QList<int> FindExternalInvoiceColumns(const QVariantList &headerRow);
// A date cell as sent: a number (or date) as yyyy-mm-dd, text unchanged, empty as null.
QVariant ExternalInvoiceDate(const QVariant &cell);

} // namespace qiro::invoicing

class Timport_invoice_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Timport_invoice_frm(QWidget *owner = nullptr);

    QLineEdit *Edit7 = nullptr;
    QToolButton *Edit7Button = nullptr;
    QCheckBox *cb_kimeno = nullptr, *cb_bejovo = nullptr;
    QComboBox *dbc_prefix = nullptr, *dbc_book = nullptr, *dbc_bank_paytype = nullptr, *dbc_cash_paytype = nullptr;
    QLineEdit *e_linenumber = nullptr, *e_processed = nullptr;
    QPushButton *button1 = nullptr, *Button2 = nullptr;
    QPlainTextEdit *memo = nullptr;

    bool stopRequested = false;
    // The log file of the last run.
    QString logFileName;

    void cb_bejovoClick(QCheckBox *sender);
    void button1Click();
    void Button2Click();
    void Edit7ButtonClick();

private:
    bool import();
    void log(const QString &line);
    QString m_logText;
};

void ShowExternalInvoiceImport(QWidget *owner = nullptr);
