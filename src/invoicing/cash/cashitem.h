#pragma once
// The item window of a cash document ("Pénztár tétel adatok rögzítése"): booking title,
// text, the invoice the item settles, amount and currency amount at the document's rate,
// variable symbol, cost centre and own order number. "Felír" writes the item into the
// cash document window's row; only reads reach the server from here.

#include "base/decimal.h"
#include "controls/zform.h"
#include "invoicing/cash/cashvoucher.h"

#include <optional>

#include <QList>
#include <QVariantMap>

class QCheckBox;
class TZComboEdit;
class QComboBox;
class QLabel;
#include <QPointer>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TZCurrencyEdit;

class TpenzttetForm : public TZForm
{
    Q_OBJECT
public:
    TpenzttetForm(TpenztrForm *owner, int row, int presetInvoice);

    QLineEdit *jogcim_choi = nullptr, *jogcim_szoveg = nullptr, *eMegjegyzes = nullptr, *e_ref_doc_number = nullptr;
    QPushButton *b_jogcim = nullptr;
    QComboBox *szamlasz = nullptr;
    QLabel *l_szamlasz = nullptr, *l_title = nullptr;
    QPushButton *b_nyito = nullptr, *b_szamla_megnez = nullptr;
    QCheckBox *chk_eloleg = nullptr, *chk_manual_rate = nullptr;
    TZCurrencyEdit *meOsszeg = nullptr, *dOsszeg = nullptr, *ne_rate = nullptr;
    QComboBox *deviza = nullptr, *dbc_brand = nullptr, *dcb_koltsegh = nullptr;
    QLineEdit *e_variabilis = nullptr, *e_project = nullptr;
    TZComboEdit *ComboEdit3 = nullptr, *ZE_orderno = nullptr;
    QLabel *l_project = nullptr;
    QLabel *l_deviza = nullptr, *l_dOsszeg = nullptr, *l_rate = nullptr;
    QPushButton *b_project = nullptr;
    QLabel *l_variabilis = nullptr, *l_brand = nullptr;
    // The currency and value of an invoice settled in another currency than the item's.
    QLabel *l_inv_iso = nullptr, *l_inv_value = nullptr;
    QLineEdit *e_inv_iso = nullptr;
    TZCurrencyEdit *ne_inv_value = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QPushButton *b_felir = nullptr, *b_megsem = nullptr;

    // False when the window must not be shown (a preset invoice of the wrong direction).
    bool prepare();

    void jogcim_choiExit();
    // Shows the settled invoice's own currency and value beside an item of another currency.
    void showInvoiceCurrency(const QString &isoCode, const qiro::Decimal &value);
    void b_jogcimClick();
    void szamlaszChange();
    void meOsszegExit();
    void dOsszegExit();
    void b_felirClick();
    // The advances window; a chosen advance is settled by this item.
    void openAdvances();
    // The item's partner chooser; the invoices offered are the chosen partner's.
    void choosePartner();
    void clearInvoiceChoice();
    // The invoice's separately booked lines to settle with the item, when the cashier
    // wants them; false when a line without booking title stops the entry.
    bool feeLines(QList<QVariantMap> &fees);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    int direction() const { return m_owner->kind() == QLatin1String("T") ? 2 : 1; }
    bool foreign() const { return !m_owner->homeCurrency(); }
    void fillFromRow();
    bool applyTitle(const QVariantMap &title, bool chosen = false);
    void loadInvoices();
    QVariantMap currentInvoice() const;
    void warnBalance(const qiro::Decimal &itemAmount);
    qiro::Decimal roundedHome(const qiro::Decimal &value) const;
    bool romanianCashRegister() const;
    bool refusedOutsideCashRegister(const qiro::Decimal &amount);

    TpenztrForm *m_owner;
    int m_row;
    int m_presetInvoice;
    bool m_restricted;
    bool m_suppressing = false;
    // The amount last warned of as more than the desk holds: leaving the amount's box
    // again without changing it does not repeat the warning.
    std::optional<qiro::Decimal> m_warnedAmount;
    bool m_choosingAdvance = false;
    // The field Enter was pressed in: Enter moves on from it unless its own handling moved the focus.
    QPointer<QWidget> m_enterFrom;
    QList<QVariantMap> m_titles, m_invoices;
    // The invoice list has been read for the item (a brand change reads it again).
    bool m_invoicesLoaded = false;
    QVariantMap m_title;
    tidrec m_item;
    qiro::Decimal m_balance;
};
