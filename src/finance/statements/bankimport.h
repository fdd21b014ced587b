#pragma once
// The spreadsheet import of bank items ("Bank import", `Tbank_import_Form`): one lump-sum
// item of the statement under entry (a factoring company's or a card acquirer's payment)
// replaced by the payments its spreadsheet lists.

#include "controls/zform.h"

#include <QList>
#include <QStringList>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TDataSet;
class TZComboEdit;
class TZCurrencyEdit;
class TZFilenameEdit;
class TbankForm;

struct TBankImportArgs
{
    TbankForm *statement = nullptr;
    QString accountNumber;
    qint64 expected = 0;
    int firstItemNumber = 0;
    // The replaced item's side: the payments are written on it.
    bool credit = true;
};

class Tbank_import_Form : public TZForm
{
    Q_OBJECT
public:
    explicit Tbank_import_Form(const TBankImportArgs &args);

    TZFilenameEdit *Edit7 = nullptr;
    TZComboEdit *jogcim_choi = nullptr, *jogcim_choi_k = nullptr;
    QLabel *jogcim_szoveg = nullptr, *jogcim_szoveg_k = nullptr;
    QComboBox *tip_RadioGroup = nullptr;
    TZCurrencyEdit *szazalek = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QPushButton *button1 = nullptr;

    qint64 Loaded() const { return m_loaded; }
    // Takes a booking title by id into the payments' (or the commission's) fields.
    bool TakeTitle(int bookId, bool commission);
    void button1Click();
    void ShowImportLog(const QString &text);

private:
    void convert();
    void typeChanged();
    void chooseTitle(bool commission);
    bool writeItem(qint64 amount, const QString &partner, const QString &account, const QString &invoice,
                   int titleId, const QString &description, const QString &titleName);

    TBankImportArgs m_args;
    TDataSet *m_titles = nullptr;
    int m_titleId = 0, m_commissionTitleId = 0, m_counter = 1;
    qint64 m_loaded = 0;
    QList<QWidget *> m_cardOnly;
};

// True when the last run loaded exactly the expected amount.
bool ShowBankImport(const TBankImportArgs &args);

// The cells of a workbook's first sheet from A1 to the last cell, row by row as texts;
// false when the file does not open as a workbook.
bool ReadWorkbookCells(QObject *owner, const QString &fileName, const QString &lastCell, QList<QStringList> &cells);
