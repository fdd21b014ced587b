#pragma once
// The group credit of a sales invoice ("Csoportos jóváírás generálása",
// `TFrmgroup_credit_invoice`): the buyer gets a percentage back on everything invoiced to
// him in a period on the ticked prefixes; the server computes the credit items and adds
// them to the temporary voucher. At least one prefix must be ticked; the prefix list
// goes to the server quoted, each quote inside a value doubled.

#include "controls/zform.h"

#include <QStringList>

class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class QComboBox;
class TZDateEdit;

class TFrmgroup_credit_invoice : public TZForm
{
    Q_OBJECT
public:
    TFrmgroup_credit_invoice(int customerId, int tempHeadId, QWidget *owner = nullptr);
    ~TFrmgroup_credit_invoice() override;

    TZDateEdit *date_from = nullptr, *date_to = nullptr;
    QPushButton *b_date_selection = nullptr;
    QLineEdit *e_booking_code = nullptr, *e_booking_description = nullptr;
    QToolButton *e_booking_codeButton = nullptr;
    QComboBox *dbc_costcover = nullptr, *lc_vat_code = nullptr;
    QLineEdit *ne_taxrate = nullptr, *discount = nullptr;
    QListWidget *prefix = nullptr;
    QPushButton *b_generation = nullptr, *kilepbtn = nullptr;

    int cus_id = 0, head_id = 0, book_id = 0;
    int date_preset = 0;

    void b_date_selectionClick();
    void e_booking_codeButtonClick();
    void lc_vat_codeExit();
    void discountExit();
    void b_generationClick();

    // The quoted list of the ticked prefixes ('A', 'B'); quotes inside a value doubled.
    static QString QuotedPrefixList(const QStringList &prefixes);

    // The single open dialog, cleared when it closes.
    static TFrmgroup_credit_invoice *Current;

private:
    double discountValue() const;
    void showTaxRate();
};

// Opens the dialog for the buyer and the temporary voucher (right inv_edit); modal.
void ShowGroupCreditInvoice(int customerId, int tempHeadId, QWidget *owner = nullptr);
