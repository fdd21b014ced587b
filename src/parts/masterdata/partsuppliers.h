#pragma once
// The part suppliers ("Alkatrész szállítók"): the partners parts are bought from, per
// brand and article group, with their supplier-level settings and the brands that may
// use their electronic delivery notes; from the store menu and as the supplier chooser
// of the part windows. A record is read and written back as one document, so values
// this window does not show are kept.

#include "masterdata/register/masterregister.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QListWidget;
class QPlainTextEdit;
class TZComboEdit;

class Tpart_suppliers_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tpart_suppliers_frm(QWidget *owner = nullptr);
    QComboBox *dbc_brand = nullptr;
    int BrandId() const;
    void SetBrandId(int brandId);
};

class Tpart_suppliers_insupd_frm : public TMasterEditDialog
{
    Q_OBJECT
public:
    explicit Tpart_suppliers_insupd_frm(QWidget *owner = nullptr);

    TZComboEdit *ce_supplier = nullptr;
    QPlainTextEdit *m_supplier = nullptr;
    QComboBox *dbc_brand = nullptr, *dbc_artgroup = nullptr, *dbc_qrcode = nullptr, *dbc_new_brand = nullptr;
    QCheckBox *chk_system_type = nullptr, *chk_deleted = nullptr;
    QDoubleSpinBox *ne_margin = nullptr, *ne_complain_fee = nullptr;
    QListWidget *lb_brands = nullptr;
    TZButton *b_brand_new = nullptr, *b_brand_del = nullptr;

    int supplierId = 0;
    // The record as the server gave it; written back changed.
    QVariant document;

    // Reads the record (mode and id set) into the fields.
    void LoadDocument();
    void AddBrand(int brandId);
    void btn_SaveClick();

private:
    void loadArtgroups();
};

namespace qiro::parts {
const masterdata::TRegisterDef &PartSupplierRegister();
} // namespace qiro::parts

struct TPartSuppliersArgs
{
    int brandId = 0;
    int supplierId = 0;
    QString supplierGuid;
    bool newAllowed = true, modifyAllowed = true, browseOnly = false;
    QString searchText;
};

// The window; on "&Kiválaszt" true with the chosen supplier and its guid in args.
bool OpenPartSuppliers(TPartSuppliersArgs &args);
// The chosen supplier, else the current one.
int ChoosePartSupplier(int brandId, int currentId, bool newAllowed, bool modifyAllowed, bool browseOnly,
                       const QString &searchText, QString *name = nullptr, const QString &currentGuid = QString());
// The dialog: mode 0 new, 1 modify, 2 view; true when saved, with the record id.
bool EditPartSupplier(int mode, int &recordId);
