#pragma once
// The repair-order product types ("Szerviz termektípusok") per brand: a register from the
// main menu and a chooser for the job editor, the delivery notes and its own dialog's
// original type. With the Suzuki service report installed, a Suzuki type names the
// manufacturer's original type it stands for, which is never the type itself.

#include "masterdata/register/masterregister.h"

class TZDBCheckComboBox;

class Twkf_product_line_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Twkf_product_line_frm(QWidget *owner = nullptr);
    // The brand filter; closing its list reloads.
    TZDBCheckComboBox *dbc_brands = nullptr;
    // The checked brands as a comma list of ids (empty: every brand).
    QString BrandFilter() const;
};

class Twkf_product_line_insupd_frm : public TMasterEditDialog
{
    Q_OBJECT
public:
    explicit Twkf_product_line_insupd_frm(QWidget *owner = nullptr);
    // The original type's id (0: none); typing into its field clears it.
    int OriginalId() const;
    void e_original_codeButtonClick();
};

namespace qiro::repairorder {
const qiro::masterdata::TRegisterDef &WorkOrderProductLineRegister();
// Whether a brand's types need their original type (the Suzuki service report installed).
bool ProductLineNeedsOriginal(const QString &brandName);
} // namespace qiro::repairorder

// The chooser (and with chooseMode false the register): true when a row was chosen with
// OK, description and id then hold it; otherwise id becomes 0.
bool ChooseWorkOrderProductLine(QWidget *owner, const QString &brandFilter, QString &description, bool newAllowed,
                                int &id, bool deletedEnabled, bool chooseMode, bool modifyAllowed);
// The main menu's register: Open_wkf_product_line(chooser, new allowed, deleted-too
// disabled, modify allowed) as the menu data passes it.
void OpenWorkOrderProductLines(QWidget *owner);
