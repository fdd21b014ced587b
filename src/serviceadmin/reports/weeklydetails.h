#pragma once
// The weekly report's detail lists: the repair orders opened in the week with their
// reception marks, and those closed by an invoice or an internal voucher with their hours
// and parts. The queries belong to the weekly report window; this window shows them, opens
// a row's repair order and prints or exports a grid.

#include "controls/zform.h"

#include <memory>

class QTabWidget;
class TDataSet;
class TDataSource;
class TZButton;
class TZcxGrid;
class TZcxGridDBTableView;

class Twekly_details : public TZForm
{
    Q_OBJECT
public:
    Twekly_details(QWidget *owner, TDataSet *opened, TDataSet *invoiced);
    ~Twekly_details() override;

    QTabWidget *pg_details = nullptr;
    QWidget *ts_open = nullptr, *ts_close = nullptr;
    TZcxGrid *grid_open = nullptr, *grid_close = nullptr;
    TZcxGridDBTableView *tv_open = nullptr, *tv_close = nullptr;
    TZButton *BitBtn3 = nullptr, *b_print = nullptr, *ZButton3 = nullptr, *kilepbtn = nullptr;

    void tv_openDblClick();

private:
    std::unique_ptr<TDataSource> ds_opened, ds_invoiced;
    TDataSet *m_opened, *m_invoiced;
};
