/*
 * Offers a partner's open advances in a modal window and hands the picked one back through the
 * caller's TAdvanceChoice. ChooseAdvance builds the window, lets load() read both lists from the
 * server and shows nothing when load() answers false. Double click, Enter and the button all end
 * in choose(), which writes the result into the shared choice and closes. The window keeps a
 * reference to that choice, so the choice has to outlive it.
 */
#include "invoicing/cash/cashadvances.h"

#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/numbertext.h"
#include "controls/zmessagedlg.h"
#include "invoicing/cash/cashreplies.h"
#include "invoicing/invoicingwidgets.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace inv = qiro::invoicing;
using qiro::Decimal;

namespace {

QString Amount(const QVariant &value)
{
    return FormatNumberText(QStringLiteral(",##0.00;-,##0.00"), value.toDouble());
}

} // namespace

TFreloleg::TFreloleg(TAdvanceChoice &choice, QWidget *owner) : TZForm(owner), m_choice(choice)
{
    SetName(QStringLiteral("Freloleg"));
    setWindowTitle(GetLangText(1005055, QStringLiteral("Előlegek")));
    tv_debit = inv::NewReadOnlyGrid(this, "tv_debit",
                           {GetLangText(1005145, QStringLiteral("Bizonylatszám")), GetLangText(1005010, QStringLiteral("Összeg")),
                            GetLangText(1005148, QStringLiteral("Kintlévő összeg")),
                            GetLangText(1005017, QStringLiteral("Devizanem"))});
    tv_credit = inv::NewReadOnlyGrid(this, "tv_credit",
                            {GetLangText(1005145, QStringLiteral("Bizonylatszám")), GetLangText(1005010, QStringLiteral("Összeg"))});
    tv_debit->installEventFilter(this);
    l_net = new QLabel(this);
    l_net->setObjectName(QStringLiteral("l_net"));
    l_net->hide();
    b_felir = inv::NewButton(this, "b_felir", 1005021, "Felír");
    b_megsem = inv::NewButton(this, "b_megsem", 1005022, "Mégsem");
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(l_net);
    buttons->addStretch();
    buttons->addWidget(b_felir);
    buttons->addWidget(b_megsem);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(GetLangText(1005146, QStringLiteral("Kiadott előlegek")), this));
    layout->addWidget(tv_debit, 2);
    layout->addWidget(new QLabel(GetLangText(1005147, QStringLiteral("Visszavett előlegek")), this));
    layout->addWidget(tv_credit, 1);
    layout->addLayout(buttons);
    resize(620, 420);
    connect(tv_debit, &QTableWidget::cellDoubleClicked, this, &TFreloleg::choose);
    connect(tv_credit, &QTableWidget::cellClicked, this, &TFreloleg::choose);
    connect(b_felir, &QPushButton::clicked, this, &TFreloleg::choose);
    connect(b_megsem, &QPushButton::clicked, this, [this] { reject(); });
    FinishCreate();
}

bool TFreloleg::load()
{
    TZRpcClientDBSession *session = Tdata_mod::Instance()->GetAppSession();
    // The excluded guids travel as one text, each in single quotes: two of them give 'a1', 'b2'.
    QStringList quoted;
    for (const QString &guid : std::as_const(m_choice.excludedGuids))
        quoted << QLatin1Char('\'') + guid + QLatin1Char('\'');
    QVariant debitDoc;
    JsonNewObject(debitDoc);
    JsonPut(debitDoc, QStringLiteral("pcustomer_id"), m_choice.partnerId);
    JsonPut(debitDoc, QStringLiteral("excl_ids"), quoted.join(QStringLiteral(", ")));
    m_debit = inv::CashReplyRows(session->Call(QStringLiteral("cash_document.get_cash_deposit_debit"), {debitDoc}));
    QVariant creditDoc;
    JsonNewObject(creditDoc);
    JsonPut(creditDoc, QStringLiteral("pcustomer_id"), m_choice.partnerId);
    m_credit = inv::CashReplyRows(session->Call(QStringLiteral("cash_document.get_cash_deposit_credit"), {creditDoc}));
    Decimal debit, credit;
    // The row count comes first because setItem needs an existing row; the cells follow the order
    // of the headings given in the constructor.
    tv_debit->setRowCount(int(m_debit.size()));
    for (int r = 0; r < m_debit.size(); ++r) {
        const QVariantMap &row = m_debit.at(r);
        debit += Decimal::FromVariant(row.value(QStringLiteral("item_amount")));
        const QStringList cells{row.value(QStringLiteral("document_number")).toString(),
                                Amount(row.value(QStringLiteral("item_amount"))),
                                Amount(row.value(QStringLiteral("ballance"))),
                                row.value(QStringLiteral("currency_iso_code")).toString()};
        for (int c = 0; c < cells.size(); ++c)
            tv_debit->setItem(r, c, new QTableWidgetItem(cells.at(c)));
    }
    tv_credit->setRowCount(int(m_credit.size()));
    for (int r = 0; r < m_credit.size(); ++r) {
        const QVariantMap &row = m_credit.at(r);
        credit += Decimal::FromVariant(row.value(QStringLiteral("item_amount")));
        tv_credit->setItem(r, 0, new QTableWidgetItem(row.value(QStringLiteral("document_number")).toString()));
        tv_credit->setItem(r, 1, new QTableWidgetItem(Amount(row.value(QStringLiteral("item_amount")))));
    }
    // A current row lets Enter and the button work at once; choose() does nothing while there is
    // none.
    if (!m_debit.isEmpty())
        tv_debit->setCurrentCell(0, 0);
    // The two sums are set off against each other, leaving one side at zero: 500 paid out and 200
    // taken back give debit 300 and credit 0, while 200 and 500 give debit 0 and credit 300.
    if (debit > credit) {
        debit -= credit;
        credit = Decimal();
    } else {
        credit -= debit;
        debit = Decimal();
    }
    const bool payment = m_choice.kind == QLatin1String("T");
    l_net->setText(FormatNumberText(QStringLiteral(",##0.00;-,##0.00"), (payment ? debit : credit).ToDouble()));
    // On a payment the lists are for reading, so the button that takes an advance is hidden.
    b_felir->setVisible(!payment);
    // With no open advance the window still opens when the amounts taken back leave a credit; rows
    // that sum to zero do not open it.
    return !m_debit.isEmpty() || (!m_credit.isEmpty() && !credit.IsZero());
}

void TFreloleg::choose()
{
    // Outside a receipt nothing can be settled, so the same gestures just close the window and the
    // choice stays untouched.
    if (m_choice.kind != QLatin1String("J")) {
        reject();
        return;
    }
    const int row = tv_debit->currentRow();
    if (row < 0 || row >= m_debit.size())
        return;
    const QVariantMap &advance = m_debit.at(row);
    // The currencies are compared before anything is written: on a mismatch the choice is
    // unchanged and the window stays open for another pick.
    if (advance.value(QStringLiteral("currency_iso_code")).toString() != m_choice.currencyIso) {
        AppMessageDlg(GetLangText(1008349, QStringLiteral("Az előleg devizaneme eltér a tételétől!")), mtWarning, mbOK);
        return;
    }
    m_choice.guid = advance.value(QStringLiteral("item_guid")).toString();
    m_choice.documentNumber = advance.value(QStringLiteral("document_number")).toString();
    // The open balance is taken, not item_amount, and it is converted without rounding here: 100
    // at a rate of 390 gives 39000. When the caller's amounts are fixed, both fields keep what
    // they came with.
    if (m_choice.amountsEditable) {
        m_choice.currencyAmount = Decimal::FromVariant(advance.value(QStringLiteral("ballance")));
        m_choice.amount = m_choice.currencyAmount * Decimal::FromDouble(m_choice.rate);
    }
    accept();
}

bool TFreloleg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tv_debit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Returning true keeps the key from the grid and from the dialog, whose default button it
        // could press otherwise.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            choose();
            return true;
        }
    }
    return TZForm::eventFilter(watched, event);
}

bool ChooseAdvance(QWidget *owner, TAdvanceChoice &choice)
{
    TFreloleg form(choice, owner);
    if (!form.load())
        return false;
    // An accepted window whose row carried no guid counts as no choice.
    return form.exec() == QDialog::Accepted && !choice.guid.isEmpty();
}
