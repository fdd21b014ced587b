#include "invoicing/storno/stornomemo.h"
#include "base/clock.h"

#include "base/datetext.h"
#include "base/format.h"
#include "base/langtext.h"
#include "controls/zmessagedlg.h"
#include "documents/formats/formatcalls.h"
#include "invoicing/invoicingwidgets.h"
#include "shell/datamod.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace inv = qiro::invoicing;

namespace {

constexpr int kStornoMemoLength = 60;

QString StornoShortDate(const QDate &date)
{
    return qiro::ShortDateText(date);
}

QDate StornoReplyDate(const QVariant &value)
{
    return inv::ReplyDate(value);
}

} // namespace

Tstornol_memo_frm::Tstornol_memo_frm(TStornoMemoArgs &args, QWidget *owner) : TZForm(owner), m_args(args)
{
    SetName(QStringLiteral("stornol_memo_frm"));
    setWindowTitle(GetLangText(1003563, QStringLiteral("Enter the storno memo!")));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    de_storno_date = new QDateEdit(this);
    de_storno_date->setObjectName(QStringLiteral("de_storno_date"));
    de_storno_date->setCalendarPopup(true);
    de_vat_date = new QDateEdit(this);
    de_vat_date->setObjectName(QStringLiteral("de_vat_date"));
    de_vat_date->setCalendarPopup(true);
    // The days are shown and typed in the session's date form, as in every date field.
    for (QDateEdit *day : {de_storno_date, de_vat_date})
        day->setDisplayFormat(qiro::ShortDateQtFormat());
    l_vat_date = new QLabel(GetLangText(1003495, QStringLiteral("Áfa dátum")), this);
    chk_vatdate = new QCheckBox(GetLangText(1003874, QStringLiteral("Az ÁFA és teljesítés dátum nem azonos.")), this);
    chk_vatdate->setObjectName(QStringLiteral("chk_vatdate"));
    cdb_paytype = new QComboBox(this);
    cdb_paytype->setObjectName(QStringLiteral("cdb_paytype"));
    l_paytype = new QLabel(GetLangText(1003128, QStringLiteral("Paytype")), this);
    rb_show_discount = inv::NewButton(this, "rb_show_discount", 0, "?");
    gb_delegate = new QGroupBox(GetLangText(1012327, QStringLiteral("Kiközvetítő")), this);
    gb_delegate->setObjectName(QStringLiteral("gb_delegate"));
    e_name = new QLineEdit(gb_delegate);
    e_plate = new QLineEdit(gb_delegate);
    e_person = new QLineEdit(gb_delegate);
    e_time = new QLineEdit(gb_delegate);
    auto *delegateLayout = new QFormLayout(gb_delegate);
    delegateLayout->addRow(GetLangText(1001037, QStringLiteral("Név")), e_name);
    delegateLayout->addRow(GetLangText(1001301, QStringLiteral("Rendszám")), e_plate);
    delegateLayout->addRow(GetLangText(4000220, QStringLiteral("Személyi szám")), e_person);
    delegateLayout->addRow(QStringLiteral("Data/ora"), e_time);
    pn_invnumber = new QWidget(this);
    pn_invnumber->setObjectName(QStringLiteral("pn_invnumber"));
    e_invnumber = new QLineEdit(pn_invnumber);
    e_invnumber->setObjectName(QStringLiteral("e_invnumber"));
    e_variable_symbol = new QLineEdit(pn_invnumber);
    e_variable_symbol->setObjectName(QStringLiteral("e_variable_symbol"));
    e_variable_symbol->setMaxLength(10);
    l_variable_symbol = new QLabel(GetLangText(1001414, QStringLiteral("Variable symbol")), pn_invnumber);
    auto *numberLayout = new QFormLayout(pn_invnumber);
    numberLayout->addRow(GetLangText(1003132, QStringLiteral("Számla szám")), e_invnumber);
    numberLayout->addRow(l_variable_symbol, e_variable_symbol);
    chk_send_to_vuv = new QCheckBox(QStringLiteral("VUV-nek elküld"), this);
    chk_send_to_vuv->setObjectName(QStringLiteral("chk_send_to_vuv"));
    chk_send_to_vuv->setChecked(true);
    bOk = inv::NewButton(this, "bOk", 1000035, "Ok");
    bCancel = inv::NewButton(this, "bCancel", 1000149, "Megsem");

    auto *form = new QFormLayout;
    form->addRow(GetLangText(1000982, QStringLiteral("Megjegyzes :")), Edit1);
    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(de_storno_date);
    dateRow->addWidget(rb_show_discount);
    form->addRow(GetLangText(4000704, QStringLiteral("Teljesítés dátum")), dateRow);
    form->addRow(l_vat_date, de_vat_date);
    form->addRow(chk_vatdate);
    form->addRow(l_paytype, cdb_paytype);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(chk_send_to_vuv);
    buttons->addStretch(1);
    buttons->addWidget(bOk);
    buttons->addWidget(bCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(gb_delegate);
    layout->addWidget(pn_invnumber);
    layout->addLayout(buttons);

    de_storno_date->installEventFilter(this);
    e_invnumber->installEventFilter(this);
    // A day picked in the performance date's calendar is the VAT date as well.
    const auto pickedInCalendar = [this](const QDate &date) { de_vat_date->setDate(date); };
    if (QCalendarWidget *calendar = de_storno_date->calendarWidget()) {
        connect(calendar, &QCalendarWidget::clicked, this, pickedInCalendar);
        connect(calendar, &QCalendarWidget::activated, this, pickedInCalendar);
    }
    connect(chk_vatdate, &QCheckBox::clicked, this, [this] { chk_vatdateClick(); });
    connect(e_variable_symbol, &QLineEdit::textEdited, this, [this] { variableSymbolEdited(); });
    connect(rb_show_discount, &QPushButton::clicked, this, [this] { showDateRules(); });
    connect(bOk, &QPushButton::clicked, this, [this] { bOkClick(); });
    connect(bCancel, &QPushButton::clicked, this, [this] { reject(); });
    FinishCreate();
}

bool Tstornol_memo_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == de_storno_date && event->type() == QEvent::FocusIn)
        m_enteredPerformDate = de_storno_date->date();
    if (event->type() == QEvent::FocusOut) {
        QWidget *next = focusWidget();
        if (watched == de_storno_date && next != bOk)
            performDateLeft();
        if (watched == e_invnumber && next != bCancel && e_variable_symbol->isVisible() &&
            e_variable_symbol->text().isEmpty()) {
            e_variable_symbol->setText(e_invnumber->text());
            variableSymbolEdited();
        }
    }
    return TZForm::eventFilter(watched, event);
}

void Tstornol_memo_frm::performDateLeft()
{
    if (!chk_vatdate->isChecked() && de_storno_date->date() != m_enteredPerformDate)
        de_vat_date->setDate(de_storno_date->date());
}

void Tstornol_memo_frm::chk_vatdateClick()
{
    de_vat_date->setEnabled(chk_vatdate->isChecked());
    if (!chk_vatdate->isChecked())
        de_vat_date->setDate(de_storno_date->date());
}

void Tstornol_memo_frm::variableSymbolEdited()
{
    const QString text = e_variable_symbol->text();
    QString digits;
    int cursor = e_variable_symbol->cursorPosition();
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i).isDigit())
            digits += text.at(i);
        else if (i < e_variable_symbol->cursorPosition())
            --cursor;
    }
    if (digits != text) {
        e_variable_symbol->setText(digits);
        e_variable_symbol->setCursorPosition(qMax(0, cursor));
    }
    if (digits.size() > e_variable_symbol->maxLength()) {
        AppMessageDlg(FormatB(GetLangText(1003783, QStringLiteral("A(z) %s mező túl hosszú!")),
                              {GetLangText(1001414, QStringLiteral("Variable symbol"))}),
                      mtWarning, mbOK);
        e_variable_symbol->setFocus();
    }
}

void Tstornol_memo_frm::showDateRules()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    const QList<QVariantMap> rows = FormatQueryRows(
        dm->GetAppSession(),
        QStringLiteral("select code, description from system_params where code in ('storno_performday_today', "
                       "'storno_def_vat_sysdate') order by code desc"));
    QStringList lines;
    for (const char *code : {"storno_performday_today", "storno_def_vat_sysdate"}) {
        QString name = QString::fromLatin1(code);
        for (const QVariantMap &row : rows)
            if (row.value(QStringLiteral("code")).toString() == name)
                name = row.value(QStringLiteral("description")).toString();
        const bool on = dm->GetSysParamFlag(QString::fromLatin1(code));
        lines << FormatB(GetLangText(1004938, QStringLiteral("%s: %s")),
                         {name, on ? GetLangText(1007100, QStringLiteral("igen"))
                                   : GetLangText(1007101, QStringLiteral("nem"))});
    }
    AppMessageDlg(lines.join(QLatin1Char('\n')), mtInformation, mbOK);
}

bool Tstornol_memo_frm::prepare()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    closingDate = m_args.limitDate.isValid() ? m_args.limitDate : (dm ? dm->CloseDateFull().date() : QDate());
    vatClosingDate = dm ? dm->CloseDateVat().date() : QDate();
    const QDate today = dm ? dm->GetServerDateTime().date() : qiro::ClockToday();
    const bool delegateShown = m_args.numberingCustomer == 0 && m_args.delegate.isEmpty() && dm &&
                               dm->GetSysParamFlag(QStringLiteral("deleget_visible"));
    gb_delegate->setVisible(delegateShown);
    pn_invnumber->setVisible(m_args.numberingCustomer != 0);
    const bool symbol = m_args.numberingCustomer != 0 && dm && dm->GetSysParamFlag(QStringLiteral("need_variable_symbol"));
    e_variable_symbol->setVisible(symbol);
    l_variable_symbol->setVisible(symbol);
    chk_send_to_vuv->setVisible(m_args.sendToVuv && dm && dm->GetSysParamInt(QStringLiteral("SYSTEM_TYPE")) == 4);
    const auto hideVat = [this] {
        for (QWidget *w : std::initializer_list<QWidget *>{de_vat_date, l_vat_date, chk_vatdate})
            w->hide();
    };
    if (!m_args.query.isEmpty() && dm) {
        const QList<QVariantMap> rows = FormatQueryRows(dm->GetAppSession(), m_args.query,
                                                        {{QStringLiteral("pinvid"), m_args.documentId}});
        if (rows.isEmpty()) {
            AppMessageDlg(GetLangText(1004761, QStringLiteral("A bizonylat nem található!")) +
                              QStringLiteral(" (id:%1)").arg(m_args.documentId),
                          mtError, mbOK);
            return false;
        }
        const QVariantMap &row = rows.first();
        const QDate perform = StornoReplyDate(row.value(QStringLiteral("perform_date")));
        if (!perform.isValid()) {
            AppMessageDlg(GetLangText(1004762, QStringLiteral("A bizonylatnak nincs teljesítés dátuma!")) +
                              QStringLiteral(" (id:%1)").arg(m_args.documentId),
                          mtError, mbOK);
            return false;
        }
        de_storno_date->setDate(perform);
        const QDate vat = StornoReplyDate(row.value(QStringLiteral("vat_date")));
        if (dm->GetSysParamFlag(QStringLiteral("inv_credate_perform_date")) ||
            dm->GetSysParamFlag(QStringLiteral("not_write_vat_date_at_insert")) || !vat.isValid()) {
            hideVat();
        } else {
            de_vat_date->setDate(vat);
            chk_vatdate->setChecked(vat != perform);
            chk_vatdate->setEnabled(m_args.vatMayDiffer);
            de_vat_date->setEnabled(m_args.vatMayDiffer && chk_vatdate->isChecked());
        }
        originalPerformDate = row.contains(QStringLiteral("original_perform_date"))
                                  ? StornoReplyDate(row.value(QStringLiteral("original_perform_date")))
                                  : perform;
        originalVatDate = row.contains(QStringLiteral("original_vat_date"))
                              ? StornoReplyDate(row.value(QStringLiteral("original_vat_date")))
                              : vat;
        latestPerformDate = originalPerformDate.isValid() && originalPerformDate > today ? originalPerformDate : today;
    } else {
        hideVat();
        de_storno_date->setDate(m_args.performDate.isValid() ? m_args.performDate : today);
        latestPerformDate = today;
    }
    de_storno_date->setEnabled(m_args.dateEditable);
    if (m_args.paytypeId < 1) {
        cdb_paytype->hide();
        l_paytype->hide();
    } else if (dm) {
        for (const QVariantMap &row : FormatQueryRows(
                 dm->GetAppSession(),
                 QStringLiteral("select paytype_id, description, ptype_type from paytype order by paytype_id"))) {
            cdb_paytype->addItem(row.value(QStringLiteral("description")).toString(), row.value(QStringLiteral("paytype_id")));
            cdb_paytype->setItemData(cdb_paytype->count() - 1, row.value(QStringLiteral("ptype_type")), Qt::UserRole + 1);
        }
        inv::SelectByKey(cdb_paytype, m_args.paytypeId);
        cdb_paytype->setEnabled(!m_args.paytypeLocked);
    }
    Edit1->setFocus();
    return true;
}

void Tstornol_memo_frm::bOkClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString performLabel = GetLangText(4000704, QStringLiteral("Teljesítés dátum"));
    const QString vatLabel = GetLangText(1003495, QStringLiteral("Áfa dátum"));
    const auto refuse = [](const QString &text, QWidget *focus) {
        AppMessageDlg(text, mtWarning, mbOK);
        if (focus->isEnabled())
            focus->setFocus();
    };
    const QString closedText = GetLangText(1011206, QStringLiteral("A %s kisebb, mint a legnagyobb zárás dátum! (%s)"));
    const QString beforeText =
        GetLangText(1004763, QStringLiteral("A(z) %s nem lehet korábbi, mint az eredeti bizonylat %s (%s)!"));
    const QDate perform = de_storno_date->date();
    const bool vatShown = !de_vat_date->isHidden();
    if (closingDate.isValid() && perform <= closingDate)
        return refuse(FormatB(closedText, {performLabel, StornoShortDate(closingDate)}), de_storno_date);
    if (vatShown && vatClosingDate.isValid() && de_vat_date->date() <= vatClosingDate)
        return refuse(FormatB(closedText, {vatLabel, StornoShortDate(vatClosingDate)}), de_vat_date);
    if (originalPerformDate.isValid() && perform < originalPerformDate)
        return refuse(FormatB(beforeText, {performLabel, performLabel, StornoShortDate(originalPerformDate)}),
                      de_storno_date);
    if (vatShown && originalVatDate.isValid() && chk_vatdate->isChecked() && de_vat_date->date() < originalVatDate)
        return refuse(FormatB(beforeText, {vatLabel, vatLabel, StornoShortDate(originalVatDate)}), de_vat_date);
    if (latestPerformDate.isValid() && perform > latestPerformDate)
        return refuse(FormatB(GetLangText(1004869, QStringLiteral("A(z) %s nem lehet későbbi, mint %s!")),
                              {performLabel, StornoShortDate(latestPerformDate)}),
                      de_storno_date);
    if (!pn_invnumber->isHidden() && dm) {
        if (e_invnumber->text().trimmed().isEmpty())
            return refuse(GetLangText(1004420, QStringLiteral("Nincs számlaszám megadva!")), e_invnumber);
        if (!dm->CheckInvoiceNumberUnique(e_invnumber, m_args.numberingCustomer, 0, QStringLiteral("filing_prefix"),
                                          1003381))
            return;
        if (!e_variable_symbol->isHidden() &&
            !dm->CheckInvoiceNumberUnique(e_variable_symbol, m_args.numberingCustomer, 0,
                                          QStringLiteral("variable_symbol"), 1001414))
            return;
    }
    if (vatShown && dm)
        dm->EditSetVatDateNote(Edit1, vatLabel, perform, de_vat_date->date());
    if (dm && dm->GetSysParamFlag(QStringLiteral("inv_credate_perform_date")) &&
        !dm->VerifyInvoiceDates(m_args.documentText, 0, false, perform, perform))
        return;
    if (Edit1->text().size() > kStornoMemoLength) {
        AppMessageDlg(GetLangText(1012050, QStringLiteral("Túl hosszú a megjegyzés!")), mtWarning, mbOK);
        Edit1->setText(Edit1->text().left(kStornoMemoLength));
        de_storno_date->setFocus();
        return;
    }
    accept();
}

bool AskStornoMemoFull(QWidget *owner, TStornoMemoArgs &args)
{
    Tstornol_memo_frm form(args, owner);
    if (!form.prepare())
        return false;
    if (form.exec() != QDialog::Accepted)
        return false;
    args.memo = form.Edit1->text();
    if (!form.gb_delegate->isHidden())
        args.delegate = QStringList{form.e_name->text(), form.e_plate->text(), form.e_person->text(),
                                    form.e_time->text()}
                            .join(QLatin1Char('\n'));
    args.invoiceNumber = form.e_invnumber->text().trimmed();
    args.variableSymbol = form.e_variable_symbol->text();
    args.performDate = form.de_storno_date->date();
    args.vatDate = form.de_vat_date->isHidden() ? args.performDate : form.de_vat_date->date();
    if (!form.cdb_paytype->isHidden()) {
        args.paytypeId = form.cdb_paytype->currentData().toInt();
        args.paytypeKind = form.cdb_paytype->currentData(Qt::UserRole + 1).toInt();
    }
    args.sendToVuv = !form.chk_send_to_vuv->isHidden() && form.chk_send_to_vuv->isChecked();
    return true;
}

bool AskStornoMemo(QWidget *owner, TStornoMemoArgs &args)
{
    args.numberingCustomer = 0;
    const bool ok = AskStornoMemoFull(owner, args);
    args.invoiceNumber.clear();
    return ok;
}
