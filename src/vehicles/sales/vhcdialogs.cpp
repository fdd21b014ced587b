/*
 * Runs three small modal dialogs of vehicle sales: one for a price's currency and exchange rate,
 * one for an official fee, one for the invoice footer text. A free function builds the form on the
 * stack, fills its fields, runs exec() and copies the fields back into the caller's reference
 * arguments only after acceptance, so cancelling leaves them as they were. Between those steps the
 * forms' own handlers keep the fields consistent and hold back OK while something required is
 * missing. The order of filling matters, because setting a field can start the handler meant for
 * the user's changes; the currency form uses its loading flag against this, the fee form a signal
 * blocker.
 */
#include "vehicles/sales/vhcdialogs.h"

#include "base/datetext.h"
#include "base/format.h"
#include "base/langtext.h"
#include "controls/controlhelpers.h"
#include "controls/lookuphelpers.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "masterdata/contacts/memostrings.h"
#include "masterdata/register/masterregister.h"
#include "masterdata/registers/rate.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "vehicles/sales/dmvhc.h"
#include "vehicles/sales/vhcsql_p.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace qiro::vhc::detail;

namespace {

int localCurrencyId()
{
    // Gives 0 when there is no data module. DailyRate() tests for currency <= 0 before comparing
    // with this value, so that 0 is not mistaken for a real local currency there.
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->DefaultCurrencyData().currency_id : 0;
}

QString isoCode(int currencyId)
{
    // Stays empty without a data module, so the rate label then shows only the fixed parts of its
    // pattern.
    QString iso;
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->GetCurrencyIsoCode(currencyId, iso);
    return iso;
}

// "&Rendben" (default) and "&Mégsem" (cancel) at the bottom right.
QHBoxLayout *okCancelRow(QDialog *dialog, TZButton *&ok, TZButton *&cancel, const char *okName,
                         const QString &okText, const char *cancelName, const QString &cancelText)
{
    // Both buttons are handed back through the reference arguments and belong to the dialog as
    // their parent. The returned row has no parent until the caller adds it to a layout, which
    // then takes ownership.
    ok = new TZButton(okText, dialog);
    ok->setObjectName(QLatin1String(okName));
    ok->setDefault(true);
    cancel = new TZButton(cancelText, dialog);
    cancel->setObjectName(QLatin1String(cancelName));
    // Only Cancel is wired here. Each form connects its own OK button, since two of the three
    // check their input before they accept.
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

} // namespace

// --- Currency and rate --------------------------------------------------------------------

TfrmVhcCurrency::TfrmVhcCurrency(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("frmVhcCurrency"));
    setWindowTitle(GetLangText(0, QStringLiteral("Devizanem  / Árfolyam beállítás")));
    auto *grid = new QGridLayout;
    lbCurrency = new QLabel(GetLangText(0, QStringLiteral("Devizanem")), this);
    lbCurrency->setObjectName(QStringLiteral("lbCurrency"));
    dblcmbCurrency = new TZDBLookupComboBox(this);
    dblcmbCurrency->SetName(QStringLiteral("dblcmbCurrency"));
    dblcmbCurrency->SetKeyField(QStringLiteral("CURRENCY_ID"));
    dblcmbCurrency->SetListField(QStringLiteral("NAME"));
    // Key 0 stands for no currency; the tests for CurrencyId() <= 0 build on this.
    dblcmbCurrency->SetNullValue(0);
    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance())
        dblcmbCurrency->SetListSource(base->GetCurrencyDS());
    lbCurrencyRate = new QLabel(GetLangText(0, QStringLiteral("Árfolyam")), this);
    cueCurrencyRate = new TZCurrencyEdit(this);
    cueCurrencyRate->setObjectName(QStringLiteral("cueCurrencyRate"));
    cueCurrencyRate->SetDecimalPlaces(4);
    cueCurrencyRate->SetDisplayFormat(QStringLiteral("0.0000"));
    // The form watches the rate field's key presses to catch Insert and F2, see eventFilter().
    cueCurrencyRate->installEventFilter(this);
    lbCurrencyText = new QLabel(QStringLiteral("CUR / 1 CUR"), this);
    lbCurrencyText->setObjectName(QStringLiteral("lbCurrencyText"));
    grpbCurrencyRate = new QGroupBox(this);
    grpbCurrencyRate->setObjectName(QStringLiteral("grpbCurrencyRate"));
    rbtnCurrencyRateDaily = new QRadioButton(GetLangText(0, QStringLiteral("Napi")), grpbCurrencyRate);
    rbtnCurrencyRateDaily->setObjectName(QStringLiteral("rbtnCurrencyRateDaily"));
    // Daily is the starting state. The two buttons share the group box as parent, so Qt lets only
    // one of them be checked at a time.
    rbtnCurrencyRateDaily->setChecked(true);
    rbtnCurrencyRateFix = new QRadioButton(GetLangText(0, QStringLiteral("Fix")), grpbCurrencyRate);
    rbtnCurrencyRateFix->setObjectName(QStringLiteral("rbtnCurrencyRateFix"));
    auto *radios = new QHBoxLayout(grpbCurrencyRate);
    radios->addWidget(rbtnCurrencyRateDaily);
    radios->addWidget(rbtnCurrencyRateFix);
    lbFixedRateDate = new QLabel(GetLangText(0, QStringLiteral("Árfolyam fix dátum")), this);
    lbFixedRateDate->setObjectName(QStringLiteral("lbFixedRateDate"));
    deFixedRateDate = new TZDateEdit(this);
    deFixedRateDate->setObjectName(QStringLiteral("deFixedRateDate"));
    grid->addWidget(lbCurrency, 0, 0);
    grid->addWidget(dblcmbCurrency, 0, 1);
    grid->addWidget(grpbCurrencyRate, 1, 0, 1, 2);
    grid->addWidget(lbCurrencyRate, 2, 0);
    grid->addWidget(cueCurrencyRate, 2, 1);
    grid->addWidget(lbCurrencyText, 2, 2);
    grid->addWidget(lbFixedRateDate, 3, 0);
    grid->addWidget(deFixedRateDate, 3, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(okCancelRow(this, btnOk, btnCancel, "btnOk", GetLangText(0, QStringLiteral("&Rendben")),
                                  "btnCancel", GetLangText(0, QStringLiteral("&Mégsem"))));
    // The signals are connected at the end, so none of the settings above can run a handler on a
    // half-built form.
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(dblcmbCurrency, &TZDBLookupControl::OnKeyValueChanged, this,
            [this] { dblcmbCurrencyKeyValueChanged(); });
    // Both radio buttons lead to the same handler, which looks at the checked state to see which
    // one was chosen. It listens to clicked, which setChecked() does not emit, so code that
    // switches the buttons must update the dependent fields itself.
    connect(rbtnCurrencyRateDaily, &QRadioButton::clicked, this, [this] { rbtnCurrencyRateDailyClick(); });
    connect(rbtnCurrencyRateFix, &QRadioButton::clicked, this, [this] { rbtnCurrencyRateDailyClick(); });
    connect(deFixedRateDate, &TZCustomDateEdit::textChanged, this, [this] { deFixedRateDateChange(); });
}

int TfrmVhcCurrency::CurrencyId() const
{
    return dblcmbCurrency->KeyValue().toInt();
}

QDate TfrmVhcCurrency::RateDate()
{
    // The edit holds its date as a number with 0 for empty. A value that does not convert to a
    // valid date is treated like an empty one.
    const QDate fixed = qiro::ToQDate(deFixedRateDate->Date());
    if (deFixedRateDate->Date() != 0 && fixed.isValid())
        return fixed;
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->GetServerDateTime().date() : qiro::ClockToday();
}

double TfrmVhcCurrency::DailyRate()
{
    const int currency = CurrencyId();
    if (currency <= 0 || currency == localCurrencyId())
        return 1;
    // Without a data module the result is 0, the value btnOkClick() takes as a missing rate, so
    // the dialog cannot be accepted with it.
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->GetCurrencyRate(currency, QStringLiteral("N"), false, RateDate(), QString()) : 0;
}

void TfrmVhcCurrency::UpdateEnabling()
{
    // The rate and date fields are never open together. A foreign currency with the daily rate
    // opens the date and locks the rate, because the rate follows from the date; with a fixed rate
    // it is the other way round. For the local currency the radio buttons and both fields are
    // locked.
    const bool foreign = CurrencyId() != localCurrencyId();
    SoftEnableControl(foreign, rbtnCurrencyRateDaily);
    SoftEnableControl(foreign, rbtnCurrencyRateFix);
    SoftEnableChildren(foreign, grpbCurrencyRate);
    SoftEnableControl(foreign && !rbtnCurrencyRateDaily->isChecked(), cueCurrencyRate);
    SoftEnableControl(foreign && rbtnCurrencyRateDaily->isChecked(), deFixedRateDate);
}

void TfrmVhcCurrency::UpdateCurrencyText()
{
    const int currency = CurrencyId();
    if (currency <= 0) {
        lbCurrencyText->clear();
        return;
    }
    // The local currency comes first, because the rate is the amount of local currency for one
    // unit of the chosen one. With HUF as local currency and EUR chosen the label reads "HUF / 1
    // EUR".
    lbCurrencyText->setText(
        FormatB(QStringLiteral("%s / 1 %s"), QVariantList{isoCode(localCurrencyId()), isoCode(currency)}));
}

void TfrmVhcCurrency::dblcmbCurrencyKeyValueChanged()
{
    // While the dialog is being filled the key change must not replace the rate passed in by the
    // caller.
    if (loading)
        return;
    if (CurrencyId() <= 0 || !dblcmbCurrency->ListActive()) {
        lbCurrencyText->clear();
        return;
    }
    // A new currency makes the old rate meaningless, even a fixed one, so the form goes back to
    // daily and reads the rate again. The button is set before UpdateEnabling(), which reads it.
    // The date is kept, so the rate is the new currency's rate for that same day.
    rbtnCurrencyRateDaily->setChecked(true);
    cueCurrencyRate->SetValue(DailyRate());
    UpdateCurrencyText();
    UpdateEnabling();
}

void TfrmVhcCurrency::rbtnCurrencyRateDailyClick()
{
    // This comes first, because the test below relies on the enabled state of the date field that
    // it has just set.
    UpdateEnabling();
    // A control can be locked in two ways, by Qt's enabled state or by the SoftDisabled property,
    // so both are checked.
    const bool dateEnabled =
        deFixedRateDate->isEnabled() && !deFixedRateDate->property("SoftDisabled").toBool();
    if (!dateEnabled && deFixedRateDate->Date() != 0) {
        // Clearing the date would start deFixedRateDateChange() and overwrite the rate. With a
        // date set and a rate of 390.5, a click on Fix empties the date but leaves 390.5 in place
        // as the starting value. The previous flag is restored instead of plain false, so a
        // loading phase already under way is not ended early.
        const bool wasLoading = std::exchange(loading, true);
        deFixedRateDate->SetDate(0);
        loading = wasLoading;
    }
    // Going back to daily replaces a typed rate with the one read for the rate date; choosing
    // fixed only moves the cursor into the rate field.
    if (rbtnCurrencyRateDaily->isChecked())
        cueCurrencyRate->SetValue(DailyRate());
    else if (rbtnCurrencyRateFix->isChecked())
        cueCurrencyRate->setFocus();
}

void TfrmVhcCurrency::deFixedRateDateChange()
{
    if (loading)
        return;
    // With a fixed date the rate of that day is shown. Emptying the field falls back to the
    // current date through RateDate().
    cueCurrencyRate->SetValue(DailyRate());
}

void TfrmVhcCurrency::btnOkClick()
{
    // The dialog stays open when the currency is missing or the rate is 0, and the focus goes to
    // the field to be filled. The local currency passes with its rate of 1.
    if (CurrencyId() <= 0) {
        VhcShowMessage(
            FormatB(GetLangText(2205198, QStringLiteral("%s kötelező!")), QVariantList{lbCurrency->text()}));
        dblcmbCurrency->setFocus();
        return;
    }
    if (cueCurrencyRate->Value() != 0) {
        accept();
        return;
    }
    // A rate of 0 means none was found or entered. The message names the currency and the day that
    // RateDate() yields, which is the current day when no date is set.
    VhcShowMessage(
        FormatB(GetLangText(4200223, QStringLiteral("\"%s\" devizához \"%s\" dátumra nincs beállítva "
                                                    "árfolyam.%bBe kell állítani a Törzsadatok/Árfolyam "
                                                    "menüpontban!")),
                QVariantList{dblcmbCurrency->Text(), qiro::ShortDateText(RateDate())}));
    cueCurrencyRate->setFocus();
}

bool TfrmVhcCurrency::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == cueCurrencyRate && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Insert || key == Qt::Key_F2) {
            // If the field is still 0 after the chooser, the daily rate is read into it, also when
            // a fixed rate is selected. A value other than 0 is left alone.
            ChooseRate(0, false, false);
            if (cueCurrencyRate->Value() == 0)
                deFixedRateDateChange();
            // Returning true consumes the key, so the edit field itself does not react to it.
            return true;
        }
    }
    return TZForm::eventFilter(watched, event);
}

bool EditVhcCurrencyRate(int &currencyId, double &rate, bool &daily)
{
    // The date is hidden and starts empty, so the daily rate is read for the current day, and what
    // comes back in this local variable is dropped.
    QDateTime none;
    return EditVhcCurrencyRateDated(currencyId, rate, daily, none, false);
}

bool EditVhcCurrencyRateDated(int &currencyId, double &rate, bool &daily, QDateTime &fixedRateDate,
                              bool showDate)
{
    TfrmVhcCurrency f(QApplication::activeWindow());
    // The flag must be set before the first field, otherwise setting the currency would switch to
    // daily and replace the caller's rate with a freshly read one.
    f.loading = true;
    f.dblcmbCurrency->SetKeyValue(currencyId);
    f.cueCurrencyRate->SetValue(rate);
    // Both calls are needed. Qt does not let the checked button of an exclusive pair be unchecked
    // directly, so with daily false the first call changes nothing; the second checks Fix, and
    // this clears Daily.
    f.rbtnCurrencyRateDaily->setChecked(daily);
    f.rbtnCurrencyRateFix->setChecked(!daily);
    f.deFixedRateDate->SetDate(fixedRateDate.isValid() ? qiro::ToDateTime(fixedRateDate) : 0);
    f.deFixedRateDate->setVisible(showDate);
    f.lbFixedRateDate->setVisible(showDate);
    // Called by hand because the handlers were held back, and only now because both read the
    // fields set above.
    f.UpdateCurrencyText();
    f.UpdateEnabling();
    f.loading = false;
    if (f.exec() != QDialog::Accepted)
        return false;
    currencyId = f.CurrencyId();
    rate = f.cueCurrencyRate->Value();
    daily = f.rbtnCurrencyRateDaily->isChecked();
    // An empty date travels as an invalid QDateTime on the way in and out, and as 0 inside the
    // edit.
    fixedRateDate =
        f.deFixedRateDate->Date() != 0 ? qiro::ToQDateTime(f.deFixedRateDate->Date()) : QDateTime();
    return true;
}

// --- Official fee ------------------------------------------------------------------------------

Tgk_hat_dij_frm::Tgk_hat_dij_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("gk_hat_dij_frm"));
    setWindowTitle(GetLangText(0, QStringLiteral("Hatósági díj, nem számlázható")));
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString locality = dm ? dm->GetSysParamStr(QStringLiteral("locality_version")) : QString();
    // The locality decides which column holds the booking code: booking_code for CZ and SK,
    // k_jogc_id otherwise. Either one is returned under the name code, so readers of the query
    // need not know the difference.
    const bool czsk = locality == u"CZ" || locality == u"SK";
    q_jogcim = new TZRpcClientDBQuery;
    q_jogcim->Name = QStringLiteral("q_jogcim");
    q_jogcim->SetSession(qiro::masterdata::RegisterSession());
    // The :langid parameter is left open here. EditVhcOfficialCharge() sets it before it opens the
    // list.
    q_jogcim->SetSql(
        {QStringLiteral("select book_id, paramsname('INV_BOOKING_CODES', :langid, book_id) description, "
                        "%1 code, ref_id_f, ref_id_p, ref_id_f_out, ref_id_p_out from inv_booking_codes "
                        "where hatosagi_dij is not null order by description")
             .arg(czsk ? QStringLiteral("booking_code") : QStringLiteral("k_jogc_id"))});
    m_source = new TDataSource;
    m_source->SetDataSet(q_jogcim);
    auto *grid = new QGridLayout;
    jogcim_choi = new TZDBLookupComboBox(this);
    jogcim_choi->SetName(QStringLiteral("jogcim_choi"));
    jogcim_choi->SetKeyField(QStringLiteral("BOOK_ID"));
    jogcim_choi->SetListField(QStringLiteral("DESCRIPTION"));
    jogcim_choi->SetNullValue(0);
    jogcim_choi->SetListSource(m_source);
    ne_brutto = new TZCurrencyEdit(this);
    ne_brutto->setObjectName(QStringLiteral("ne_brutto"));
    ZLabel5 = new QLabel(QStringLiteral("akt_dev"), this);
    ZLabel5->setObjectName(QStringLiteral("ZLabel5"));
    grid->addWidget(new QLabel(GetLangText(0, QStringLiteral("Tétel típusa")), this), 0, 0);
    grid->addWidget(jogcim_choi, 0, 1, 1, 2);
    grid->addWidget(new QLabel(GetLangText(0, QStringLiteral("Bruttó érték")), this), 1, 0);
    grid->addWidget(ne_brutto, 1, 1);
    grid->addWidget(ZLabel5, 1, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(okCancelRow(this, bOk, b_cancel, "bOk", GetLangText(0, QStringLiteral("Ok")),
                                  "b_cancel", GetLangText(0, QStringLiteral("Mégsem"))));
    connect(bOk, &QPushButton::clicked, this, [this] { bOkClick(); });
    connect(jogcim_choi, &TZDBLookupControl::OnKeyValueChanged, this, [this] { jogcim_choiClick(); });
}

Tgk_hat_dij_frm::~Tgk_hat_dij_frm()
{
    // Taken down from user to source: the combo box refers to the data source, and the source to
    // the query. Left to Qt, the combo box would be deleted with the form's other children only
    // after this destructor, when both are already gone.
    delete jogcim_choi;
    jogcim_choi = nullptr;
    delete m_source;
    delete q_jogcim;
}

void Tgk_hat_dij_frm::jogcim_choiClick()
{
    const int book = jogcim_choi->KeyValue().toInt();
    bool linked = false;
    // A fee code is usable only if both of its outgoing references are filled. With REF_ID_F_OUT
    // 12 and REF_ID_P_OUT 0 it counts as unlinked, OK is locked and the message appears. A code
    // not found in the open list is treated the same way.
    if (book > 0 && q_jogcim->Active() && q_jogcim->Locate(QStringLiteral("BOOK_ID"), book, {})) {
        linked = q_jogcim->FieldByName(QStringLiteral("REF_ID_F_OUT"))->AsInteger() != 0 &&
                 q_jogcim->FieldByName(QStringLiteral("REF_ID_P_OUT"))->AsInteger() != 0;
    }
    bOk->setEnabled(linked);
    // With no code chosen OK is locked without a message, since there is nothing to complain about
    // yet.
    if (!linked && book > 0) {
        VhcShowMessage(
            GetLangText(1005676, QStringLiteral("Hatósági dij kapcsolódó jogcímeket kötelező megadni!")));
        jogcim_choi->setFocus();
    }
}

void Tgk_hat_dij_frm::bOkClick()
{
    // A value still being typed is taken first.
    bOk->setFocus();
    // Without a code, or with one that jogcim_choiClick() has refused, the dialog simply stays
    // open.
    if (jogcim_choi->KeyValue().toInt() > 0 && bOk->isEnabled())
        accept();
}

void Tgk_hat_dij_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // A fee whose code was passed in has its combo box locked, so the user starts in the amount,
    // the field left to edit.
    if (jogcim_choi->isEnabled() && !jogcim_choi->SoftDisabled())
        jogcim_choi->setFocus();
    else
        ne_brutto->setFocus();
}

bool EditVhcOfficialCharge(int &bookId, double &value, QString &title, const QString &currencyLabel)
{
    Tgk_hat_dij_frm f(QApplication::activeWindow());
    // The language has to be set before the list is opened, because the query uses it for the
    // descriptions. The list in turn must be open before the key is set, so that the key can be
    // found in it.
    qiro::masterdata::SetRegisterParam(*f.q_jogcim, QStringLiteral("langid"),
                                       qiro::masterdata::RegisterLanguageId());
    OpenLookupListQuiet(f.jogcim_choi);
    {
        // Blocks the key change signal, so the check and its possible message do not run while the
        // amount and the currency label are still unset.
        const QSignalBlocker quiet(f.jogcim_choi);
        f.jogcim_choi->SetKeyValue(bookId);
    }
    // An existing fee keeps its booking code and only its amount can change; a new one, with
    // bookId 0, starts with an open choice.
    f.jogcim_choi->SetSoftDisabled(bookId != 0);
    f.ne_brutto->SetValue(value);
    f.ZLabel5->setText(currencyLabel);
    // Makes up for the blocked signal. For an existing fee with missing references the message
    // therefore appears before the dialog itself.
    if (bookId != 0)
        f.jogcim_choiClick();
    else
        f.bOk->setEnabled(false);
    if (f.exec() != QDialog::Accepted || f.jogcim_choi->KeyValue().toInt() <= 0)
        return false;
    bookId = f.jogcim_choi->KeyValue().toInt();
    value = f.ne_brutto->Value();
    title = f.jogcim_choi->Text();
    return true;
}

// --- Invoice footer ---------------------------------------------------------------------------

Tsell_footer_frm::Tsell_footer_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("sell_footer_frm"));
    setWindowTitle(GetLangText(0, QStringLiteral("Megjegyzés a számla láblecben")));
    panel_data = new QWidget(this);
    panel_data->setObjectName(QStringLiteral("panel_data"));
    mData = new TZMemo(panel_data);
    mData->setObjectName(QStringLiteral("mData"));
    Tdata_mod *dm = Tdata_mod::Instance();
    if (dm)
        mData->SetMaxLineLength(dm->GetSysParamInt(QStringLiteral("MaxMemoLineLength")));
    // The button sits in panel_data with the memo, so locking that panel covers both.
    btn_memo_strings = new TZButton(GetLangText(0, QStringLiteral("memo sablon")), panel_data);
    btn_memo_strings->setObjectName(QStringLiteral("btn_memo_strings"));
    auto *panelLayout = new QVBoxLayout(panel_data);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(mData, 1);
    panelLayout->addWidget(btn_memo_strings, 0, Qt::AlignLeft);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(panel_data, 1);
    layout->addLayout(okCancelRow(this, btnOk, btnCancel, "btnOk", GetLangText(0, QStringLiteral("Ok")),
                                  "btnCancel", GetLangText(0, QStringLiteral("Mégsem"))));
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btn_memo_strings, &QPushButton::clicked, this, [this] { btn_memo_stringsClick(); });
}

void Tsell_footer_frm::btn_memo_stringsClick()
{
    // The editable flag is tested as well, so a read-only memo cannot be changed this way whatever
    // state the button is in.
    if (!btn_memo_strings->isEnabled() || !editable)
        return;
    QString text;
    ChooseMemoTemplate(3, 0, false, false, false, text);
    // A chosen template replaces the whole text, it is not added to it. An empty result leaves the
    // memo untouched.
    if (!text.isEmpty())
        mData->setPlainText(text);
}

void Tsell_footer_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    if (editable)
        mData->setFocus();
    else
        btnCancel->setFocus();
}

bool EditInvoiceFooterMemo(QString &text, bool editable)
{
    Tsell_footer_frm f(QApplication::activeWindow());
    // Must be set before exec(), because showEvent() chooses the first focus by it.
    f.editable = editable;
    f.mData->setPlainText(text);
    if (!editable) {
        SoftEnableControl(false, f.panel_data);
        f.mData->setReadOnly(true);
        f.btn_memo_strings->setEnabled(false);
        f.btnOk->setEnabled(false);
        // The default role moves to Cancel, so that Enter closes a read-only dialog. As OK is
        // locked, the function then returns false and the text stays as it was.
        f.btnOk->setDefault(false);
        f.btnCancel->setDefault(true);
    }
    if (f.exec() != QDialog::Accepted)
        return false;
    text = f.mData->toPlainText();
    return true;
}
