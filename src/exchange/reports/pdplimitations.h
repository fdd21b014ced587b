#pragma once
// The importer data-supply limitations of documents ("Importőri adatszolgáltatás
// korlátozások"): searched through the importer's interface, created, changed and viewed
// in the limitation window of a document.

#include "controls/zform.h"

#include <QVariant>

#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TDataSource;
class TZcxGridDBTableView;
class TZComboEdit;
class TZDateEdit;
class TZRpcClientDBDataset;

class Timporter_pdp_limitation_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Timporter_pdp_limitation_frm(QWidget *owner = nullptr);
    ~Timporter_pdp_limitation_frm() override;

    QLineEdit *eb_repair_order_number = nullptr, *eb_invoice_number = nullptr, *eb_vehicle_negotiation_number = nullptr;
    QLineEdit *cmbe_new_vehicle_order_no = nullptr, *cmbe_used_vehicle_order_no = nullptr, *eb_memo = nullptr;
    // The user edits choose a worker by the typed text (their button); the value is the user's id.
    TZComboEdit *cmbe_record_create_user = nullptr, *cmbe_record_modify_user = nullptr;
    TZDateEdit *de_create_from = nullptr, *de_create_to = nullptr, *de_modify_from = nullptr, *de_modify_to = nullptr;
    QCheckBox *cb_disable_transmission = nullptr, *cb_hide_customer = nullptr;
    QPushButton *b_new_order_search = nullptr, *b_used_order_search = nullptr;
    QPushButton *b_search = nullptr, *b_new = nullptr, *b_modify = nullptr, *b_list = nullptr, *b_log = nullptr,
                *b_close = nullptr;
    TZcxGridDBTableView *grid = nullptr;
    TZRpcClientDBDataset *Rows() const { return m_rows.get(); }

    // The filter document and whether it holds a selective filter.
    QVariant FilterDocument(bool *selective = nullptr) const;
    void Search();
    void NewOrModify(bool modify);
    void View();
    int CurrentId() const { return m_currentId; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateButtons();
    QVariantMap currentRow() const;
    std::unique_ptr<TZRpcClientDBDataset> m_rows;
    std::unique_ptr<TDataSource> m_source;
    int m_currentId = 0;
    bool m_updating = false;
};

void ShowImporterPdpLimitationList(QWidget *owner);
void RegisterPdpLimitations();
