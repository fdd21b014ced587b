#pragma once
// The claim and cost types of vehicle claims ("Jármű visszaigénylés / költség típusok"):
// a two-level tree below the system categories (the types with a code, set on the server
// and never deleted here), each type a claim or a cost, incoming or outgoing, for new or
// used vehicles or both (kept as null), with its category and default currency; where
// claims are booked (vhc_claim_booking_enabled) also its booking codes and the prefix of
// its internal vouchers. Seen with any of ncar_func_claim_view, _insert and _update; new
// types need _insert, changes _update.

#include "masterdata/register/masterregister.h"

#include <QString>

class QCheckBox;
class QGroupBox;
class QRadioButton;
class TZComboEdit;
class TZEdit;

// What the chooser takes and gives back.
struct TVhcClaimTypeFilter
{
    int claimTypeId = 0;
    bool systemOnly = false;
    // 1 new, 2 used vehicles, anything else all; claim/cost and direction filter when 1 or 2.
    int vehicleType = 0;
    // In and out.
    int claimCost = 0, direction = 0, categoryId = 0, currencyId = 0;
    QString name;
    int defaultBookId = 0;
    QString defaultBookCode, defaultBookName;
    bool allowNew = true, allowModify = true;
    // Browsing: no Select, Enter and a double click view the row.
    bool browse = false;
    // Out: true when a type was chosen.
    bool chosen = false;
};

class Tvhc_claim_type_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tvhc_claim_type_frm(QWidget *owner = nullptr);
};

class Tvhc_claim_type_insupd_frm : public TMasterEditDialog
{
    Q_OBJECT
public:
    explicit Tvhc_claim_type_insupd_frm(QWidget *owner = nullptr);
    ~Tvhc_claim_type_insupd_frm() override;

    TZComboEdit *cmbeParent = nullptr;
    QCheckBox *cbNew = nullptr, *cbUsed = nullptr, *cbSystemCategory = nullptr;
    QGroupBox *gbVhcType = nullptr, *gbClaimCost = nullptr, *gbDirection = nullptr;
    QRadioButton *rbClaim = nullptr, *rbCost = nullptr, *rbIncoming = nullptr, *rbOutgoing = nullptr;
    QWidget *pnlGrid = nullptr;
    TZcxGrid *gridBook = nullptr;
    TZcxGridDBTableView *tvBook = nullptr;
    TZButton *btnInsert = nullptr, *btnDelete = nullptr, *btnDefault = nullptr;
    TZComboEdit *ce_prefix = nullptr;

    bool Loading() const { return m_loading; }
    // Filled from the row (or the new type's presets) in the register's values.
    void Load();
    // The vehicle module as the procedure takes it: null both, 1 new, 2 used.
    QVariant VhcTypeValue() const;
    int ClaimCostValue() const;
    int DirectionValue() const;
    int ParentId() const;
    int PrefixId() const;
    bool IsSystemCategory() const;
    // Checks 1-7 of saving; false with the message shown and the control focused.
    bool CheckRequired();

    void cmbeParentButtonClick();
    void cmbeParentChange();
    void ce_prefixButtonClick();
    void ce_prefixExit();
    void btnInsertClick();
    void btnDeleteClick();
    void btnDefaultClick();
    void load_booking_codes();

protected:
    void reject() override;

private:
    void set_groups_enabled();
    bool m_writtenEarly = false;
    bool refuseRequired(const QString &label, QWidget *focus);
    std::unique_ptr<TZRpcClientDBQuery> m_books;
    std::unique_ptr<TDataSource> m_booksSource;
    bool m_loading = false;
};

const qiro::masterdata::TRegisterDef &VhcClaimTypeRegister();

// The chooser: the chosen type's id and its values in the filter; on cancel the given id
// with the filter unchanged. Without any claim right each is reported and the given id
// comes back.
int ChooseVhcClaimType(TVhcClaimTypeFilter &filter);
// The main menu's list.
void ShowVhcClaimTypes();
// The menu opener and the sales services' chooser.
void RegisterVhcClaimTypes();
