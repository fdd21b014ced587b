#pragma once
// The cancellation memo ("Enter the storno memo!"): before a document is cancelled the
// user gives a memo and the dates of the cancelling document, checked against the
// closing dates of the books and against the original document; optionally a payment
// type, an intermediary and, for a cancelling document numbered by hand, its invoice
// number and variable symbol.

#include "controls/zform.h"

#include <QDate>
#include <QString>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

struct TStornoMemoArgs
{
    QString memo;          // out
    QString delegate;      // in: non-empty hides the intermediary; out: its four lines
    QString invoiceNumber; // out (numbered cancellations only)
    QString variableSymbol; // out (numbered cancellations only)
    int documentId = 0;    // the query's :pinvid
    QDate performDate;     // in: proposed when there is no query; out: chosen
    QDate vatDate;         // out: the VAT date, or the performance date when it is hidden
    int paytypeId = 0;     // in: proposed (below 1: none asked); out: chosen
    int paytypeKind = 0;   // out: ptype_type of the chosen payment type
    bool sendToVuv = false; // in: offer the box; out: shown and checked
    QString query;         // perform_date, vat_date[, original_perform_date, original_vat_date] by :pinvid
    bool dateEditable = true;
    bool vatMayDiffer = true;
    QDate limitDate;       // closing date; null: the full closing date of the session
    QDate secondDate;      // kept, not checked
    int numberingCustomer = 0; // non-zero: the invoice number is asked, unique for this partner
    QString documentText;  // for the invoice date check
    bool paytypeLocked = false;
};

class Tstornol_memo_frm : public TZForm
{
    Q_OBJECT
public:
    Tstornol_memo_frm(TStornoMemoArgs &args, QWidget *owner = nullptr);

    QLineEdit *Edit1 = nullptr;
    QDateEdit *de_storno_date = nullptr, *de_vat_date = nullptr;
    QLabel *l_vat_date = nullptr, *l_paytype = nullptr;
    QCheckBox *chk_vatdate = nullptr, *chk_send_to_vuv = nullptr;
    QComboBox *cdb_paytype = nullptr;
    QPushButton *rb_show_discount = nullptr;
    QGroupBox *gb_delegate = nullptr;
    QLineEdit *e_name = nullptr, *e_plate = nullptr, *e_person = nullptr, *e_time = nullptr;
    QWidget *pn_invnumber = nullptr;
    QLineEdit *e_invnumber = nullptr, *e_variable_symbol = nullptr;
    QLabel *l_variable_symbol = nullptr;
    QPushButton *bOk = nullptr, *bCancel = nullptr;

    // Fills the dialog from the arguments and the date query; false when the query found
    // nothing usable (its message shown).
    bool prepare();
    void bOkClick();
    void chk_vatdateClick();
    void performDateLeft();
    void variableSymbolEdited();
    void showDateRules();

    QDate closingDate, vatClosingDate, originalPerformDate, originalVatDate, latestPerformDate;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TStornoMemoArgs &m_args;
    QDate m_enteredPerformDate;
};

// True when closed with "Ok"; the outputs are in args.
bool AskStornoMemoFull(QWidget *owner, TStornoMemoArgs &args);
// The same without the invoice number (never asked).
bool AskStornoMemo(QWidget *owner, TStornoMemoArgs &args);
