#pragma once
// "Bill Of Materials" of the repair shown in the claim window: labour, parts and
// miscellaneous expenses on their pages with the dealer's and the importer's totals, the
// DAWA percentage that scales them, deleting lines and the importer's acceptance of a
// line's quantity; and the expense line dialog "Miscellaneous Expenses".

#include "controls/zform.h"

#include <memory>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QTabWidget;
class TDataSource;
class TIMP_GWE_Witem_labour_frm;
class TIMP_GWE_Witem_part_frm;
class TIMP_GWE_Workform_frm;
class TZButton;
class TZcxGrid;
class TZcxGridDBTableView;
class TZCustomNumEdit;
class TZEdit;
class TZRpcClientDBDataset;

class TIMP_GWE_Witem_misc_frm : public TZForm
{
    Q_OBJECT
public:
    TIMP_GWE_Witem_misc_frm(TIMP_GWE_Workform_frm *claim, QWidget *owner = nullptr);
    QComboBox *lcb_expenseCode = nullptr;
    TZEdit *e_invoice = nullptr, *e_days = nullptr, *e_description = nullptr;
    TZCustomNumEdit *e_hours = nullptr, *e_amount = nullptr;
    TZButton *btnOk = nullptr, *btnCancel = nullptr;
    // Mode 0 new, 1 edit, 2 view (OK does nothing); true when a line was written.
    bool ShowLine(int mode);

private:
    bool saveLine();
    TIMP_GWE_Workform_frm *m_claim;
    int m_mode = 0;
};

class TIMP_GWE_Workform_Details_frm : public TZForm
{
    Q_OBJECT
public:
    explicit TIMP_GWE_Workform_Details_frm(TIMP_GWE_Workform_frm *claim);
    ~TIMP_GWE_Workform_Details_frm() override;

    QTabWidget *pages = nullptr;
    TZcxGrid *grid[3] = {};
    TZcxGridDBTableView *tv[3] = {};
    // Per page (0 labour, 1 parts, 2 misc): requested, accepted, DAWA%, requested after DAWA.
    TZEdit *e_requested[3] = {}, *e_accepted[3] = {}, *e_dawa[3] = {}, *e_afterDawa[3] = {};
    TZEdit *e_impRequested[3] = {}, *e_impPaid[3] = {}, *e_impAfterDawa[3] = {};
    QWidget *gb_importer[3] = {};
    QPlainTextEdit *m_importerComments[3] = {}, *m_fordComments[3] = {};
    TZButton *btnNew = nullptr, *btnEdit = nullptr, *btnDelete = nullptr, *btnAccept = nullptr, *btnView = nullptr,
             *btnCancel = nullptr;
    TIMP_GWE_Witem_misc_frm *misc_dialog() const { return m_misc.get(); }
    TIMP_GWE_Witem_part_frm *part_dialog() const { return m_part.get(); }
    TIMP_GWE_Witem_labour_frm *labour_dialog() const { return m_labour.get(); }

    // Page 1 labour, 2 parts, 3 misc.
    void ShowBillOfMaterials(int page);
    void CountPage(int page);
    void EditBomLine(int mode);
    void DeleteLine();
    void AcceptQuantity();

private:
    TZRpcClientDBDataset &lines(int page) const;
    int currentPosition(int page) const;
    TIMP_GWE_Workform_frm *m_claim;
    bool m_loading = false;
    std::unique_ptr<TDataSource> m_sources[3];
    std::unique_ptr<TIMP_GWE_Witem_misc_frm> m_misc;
    std::unique_ptr<TIMP_GWE_Witem_part_frm> m_part;
    std::unique_ptr<TIMP_GWE_Witem_labour_frm> m_labour;
};
