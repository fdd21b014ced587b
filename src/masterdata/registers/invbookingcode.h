#pragma once
// The invoice booking codes ("Számla jogcím"): the titles under which document lines
// are booked, one register per booking category (invoices, store movements, internal
// vouchers, bank, cash desk, mixed customer account), each code with its direction,
// its structured code under its parent, its booking attributes and, for an authority
// fee, four related codes; the choosers the vouchers use and the merge of two codes.

#include "masterdata/register/masterregister.h"
#include "masterdata/register/mergedialog.h"

#include <array>
#include <optional>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QToolButton;
class TZDBCheckComboBox;

class Tinv_booking_code_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tinv_booking_code_frm(QWidget *owner = nullptr);

    QComboBox *cb_group_type = nullptr;
    TZButton *b_abridgement = nullptr;

    // The category shown (1 to 6) and the filters a chooser sets.
    int category = 1;
    int workItemFilter = -1; // -1 none, 0 codes without a work-item type, above 0 that type
    int directionFilter = 0; // 0 none, 1 incoming, 2 outgoing
    QString bmiLetter = QStringLiteral("0");

    void cb_group_typeKeyValueChanged();
    void b_abridgementClick();
};

class Tinv_booking_code_insupd_frm : public TMasterEditDialog
{
    Q_OBJECT
public:
    explicit Tinv_booking_code_insupd_frm(QWidget *owner = nullptr);

    QLineEdit *ceKSHNumber = nullptr;
    QToolButton *ceKSHNumberButton = nullptr;
    QCheckBox *cbSzlatValaszthat = nullptr; // three states: grey "y", ticked "k"
    QGroupBox *rgDirection = nullptr;
    QRadioButton *rbIncoming = nullptr;
    QRadioButton *rbOutgoing = nullptr;
    QGroupBox *rgAccountType = nullptr;
    QRadioButton *rbCustomer = nullptr;
    QRadioButton *rbSupplier = nullptr;
    QRadioButton *rbNeither = nullptr;

    int category = 1;
    int kshId = 0;
    QString openedCode; // the structured code the dialog opened with
    bool workItemTypeAllowed = true;
    std::array<int, 4> refs = {0, 0, 0, 0}; // ref_id_f, ref_id_p, ref_id_f_out, ref_id_p_out

    // The structured code check; true when the code may stay.
    bool CheckBookingCodeExit();
    // Leaving the structured code edit: the check, unless the focus goes to Cancel or
    // this code was checked already (a refusal moves the focus, which leaves it again).
    void ebBookingCodeExit();
    void ebCodeExit();
    void rbIncomingClick();
    void ceKSHNumberButtonClick();
    // The structured code as stored: without "-" and trailing blanks.
    QString StructuredCode() const;
    // The code written as booking_code: the plain code, or, where codes are structured
    // and the code has no plain code yet, the structured one.
    QString WrittenCode() const;
    // Asks for the four related codes of an authority fee (OK keeps them).
    void EditReferences();

    // The result of the last check of the code as it stands: true passed, false
    // refused, empty when it was not checked.
    std::optional<bool> CheckedResult() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString checkKey() const;
    QString m_checkedKey;
    bool m_checkedResult = false;
};

// The four related codes of an authority fee.
class Tfrm_invbookref : public TZForm
{
    Q_OBJECT
public:
    Tfrm_invbookref(int langId, bool viewOnly, QWidget *owner = nullptr);
    std::array<QComboBox *, 4> combos = {};
    TZButton *b_save = nullptr;
    TZButton *b_cancel = nullptr;
    void SetRefs(const std::array<int, 4> &refs);
    std::array<int, 4> Refs() const;
    void b_saveClick();
};

class Tbook_concatenate_frm : public TMasterMergeDialog
{
    Q_OBJECT
public:
    explicit Tbook_concatenate_frm(QWidget *owner = nullptr);
};

namespace qiro::masterdata {
const TRegisterDef &InvBookingCodeRegister();
const TMergeDef &InvBookingCodeMerge();
// The captions of the two directions in a category (incoming, outgoing).
QString BookingDirectionCaption(int category, int direction);
// A structured code as the user typed it, completed: one or two characters are a
// main code padded with zeros to three; four or five characters a sub-code whose
// second group is padded to three. "-" and blanks are dropped.
QString NormalizeBookingCode(const QString &typed);
} // namespace qiro::masterdata

// The register of a category (1 when 0 or less) with an enabled category box.
void OpenInvBookingCodeRegister(int category);
// The menu entries of the mixed account, bank and cash-desk codes, with their rights.
void OpenMixedAccountBookingCodes();
void OpenBankBookingCodes();
void OpenCashBookingCodes();

// The chooser of the vouchers: the initial code's own category (else the given one)
// with the category box disabled. With a list several rows are chosen: the list gets
// their ids, the code is emptied and the result is 0, the id or minus the count.
// Cancel gives the initial id and leaves the code.
int ChooseInvBookingCodeEx(int id, int category, int workItemFilter, int directionFilter, QString &code,
                           bool allowNew, bool allowModify, bool flag, bool reserved,
                           const QString &bmiLetter, const QString &description, QStringList *list);
int ChooseInvBookingCode(int id, int category, int workItemFilter, int directionFilter, QString &code,
                         bool allowNew, bool allowModify, bool flag);
// Chooses a code and ticks it in the check combo's list.
void AddBookingCodeToCheckCombo(TZDBCheckComboBox *combo, int directionFilter, int category);
// The edit dialog on a code; values keyed as the list's columns.
bool EditInvBookingCode(int id, int category, int langId, int mode, const QVariantMap &values, int &newId);
bool MergeInvBookingCodes(int survivingId, const QString &code, const QString &description, int direction,
                          int category, const QString &accountType);
