#include "finance/accounts/accounttransfer.h"

#include "base/langtext.h"
#include "controls/zcomboedit.h"
#include "finance/accounts/accountsettlements.h"
#include "finance/accounts/accountwidgets.h"
#include "finance/core/settlementrules.h"
#include "finance/desks/deskgrid.h"
#include "masterdata/register/masterregister.h"
#include "partners/customerselect.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"

#include <QGridLayout>
#include <QGroupBox>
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
    SearchPartnerOnLeave(e_target, m_targetId, btnExit);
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
        TransferAmount(currency ? m_item.amountCurr : m_item.amount, AccountTypedAmount(edit), &capped);
    edit->setText(value.ToString(2));
    // In the home currency both amounts are one; a capped amount is not copied.
    if (!capped && home)
        other->setText(value.ToString(2));
}

void TFrmfolyatv::Transfer()
{
    const qiro::Decimal amount = AccountTypedAmount(e_amount), amountCurr = AccountTypedAmount(e_amount_curr);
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

// --- The compensation document view -----------------------------------------------------

Tfrm_vrogzshow::Tfrm_vrogzshow(QWidget *owner, const QString &itemGuid) : TZForm(owner)
{
    setObjectName(QStringLiteral("frm_vrogzshow"));
    setWindowTitle(trText(9650068, "Kompenzáló bizonylat megtekintése"));
    m_rows = std::make_unique<TZRpcClientDBDataset>();
    upper = panel(QStringLiteral("upper"), btnShowUpper);
    lower = panel(QStringLiteral("lower"), btnShowLower);
    btnExit = new QPushButton(trText(1005022, "&Kilép"), this);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnExit);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(upper);
    layout->addWidget(lower);
    layout->addLayout(buttons);
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnShowUpper, &QPushButton::clicked, this, [this] { ShowRelated(0); });
    connect(btnShowLower, &QPushButton::clicked, this, [this] { ShowRelated(m_rows->RecordCount() - 1); });
    try {
        m_rows->LoadJsonResult(Tdata_mod::Instance()->GetAppSession()->Call(
            QStringLiteral("compensation_document.get_comp_documnet_items"), {itemGuid}));
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
    const int count = m_rows->Active() ? m_rows->RecordCount() : 0;
    upper->setVisible(count >= 1);
    if (count >= 1)
        fill(upper, 0);
    lower->setVisible(count >= 2);
    if (count >= 2)
        fill(lower, count - 1);
    adjustSize();
}

Tfrm_vrogzshow::~Tfrm_vrogzshow() = default;

QGroupBox *Tfrm_vrogzshow::panel(const QString &name, QPushButton *&show)
{
    auto *box = new QGroupBox(this);
    box->setObjectName(name);
    auto *g = new QGridLayout(box);
    const struct
    {
        const char *field;
        int id;
        const char *caption;
    } lines[] = {{"document_number", 1005013, "Bizonylatszám"}, {"customer_account_type_id", 1005197, "T&ipus"},
                 {"booking_code", 1005020, "&Jogcím:"},        {"customer_id", 1003067, "&Name"},
                 {"document_date", 1005029, "Dátum"},          {"document_amount", 1005010, "Össz&eg:"},
                 {"document_amount_curr", 1005019, "Deviza osszeg:"}, {"memo", 1005871, "Megjegy&zés:"},
                 {"source_document_number", 1005169, "Iktatószám"}, {"user_name", 9650069, "Módosító:"},
                 {"record_create_date", 9650070, "Utolsó módosítás"}};
    int row = 0;
    for (const auto &l : lines) {
        auto *value = new QLabel(box);
        value->setObjectName(name + u'_' + QLatin1String(l.field));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        g->addWidget(new QLabel(trText(l.id, l.caption), box), row, 0);
        g->addWidget(value, row++, 1);
    }
    show = new QPushButton(trText(9650071, "&Megtekintés"), box);
    show->setObjectName(name + QStringLiteral("_show"));
    g->addWidget(show, row, 1, Qt::AlignRight);
    return box;
}

QString Tfrm_vrogzshow::value(int row, const char *field) const
{
    const TField *f = m_rows->Active() ? m_rows->FindField(QLatin1String(field)) : nullptr;
    return f && row >= 0 && row < m_rows->RecordCount() ? m_rows->ValueAt(row, f).toString() : QString();
}

QString Tfrm_vrogzshow::Shown(bool lowerPanel, const char *field) const
{
    const QGroupBox *box = lowerPanel ? lower : upper;
    const auto *label = box->findChild<QLabel *>(box->objectName() + u'_' + QLatin1String(field));
    return label ? label->text() : QString();
}

void Tfrm_vrogzshow::fill(QGroupBox *box, int row)
{
    const auto set = [&](const char *field, const QString &text) {
        if (auto *label = box->findChild<QLabel *>(box->objectName() + u'_' + QLatin1String(field)))
            label->setText(text);
    };
    for (const char *f : {"document_number", "memo", "user_name"})
        set(f, value(row, f));
    const int kind = value(row, "customer_account_type_id").toInt();
    set("customer_account_type_id", kind == 1 ? trText(1005187, "Vevő") : kind == 2 ? trText(1005188, "Szállító")
                                                                              : QString());
    set("booking_code", value(row, "booking_code") + u' ' + value(row, "book_description"));
    QString name;
    try {
        name = qiro::masterdata::RegisterQueryRow(QStringLiteral("select cus_name from customer where cus_id = :c"),
                                                  {{QStringLiteral("c"), value(row, "customer_id").toInt()}})
                   .value(QStringLiteral("CUS_NAME"))
                   .toString();
    } catch (const std::exception &) {
        // The name is shown when the server gives it; the rest of the panel stands.
    }
    set("customer_id", name);
    set("document_date", value(row, "document_date").left(10));
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString home = dm ? dm->DefaultCurrencyData().currency_iso_code : QStringLiteral("HUF");
    set("document_amount", qiro::Decimal::FromString(value(row, "document_amount")).ToString(2) + u' ' + home);
    set("document_amount_curr",
        qiro::Decimal::FromString(value(row, "document_amount_curr")).ToString(2) + u' ' +
            value(row, "currency_iso_code"));
    set("source_document_number", value(row, "target_document_number") + u'\n' + value(row, "source_document_number"));
    set("record_create_date", value(row, "record_create_date"));
    QPushButton *show = box == upper ? btnShowUpper : btnShowLower;
    const bool related = !value(row, "source_account_guid").isEmpty() || !value(row, "target_account_guid").isEmpty();
    show->setVisible(related);
    show->setEnabled(related);
}

void Tfrm_vrogzshow::ShowRelated(int row)
{
    TAccountDocumentRef ref;
    if (const QString g = value(row, "bank_document_item_guid1"); !g.isEmpty())
        ref = {3, 0, 0, g, {}, {}, {}};
    else if (const QString g2 = value(row, "bank_document_item_guid2"); !g2.isEmpty())
        ref = {3, 0, 0, g2, {}, {}, {}};
    else if (!value(row, "cash_document_item_guid1").isEmpty())
        ref = {4, 0, 0, {}, value(row, "cash_document_guid1"), {}, {}};
    else if (!value(row, "cash_document_item_guid2").isEmpty())
        ref = {4, 0, 0, {}, value(row, "cash_document_guid2"), {}, {}};
    else if (value(row, "source_inv_id").toInt() != 0)
        ref = {1, value(row, "sorce_inv_typ").isEmpty() ? 2 : 1, value(row, "source_inv_id").toInt(), {}, {}, {}, {}};
    else if (value(row, "target_inv_id").toInt() != 0)
        ref = {1, value(row, "target_inv_typ").isEmpty() ? 2 : 1, value(row, "target_inv_id").toInt(), {}, {}, {}, {}};
    else if (const QString c = value(row, "comp_document_item_guid1"); !c.isEmpty())
        ref = {6, 0, 0, {}, {}, {}, c};
    else if (const QString c2 = value(row, "comp_document_item_guid2"); !c2.isEmpty())
        ref = {6, 0, 0, {}, {}, {}, c2};
    if (ref.documentType == 6)
        ShowCompensationDocument(this, ref.compItemGuid);
    else if (ref.documentType != 0)
        ShowAccountDocument(this, ref);
}

void ShowCompensationDocument(QWidget *owner, const QString &itemGuid)
{
    Tfrm_vrogzshow w(owner, itemGuid);
    w.exec();
}
