#pragma once
// The excise export of stock vouchers ("Kompakt Zoll bizonylat export"): the export records
// not yet exported (or those exported in a month), and the export of the current record
// into a ".csx" file that the server makes and the window copies into the folder of the
// system parameter kompakt_zoll_export_dir, from which the excise program imports it.

#include "controls/zform.h"

#include <memory>

class TDataSource;
class TZButton;
class TZDateIntervalEdit;
class TZRadioGroup;
class TZRpcClientDBDataset;
class TZcxGridDBTableView;

class Tkompakt_zoll_invoice_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tkompakt_zoll_invoice_frm(QWidget *owner = nullptr);
    ~Tkompakt_zoll_invoice_frm() override;

    TZRadioGroup *rg_state = nullptr;
    TZDateIntervalEdit *de_interval = nullptr;
    TZButton *b_search = nullptr;
    TZButton *b_export = nullptr;
    TZButton *b_close = nullptr;
    TZcxGridDBTableView *tv = nullptr;

    TZRpcClientDBDataset *q() const { return m_list.get(); }
    // The folder of kompakt_zoll_export_dir, read when the window is made.
    QString ExportFolder() const { return m_folder; }

    void Search();
    // Exports the current record; true when its file reached the export folder.
    bool do_export();
    void FilterChanged();

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<TZRpcClientDBDataset> m_list;
    std::unique_ptr<TDataSource> m_source;
    QString m_folder;
    bool m_searchedOnShow = false;
};

// The window from the menu; the message of the missing setting instead when the folder
// is not set.
void ShowKompaktZollExport(QWidget *owner);
// After a voucher is saved: the first record not yet exported is exported without a window.
void RunKompaktZollExport(QWidget *owner);

void RegisterKompaktZollExport();
