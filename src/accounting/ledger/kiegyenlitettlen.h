#pragma once
// "Kiegyenlítettlen bejövő számlák": the incoming invoices of a VAT date range that are
// not settled in full as of a last settlement date, with their VAT figures; a row opens
// its posting. The VAT list opens it for its VAT period.

#include "controls/zform.h"

#include <QDate>

#include <memory>

class TDataSource;
class TZButton;
class TZDateEdit;
class TZcxGrid;
class TZcxGridDBTableView;
class TZRpcClientDBQuery;
class QWidget;

class TkiegyenlitettlenForm : public TZForm
{
    Q_OBJECT
public:
    // The days after a VAT period's end up to which its settlements count.
    static constexpr int kSettlementDays = 20;

    explicit TkiegyenlitettlenForm(QWidget *owner = nullptr);
    ~TkiegyenlitettlenForm() override;

    static TkiegyenlitettlenForm *Instance();

    // Binds the three dates and opens the list; false (with a message) when a date is
    // missing or the range is reversed.
    bool keres();
    // The current invoice into the posting window, then the list again.
    void kontir();
    // The VAT period's dates, its last settlement date 20 days after its end, the filter
    // panel locked.
    void SetVatPeriod(const QDate &from, const QDate &to);
    int RowCount() const;

    QWidget *pnlFilter = nullptr;
    TZDateEdit *dattol = nullptr, *datig = nullptr, *vdat = nullptr;
    TZButton *btnPeriod = nullptr, *btnKereses = nullptr, *btnKontir = nullptr, *btnLista = nullptr,
             *btnKilepes = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZRpcClientDBQuery *qryBizonylatok() const { return m_query.get(); }

private:
    void choosePeriod();
    void printList();

    std::unique_ptr<TZRpcClientDBQuery> m_query;
    std::unique_ptr<TDataSource> m_source;
};

// The menu's window: one at a time (an open one comes to the front), modeless, its dates
// empty.
void ShowUnsettledInvoices(QWidget *owner);
// The list of a VAT period, modal; the window is freed afterwards.
void ShowUnsettledInvoicesForVatPeriod(QWidget *owner, const QDate &from, const QDate &to);
