#include "finance/accounts/accounttransfer.h"

#include "base/langtext.h"
#include "controls/zcomboedit.h"
#include "finance/core/settlementrules.h"
#include "finance/desks/deskgrid.h"
#include "masterdata/register/masterregister.h"
#include "partners/customerselect.h"
#include "shell/datamod.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString trText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

qiro::Decimal trTyped(const QLineEdit *edit)
{
    QString t = edit->text().simplified();
    t.remove(u' ').remove(QChar(0xa0)).replace(u',', u'.');
    return qiro::Decimal::FromString(t);
}

} // namespace

TFrmfolyatv::TFrmfolyatv(QWidget *owner, const TTransferItem &item) : TZForm(owner), m_item(item)
{
    setObjectName(QStringLiteral("Frmfolyatv"));
    setWindowTitle(trText(9650064, "Bizonylat átvezetés"));
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString home = dm ? dm->DefaultCurrencyData().currency_iso_code : QStringLiteral("HUF");
    const bool foreign = !item.currency.isEmpty() && item.currency != home;
    m_source = new QPlainTextEdit(this);
    m_source->setObjectName(QStringLiteral("m_source"));
    m_source->setReadOnly(true);
    m_source->setMaximumHeight(60);
    DisplayCustomer(item.customerId, 0, nullptr, m_source);
    e_target = new TZComboEdit(this);
    e_target->setObjectName(QStringLiteral("e_target"));
    m_target = new QPlainTextEdit(this);
    m_target->setObjectName(QStringLiteral("m_target"));
    m_target->setReadOnly(true);
    m_target->setMaximumHeight(60);
    e_amount = new QLineEdit(item.amount.ToString(2), this);
    e_amount->setObjectName(QStringLiteral("e_amount"));
    e_amount_curr = new QLineEdit(item.amountCurr.ToString(2), this);
    e_amount_curr->setObjectName(QStringLiteral("e_amount_curr"));
    e_amount_curr->setVisible(foreign);
    e_memo = new QLineEdit(this);
    e_memo->setObjectName(QStringLiteral("e_memo"));
    e_memo->setMaxLength(60);
    auto *g = new QGridLayout;
    int row = 0;
    const auto line = [&](const QString &caption, QWidget *w) {
        g->addWidget(DeskLabel(caption, w), row, 0);
        g->addWidget(w, row++, 1);
    };
    g->addWidget(new QLabel(item.documentNumber + QStringLiteral("   ") +
                                QLocale(QLocale::Hungarian).toString(item.documentDate, QLocale::ShortFormat) +
                                QStringLiteral("   ") + item.amount.ToString(2) + u' ' + home +
                                (foreign ? QStringLiteral("   ") + item.amountCurr.ToString(2) + u' ' + item.currency
                                         : QString()),
                            this),
                 row++, 0, 1, 2);
    line(trText(9650065, "Forrás partner:"), m_source);
    line(trText(9650066, "Cél partner:"), e_target);
    g->addWidget(m_target, row++, 1);
    line(trText(1005010, "Összeg:") + u' ' + home, e_amount);
    if (foreign)
        line(trText(1005019, "Deviza osszeg:") + u' ' + item.currency, e_amount_curr);
    line(trText(1005871, "Megjegy&zés:"), e_memo);
    btnTransfer = new QPushButton(trText(9650067, "&Átvezetés"), this);
    btnTransfer->setObjectName(QStringLiteral("btnTransfer"));
    btnTransfer->setDefault(true);
    btnExit = new QPushButton(trText(9650057, "&Kilepes"), this);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    btnExit->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnTransfer);
    buttons->addWidget(btnExit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(g);
    layout->addLayout(buttons);
    connect(btnTransfer, &QPushButton::clicked, this, &TFrmfolyatv::Transfer);
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    connect(e_amount, &QLineEdit::editingFinished, this, [this] { AmountLeft(false); });
    connect(e_amount_curr, &QLineEdit::editingFinished, this, [this] { AmountLeft(true); });
    connect(e_target, &TZCustomComboEdit::OnButtonClick, this, [this] {
        int id = m_targetId;
        if (ChooseCustomer(id, e_target, m_target, nullptr, false, false) && id > 0)
            m_targetId = id;
    });
    connect(e_target, &QLineEdit::textEdited, this, [this] {
        m_targetId = 0;
        m_target->clear();
    });
}

void TFrmfolyatv::SetTarget(int customerId)
{
    m_targetId = customerId;
    DisplayCustomer(customerId, 0, e_target, m_target);
}

void TFrmfolyatv::AmountLeft(bool currency)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool home = !dm || m_item.currency.isEmpty() || m_item.currency == dm->DefaultCurrencyData().currency_iso_code;
    QLineEdit *edit = currency ? e_amount_curr : e_amount;
    QLineEdit *other = currency ? e_amount : e_amount_curr;
    bool capped = false;
    const qiro::Decimal value =
        TransferAmount(currency ? m_item.amountCurr : m_item.amount, trTyped(edit), &capped);
    edit->setText(value.ToString(2));
    // In the home currency both amounts are one; a capped amount is not copied.
    if (!capped && home)
        other->setText(value.ToString(2));
}

void TFrmfolyatv::Transfer()
{
    const qiro::Decimal amount = trTyped(e_amount), amountCurr = trTyped(e_amount_curr);
    if (m_targetId > 0 && (amount != qiro::Decimal() || amountCurr != qiro::Decimal())) {
        try {
            qiro::masterdata::RunRegisterProc(
                QStringLiteral("pkg_comp_misc_document.write_comp_to_other_customer"),
                {{QStringLiteral("pamount"), amount.ToDouble()},
                 {QStringLiteral("pamount_curr"), amountCurr.ToDouble()},
                 {QStringLiteral("pcurrency_iso_code"), m_item.currency},
                 {QStringLiteral("pcustomer_id"), m_item.customerId},
                 {QStringLiteral("pcustomer_id_to_comp"), m_targetId},
                 {QStringLiteral("psource_account_guid"), m_item.accountGuid},
                 {QStringLiteral("pdoc_type_id"), m_item.documentType},
                 {QStringLiteral("psource_doc_number"), m_item.documentNumber},
                 {QStringLiteral("pvariable_symbol"), m_item.variableSymbol},
                 {QStringLiteral("paccount_type_id"), m_item.accountKind},
                 {QStringLiteral("pin_out"), m_item.inOut},
                 {QStringLiteral("pdescription"), e_memo->text()},
                 {QStringLiteral("pkomp_type"), QStringLiteral("K")},
                 {QStringLiteral("pproj_id"), QVariant()},
                 {QStringLiteral("pdate"), QDateTime(m_item.documentDate, QTime(0, 0))},
                 {QStringLiteral("pcommit"), QStringLiteral("y")}});
        } catch (const std::exception &e) {
            qiro::masterdata::ShowRegisterError(this, e);
        }
    }
    // The caller reloads in every case: the window closes with OK.
    accept();
}

bool TransferAccountItem(QWidget *owner, const TTransferItem &item)
{
    TFrmfolyatv w(owner, item);
    return w.exec() == QDialog::Accepted;
}
