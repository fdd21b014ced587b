// The supplier invoice's header fields that look outside the invoice: the vehicle order
// number confirmed by the vehicle search, and for a Czech partner its standing in the
// register of VAT payers and the bank accounts published for it.

#include "parts/certify/certifyform.h"
#include "parts/certify/publishedaccounts.h"

#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zcomboedit.h"
#include "controls/zmessagedlg.h"
#include "masterdata/register/masterregister.h"
#include "partners/externalregisters.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/recordlock.h"
#include "vehicles/intake/vhcordernosearch.h"

#include <QBrush>
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

// Confirms a vehicle order number through the vehicle search and compares the invoice's bank
// account with the accounts a VAT payer register publishes for the partner.
// bt_vat_reliabilityClick keeps the register's reply in m_vatReliability and enables
// bt_bank_account; e_banknumberOnChange and bt_bank_accountClick then work from that reply. An
// account picked in the dialog goes on to save_customer_account, which can add it to the partner's
// record and refills the invoice's account list. The order number takes its own path, with the
// confirmed number held as the custom value of e_order_no beside the visible text.
// createRegisterControls must run before the handlers, since it creates both buttons and connects
// the signals.
void crImage(QPushButton *button, int image, const QString &hint)
{
    button->setProperty("imageIndex", image);
    if (!hint.isEmpty())
        button->setToolTip(hint);
}

// The published account of that number in the register's list, or none.
QVariant crPublished(const QVariant &accounts, const QString &number)
{
    for (int i = 0; i < JsonCount(accounts); ++i) {
        QVariant item;
        JsonGetItem(accounts, i, item);
        // Both numbers are trimmed, but otherwise the match is exact: " 123/0100" finds
        // "123/0100", while "0123/0100" does not. The first match wins.
        if (JsonReadStr(item, QStringLiteral("AcountNo")).trimmed() == number.trimmed())
            return item;
    }
    // The invalid value is the "not published" answer, which the caller tests with isValid().
    return QVariant();
}

} // namespace

// Returns the row for the caller to place in its layout. cb_bank_account and e_order_no must
// already exist, because the combo is moved into the row and both get their signals connected
// here.
QWidget *TCertify_frm::createRegisterControls()
{
    bt_vat_reliability = new QPushButton(QStringLiteral("ÁFA"), this);
    bt_vat_reliability->setObjectName(QStringLiteral("bt_vat_reliability"));
    bt_bank_account = new QPushButton(QStringLiteral("$"), this);
    bt_bank_account->setObjectName(QStringLiteral("bt_bank_account"));
    crImage(bt_vat_reliability, 1, GetLangText(4300161, QStringLiteral("VAT number validation")));
    crImage(bt_bank_account, 1, GetLangText(1014095, QStringLiteral("Published bank accounts")));
    // Stays disabled until the register has answered; e_banknumberOnChange does nothing while it
    // is.
    bt_bank_account->setEnabled(false);
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool czech = dm && dm->LocalityVersion() == QLatin1String("CZ");
    // Both buttons are created under every locality and only hidden outside "CZ" or without a data
    // module, so the handlers can use them without null checks.
    bt_vat_reliability->setVisible(czech);
    bt_bank_account->setVisible(czech);
    auto *row = new QWidget(this);
    auto *box = new QHBoxLayout(row);
    box->setContentsMargins(0, 0, 0, 0);
    cb_bank_account->setParent(row);
    box->addWidget(cb_bank_account, 1);
    box->addWidget(bt_vat_reliability);
    box->addWidget(bt_bank_account);
    connect(bt_vat_reliability, &QPushButton::clicked, this,
            [this] { run([this] { bt_vat_reliabilityClick(); }); });
    connect(bt_bank_account, &QPushButton::clicked, this,
            [this] { run([this] { bt_bank_accountClick(); }); });
    // This signal also fires when code refills the list, not just on a user's choice, so the
    // handler has to cope with an empty text.
    connect(cb_bank_account, &QComboBox::currentIndexChanged, this, [this] { e_banknumberOnChange(); });

    connect(e_order_no, &TZCustomComboEdit::OnButtonClick, this,
            [this] { run([this] { e_order_noButtonClick(); }); });
    // A typed number is no confirmed order until the search finds it.
    connect(e_order_no, &QLineEdit::textEdited, this, [this] { e_order_no->SetCustomValue(QVariant()); });
    connect(e_order_no, &QLineEdit::editingFinished, this, [this] {
        // Leaving the field with an unconfirmed number starts the search. Loading, closing and a
        // move to the close button are left out, so the user can leave the window without being
        // held by a search.
        if (!loading && !m_closing && !b_close->hasFocus() && !e_order_no->text().trimmed().isEmpty() &&
            e_order_no->CustomValue().toString().isEmpty())
            run([this] { e_order_noButtonClick(); });
    });
    return row;
}

void TCertify_frm::e_order_noButtonClick()
{
    if (e_order_no->isReadOnly() || !e_order_no->isEnabled())
        return;
    // The search starts from the typed text in upper case, so "ab12" is looked up as "AB12". The
    // other strings only fill the call's parameters and are not read afterwards.
    QString number = e_order_no->text().trimmed().toUpper(), vin, plate, motor, carId, factory;
    QChar kind = u'*';
    if (VhcOrderNoSearch(number, vin, plate, motor, carId, kind, factory, false, false, false, false, 0, 0, 0,
                         false, false, false, false, false, false, true, false, true, false, false, 0)) {
        // setText does not emit textEdited, so the handler that drops the confirmed value does not
        // run here. Text and value end up equal, which the comparison below relies on.
        e_order_no->setText(number);
        e_order_no->SetCustomValue(number);
        return;
    }
    // Without a result, a number confirmed earlier and still shown stays valid and no message
    // appears. A newly typed number has lost its custom value, so it differs from the text and the
    // warning follows. An empty field with no value compares equal and passes silently.
    if (e_order_no->CustomValue().toString() != e_order_no->text()) {
        e_order_no->SetCustomValue(QVariant());
        AppMessageDlg(GetLangText(1013074, QStringLiteral("Válasszon valós rendelés számot!")), mtWarning,
                      mbOK);
    }
}

void TCertify_frm::checkOrderNumberKnown()
{
    const QString number = e_order_no->text().trimmed();
    // A stored invoice keeps its number unchecked; the check concerns only an invoice with no id
    // yet.
    if (invoice_id != 0 || number.isEmpty())
        return;
    const int orders =
        RegisterQueryRow(QStringLiteral("select count(*) n from vehicle_order where own_order_number = "
                                        ":o"),
                         {{QStringLiteral("o"), number}})
            .value(QStringLiteral("N"))
            .toInt();
    // Only the confirmation is dropped and the text stays, so leaving the field later starts the
    // search.
    if (orders == 0)
        e_order_no->SetCustomValue(QVariant());
}

void TCertify_frm::bt_vat_reliabilityClick()
{
    // Cleared first, so that an early return or a failed call leaves no earlier partner's answer
    // behind.
    m_vatReliability = QVariant();
    if (customer_id <= 0)
        return;
    const QString taxNumber =
        RegisterQueryRow(QStringLiteral("select cus_cessnum from customer where cus_id = :c"),
                         {{QStringLiteral("c"), customer_id}})
            .value(QStringLiteral("CUS_CESSNUM"))
            .toString()
            .trimmed();
    if (taxNumber.isEmpty())
        return;
    const QVariant reply =
        RegisterSession()->Call(QStringLiteral("Ares.getStatusNespolehlivyPlatce"), {taxNumber});
    const QVariant code = JsonReadVar(reply, QStringLiteral("statusCode"));
    // A missing or null status code counts as no answer, just like a code other than 0.
    if (!code.isValid() || code.isNull() || code.toInt() != 0) {
        // No answer: neither button says more than "not checked".
        crImage(bt_vat_reliability, 0, GetLangText(4300161, QStringLiteral("VAT number validation")));
        crImage(bt_bank_account, 1, GetLangText(1014095, QStringLiteral("Published bank accounts")));
        bt_bank_account->setEnabled(false);
        return;
    }
    m_vatReliability = reply;
    const qiro::partners::TCzVatPayerStatus status = qiro::partners::CzVatPayerStatus(reply);
    crImage(bt_vat_reliability, status.image, status.hint);
    // The reply must be stored and the button enabled before the call below: e_banknumberOnChange
    // returns at once on a disabled button and reads the accounts from m_vatReliability.
    bt_bank_account->setEnabled(true);
    e_banknumberOnChange();
}

void TCertify_frm::e_banknumberOnChange()
{
    const QString account = cb_bank_account->currentText().trimmed();
    if (account.isEmpty() || !bt_bank_account->isEnabled())
        return;
    const QVariant published =
        crPublished(JsonReadVar(m_vatReliability, QStringLiteral("zverejneneUcty")), account);
    // A published account gets image 5 and its publication date as the hint; an account absent
    // from the list gets image 6.
    if (published.isValid())
        crImage(bt_bank_account, 5,
                QStringLiteral("Datum zveřejnění účtu : ") +
                    JsonReadStr(published, QStringLiteral("datumZverejneni")));
    else
        crImage(bt_bank_account, 6, QString());
}

void TCertify_frm::bt_bank_accountClick()
{
    const QVariant accounts = JsonReadVar(m_vatReliability, QStringLiteral("zverejneneUcty"));
    if (!bt_bank_account->isEnabled() || JsonCount(accounts) <= 0)
        return;
    // An empty result means the dialog was cancelled, and the invoice's account stays as it is.
    const QString chosen = ChoosePublishedAccount(accounts, this);
    if (!chosen.isEmpty())
        save_customer_account(chosen);
}

void TCertify_frm::save_customer_account(const QString &account)
{
    // The partner's accounts as the server holds them now: another user's change since
    // the invoice opened is not written over.
    const QString current =
        RegisterQueryRow(QStringLiteral("select bank_accountno from customer where cus_id = :c"),
                         {{QStringLiteral("c"), customer_id}})
            .value(QStringLiteral("BANK_ACCOUNTNO"))
            .toString();
    // Blank lines are dropped and the rest trimmed, so "111/0100\n\n 222/0300 " becomes two
    // entries and the comparison below is not upset by stray spaces.
    QStringList lines;
    for (const QString &line : current.split(u'\n', Qt::SkipEmptyParts))
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    // An account the partner already has needs no question, lock or update and goes straight to
    // the refill at the end.
    if (!lines.contains(account.trimmed())) {
        if (AppMessageDlg(
                FormatB(GetLangText(1014092, QStringLiteral("A(z) %s számlaszám nem szerepel a(z) %s partner "
                                                            "számlaszámai között. Felveszi?")),
                        {account, ce_customer->text().trimmed()}),
                mtConfirmation, mbYes | mbNo, mbNo) != mrYes) {
            // After a "No" the list is still refilled from the accounts just read, with the
            // previous choice passed along.
            fillBankAccounts(current, cb_bank_account->currentText(), false);
            return;
        }
        // The partner is held for the save; one another user holds keeps its accounts.
        const TSaveLock lock(QStringLiteral("CUSTOMER"), QString::number(customer_id),
                             windowTitle() + QStringLiteral(" - ") + ce_customer->text().trimmed());
        if (lock.Refused()) {
            fillBankAccounts(current, cb_bank_account->currentText(), false);
            return;
        }
        lines << account.trimmed();
        // The procedure receives the whole joined list, not just the new account, so the existing
        // entries must be in it to be kept.
        RunRegisterProc(QStringLiteral("PKG_CUS.UPDATE_CUSTOMER"),
                        {{QStringLiteral("pCUS_ID"), customer_id},
                         {QStringLiteral("pbank_accountno"), lines.join(u'\n')},
                         {QStringLiteral("pCOMMIT"), QStringLiteral("y")}});
    }
    // Reached both for an account already listed and for one just added; lines holds the chosen
    // account in either case, so no second read is needed.
    fillBankAccounts(lines.join(u'\n'), account.trimmed(), false);
}

Tfrm_published_accounts::Tfrm_published_accounts(const QVariant &accounts, QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frm_published_accounts"));
    setWindowTitle(GetLangText(1014095, QStringLiteral("Published bank accounts")));
    const int count = JsonCount(accounts);
    // The height grows by 20 per account: five accounts give 20 * 5 + 120 = 220.
    resize(464, 20 * count + 120);
    tv = new QTableWidget(count, 3, this);
    tv->setObjectName(QStringLiteral("tv"));
    tv->setHorizontalHeaderLabels({GetLangText(1005156, QStringLiteral("Bankszámlaszám")),
                                   GetLangText(1014093, QStringLiteral("Standard számla")),
                                   GetLangText(1014094, QStringLiteral("Közzététel dátuma"))});
    tv->setColumnWidth(0, 210);
    tv->setColumnWidth(1, 90);
    tv->setColumnWidth(2, 100);
    tv->setSelectionBehavior(QAbstractItemView::SelectRows);
    tv->setSelectionMode(QAbstractItemView::SingleSelection);
    tv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tv->verticalHeader()->hide();
    for (int row = 0; row < count; ++row) {
        QVariant item;
        JsonGetItem(accounts, row, item);
        // The flag arrives as text and only the exact spelling "True" marks a standard account;
        // anything else is shown as not standard.
        const bool standard = JsonReadStr(item, QStringLiteral("standardniUcet")) == QLatin1String("True");
        const QStringList cells{JsonReadStr(item, QStringLiteral("AcountNo")),
                                standard ? GetLangText(1007100, QStringLiteral("Igen"))
                                         : GetLangText(1007101, QStringLiteral("Nem")),
                                JsonReadStr(item, QStringLiteral("datumZverejneni"))};
        // The cell order has to follow the header labels, and chosenAccount relies on the account
        // number being in column 0.
        for (int column = 0; column < cells.size(); ++column) {
            auto *cell = new QTableWidgetItem(cells.at(column));
            cell->setBackground(standard ? QBrush(Qt::yellow) : QBrush(QColor(192, 192, 192)));
            cell->setForeground(standard ? QBrush(Qt::blue) : QBrush(Qt::black));
            QFont font = cell->font();
            font.setItalic(!standard);
            cell->setFont(font);
            tv->setItem(row, column, cell);
        }
    }
    b_ok = new QPushButton(GetLangText(1014084, QStringLiteral("Kiválaszt")), this);
    b_ok->setObjectName(QStringLiteral("b_ok"));
    b_ok->setEnabled(false);
    b_cancel = new QPushButton(GetLangText(-30106, QStringLiteral("Kilépés")), this);
    b_cancel->setObjectName(QStringLiteral("b_cancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tv);
    layout->addLayout(buttons);
    // The select button follows the selection, so it can be pressed only while a row is selected.
    connect(tv, &QTableWidget::itemSelectionChanged, this,
            [this] { b_ok->setEnabled(!tv->selectedItems().isEmpty()); });
    connect(b_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString Tfrm_published_accounts::chosenAccount() const
{
    // currentRow is -1 when there is no current cell; the result is then empty, which the callers
    // treat like a cancel.
    const int row = tv->currentRow();
    return row >= 0 && tv->item(row, 0) ? tv->item(row, 0)->text().trimmed() : QString();
}

QString ChoosePublishedAccount(const QVariant &accounts, QWidget *owner)
{
    // The account is read while the dialog still exists, and returned as a string that outlives
    // it.
    Tfrm_published_accounts form(accounts, owner);
    return form.exec() == QDialog::Accepted ? form.chosenAccount() : QString();
}
