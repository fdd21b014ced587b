#pragma once
// The line editors of an internal voucher draft: a mixed line (an amount under a booking
// title, optionally with quantity, unit price and a vehicle reference; item type 7) and a
// vehicle line (a new or used vehicle by its own order number; item types 9 and 10). Both
// write the line as a temporary item of the draft.

#include "controls/zform.h"

#include <QString>

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TZCurrencyEdit;
class TZCustomComboEdit;

// What the mixed line editor is opened with and what it gives back.
struct TIntVoucherMixedItemArgs
{
    int tempHeadId = 0;
    int itemNo = 0;
    int bookId = 0;
    int costCoverId = 0; // handed over by the voucher window, not used here
    int originalItemId = 0;
    double net = 0;
    QString description, carGuid, orderNo, memo, projectGuid;
    int tempItemId = 0; // in/out; negative: the line lives only in the caller's memory
    bool editable = true;
    double quantity = 0, price = 0;
    QString unitName;
};

class Tintvitem_1_frm : public TZForm
{
    Q_OBJECT
public:
    Tintvitem_1_frm(TIntVoucherMixedItemArgs &args, QWidget *owner = nullptr);

    QSpinBox *item_no = nullptr;
    QComboBox *jogcim_choi = nullptr, *dbc_unit = nullptr;
    QLineEdit *jogcim_szoveg = nullptr, *Edit2 = nullptr, *Edit1 = nullptr;
    TZCurrencyEdit *ne_q = nullptr, *ne_price = nullptr, *ne_netto = nullptr;
    TZCustomComboEdit *ZEdit1 = nullptr;
    QPushButton *bOk = nullptr, *b_cancel = nullptr;
    // The project, where projects are used.
    QLabel *l_project = nullptr;
    QLineEdit *e_project = nullptr;
    QPushButton *b_prjsel = nullptr;

    void ne_qExit();
    // The booking-title chooser on the typed code; the chosen title is selected.
    void jogcim_choiButtonClick();
    // The title chosen: its name shown, an empty description takes it.
    void jogcim_choiChange();
    // Leaving the title without one chosen runs the chooser (not on the way to Cancel).
    void jogcim_choiExit();
    void ne_priceExit();
    void ZEdit1ButtonClick();
    // A typed order number forgets the vehicle chosen before.
    void ZEdit1Change(const QString &text);
    bool verify();
    void bOkClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:

    TIntVoucherMixedItemArgs &m_args;
    QString m_carGuid;
    bool m_loading = true;
};

// True when the line was written; its id comes back in the arguments.
bool EditInternalVoucherMixedItem(QWidget *owner, TIntVoucherMixedItemArgs &args);

// What the vehicle line editor is opened with and what it gives back.
struct TIntVoucherVehicleItemArgs
{
    int tempHeadId = 0;
    int itemNo = 0;
    int itemType = 9; // 9 new vehicle, 10 used vehicle
    int voucherType = 0;
    int direction = 0;
    int originalItemId = 0;
    int bookId = 0;
    double net = 0;
    QString description, memo, carGuid, orderNo, projectGuid;
    int tempItemId = 0; // in/out
    bool editable = true;
};

class Tintvitem_frm : public TZForm
{
    Q_OBJECT
public:
    Tintvitem_frm(TIntVoucherVehicleItemArgs &args, QWidget *owner = nullptr);

    QSpinBox *CurrencyEdit6 = nullptr;
    QLineEdit *Edit2 = nullptr, *Edit1 = nullptr;
    TZCurrencyEdit *ne_netto = nullptr;
    TZCustomComboEdit *ZEdit1 = nullptr;
    QPushButton *bOk = nullptr, *b_cancel = nullptr;
    QLabel *l_project = nullptr;
    QLineEdit *e_project = nullptr;
    QPushButton *b_prjsel = nullptr;

    void ZEdit1ButtonClick();
    // A typed order number forgets the vehicle chosen before.
    void ZEdit1Change();
    // Leaving the order number without a vehicle chosen runs the search (not on the way
    // to Cancel).
    void ZEdit1Exit();
    bool verify();
    void bOkClick();
    QString KindLetter() const { return m_kind; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TIntVoucherVehicleItemArgs &m_args;
    QString m_carGuid;
    QString m_kind;
    int m_bookId = 0;
    bool m_loading = true;
};

bool EditInternalVoucherVehicleItem(QWidget *owner, TIntVoucherVehicleItemArgs &args);
