#include "invoicing/other/invheadmod.h"

#include "base/conversions.h"
#include "base/decimal.h"
#include "base/langtext.h"
#include "base/numbertext.h"
#include "controls/controlhelpers.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "documents/formats/formatcalls.h"
#include "invoicing/invoicingwidgets.h"
#include "invoicing/other/vehicleorderchoice.h"
#include "masterdata/register/masterregister.h"
#include "partners/creditcheck.h"
#include "partners/customerselect.h"
#include "shell/datamod.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using qiro::Decimal;
namespace inv = qiro::invoicing;
namespace md = qiro::masterdata;

namespace {

QString ihAmount(const QVariant &value)
{
    return qiro::AmountText(Decimal::FromVariant(value).ToDouble(), 2);
}

QVariant ihDate(const QDateEdit *edit)
{
    const QDate d = inv::OptionalDate(edit);
    return d.isValid() ? QVariant(QDateTime(d, QTime())) : QVariant();
}

} // namespace

Tinv_head_mod_frm::Tinv_head_mod_frm(int invoiceId, int invoiceType, bool readOnlyHead, QWidget *owner)
    : TZForm(owner), inv_id(invoiceId), inv_type_id(invoiceType), m_readOnlyHead(readOnlyHead)
{
    SetName(QStringLiteral("inv_head_mod_frm"));
    setWindowTitle(GetLangText(0, QStringLiteral("Számla fej módosítás")));
    // The fields nobody edits here are soft-disabled: readable, with the read-only look,
    // so that no one types into a field that is never stored.
    const auto line = [this](const char *name, bool readOnly) {
        auto *e = new TZEdit(this);
        e->setObjectName(QLatin1String(name));
        e->SetSoftDisabled(readOnly);
        return e;
    };
    const auto memo = [this](const char *name) {
        auto *m = new TZMemo(this);
        m->setObjectName(QLatin1String(name));
        m->SetSoftDisabled(true);
        m->setMaximumHeight(48);
        return m;
    };
    const auto combo = [this](const char *name) {
        auto *c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        return c;
    };
    const auto date = [this](const char *name) {
        QDateEdit *d = inv::NewOptionalDateEdit(this, name);
        d->setReadOnly(true);
        return d;
    };
    ce_own_data = line("ce_own_data", true);
    memo_own_data = memo("memo_own_data");
    dbc_bank = combo("dbc_bank");
    ComboEdit3 = line("ComboEdit3", true);
    Memo1 = memo("Memo1");
    cdb_paytype = combo("cdb_paytype");
    cdb_currency = combo("cdb_currency");
    cdb_elo_jogcim = combo("cdb_elo_jogcim");
    de_create_date = date("de_create_date");
    de_perform_date = date("de_perform_date");
    de_deadline_date = date("de_deadline_date");
    Edit2 = line("Edit2", true);
    auto *memoLine = new TZEdit(this);
    memoLine->setObjectName(QStringLiteral("edit5"));
    edit5 = memoLine;
    edit5->setMaxLength(60);
    ZEdit1 = line("ZEdit1", false);
    ZEdit1->setMaxLength(60);
    edit1 = line("edit1", false);
    connect(edit1, &QLineEdit::textEdited, this, [this](const QString &t) {
        const int at = edit1->cursorPosition();
        edit1->setText(t.toUpper());
        edit1->setCursorPosition(at);
    });
    edit1Button = new QToolButton(this);
    edit1Button->setObjectName(QStringLiteral("edit1Button"));
    edit1Button->setText(QStringLiteral("..."));
    ne_rate = line("ne_rate", true);
    Number_edit8 = line("Number_edit8", true);
    ZCurrencyEdit1 = line("ZCurrencyEdit1", true);
    l_home_currency = new QLabel(this);
    l_home_currency->setObjectName(QStringLiteral("l_home_currency"));
    l_elo_jogcim = new QLabel(GetLangText(0, QStringLiteral("ÁFÁ-s előlegszámla jogcíme")), this);
    ZLabel1 = new QLabel(this);
    ZLabel1->setObjectName(QStringLiteral("ZLabel1"));
    ZLabel2 = new QLabel(this);
    ZLabel2->setObjectName(QStringLiteral("ZLabel2"));
    e_deleg_name = line("e_deleg_name", false);
    e_deleg_plate = line("e_deleg_plate", false);
    e_deleg_id = line("e_deleg_id", false);
    e_deleg_date = line("e_deleg_date", false);
    grp_delegat = inv::NewIntermediaryGroup(this, e_deleg_name, e_deleg_plate, e_deleg_id, e_deleg_date);
    b_Ok = inv::NewButton(this, "b_Ok", 0, "OK");
    b_Cancel = inv::NewButton(this, "b_Cancel", 0, "Mégsem");

    auto *seller = new QGroupBox(GetLangText(0, QStringLiteral("Eladó")), this);
    auto *sl = new QVBoxLayout(seller);
    sl->addWidget(ce_own_data);
    sl->addWidget(memo_own_data);
    sl->addWidget(dbc_bank);
    auto *buyer = new QGroupBox(GetLangText(0, QStringLiteral("Vevő")), this);
    auto *bl = new QVBoxLayout(buyer);
    bl->addWidget(ComboEdit3);
    bl->addWidget(Memo1);
    auto *g = new QGridLayout;
    int row = 0;
    const auto add = [&](const char *caption, QWidget *w, int column = 0) {
        g->addWidget(new QLabel(GetLangText(0, QString::fromUtf8(caption)), this), row, column * 2);
        g->addWidget(w, row, column * 2 + 1);
    };
    add("Számlaszám", Edit2);
    add("Fizetési mód", cdb_paytype, 1);
    ++row;
    add("Kelt", de_create_date);
    add("Teljesítés", de_perform_date, 1);
    ++row;
    add("Fiz. határidő", de_deadline_date);
    add("Pénznem", cdb_currency, 1);
    ++row;
    add("Memo", edit5);
    add("Árfolyam", ne_rate, 1);
    ++row;
    add("Memo", ZEdit1);
    add("Bruttó", Number_edit8, 1);
    ++row;
    auto *order = new QHBoxLayout;
    order->addWidget(edit1, 1);
    order->addWidget(edit1Button);
    g->addWidget(new QLabel(GetLangText(1003902, QStringLiteral("Order number")), this), row, 0);
    g->addLayout(order, row, 1);
    g->addWidget(l_home_currency, row, 2);
    g->addWidget(ZCurrencyEdit1, row, 3);
    ++row;
    g->addWidget(l_elo_jogcim, row, 0);
    g->addWidget(cdb_elo_jogcim, row, 1);
    g->addWidget(ZLabel1, row, 2);
    g->addWidget(ZLabel2, row, 3);
    auto *top = new QHBoxLayout;
    top->addWidget(seller);
    top->addWidget(buyer);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(b_Ok);
    buttons->addWidget(b_Cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(g);
    layout->addWidget(grp_delegat);
    layout->addLayout(buttons);

    connect(b_Ok, &QPushButton::clicked, this, [this] { b_OkClick(); });
    connect(b_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(edit1Button, &QToolButton::clicked, this, [this] { edit1ButtonClick(); });
    connect(cdb_paytype, &QComboBox::currentIndexChanged, this, [this] { cdb_paytypeKeyValueChanged(); });
    connect(cdb_currency, &QComboBox::currentIndexChanged, this, [this] { cdb_currencyKeyValueChanged(); });
    de_create_date->installEventFilter(this);

    // ZFormCreate and the opening.
    Tdata_mod *dm = Tdata_mod::Instance();
    grp_delegat->setVisible(dm && dm->GetSysParamFlag(QStringLiteral("deleget_visible")));
    if (dm) {
        const TOwnSiteData &site = dm->OwnSiteData();
        ce_own_data->setText(site.name);
        memo_own_data->setPlainText(site.postcode + u' ' + site.city + u'\n' + site.address);
    }
    l_elo_jogcim->hide();
    cdb_elo_jogcim->hide();
    if (inv_type_id == 13) {
        const QList<QVariantMap> first = md::RegisterQueryRows(
            QStringLiteral("select book_id book_id_1 from inv_item where inv_id = :id order by item_no, invitem_id"),
            {{QStringLiteral("id"), inv_id}});
        item_deposit_book = first.isEmpty() ? 0 : first.first().value(QStringLiteral("BOOK_ID_1")).toInt();
        if (item_deposit_book == 0) {
            inv::FillComboFromQuery(
                cdb_elo_jogcim,
                QStringLiteral("select b.book_id, nvl(paramsname('INV_BOOKING_CODES', %1, b.book_id), b.description) "
                               "description from inv_booking_codes b where b.booking_category_id = 1 and b.book_id in "
                               "(select num_value from system_params where code in ('rent_deposit_code', "
                               "'inv_booking_code_ELO_AFA', 'inv_booking_code_ELO_AFA_1', "
                               "'inv_booking_code_ELO_AFA_2')) order by b.booking_code")
                    .arg(md::RegisterLanguageId()),
                "BOOK_ID", "DESCRIPTION", true);
            l_elo_jogcim->show();
            cdb_elo_jogcim->show();
        }
    }
    loading = true;
    inv::FillComboFromQuery(
        cdb_paytype,
        QStringLiteral("select paytype_id, description, ptype_type, def_deadline, banktech from paytype order by "
                       "paytype_id"),
        "PAYTYPE_ID", "DESCRIPTION", true);
    inv::FillComboFromQuery(dbc_bank,
                            QStringLiteral("select bank_id, name from bank where deleted is null order by name"),
                            "BANK_ID", "NAME", true);
    inv::FillComboFromQuery(
        cdb_currency,
        QStringLiteral("select currency_id, iso_code, name from currency where deleted is null order by currency_id"),
        "CURRENCY_ID", "ISO_CODE", true);
    read_head();
    cdb_paytype->setEnabled(false);
    if (m_readOnlyHead || inv_type_id != 15)
        dbc_bank->setEnabled(false);
    // The dates are never changed here: they look it on every invoice, not only where the
    // bank is locked too.
    for (QDateEdit *d : {de_create_date, de_perform_date, de_deadline_date})
        d->setEnabled(false);
    if (inv_type_id != 15 && !(dm && dm->GetSysParamFlag(QStringLiteral("inv_memo_modify"))))
        memoLine->SetSoftDisabled(true);
    cdb_currency->setEnabled(false);
    loading = false;
    FinishCreate();
}

void Tinv_head_mod_frm::read_head()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QList<QVariantMap> rows = md::RegisterQueryRows(
        QStringLiteral(
            "select i.paytype_id paytypeid, i.prefix, i.inv_year prefix_year, i.inv_serial prefix_serial, "
            "i.filing_prefix, c.cus_name, c.cus_postcode, c.cus_city city, c.cus_address, i.cus_id customer, "
            "i.create_date cre_date, i.perform_date, i.deadline_date deadline, i.vat_date, i.memo1 memo, i.memo2, "
            "i.order_no, i.delegat, i.inv_type_id, i.bank_id, i.curr_netto + i.curr_vat curr_brutto, "
            "i.inv_value + i.tax_value brutto, i.currency_id, i.rate, cur.name currname, "
            "c.def_paytype_id, c.def_deadline, c.deadline_default, dp.def_deadline pdeadline, "
            "ip.def_deadline tdeadline, st.filing_prefix st_storno_inv_number, "
            "so.filing_prefix st_orig_inv_number "
            "from invoice i join customer c on c.cus_id = i.cus_id "
            "left join currency cur on cur.currency_id = i.currency_id "
            "left join paytype dp on dp.paytype_id = c.def_paytype_id "
            "left join paytype ip on ip.paytype_id = i.paytype_id "
            "left join invoice st on st.inv_id = i.inv_st_id left join invoice so on so.inv_id = i.inv_std_id "
            "where i.inv_id = :headid"),
        {{QStringLiteral("headid"), inv_id}});
    if (rows.isEmpty())
        return;
    const QVariantMap &r = rows.first();
    const auto v = [&r](const char *name) { return r.value(QString::fromLatin1(name).toUpper()); };
    cus_id = v("customer").toInt();
    prefix = v("prefix").toString();
    inv::SelectByKey(cdb_paytype, v("paytypeid"));
    QString number = v("filing_prefix").toString();
    if (dm && !prefix.isEmpty() && v("prefix_serial").toInt() > 0)
        dm->GetPrefixStr(prefix, v("prefix_year").toInt(), v("prefix_serial").toInt(), number);
    Edit2->setText(number);
    ComboEdit3->setText(v("cus_name").toString());
    Memo1->setPlainText(CusPostCodeCityLine(v("cus_postcode").toString(), v("city").toString()) + u'\n' +
                        v("cus_address").toString());
    inv::SetOptionalDate(de_create_date, inv::ReplyDate(v("cre_date")));
    inv::SetOptionalDate(de_perform_date, inv::ReplyDate(v("perform_date")));
    inv::SetOptionalDate(de_deadline_date, inv::ReplyDate(v("deadline")));
    vat_date = v("vat_date");
    edit5->setText(v("memo").toString());
    ZEdit1->setText(v("memo2").toString());
    edit1->setText(v("order_no").toString());
    SplitFourLines(v("delegat").toString(), e_deleg_name, e_deleg_plate, e_deleg_id, e_deleg_date);
    inv::SelectByKey(dbc_bank, v("bank_id"));
    inv::SelectByKey(cdb_currency, v("currency_id"));
    ne_rate->setText(qiro::FixedNumberText(v("rate").toDouble(), 5));
    Number_edit8->setText(ihAmount(v("curr_brutto")));
    ZCurrencyEdit1->setText(ihAmount(v("brutto")));
    const int home = dm ? dm->DefaultCurrencyData().currency_id : 1;
    const bool foreign = v("currency_id").toInt() != home;
    ZCurrencyEdit1->setVisible(foreign);
    l_home_currency->setVisible(foreign);
    if (foreign && dm)
        l_home_currency->setText(dm->DefaultCurrencyData().currency_name);
    def_paytype_id = v("def_paytype_id").toInt();
    def_deadline = v("def_deadline").toInt();
    deadline_default = !v("deadline_default").isNull() && !v("deadline_default").toString().isEmpty();
    if (v("paytypeid").toInt() != def_paytype_id)
        deadline_days = v("tdeadline").toInt();
    else if (deadline_default)
        deadline_days = v("pdeadline").toInt();
    else
        deadline_days = def_deadline;
    setDeadlineFromCreateDate();
    // The cancelled invoice's number wins over the credit note's.
    const QString storno = v("st_storno_inv_number").toString(), original = v("st_orig_inv_number").toString();
    ZLabel1->setVisible(!storno.isEmpty() || !original.isEmpty());
    ZLabel2->setVisible(ZLabel1->isVisibleTo(this));
    if (!original.isEmpty()) {
        ZLabel1->setText(GetLangText(1003225, QStringLiteral("Stornózott számla")));
        ZLabel2->setText(original);
    } else if (!storno.isEmpty()) {
        ZLabel1->setText(GetLangText(1003224, QStringLiteral("Storno számla")));
        ZLabel2->setText(storno);
    }
}

bool Tinv_head_mod_frm::deadlineEditable() const
{
    return !m_readOnlyHead && inv_type_id == 15;
}

void Tinv_head_mod_frm::setDeadlineFromCreateDate()
{
    const QDate created = inv::OptionalDate(de_create_date);
    if (created.isValid() && deadlineEditable())
        inv::SetOptionalDate(de_deadline_date, created.addDays(deadline_days));
}

bool Tinv_head_mod_frm::bankTechRefused(int paytypeId, int currencyId)
{
    const int at = inv::IndexOfKey(cdb_paytype, paytypeId);
    const QVariantMap pay = at >= 0 ? cdb_paytype->itemData(at, Qt::UserRole + 1).toMap() : QVariantMap();
    const int cur = inv::IndexOfKey(cdb_currency, currencyId);
    const QString iso = cur >= 0 ? cdb_currency->itemText(cur) : QString();
    if (pay.value(QStringLiteral("BANKTECH")).toString().isEmpty() || iso.isEmpty() || iso == QLatin1String("HUF"))
        return false;
    AppMessageDlg(QStringLiteral("Készpénz/Bank automata fizetési mód csak HUF devizanem esetén választható!"),
                  mtWarning, mbOK);
    return true;
}

void Tinv_head_mod_frm::cdb_paytypeKeyValueChanged()
{
    if (loading)
        return;
    const int paytype = cdb_paytype->currentData().toInt();
    if (bankTechRefused(paytype, cdb_currency->currentData().toInt())) {
        const bool was = std::exchange(loading, true);
        cdb_paytype->setCurrentIndex(0);
        loading = was;
        return;
    }
    const QVariantMap pay = cdb_paytype->currentData(Qt::UserRole + 1).toMap();
    deadline_days = paytype != def_paytype_id || deadline_default ? pay.value(QStringLiteral("DEF_DEADLINE")).toInt()
                                                                   : def_deadline;
    setDeadlineFromCreateDate();
}

void Tinv_head_mod_frm::cdb_currencyKeyValueChanged()
{
    const int currency = cdb_currency->currentData().toInt();
    if (loading || currency <= 0)
        return;
    const bool was = std::exchange(loading, true);
    if (bankTechRefused(cdb_paytype->currentData().toInt(), currency)) {
        cdb_currency->setCurrentIndex(0);
        loading = was;
        return;
    }
    Tdata_mod *dm = Tdata_mod::Instance();
    double rate = 1;
    if (dm && currency != dm->DefaultCurrencyData().currency_id)
        rate = dm->GetCurrencyRate(currency, QStringLiteral("N"), false, inv::OptionalDate(de_perform_date),
                                   cdb_currency->currentText());
    if (rate == 0) {
        cdb_currency->setCurrentIndex(0);
        if (isVisible())
            cdb_currency->setFocus();
    } else {
        ne_rate->setText(qiro::FixedNumberText(rate, 5));
    }
    loading = was;
}

void Tinv_head_mod_frm::de_create_dateExit()
{
    setDeadlineFromCreateDate();
}

void Tinv_head_mod_frm::edit1ButtonClick()
{
    inv::TVehicleOrderChoice choice;
    choice.orderNo = edit1->text();
    if (inv::ChooseVehicleOrder(choice))
        edit1->setText(choice.orderNo);
}

void Tinv_head_mod_frm::b_OkClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    const QVariantMap pay = cdb_paytype->currentData(Qt::UserRole + 1).toMap();
    if (pay.value(QStringLiteral("PTYPE_TYPE")).toInt() == 2 && inv_type_id != 15) {
        int paytype = cdb_paytype->currentData().toInt();
        const bool agreed =
            CheckCustomerCreditLimit(cus_id, inv_type_id, paytype, Decimal::FromString(Number_edit8->text()).ToDouble(),
                                     qiro::ReadNumberText(ne_rate->text()), true, false);
        if (!agreed) {
            inv::SelectByKey(cdb_paytype, paytype);
            return;
        }
    }
    if (cdb_currency->currentData().toInt() <= 0) {
        AppMessageDlg(GetLangText(1011673, QStringLiteral("A pénznem megadása kötelező!")), mtWarning, mbOK);
        return;
    }
    if (!dm->VerifyInvoiceDates(prefix, inv_id, false, inv::OptionalDate(de_create_date),
                                inv::OptionalDate(de_perform_date))) {
        de_create_date->setFocus();
        return;
    }
    const int bank = dbc_bank->currentData().toInt();
    QVariant depositBook;
    if (cdb_elo_jogcim->isVisibleTo(this) && cdb_elo_jogcim->currentData().toInt() > 0 &&
        cdb_elo_jogcim->currentData().toInt() != item_deposit_book)
        depositBook = cdb_elo_jogcim->currentData().toInt();
    // No intermediary stays no text (the cancellation window hides its intermediary fields
    // for a non-empty text).
    const QString delegate = inv::IntermediaryText(e_deleg_name, e_deleg_plate, e_deleg_id, e_deleg_date);
    try {
        RunFormatProc(dm->GetAppSession(), QStringLiteral("UPDATE_INVOICE_HEAD"),
                      {{QStringLiteral("pinv_id"), inv_id},
                       {QStringLiteral("puser"), dm->LoggedUserData().id},
                       {QStringLiteral("pPAYTYPE_ID"), cdb_paytype->currentData()},
                       {QStringLiteral("pMEMO1"), edit5->text()},
                       {QStringLiteral("pMEMO2"), ZEdit1->text()},
                       {QStringLiteral("pdelegat"), delegate},
                       {QStringLiteral("porder_no"), edit1->text()},
                       {QStringLiteral("pPERFORM_DATE"), ihDate(de_perform_date)},
                       {QStringLiteral("pCREATE_DATE"), ihDate(de_create_date)},
                       {QStringLiteral("pVAT_DATE"), vat_date},
                       {QStringLiteral("pDEADLINE_DATE"), ihDate(de_deadline_date)},
                       {QStringLiteral("pbank_id"), bank > 0 ? QVariant(bank) : QVariant()},
                       {QStringLiteral("pdeposit_book"), depositBook}});
    } catch (const std::exception &e) {
        md::ShowRegisterError(this, e);
        return;
    }
    accept();
}

bool Tinv_head_mod_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == de_create_date && event->type() == QEvent::FocusOut)
        de_create_dateExit();
    return TZForm::eventFilter(watched, event);
}

bool ShowInvoiceHeaderChange(int invoiceId, int invoiceType, bool readOnlyHead, QWidget *owner)
{
    Tinv_head_mod_frm form(invoiceId, invoiceType, readOnlyHead, owner);
    return form.exec() == QDialog::Accepted;
}
