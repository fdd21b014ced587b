#pragma once
// The warehouses of a site ("Raktár"), listed by the make they serve: name, store
// type, stock number, storage overhead, memo, the excise, snapshot and transfer flags,
// cost centre and the makes served. A warehouse that holds stock is never deleted.

#include "masterdata/register/masterregister.h"

class QComboBox;
class QListWidget;

class Tstock_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tstock_frm(QWidget *owner = nullptr);
    QComboBox *dbc_site = nullptr;
    QComboBox *dbc_brand = nullptr;
    int SiteId() const;
    int BrandId() const;
    // F2 on the site list: the site register as chooser.
    void dbc_siteChoose();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

class Tstock_insupd_frm : public TMasterEditDialog
{
    Q_OBJECT
public:
    explicit Tstock_insupd_frm(QWidget *owner = nullptr);
    QListWidget *lb_brands = nullptr;
    TZButton *b_brand_new = nullptr;
    TZButton *b_brand_del = nullptr;
    // The flags' effects on the other fields.
    void FlagsChanged();
    void LoadBrands();
    void b_brand_newClick();
    void b_brand_delClick();
};

namespace qiro::parts {
const masterdata::TRegisterDef &WarehouseRegister();
} // namespace qiro::parts

void ShowWarehouseRegister(QWidget *owner);
