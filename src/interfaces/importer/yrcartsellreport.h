#pragma once
// The parts sales report for the importer ("Alkatrész értékesítés riport importőrnek"): on
// a dealer's system the report of a period is made by the importer connection, shown and
// sent; on the importer's own system (SYSTEM_TYPE 4) the dealers' sent reports are listed
// with the importer's purchase price, and nothing is sent.

#include "controls/zform.h"

#include <memory>

class TDataSource;
class TZButton;
class TZDateEdit;
class TZLabel;
class TZcxGrid;
class TZcxGridDBTableView;
class TZRpcClientDBDataset;

class Tyrc_art_sell_report_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tyrc_art_sell_report_frm(QWidget *owner = nullptr);
    ~Tyrc_art_sell_report_frm() override;

    TZDateEdit *de_from = nullptr, *de_to = nullptr;
    TZButton *btn_period = nullptr, *btn_search = nullptr, *btn_send = nullptr, *btn_exit = nullptr;
    TZcxGrid *cx_grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZRpcClientDBDataset *mem_items() const { return m_items.get(); }
    int Preset() const { return m_preset; }

    void btn_searchClick();
    void btn_sendClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    // Every way out ("Odísť", Escape, the window's close box) keeps the window's size.
    void done(int result) override;

private:
    bool m_importer = false;
    int m_preset = 6;
    std::unique_ptr<TZRpcClientDBDataset> m_items;
    std::unique_ptr<TDataSource> m_source;
};

void ShowArtSellReport();
