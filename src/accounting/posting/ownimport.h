#pragma once
// The import of own miscellaneous items from a workbook ("Import"): every row of the
// first sheet under the headings, until the first row without a debit account, becomes
// one item of the document with its debit and its credit posting. A row the server
// refuses is reported and the run goes on; nothing of a cell reaches a statement but as
// a bound value.

#include <QDate>
#include <QDialog>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// One row of the sheet, as read (columns A to J).
struct TOwnImportRow
{
    QString debit, credit, costCentre, amount, remark, variableSymbol, business, orderNumber, make, customer;
};
// The rows of the sheet's cells: row 1 holds headings, row 1000 is never read, the first
// row whose cell A is empty ends the list.
QList<TOwnImportRow> OwnImportRows(const QList<QStringList> &cells);
// The make cell split at its first point into the main make and the make; without a
// point, all but the last character and nothing.
QPair<QString, QString> OwnImportMakeParts(const QString &cell);
// The amount with every "." read as the decimal separator; ok false for no number.
double OwnImportAmount(const QString &cell, bool *ok);

class Timport_Form : public QDialog
{
    Q_OBJECT
public:
    Timport_Form(const QString &headId, const QString &number, const QDate &date, QWidget *owner = nullptr);

    QLineEdit *Edit7 = nullptr;
    QComboBox *telep = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QPushButton *button1 = nullptr, *btnFile = nullptr;

    void button1Click();
    // The run over the workbook's rows.
    void convert();

private:
    // One turnover row of the item; false (with the memo written) on a server error.
    void fok_forg_ins(const TOwnImportRow &row, bool debit, int itemId, const QString &site, const QVariantMap &dims);
    QVariantMap lookups(const TOwnImportRow &row);
    QString m_headId, m_number;
    QDate m_date;
};

// Opens the import for the document; the caller reads the items again afterwards.
void ShowAccountingImport(QWidget *owner, const QString &headId, const QString &number, const QDate &date);
