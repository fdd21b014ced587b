#pragma once
// "Havi zárás": the month close of the general ledger. The recent closes are listed, the
// next close date is proposed (the last day of the month after the last close), a close on
// a date already closed is refused, the last close can be deleted and a close's posting
// opened. Each close is booked by the server.

#include "controls/zform.h"

#include <QDate>

#include <memory>

class TDataSource;
class TZButton;
class TZDateEdit;
class TZcxGrid;
class TZcxGridDBTableView;
class TZRpcClientDBQuery;

class Tfrm_month_close : public TZForm
{
    Q_OBJECT
public:
    explicit Tfrm_month_close(QWidget *owner = nullptr);
    ~Tfrm_month_close() override;

    void Refresh();
    void Run();
    void DeleteLast();
    void ShowPosting();
    void UpdateButtons();
    QDate LastDate() const { return m_last; }
    int RowCount() const;

    // The proposal after a last close: the last day of the following month.
    static QDate ProposedCloseDate(const QDate &last);

    TZDateEdit *CE_datum = nullptr, *Dedit_New_cdate = nullptr;
    TZButton *btnKilepes = nullptr, *btnZaras = nullptr, *btnTorles = nullptr, *btnKontir = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZRpcClientDBQuery *Q_closes() const { return m_query.get(); }

private:
    QDate m_last;
    std::unique_ptr<TZRpcClientDBQuery> m_query;
    std::unique_ptr<TDataSource> m_source;
};

// Needs the right "konyvfunc_fkv_nyitas"; shows the window modally.
void ShowMonthClose(QWidget *owner = nullptr);
