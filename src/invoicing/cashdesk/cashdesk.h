#pragma once
// The cash-desk chooser ("Pénztár kiválasztás"): on which cash desk the money of a
// document settled in cash is taken in or paid out. The desks offered are the user's
// own desks of the own site in the document's currency; the desk chosen last is
// remembered per user. With a temporary voucher the choice (also a cancelled one, as 0)
// is stored with it on the server.

#include "controls/zform.h"

#include <QDate>
#include <QString>

#include <functional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

class Tchoose_cashier_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tchoose_cashier_frm(QWidget *owner = nullptr);

    QLabel *ZLabel1 = nullptr, *ZLabel2 = nullptr, *l_biz = nullptr, *l_dat = nullptr;
    QComboBox *penztComboBox = nullptr;
    QLineEdit *bszam = nullptr;
    QDateEdit *hataredt = nullptr;
    QPushButton *b_ok = nullptr, *b_cancel = nullptr;

    // Fills the desk list for the currency (the user's desks of the own site).
    void openDesks(int currencyId);
    int chosenDesk() const;
    void selectDesk(int deskId);
    void penztComboBoxChange();
    void b_okClick();
};

// Which desk takes (or pays) the amount. amountText as the caller formats it (a leading
// "-" is an amount paid out); kind 2 for invoices and credit notes, 1 for other
// documents; deskId in: the desk to preselect, out: the desk chosen (0 after a cancel or
// a failed store); date above the null date: the receipt date, fixed. With noWindow
// the given desk is taken as it is. True when a desk was chosen (and stored).
bool ChooseCashDesk(int tempHeadId, const QString &amountText, int kind, int &deskId, int currencyId,
                    const QDate &date, bool noWindow);

// A card terminal serves the workstation: its library or its port is set.
bool CardTerminalConfigured();
// A cash (payKind 1) or card (3) invoice just written goes on to the cash settlement at the
// installation's automatic desk when a card terminal takes the money there; true when it
// was handed on.
bool PayWrittenInvoiceAtCardTerminal(QWidget *owner, int invoiceId, int payKind, int currencyDecimals);

// The cash desk of an invoice or receipt about to be written (the sales invoice and the
// counter): cash without a card terminal goes to the installation's automatic desk when
// one is set; otherwise a receipt has its net corrected (receiptCorrection) and, unless
// receipts are made at the cash desk, the clerk chooses the desk for its gross. deskId in:
// the desk to preselect, out: the desk taken. False when the choice was cancelled.
struct TDocumentCashDesk
{
    int tempHeadId = 0;
    int payKind = 0; // ptype_type: 1 cash, 2 transfer, 3 card
    bool receipt = false, proforma = false;
    QString grossText;
    int currencyId = 0;
    QDate created;
    int deskId = 0;
};
bool SettleDocumentCashDesk(TDocumentCashDesk &desk, const std::function<void()> &receiptCorrection);
