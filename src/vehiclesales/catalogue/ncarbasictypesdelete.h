#pragma once
// "Típusválaszték törlése": deletes, or makes not orderable, the catalogue types of a make,
// narrowed to a model or a model year, or all the make's types after the typed confirmation.
// While it is open it holds the catalogue's maintenance lock, so that no type is edited and no
// price list is imported meanwhile; it does not open while anyone holds a lock on the catalogue.

#include "controls/zform.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TZComboEdit;
class TZDBLookupComboBox;

class Tncar_basic_types_delete_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tncar_basic_types_delete_frm(QWidget *owner = nullptr);

    QRadioButton *rbDelete, *rbDisable;
    TZDBLookupComboBox *dbc_brand;
    TZComboEdit *cmbeModel, *cmbeModelYear;
    QCheckBox *cbAllModels;
    QLabel *lbWarning1, *lbWarning2;
    QLineEdit *delete_yes;
    QPushButton *btnOk, *btnClose;

    void btnOkClick();
    void UpdateOk();

private:
    void chooseModel();
    void chooseModelYear();
    void allModelsToggled(bool on);
    bool m_loading = false;
};

// The catalogue's maintenance lock: table and record.
inline constexpr char kNcarCatalogueLockTable[] = "NCAR_BASIC_TYPE";
inline constexpr int kNcarCatalogueLockId = 1;

void ShowTypeCatalogueDeletion();
