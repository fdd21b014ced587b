#pragma once
// The article groups ("Article groups"): the groups of one type (and brand), the dialog
// of a group's defaults for its new parts (statistical-code types, supplier, KSH, VAT,
// unit, margin, booking, flags) with the group's brand links, and the merge of two
// groups. Brand links are written at once, whatever the dialog's end.

#include "masterdata/register/masterregister.h"
#include "masterdata/register/mergedialog.h"

class QComboBox;
class QListWidget;
class QPlainTextEdit;
class TZComboEdit;

class Tart_group_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tart_group_frm(QWidget *owner = nullptr);
    QComboBox *dbc_artgroup_type = nullptr, *dbc_brand = nullptr;
    TZButton *b_abridgement = nullptr;
    int TypeCode() const;
    void SetTypeCode(int type);
    int BrandId() const;
    void b_abridgementClick();
};

class Tart_group_insupd_frm : public TMasterEditDialog
{
    Q_OBJECT
public:
    explicit Tart_group_insupd_frm(QWidget *owner = nullptr);

    TZComboEdit *ce_supplier = nullptr;
    QPlainTextEdit *m_supplier_address = nullptr;
    QLineEdit *ce_ksh = nullptr;
    QWidget *pnl_brand = nullptr;
    QListWidget *lb_brands = nullptr;
    TZButton *b_brand_new = nullptr, *b_brand_del = nullptr;

    int supplierId = 0, kshId = 0, brandFilter = 0;
    // Reads the group's brands (after the record is known).
    void LoadBrands();
    void b_brand_newClick();
    void b_brand_delClick();
    void ce_kshButtonClick();
    void chk_storedClick();

    // The booking group whose code is the typed group code, when there is one.
    void ebx_codeExit();

private:
    bool m_storedAsked = false;
};

class Tartgroup_abridgement_frm : public TMasterMergeDialog
{
    Q_OBJECT
public:
    explicit Tartgroup_abridgement_frm(QWidget *owner = nullptr);
};

namespace qiro::parts {
const masterdata::TRegisterDef &ArtGroupRegister();
const masterdata::TMergeDef &ArtGroupMerge();
} // namespace qiro::parts

// The groups as a chooser (always with "&Kiválaszt"): on the preset group's type, else
// the type given, else type 2. The chosen group, else the preset.
int ChooseArtGroup(int presetId, bool newAllowed, bool modifyAllowed, bool kshFlag, int groupType);
bool MergeArtGroups(int remainingId, const QString &name);
// The groups from the menu.
void ShowArtGroupRegister(QWidget *owner);
