#pragma once
// "Havi zárás" (mode 'C'): the month close of the general ledger. The recent closes are
// listed, the next close date is proposed (the last day of the month after the last close),
// a close on a date already closed is refused, the last close can be deleted and a close's
// posting opened. "Átértékelés" (mode 'R'): the revaluation of a currency's balances at a
// central rate between two accounts, with its document number from a prefix, deleted or
// reversed ("Storno"). Each run is booked by the server.

#include "controls/zform.h"

#include <QDate>

#include <memory>

class QLineEdit;
class QWidget;
class TDataSource;
class TZComboBox;
class TZCurrencyEdit;
class TZEdit;
class TZButton;
class TZDateEdit;
class TZcxGrid;
class TZcxGridDBTableView;
class TZRpcClientDBQuery;

class Tfrm_month_close : public TZForm
{
    Q_OBJECT
public:
    explicit Tfrm_month_close(QWidget *owner = nullptr, QChar mode = u'C');
    ~Tfrm_month_close() override;

    void Refresh();
    void Run();
    void DeleteLast();
    void ShowPosting();
    void UpdateButtons();
    void Reverse();
    // The document number of the prefix: the mode letter (not for CZ and SK), the prefix and
    // its next serial in five digits; typed by hand without a prefix.
    void NumberFromPrefix();
    void UpdateRate();
    QChar Mode() const { return m_mode; }
    // The next serial of a prefix in five digits.
    static QString PaddedSerial(int serial);
    QDate LastDate() const { return m_last; }
    int RowCount() const;

    // The proposal after a last close: the last day of the following month.
    static QDate ProposedCloseDate(const QDate &last);

    TZDateEdit *CE_datum = nullptr, *Dedit_New_cdate = nullptr;
    TZButton *btnKilepes = nullptr, *btnZaras = nullptr, *btnTorles = nullptr, *btnKontir = nullptr,
             *btnStorno = nullptr;
    // The revaluation's fields.
    QWidget *revaluation = nullptr;
    TZComboBox *dblcmbx_currency = nullptr, *cmbxprefix = nullptr;
    // The rate is a number field: a letter is not taken.
    TZCurrencyEdit *ebx_central_price = nullptr;
    TZEdit *tmeFokonyvi_szam = nullptr, *kmeFokonyvi_szam = nullptr, *bizsz = nullptr, *megj1 = nullptr;
    QLineEdit *tebxfkvszam = nullptr, *kebxfkvszam = nullptr;
    TZButton *btnTfkv = nullptr, *btnKfkv = nullptr;
    int debitId = 0, creditId = 0;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZRpcClientDBQuery *Q_closes() const { return m_query.get(); }

private:
    int nextSerial(const QString &prefix) const;
    QChar m_mode;
    QDate m_last;
    std::unique_ptr<TZRpcClientDBQuery> m_query;
    std::unique_ptr<TDataSource> m_source;
};

// Needs the right "konyvfunc_fkv_nyitas"; shows the window modally in its mode.
void ShowMonthClose(QWidget *owner = nullptr, QChar mode = u'C');
