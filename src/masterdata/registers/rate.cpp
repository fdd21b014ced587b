/*
 * Builds the exchange-rate register from one TRegisterDef, whose hooks carry the behaviour while
 * the two window classes supply widgets and event handling. Opening the list goes through
 * rtBeforeOpen, which fills the filter once and then turns it into the query; the edit dialog is
 * arranged by rtSetupDialog and checked by rtValidate before the insert or update procedure gets
 * its parameters. The import path runs from an address to a file, from the file to a reader chosen
 * by locality, and back to a refreshed list. Filter widgets, the fne_file and e_url fields and the
 * profile settings are the state these steps share.
 */
#include "masterdata/registers/rate.h"
#include "base/serviceslots.h"
#include "base/clock.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "documents/output/bigquestion.h"
#include "framework/appevents.h"
#include "masterdata/rates/rateimport.h"
#include "masterdata/registers/currency.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

// First argument of the profile reads and writes in this register. Reading and writing must use
// the same one, or rtFirstShow would not find the file name and address that an earlier import or
// download stored.
const char *const kRateSettings = "VNKINI_STORE";

// Trimmed and upper-cased, so a stored " sk " compares equal to "SK". Without a data module the
// result is empty, which the callers treat as neither Czech nor Slovak.
QString rtLocality()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->GetSysParamStr(QStringLiteral("locality_version")).trimmed().toUpper() : QString();
}

// A missing data module reads as a flag that is not set, so callers need no check of their own.
bool rtFlag(const char *code)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && dm->GetSysParamFlag(QString::fromLatin1(code));
}

// Puts arg in place of %s in the translated text: "rates.txt" turns the pattern "%s" import fájl
// nem létezik! into one naming that file. A null arg, the default, returns the pattern untouched.
QString rtMessage(int id, const QString &text, const QString &arg = QString())
{
    const QString pattern = GetLangText(id, text);
    return arg.isNull() ? pattern : QString(pattern).replace(QStringLiteral("%s"), arg);
}

// The issued outgoing invoices that use the rate of the row (their filing numbers).
QStringList rtInvoicesUsingRate(TMasterRegisterForm &w)
{
    // An invoice counts when its currency is that of the current row and its perform_date falls on
    // the row's day; trunc on both sides drops the time. Result columns are read by upper-case
    // names although the SQL writes them in lower case. An empty list means that no invoice stands
    // in the way.
    QStringList numbers;
    for (const QVariantMap &row : RegisterQueryRows(
             QStringLiteral(
                 "select filing_prefix from invoice where inv_st_id is null and inv_std_id is null "
                 "and inv_type_id in (1, 2, 5, 7, 8, 9, 10, 11, 13, 22, 85) "
                 "and currency_id = :pcurr and trunc(perform_date) = trunc(:pdate)"),
             {{QStringLiteral("pcurr"), w.CurrentValue(QStringLiteral("CURRENCY_ID")).toInt()},
              {QStringLiteral("pdate"), w.CurrentValue(QStringLiteral("CURR_DATE")).toDateTime()}}))
        numbers << row.value(QStringLiteral("FILING_PREFIX")).toString().trimmed();
    return numbers;
}

// Decides whether the current rate may be opened for correction. Outside "CZ" a single matching
// invoice refuses it, with the filing numbers listed in the warning; under "CZ" the invoices are
// not looked up. In both cases the user must still confirm, so a true result means the question
// was answered with yes.
bool rtMayModify(TMasterRegisterForm &w)
{
    if (rtLocality() != QLatin1String("CZ")) {
        const QStringList numbers = rtInvoicesUsingRate(w);
        if (!numbers.isEmpty()) {
            AppMessageDlg(GetLangText(1005922, QStringLiteral("A következő kimenő számlákban szerepel már a most "
                                                              "módosítandó árfolyam:")) +
                              QLatin1Char(' ') + numbers.join(QStringLiteral(", ")) + QStringLiteral(". ") +
                              GetLangText(1005961, QStringLiteral("Sajnos ezeket le kell előbb stórnózni ha "
                                                                  "módosítani szeretnék a mapi árfolyamot, mert "
                                                                  "különben rossz adat szerepelne a kiadott "
                                                                  "bizonylatokon.")),
                          mtWarning, mbOK);
            return false;
        }
    }
    // The yes button is given the result 6 and the no button 7; comparing with 6 makes every other
    // result count as a refusal.
    return BigQuestionText(&w, GetLangText(1005921, QStringLiteral("Biztosan módosítja a napi árfolyamot?")), QString(),
                           QString(), true, false, false, GetLangText(1007100, QStringLiteral("Igen")), QString(),
                           GetLangText(1007101, QStringLiteral("Nem")), 6, 0, 7, 0) == 6;
}

// Adds the filter row above the list and the import panel below it, then wires their signals. The
// cast holds because Trate_frm is the window that hands this definition to its base. Nothing is
// loaded here: the values come in rtFirstShow, when the list is first opened.
void rtSetupWindow(TMasterRegisterForm &form)
{
    auto &w = static_cast<Trate_frm &>(form);
    w.b_del_rec->hide();
    w.cbx_deleted_too->hide();
    // Stays off until the from-date changes to a valid date, because a new rate takes its day from
    // that field.
    w.b_new_rec->setEnabled(false);

    auto *filter = new QWidget(&w);
    filter->setObjectName(QStringLiteral("p_filter"));
    auto *row = new QHBoxLayout(filter);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(GetLangText(1000292, QStringLiteral("Dátum")), filter));
    w.rdateedit = new QDateEdit(filter);
    w.rdateedit->setObjectName(QStringLiteral("rdateedit"));
    w.RDate_ig = new QDateEdit(filter);
    w.RDate_ig->setObjectName(QStringLiteral("RDate_ig"));
    for (QDateEdit *edit : {w.rdateedit, w.RDate_ig}) {
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
        row->addWidget(edit);
    }
    // The minimum date doubles as "no to-date": Qt shows the special value text when the field
    // stands at its minimum. The text is one blank because an empty string would switch that
    // feature off. HasToDate and SetToDate rely on the same minimum.
    w.RDate_ig->setMinimumDate(QDate(1900, 1, 1));
    w.RDate_ig->setSpecialValueText(QStringLiteral(" "));
    auto *currencyLabel = new QLabel(GetLangText(1000291, QStringLiteral("&Devizanem")), filter);
    row->addWidget(currencyLabel);
    w.cb_currency = new QComboBox(filter);
    w.cb_currency->setObjectName(QStringLiteral("cb_currency"));
    currencyLabel->setBuddy(w.cb_currency);
    row->addWidget(w.cb_currency);
    w.btn_search = new TZButton(GetLangText(1000038, QStringLiteral("Keres")), filter);
    w.btn_search->setObjectName(QStringLiteral("btn_search"));
    row->addWidget(w.btn_search);
    w.btn_import_sk = new TZButton(GetLangText(2001936, QStringLiteral("Napi import")), filter);
    w.btn_import_sk->setObjectName(QStringLiteral("btn_import_sk"));
    row->addWidget(w.btn_import_sk);
    row->addStretch(1);

    w.p_import = new QWidget(&w);
    w.p_import->setObjectName(QStringLiteral("p_import"));
    auto *grid = new QGridLayout(w.p_import);
    grid->setContentsMargins(0, 0, 0, 0);
    w.e_url = new QLineEdit(w.p_import);
    w.e_url->setObjectName(QStringLiteral("e_url"));
    w.fne_file = new QLineEdit(w.p_import);
    w.fne_file->setObjectName(QStringLiteral("fne_file"));
    w.btn_download = new TZButton(GetLangText(2204467, QStringLiteral("Letöltés")), w.p_import);
    w.btn_download->setObjectName(QStringLiteral("btn_download"));
    w.btn_import = new TZButton(GetLangText(2204468, QStringLiteral("Import")), w.p_import);
    w.btn_import->setObjectName(QStringLiteral("btn_import"));
    grid->addWidget(new QLabel(GetLangText(2204465, QStringLiteral("URL")), w.p_import), 0, 0);
    grid->addWidget(w.e_url, 0, 1);
    grid->addWidget(w.btn_download, 0, 2);
    grid->addWidget(new QLabel(GetLangText(2204466, QStringLiteral("Fájlnév")), w.p_import), 1, 0);
    grid->addWidget(w.fne_file, 1, 1);
    grid->addWidget(w.btn_import, 1, 2);

    // The cast needs the base window's layout to be a QVBoxLayout; index 0 puts the filter above
    // everything the base has already added, while the import panel goes to the end.
    auto *layout = static_cast<QVBoxLayout *>(w.layout());
    layout->insertWidget(0, filter);
    layout->addWidget(w.p_import);

    QObject::connect(w.btn_search, &QPushButton::clicked, &w, [&w] { w.btn_searchClick(); });
    QObject::connect(w.btn_import, &QPushButton::clicked, &w, [&w] { w.btn_importClick(); });
    QObject::connect(w.btn_download, &QPushButton::clicked, &w, [&w] { w.btn_downloadClick(); });
    QObject::connect(w.btn_import_sk, &QPushButton::clicked, &w, [&w] { w.btn_import_skClick(); });
    QObject::connect(w.fne_file, &QLineEdit::editingFinished, &w, [&w] { w.fne_fileExit(); });
    // Keeps the new button in step with the from-date, within what allowNew permits.
    QObject::connect(w.rdateedit, &QDateEdit::dateChanged, &w,
                     [&w] { w.b_new_rec->setEnabled(w.allowNew && w.rdateedit->date().isValid()); });
    // Enter in the filter searches instead of choosing.
    for (QWidget *edit : {static_cast<QWidget *>(w.rdateedit), static_cast<QWidget *>(w.RDate_ig),
                          static_cast<QWidget *>(w.cb_currency)})
        edit->installEventFilter(&w);
}

// Fills the filter and the import fields before the first query is built. It is called on each
// opening of the list, and the "shown" entry in extra makes later calls return at once, so a
// search does not reset the dates or the currency the user has picked.
void rtFirstShow(TMasterRegisterForm &form)
{
    auto &w = static_cast<Trate_frm &>(form);
    if (w.extra.value(QStringLiteral("shown")).toBool())
        return;
    // Set before the currencies are read, so the filling is not started a second time even if that
    // query fails.
    w.extra.insert(QStringLiteral("shown"), true);
    w.cb_currency->clear();
    // The blank first entry carries 0, which rtBeforeOpen reads as no restriction by currency.
    w.cb_currency->addItem(QString(), 0);
    TZRpcClientDBQuery q;
    q.SetSession(RegisterSession());
    q.SetSql({QStringLiteral("select currency_id, iso_code from currency where currency_id <> def_currency "
                             "and deleted is null order by iso_code")});
    q.Open();
    for (int i = 0; i < q.RecordCount(); ++i)
        w.cb_currency->addItem(q.ValueAt(i, q.Fields(1)).toString(), q.ValueAt(i, q.Fields(0)).toInt());
    // With central_rate set, the accounting and VAT prices are not shown in the list;
    // rtSetupDialog hides the same two in the dialog.
    const bool centralOnly = rtFlag("central_rate");
    for (const char *field : {"ACOUNT_PRICE", "VAT_PRICE"})
        if (TZcxGridDBColumn *column = w.tv->ColumnByFieldName(QLatin1String(field)))
            column->SetVisible(!centralOnly);
    const QDate today = qiro::ClockToday();
    // Both ends start at today, so the first list shows the rates of one day. Setting the
    // from-date also fires dateChanged, which enables the new button where allowNew permits it.
    w.rdateedit->setDate(today);
    w.SetToDate(today);
    const QString locality = rtLocality();
    // The file import is offered for these two localities alone; btn_importClick picks the reader
    // by the same setting.
    const bool importing = locality == QLatin1String("CZ") || locality == QLatin1String("SK");
    w.p_import->setVisible(importing);
    w.btn_import_sk->setVisible(importing);
    // Brings back the file and address kept from earlier use; both fields stay empty when nothing
    // was stored.
    if (Tdata_mod *dm = Tdata_mod::Instance()) {
        w.fne_file->setText(dm->ProfileReadString(QLatin1String(kRateSettings), QStringLiteral("cz_rate_imp_file"),
                                                  QString()));
        w.e_url->setText(
            dm->ProfileReadString(QLatin1String(kRateSettings), QStringLiteral("cz_rate_imp_url"), QString()));
    }
}

// Builds the list query from the filter. From 2024.03.01 to 2024.03.05 lists all five days, both
// ends included; with the to-date emptied the same from-date lists 2024.03.01 alone.
void rtBeforeOpen(TMasterRegisterForm &form, TZRpcClientDBQuery &query)
{
    auto &w = static_cast<Trate_frm &>(form);
    // Must come first: the lines below read the currency and dates that the first show puts into
    // the filter.
    rtFirstShow(w);
    QStringList sql = {
        QStringLiteral("select r.currency_id, r.curr_date, r.vat_price, r.central_price, r.acount_price, r.rate_id,"),
        QStringLiteral("       c.curr_unit, c.iso_code, r.inverse_rate"),
        QStringLiteral("  from rate r, currency c"),
        QStringLiteral(" where c.currency_id = r.currency_id"),
    };
    const int currency = w.cb_currency->currentData().toInt();
    if (currency > 0)
        sql << QStringLiteral("   and r.currency_id = :pcurrency");
    if (w.HasToDate())
        sql << QStringLiteral("   and trunc(r.curr_date) between trunc(:pfrom) and trunc(:pto)");
    else
        sql << QStringLiteral("   and trunc(r.curr_date) = trunc(:pfrom)");
    // The SQL text is set before its parameters, and each parameter is bound under the same
    // condition that wrote its placeholder. Change the conditions in pairs, or a placeholder stays
    // unbound or a value has no place to go.
    query.SetSql(sql);
    if (currency > 0)
        SetRegisterParam(query, QStringLiteral("pcurrency"), currency);
    SetRegisterParam(query, QStringLiteral("pfrom"), QDateTime(w.rdateedit->date(), QTime(0, 0)));
    if (w.HasToDate())
        SetRegisterParam(query, QStringLiteral("pto"), QDateTime(w.RDate_ig->date(), QTime(0, 0)));
}

// Arranges the dialog for its mode. Mode 0 is a new rate, with the currency and day open to
// choice; in the other modes these two identify the record, so the currency appears as plain text
// and the day is locked.
void rtSetupDialog(TMasterEditDialog &d)
{
    auto &dialog = static_cast<Trate_insupd_frm &>(d);
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString own = dm ? dm->DefaultCurrencyData().currency_iso_code : QString();
    int row = 0;
    for (const char *name : {"ebx_central_price", "ebx_acount_price", "ebx_vat_price"}) {
        QWidget *field = d.Field(QLatin1String(name));
        // The row is looked up in the grid instead of being assumed, so the own-currency label
        // lands in column 2 beside its price wherever the definition placed that field.
        const int at = d.editLayout->indexOf(field);
        int r = 0, c = 0, rs = 0, cs = 0;
        if (at >= 0)
            d.editLayout->getItemPosition(at, &r, &c, &rs, &cs);
        auto *label = new QLabel(own, d.pnl_edit);
        // The label name is the prefix plus the field name; the lookups further down find the
        // labels by it, so all of these places must change together.
        label->setObjectName(QStringLiteral("lbl_own_") + QLatin1String(name));
        d.editLayout->addWidget(label, r, 2);
        ++row;
    }
    const bool centralOnly = rtFlag("central_rate");
    // Hidden prices are still saved. A price left at 0 receives the central price in rtValidate,
    // so hiding a field needs no separate handling there.
    d.SetFieldVisible(QStringLiteral("ebx_acount_price"), !centralOnly);
    d.SetFieldVisible(QStringLiteral("ebx_vat_price"), !centralOnly);
    for (const char *name : {"ebx_acount_price", "ebx_vat_price"})
        if (QWidget *label = d.findChild<QWidget *>(QStringLiteral("lbl_own_") + QLatin1String(name)))
            label->setVisible(!centralOnly);
    d.Field(QStringLiteral("de_curr_date"))->setEnabled(d.mode == 0);
    d.SetFieldVisible(QStringLiteral("dblcmbx_currency"), d.mode == 0);
    d.SetFieldVisible(QStringLiteral("ebx_iso_code"), d.mode != 0);
    // The inverse quotation reads "1 <own currency> = <price> <currency>": the currency
    // stands after the central price, and no own-currency label follows the prices.
    if (rtFlag("inverse_rate")) {
        // Remembers the central price's row, because the currency fields are moved into that row.
        QWidget *central = d.Field(QStringLiteral("ebx_central_price"));
        int r = 0, c = 0, rs = 0, cs = 0;
        d.editLayout->getItemPosition(d.editLayout->indexOf(central), &r, &c, &rs, &cs);
        // With EUR as the own currency the caption reads "1 EUR =", followed by the price and then
        // by the foreign currency in column 2.
        if (QLabel *caption = d.FieldLabel(QStringLiteral("ebx_central_price")))
            caption->setText(QStringLiteral("1 ") + own + QStringLiteral(" ="));
        for (const char *name : {"ebx_central_price", "ebx_acount_price"})
            if (QWidget *label = d.findChild<QWidget *>(QStringLiteral("lbl_own_") + QLatin1String(name)))
                label->hide();
        // Both currency fields go into one box because they share a single grid cell, the one from
        // which the own-currency label was just hidden.
        auto *currencyBox = new QWidget(d.pnl_edit);
        currencyBox->setObjectName(QStringLiteral("p_inverse_currency"));
        auto *box = new QHBoxLayout(currencyBox);
        box->setContentsMargins(0, 0, 0, 0);
        for (const char *name : {"dblcmbx_currency", "ebx_iso_code"}) {
            QWidget *field = d.Field(QLatin1String(name));
            d.editLayout->removeWidget(field);
            box->addWidget(field);
            if (QLabel *caption = d.FieldLabel(QLatin1String(name)))
                caption->hide();
        }
        d.editLayout->addWidget(currencyBox, r, 2);
        // Repeated after the move into the box, so that one of the two stands there: the chooser
        // for a new rate, the plain code otherwise.
        d.Field(QStringLiteral("dblcmbx_currency"))->setVisible(d.mode == 0);
        d.Field(QStringLiteral("ebx_iso_code"))->setVisible(d.mode != 0);
    }
    d.Field(QStringLiteral("ebx_iso_code"))->setEnabled(false);
    auto *date = static_cast<QDateEdit *>(d.Field(QStringLiteral("de_curr_date")));
    // The currency list depends on the day, since it leaves out currencies that already have a
    // rate on it, so it is read again once a date has been entered.
    QObject::connect(date, &QDateEdit::editingFinished, &dialog, [&dialog] { dialog.curr_open(); });
    // F2 chooses the currency in its register; the list is read again for the day.
    QWidget *currency = d.Field(QStringLiteral("dblcmbx_currency"));
    RunOnF2(currency,
            [&dialog] { dialog.chooseCurrency(dialog.Value(QStringLiteral("dblcmbx_currency")).toInt()); });
    currency->installEventFilter(&dialog);
    // Loads the list for the day the dialog opens with; this comes before the focus is set, so the
    // user arrives at a filled chooser.
    dialog.curr_open();
    (d.mode == 0 ? d.Field(QStringLiteral("dblcmbx_currency")) : d.Field(QStringLiteral("ebx_central_price")))
        ->setFocus();
}

// Checks run from cheap to costly, and the database is asked last. A refusal names the field it
// concerns, and along the way missing secondary prices are filled in.
bool rtValidate(TMasterEditDialog &d)
{
    if (d.mode == 0 && d.Value(QStringLiteral("dblcmbx_currency")).toInt() <= 0)
        return d.Refuse(1000340, QStringLiteral("Pénznem megadása kötelező!"),
                        QStringLiteral("dblcmbx_currency"));
    const double central = d.Value(QStringLiteral("ebx_central_price")).toDouble();
    if (central == 0)
        return d.Refuse(1000337, QStringLiteral("Az árfolyam nem lehet 0!"), QStringLiteral("ebx_central_price"));
    // A price of 0 means "same as central". With central 395.12, accounting 0 and VAT 394.8, the
    // saved prices are 395.12, 395.12 and 394.8. This must follow the zero check above, or a 0
    // would be copied.
    for (const char *name : {"ebx_acount_price", "ebx_vat_price"})
        if (d.Value(QLatin1String(name)).toDouble() == 0)
            d.SetValue(QLatin1String(name), central);
    // Asks the database again although the list leaves out currencies already rated that day,
    // because another user may have saved one since the list was read. Other modes skip this:
    // their own record would be counted, and its currency and day cannot be changed.
    if (d.mode == 0) {
        const QVariantMap found = RegisterQueryRow(
            QStringLiteral("select count(*) n from rate where currency_id = :pcurr and trunc(curr_date) = "
                           "trunc(:pdat)"),
            {{QStringLiteral("pcurr"), d.Value(QStringLiteral("dblcmbx_currency"))},
             {QStringLiteral("pdat"), QDateTime(d.Value(QStringLiteral("de_curr_date")).toDate(), QTime(0, 0))}});
        if (found.value(QStringLiteral("N")).toInt() != 0)
            return d.Refuse(1005799, QStringLiteral("Erre a napra már van árfolyam!"), QStringLiteral("ebx_vat_price"));
    }
    return true;
}

} // namespace

namespace qiro::masterdata {

const TRegisterDef &RateRegister()
{
    // Built once, on the first call; the list window, the dialog and EditRate share this one
    // object by reference.
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("rate_frm"), 1000286, QStringLiteral("Árfolyam"),
                    QStringLiteral("html/rate.html"));
        d.SetTable(QStringLiteral("RATE"), QStringLiteral("rate"), QStringLiteral("rate_id"),
                   QStringLiteral("RATE_ID"));
        d.descriptionField = QStringLiteral("ISO_CODE");
        d.codeField = QStringLiteral("ISO_CODE");
        d.columns = {{.field = QStringLiteral("CURR_DATE"), .textId = 1000292, .caption = QStringLiteral("Dátum"),
                      .sorted = true},
                     {.field = QStringLiteral("ISO_CODE"), .textId = 1000290, .caption = QStringLiteral("Devizanem"),
                      .sorted = true},
                     {.field = QStringLiteral("CENTRAL_PRICE"), .textId = 1000286,
                      .caption = QStringLiteral("Árfolyam"), .displayFormat = QStringLiteral(",##0.000000;-,##0.000000")},
                     {.field = QStringLiteral("ACOUNT_PRICE"), .textId = 1005924,
                      .caption = QStringLiteral("Könyvelési árfolyam"),
                      .displayFormat = QStringLiteral(",##0.000000;-,##0.000000")},
                     {.field = QStringLiteral("VAT_PRICE"), .textId = 1005925, .caption = QStringLiteral("ÁFA árfolyam"),
                      .displayFormat = QStringLiteral(",##0.000000;-,##0.000000")}};
        d.editRight = QStringLiteral("currency_edit");
        d.chooserChecksRights = false;
        d.newTextId = 1000139;
        d.modifyTextId = 1000140;
        d.SetDialog(QStringLiteral("rate_insupd_frm"), {1000287, 1000288, 1000289},
                    {QStringLiteral("Új árfolyam"), QStringLiteral("Árfolyam módosítása"),
                     QStringLiteral("Árfolyam megtekintése")},
                    QStringLiteral("html/rate.html#rate_insupd"));
        d.dialogFactory = MakeRegisterDialog<Trate_insupd_frm>;
        // The three prices differ in names and labels only. Six decimals match the display format
        // of the list columns, so the list does not round what the dialog accepts.
        const auto price = [](const char *name, const char *field, const char *param, int labelId, const char *label) {
            return TRegisterField{.name = QLatin1String(name), .listField = QLatin1String(field),
                                  .param = QLatin1String(param), .labelId = labelId, .label = QString::fromUtf8(label),
                                  .kind = TFieldKind::Float, .maximum = 9999999999.0, .decimals = 6};
        };
        // The prices name their procedure parameter here. Currency, code and date have none:
        // extraParams adds the first and the last for a new rate, and the code is there for
        // display. The pdate placeholder in the lookup is filled by curr_open.
        d.fields = {
            {.name = QStringLiteral("dblcmbx_currency"), .listField = QStringLiteral("CURRENCY_ID"),
             .labelId = 1000291, .label = QStringLiteral("&Devizanem"), .kind = TFieldKind::Lookup,
             .lookupSql = QStringLiteral("select currency_id, iso_code from currency where currency_id <> "
                                         "def_currency and deleted is null and currency_id not in (select "
                                         "currency_id from rate where trunc(curr_date) = trunc(:pdate)) order by "
                                         "iso_code")},
            {.name = QStringLiteral("ebx_iso_code"), .listField = QStringLiteral("ISO_CODE"), .labelId = 1000290,
             .label = QStringLiteral("Devizanem")},
            {.name = QStringLiteral("de_curr_date"), .listField = QStringLiteral("CURR_DATE"), .labelId = 1000292,
             .label = QStringLiteral("Dát&um"), .kind = TFieldKind::Date},
            price("ebx_central_price", "CENTRAL_PRICE", "pcentral_price", 1005923, "Közép árfolyam"),
            price("ebx_acount_price", "ACOUNT_PRICE", "pacount_price", 1005924, "Könyvelési árfolyam"),
            price("ebx_vat_price", "VAT_PRICE", "pvat_price", 1005925, "ÁFA árfolyam"),
        };
        d.insertProc = QStringLiteral("INSERT_RATE");
        d.saveWaitTextId = 1005172;
        d.saveWaitText = QStringLiteral("Adatok mentése...");
        d.updateProc = QStringLiteral("UPDATE_RATE");
        d.langParam.clear();
        d.commitParam = false;
        d.hooks.setupWindow = rtSetupWindow;
        d.hooks.beforeOpen = rtBeforeOpen;
        // Refuses deletion before the user's right is looked at, so holding the edit right makes
        // no difference.
        d.hooks.guardBeforeRight = [](TMasterRegisterForm &, TRegisterAction action) {
            return action != TRegisterAction::Delete;
        };
        // The test short-circuits: the invoice query and the confirmation run for Modify, while
        // other actions pass without a question.
        d.hooks.guardAfterRight = [](TMasterRegisterForm &w, TRegisterAction action) {
            return action != TRegisterAction::Modify || rtMayModify(w);
        };
        // A new rate starts on the filter's from-date, so a user who looks at a past day enters
        // the rate for that day.
        d.hooks.newValues = [](TMasterRegisterForm &w, QVariantMap &values) {
            values.insert(QStringLiteral("CURR_DATE"), static_cast<Trate_frm &>(w).rdateedit->date());
        };
        d.hooks.setupDialog = rtSetupDialog;
        d.hooks.validate = rtValidate;
        // Currency and day go to the procedure for a new record alone; an update leaves them out,
        // since they are fixed once the rate exists.
        d.hooks.extraParams = [](TMasterEditDialog &dialog, QList<QPair<QString, QVariant>> &params) {
            if (dialog.mode != 0)
                return;
            params.append({QStringLiteral("pcurrency_id"), dialog.Value(QStringLiteral("dblcmbx_currency"))});
            params.append({QStringLiteral("pcurr_date"), dialog.Value(QStringLiteral("de_curr_date"))});
        };
        d.logTitle = [](TMasterRegisterForm &w) {
            return static_cast<Trate_frm &>(w).cb_currency->currentText() + QLatin1Char(' ') +
                   w.CurrentValue(QStringLiteral("CURR_DATE")).toDate().toString(QStringLiteral("yyyy.MM.dd"));
        };
        return d;
    }();
    return def;
}

} // namespace qiro::masterdata

Trate_frm::Trate_frm(QWidget *owner) : TMasterRegisterForm(RateRegister(), owner) {}

bool Trate_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && (watched == rdateedit || watched == RDate_ig || watched == cb_currency)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Covers the main Enter key and the one on the number pad. Returning true ends the event
        // here, so neither the field nor the base window acts on it as well.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            btn_searchClick();
            return true;
        }
    }
    return TMasterRegisterForm::eventFilter(watched, event);
}

bool Trate_frm::HasToDate() const
{
    // The minimum stands for an empty field, so the comparison is strict: 1900.01.01 itself counts
    // as not set, 1900.01.02 as set.
    return RDate_ig->date() > RDate_ig->minimumDate();
}

void Trate_frm::SetToDate(const QDate &date)
{
    // An invalid date is replaced by the minimum, which the field displays as blank.
    RDate_ig->setDate(date.isValid() ? date : RDate_ig->minimumDate());
}

// A failing query is shown to the user and goes no further; the focus moves to the list in both
// cases, so the arrow keys work there at once.
void Trate_frm::btn_searchClick()
{
    try {
        RefreshList();
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
    }
    tv->setFocus();
}

std::function<QString(const QString &)> &Trate_frm::SaveFileChooser()
{
    // One chooser for the whole program, returned by reference so that a caller can assign it; it
    // then serves every later download until it is replaced.
    static std::function<QString(const QString &)> chooser;
    QIRO_NOTE_SLOT_OR(chooser, "the file is asked with the desktop's save dialog");
    return chooser;
}

// An empty name passes, so the user can leave the field without choosing a file; btn_importClick
// is the place that refuses it. A name without a file behind it is reported and the focus goes
// back to the field.
bool Trate_frm::fne_fileExit()
{
    const QString name = fne_file->text().trimmed();
    if (name.isEmpty() || QFileInfo::exists(name))
        return true;
    AppMessageDlg(rtMessage(2204288, QStringLiteral("\"%s\" import fájl nem létezik!"), name), mtWarning, mbOK);
    fne_file->setFocus();
    return false;
}

// Reads the file named in fne_file and shows the list again. The name is checked anew because the
// button can be reached with an empty field, and because btn_import_skClick calls this directly
// after setting the name.
void Trate_frm::btn_importClick()
{
    const QString name = fne_file->text().trimmed();
    if (name.isEmpty() || !QFileInfo::exists(name)) {
        AppMessageDlg(rtMessage(2204288, QStringLiteral("\"%s\" import fájl nem létezik!"), name), mtWarning, mbOK);
        fne_file->setFocus();
        return;
    }
    try {
        // Any locality other than "SK" uses the Czech reader; the panel is shown for these two
        // alone.
        const bool slovak = rtLocality() == QLatin1String("SK");
        const bool read = slovak ? ImportSkRateFile(name, RegisterSession()) : ImportCzRateFile(name, RegisterSession());
        // Two kinds of failure are kept apart: a false result is reported as a wrong file format,
        // an exception with its own message. Both leave the list and the stored settings as they
        // were.
        if (!read) {
            AppMessageDlg(rtMessage(2204290, QStringLiteral("\"%s\" import fájl érvénytelen formátumú!"), name),
                          mtWarning, mbOK);
            return;
        }
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return;
    }
    AppMessageDlg(GetLangText(2204289, QStringLiteral("Árfolyamok importálása befelyeződött!")), mtInformation, mbOK);
    // Has its own try block because the import is already finished: if the list cannot be read
    // again, that error is shown and the settings below are still stored.
    try {
        RefreshList();
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
    }
    b_new_rec->setEnabled(allowNew);
    // The file name is remembered after a successful import, so a mistyped or unreadable file does
    // not replace the last good one. A blank address is not written and leaves the stored one in
    // place.
    if (Tdata_mod *dm = Tdata_mod::Instance()) {
        dm->ProfileWriteString(QLatin1String(kRateSettings), QStringLiteral("cz_rate_imp_file"), name);
        if (!e_url->text().trimmed().isEmpty())
            dm->ProfileWriteString(QLatin1String(kRateSettings), QStringLiteral("cz_rate_imp_url"),
                                   e_url->text().trimmed());
    }
}

bool Trate_frm::TakeDownloadedFile(const QString &target, const QString &url)
{
    // The presence of the file is the test here, shared by both download paths. The address is
    // stored and the file field changed after it has passed.
    if (!QFileInfo::exists(target)) {
        AppMessageDlg(rtMessage(2204291, QStringLiteral("\"%s\" import fájl letöltése sikertelen!"), target),
                      mtWarning, mbOK);
        return false;
    }
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->ProfileWriteString(QLatin1String(kRateSettings), QStringLiteral("cz_rate_imp_url"), url);
    // The import reads its name from this field, so btn_import_skClick depends on this line before
    // it calls btn_importClick.
    fne_file->setText(target);
    return true;
}

// Downloads to a place the user picks and stops there; the import is a separate click. The address
// is used as typed, without the day being filled in as btn_import_skClick does.
void Trate_frm::btn_downloadClick()
{
    const QString url = e_url->text().trimmed();
    if (url.isEmpty())
        return;
    QByteArray body;
    try {
        // Fetched into memory before a target is asked for, so a failing address ends here with no
        // file dialog opened and no existing file touched.
        body = FetchRateFile(url);
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return;
    }
    const QString proposed = fne_file->text().trimmed();
    QString target;
    // An assigned chooser replaces the dialog and gets the current file name as its proposal. An
    // empty answer, like a cancelled dialog, drops the downloaded data without a message.
    if (SaveFileChooser()) {
        target = SaveFileChooser()(proposed);
    } else {
        QFileDialog dialog(this, GetLangText(2204467, QStringLiteral("Letöltés")),
                           QFileInfo::exists(proposed) ? proposed : QString());
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            target = dialog.selectedFiles().first();
    }
    if (target.isEmpty())
        return;
    try {
        WriteRateFile(target, body);
    } catch (const std::exception &) {
    }
    if (!TakeDownloadedFile(target, url))
        return;
    AppMessageDlg(rtMessage(2204292, QStringLiteral("\"%s\" import fájl letöltése sikeresen befejeződött!"), target),
                  mtInformation, mbOK);
}

// Does the daily import in one click: expands the address for the from-date, downloads to a
// temporary file and imports it. It goes through the same two methods as the manual way, so
// messages and stored settings follow the same rules.
void Trate_frm::btn_import_skClick()
{
    const QString url = e_url->text().trimmed();
    if (url.isEmpty())
        return;
    // The address needs a day to be expanded with, so an invalid from-date falls back to today.
    if (!rdateedit->date().isValid())
        rdateedit->setDate(qiro::ClockToday());
    QString target;
    try {
        target = PrivateTempFolder() + QStringLiteral("import_rate_tmp.txt");
        // A stale file of an earlier day must not be imported when this download fails.
        QFile::remove(target);
        // The expanded address is used for this fetch alone.
        WriteRateFile(target, FetchRateFile(ExpandRateUrl(url, rdateedit->date())));
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return;
    }
    // Passes the address as typed, not the expanded one, so that what is stored can be expanded
    // again for another day.
    if (TakeDownloadedFile(target, url))
        btn_importClick();
}

Trate_insupd_frm::Trate_insupd_frm(QWidget *owner) : TMasterEditDialog(RateRegister(), owner) {}

void Trate_insupd_frm::curr_open()
{
    // Read before the reload, which replaces the entries of the list, and put back at the end,
    // also when the reload has failed and its error was shown.
    const QVariant kept = Value(QStringLiteral("dblcmbx_currency"));
    try {
        ReloadLookup(QStringLiteral("dblcmbx_currency"),
                     {{QStringLiteral("pdate"), QDateTime(Value(QStringLiteral("de_curr_date")).toDate(), QTime(0, 0))}});
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
    }
    SetValue(QStringLiteral("dblcmbx_currency"), kept);
}

// The dialog changes only for a real choice: a result of 0 or less, or the currency already
// selected, leaves it alone. The list is read again before the value is set, so a currency added
// while the register was open can be selected.
void Trate_insupd_frm::chooseCurrency(int fromId)
{
    QString description;
    const int chosen = ChooseCurrency(fromId, description, true, true);
    if (chosen <= 0 || chosen == Value(QStringLiteral("dblcmbx_currency")).toInt())
        return;
    curr_open();
    SetValue(QStringLiteral("dblcmbx_currency"), chosen);
}

bool Trate_insupd_frm::eventFilter(QObject *watched, QEvent *event)
{
    // Applies to a new rate alone, since in other modes the currency field is hidden and the
    // currency fixed.
    if (event->type() == QEvent::FocusOut && mode == 0 &&
        watched == Field(QStringLiteral("dblcmbx_currency")) &&
        Value(QStringLiteral("dblcmbx_currency")).toInt() <= 0) {
        // Qt has already switched the focus widget when FocusOut arrives, so this is the widget
        // the user is moving to. It is null when the whole application loses the focus, and then
        // nothing is asked. The date is exempt because another day may offer other currencies.
        const QWidget *to = QApplication::focusWidget();
        // Only a move within the dialog: a chooser or message over it takes the focus too.
        if (to && to->window() == this && to != btn_Cancel && to != Field(QStringLiteral("de_curr_date"))) {
            AppMessageDlg(GetLangText(1000340, QStringLiteral("Pénznem megadása kötelező!")), mtWarning,
                          mbOK);
            // Starts from 0, as no currency is selected. Cancelling the chooser leaves the field
            // empty, and rtValidate still refuses to save it.
            chooseCurrency(0);
        }
    }
    return TMasterEditDialog::eventFilter(watched, event);
}

// The chooser also yields a description, which is dropped here because callers of this function
// want the id alone.
int ChooseRate(int rateId, bool allowNew, bool allowModify, bool)
{
    QString description;
    return ChooseFromRegister([](QWidget *owner) { return new Trate_frm(owner); }, rateId, description, allowNew,
                              allowModify);
}

// Opens the dialog without a list window: the values are keyed by the list field names the
// definition uses, so the dialog fills itself as it would from a row. A negative currencyId
// becomes 0, which rtValidate treats as no currency chosen. The saved record's id comes back in
// savedId.
bool EditRate(int rateId, int mode, int &savedId, double vatPrice, double accountPrice, double centralPrice,
              int currencyId, const QDate &date, const QString &isoCode)
{
    return EditRegisterRecord(RateRegister(), rateId, RegisterLanguageId(), mode,
                              {{QStringLiteral("VAT_PRICE"), vatPrice},
                               {QStringLiteral("ACOUNT_PRICE"), accountPrice},
                               {QStringLiteral("CENTRAL_PRICE"), centralPrice},
                               {QStringLiteral("CURRENCY_ID"), std::max(currencyId, 0)},
                               {QStringLiteral("CURR_DATE"), date},
                               {QStringLiteral("ISO_CODE"), isoCode}},
                              savedId, RateRegister().dialogFactory);
}
