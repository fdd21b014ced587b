#pragma once
// The service-menu editor ("FCJ menu"): the menu's head (code, description, vehicle type,
// validity, origin, job type, equipment, VAT code, statistical number, flags), its fixed
// price split into net, VAT and gross, and its items with the price they add up to.

#include "controls/zform.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLineEdit;
class QTableWidget;
class TZButton;
class QEvent;
class QKeyEvent;
class TZComboEdit;

class Tfcjmenu_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tfcjmenu_frm(QWidget *owner = nullptr);

    QLineEdit *ebCodeMain = nullptr;
    QLineEdit *ebCodeSub = nullptr;
    QLineEdit *ebDescription = nullptr;
    QComboBox *dblcmbCarType = nullptr;
    QLineEdit *cueLevel = nullptr;
    QLineEdit *ebQualifier = nullptr;
    QLineEdit *deDateFrom = nullptr;
    QLineEdit *deDateTo = nullptr;
    QComboBox *dblcmbOrigin = nullptr;
    QComboBox *dbc_job_type = nullptr;
    QComboBox *dbc_instrument = nullptr;
    QComboBox *lc_vat_code = nullptr;
    // The statistical number: its text and, as the edit's value, its id.
    TZComboEdit *cmbeKSH = nullptr;
    QCheckBox *cbNoteFlag = nullptr;
    QCheckBox *cb_hide_print_items = nullptr;
    QCheckBox *cb_ncar_job = nullptr;
    QCheckBox *chk_fix_price = nullptr;
    QDoubleSpinBox *cuePriceNetto = nullptr;
    QDoubleSpinBox *cuePriceTax = nullptr;
    QDoubleSpinBox *cuePriceBrutto = nullptr;
    QDoubleSpinBox *ce_calc_netto = nullptr;
    QDoubleSpinBox *ce_calc_vat = nullptr;
    QDoubleSpinBox *menu_sum = nullptr;
    QTableWidget *tv = nullptr;
    TZButton *b_ok = nullptr;
    TZButton *BitBtn7 = nullptr;
    TZButton *b_Newitem = nullptr;
    TZButton *b_mod = nullptr;
    TZButton *b_del = nullptr;
    TZButton *b_quicksearch = nullptr;
    TZButton *b_log = nullptr;

    int FcjId = 0;
    int RefId = 0;
    int CurrentItemId = 0;
    int Level = 0;
    int BrandId = 0;
    bool Loading = true;
    // Opens the statistical-number chooser on the edit's id; a choice fills the edit.
    void cmbeKSHButtonClick();
    bool OriginLocked = false;
    double GrossOnEnter = 0;

    int OriginId() const;
    int VatId() const;
    // The menu VAT: the chosen code for origins 1 and 2 (the default without one), else none.
    int MenuVatId() const;
    void refresh();
    void OriginChanged();
    void NetLeft();
    void GrossLeft();
    void VatChanged();
    void FixPriceToggled();
    bool write_head();
    void NewItem();
    void ModifyItem();
    void DeleteItem();
    int ItemRowId(int row) const;

protected:
    // Ctrl+Insert, Ctrl+Enter and Ctrl+Delete act as the item buttons; the main window's part
    // information key opens it for the current part line.
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
};

bool EditFcjMenu(int brandId, int &fcjId, int refId, int level, int &originId, int &jobTypeId, int &instrumentId,
                 const QString &codeSub, QString &code, QString &description, QString &priceText);
