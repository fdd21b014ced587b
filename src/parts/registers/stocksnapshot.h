#pragma once
// The parameters of the dead-stock exchange ("Készlet küldés paraméterek"): for each
// parameter set (saved criteria of window 142) the destination, the brand, which stock is
// sent and received, and for Ford whether the exchange runs with every Ford dealer or only
// with the users of this system.

#include "controls/zform.h"

#include <memory>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QPushButton;
class QWidget;
class TDataSource;
class TZMemTable;
class TZcxGrid;
class TZcxGridDBTableView;

class Tstock_snapshot_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tstock_snapshot_frm(QWidget *owner = nullptr);
    ~Tstock_snapshot_frm() override;

    TZcxGridDBTableView *tv = nullptr;
    QComboBox *dbc_dest = nullptr, *dbc_brand = nullptr;
    QGroupBox *rgrp_send_storetype = nullptr, *grp_dest_type = nullptr, *rgrp_receive_storetype = nullptr,
              *grp_receive_dest_type = nullptr;
    QWidget *pnl_edit = nullptr, *pnl_buttons = nullptr;
    QPushButton *b_modify = nullptr, *b_close = nullptr, *b_ok = nullptr, *b_cancel = nullptr, *b_new = nullptr,
                *b_delete = nullptr;

    // The item index of a radio group (0 or 1) and setting it.
    static int ItemIndex(QGroupBox *group);
    static void SetItemIndex(QGroupBox *group, int index);

    void loadSets();
    void loadCurrent();
    void b_modifyClick();
    void b_okClick();
    void b_cancelClick();

private:
    void brandChanged();
    void setEditing(bool editing);
    QString currentKey() const;

    TZcxGrid *m_grid = nullptr;
    std::unique_ptr<TZMemTable> m_sets;
    std::unique_ptr<TDataSource> m_source;
    bool m_hospice = false;
};
