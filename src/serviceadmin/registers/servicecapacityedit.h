#pragma once
// The workshop's capacity table of the site (`Tservice_capacity_frm`, "Szerviz
// kapacitások"): for a brand and work type, or for a piece of equipment, the day's
// consecutive time slots with a capacity for every weekday. The slots are edited in
// memory and written back as a whole.

#include "controls/zform.h"

#include <memory>

class QPushButton;
class TDataSource;
class TZDBLookupComboBox;
class TZMemTable;
class TZcxGrid;
class TZcxGridDBTableView;

class Tservice_capacity_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tservice_capacity_frm(QWidget *owner = nullptr);
    ~Tservice_capacity_frm() override;

    TZDBLookupComboBox *dbc_instrument = nullptr, *cdb_jobtype = nullptr, *dbc_brand = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    QPushButton *b_new = nullptr, *btn_delete = nullptr, *cus_save = nullptr, *user_print = nullptr,
                *user_export = nullptr, *user_close = nullptr;

    TZMemTable *Rows() const { return m_cus.get(); }
    int BrandId() const;
    int WorkTypeId() const;
    int InstrumentId() const;

    void refresh();
    void b_newClick();
    void btn_deleteClick();
    void cus_saveClick();
    // Moves each slot's end before the next one's start; false (after "Hibás érték")
    // for an overlapping or reversed slot.
    bool verify_times();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void selectionChanged(TZDBLookupComboBox *chosen);

    std::unique_ptr<TZMemTable> m_cus;
    std::unique_ptr<TDataSource> m_source;
    bool m_right = false, m_shown = false;
};

void ShowServiceCapacityRegister(QWidget *owner);
