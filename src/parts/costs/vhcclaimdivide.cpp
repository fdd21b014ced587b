/*
 * Spreads the amount of one invoice line over vehicle claims and costs, and asks for the amounts
 * of a share whose currencies differ. The list window keeps the shares in m_rows; after a change
 * there, recalc refills the grid, the totals and the button states from it. Claims come in through
 * readClaims, either from the line's stored temporary division or from ids picked in the chooser.
 * A share not purely in the home currency goes through EditVehicleClaimDivision, whose dialog ties
 * plan-currency amount, line-currency amount and rate together and computes one of them from the
 * other two. Nothing is written to the database until OK in the list window, which deletes the
 * line's stored division and inserts the rows anew.
 */
#include "parts/costs/vhcclaimdivide.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/formatsettings.h"
#include "base/langtext.h"
#include "controls/currencyinput.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "framework/amounts.h"
#include "framework/appevents.h"
#include "invoicing/invoicingwidgets.h"
#include "masterdata/register/masterregister.h"
#include "masterdata/registers/rate.h"
#include "parts/common/lineeditwidgets.h"
#include "parts/common/partsservices.h"
#include "parts/core/buyerorder.h"
#include "parts/costs/termsedit.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/logindialog.h"

#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <functional>

using qiro::Decimal;
using qiro::ToDateTime;
using qiro::ToQDate;
namespace inv = qiro::invoicing;
namespace pc = qiro::parts;
using namespace qiro::masterdata;

namespace {

// The default texts are UTF-8 literals with accented letters, so they must be decoded with
// fromUtf8; fromLatin1 would garble them.
QString vcText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Wraps work started from a button or field signal. An Exception thrown by a query or procedure
// call is handed to the application's handler with the window as owner, so it does not travel on
// through Qt's event loop. Whatever follows the failing call inside work is skipped, which is how
// a failed delete on OK leaves the window open.
void vcRun(QWidget *owner, const std::function<void()> &work)
{
    try {
        work();
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(owner, e);
    }
}

// Query rows are keyed by upper-case column names, so field must be given in upper case. Amounts
// are taken as Decimal, so that shares add up without binary rounding noise.
Decimal vcDec(const QVariantMap &r, const char *field)
{
    return Decimal::FromVariant(r.value(QString::fromLatin1(field)));
}

// Callers pass the amount already multiplied by the row's factor, so the figure in brackets is the
// one the test was made on, not the signed amount kept in the row.
void vcNotPositive(const Decimal &amount)
{
    AppMessageDlg(vcText(1005732, "Nem lehet 0 vagy negatív összeg!") + u'(' + amount.ToString() + u')',
                  mtWarning, mbOK);
}

} // namespace

// Builds the window, loads the stored division and shows it. The order at the end matters: bOK
// gets its enabled state first, because recalc reads it to decide whether the row buttons may be
// used.
TfrmVhcClaimDivide::TfrmVhcClaimDivide(const TVehicleClaimDivision &division, QWidget *owner)
    : TZForm(owner), m_d(division)
{
    SetName(QStringLiteral("frmVhcClaimDivide"));
    setWindowTitle(vcText(0, "Visszaigénylések / költségek felosztása"));
    Tdata_mod *dm = Tdata_mod::Instance();
    // Without a data module the home currency members keep their initial values, and homeOnly and
    // bDivideClick then compare against those.
    if (dm) {
        m_homeCurrencyId = dm->DefaultCurrencyData().currency_id;
        m_homeIso = dm->DefaultCurrencyData().currency_iso_code;
        m_homeDecimals = dm->DefaultCurrencyData().currency_decimal;
    }
    m_mem = std::make_unique<TZMemTable>();
    // The fields are defined in the order in which recalc passes its values to AppendRecord: seven
    // texts, four numbers, then the two integers. A field added or moved here must be added or
    // moved there too. RECORDING_DATE is a text field because recalc formats the date itself.
    for (const char *f : {"OWN_ORDER_NUMBER", "RECORDING_DATE", "CLAIM_TYPE_DESC", "DESCRIPTION",
                          "CLAIM_KIND_DESC", "PLAN_CURRENCY_CODE", "FACT_CURRENCY_CODE"})
        m_mem->FieldDefs().Add(QString::fromLatin1(f), ftString, 200);
    for (const char *f : {"PLAN_NETTO_PRICE_CUR", "FACT_NETTO_PRICE_SUM_SUM_CUR", "FACT_NETTO_PRICE_LOC",
                          "DIVIDE_CURRENCY_RATE"})
        m_mem->FieldDefs().Add(QString::fromLatin1(f), ftFloat);
    // Kept in the grid as a hidden column: selectedIds reads it to find the rows of m_rows that
    // belong to the selection.
    m_mem->FieldDefs().Add(QStringLiteral("CLAIM_ID"), ftInteger);
    m_mem->FieldDefs().Add(QStringLiteral("CLAIM_TYPE_SIGN"), ftInteger);
    m_mem->Open();
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_mem.get());
    tv = NewCostRowsGrid(this, m_source.get(),
                         {{"OWN_ORDER_NUMBER", 0, "Saját rendelésszám"},
                          {"RECORDING_DATE", 0, "Rögzítés dátuma"},
                          {"CLAIM_TYPE_DESC", 0, "Típus"},
                          {"DESCRIPTION", 0, "Megnevezés"},
                          {"CLAIM_KIND_DESC", 0, "Státusz"},
                          {"PLAN_NETTO_PRICE_CUR", 0, "Terv összeg"},
                          {"PLAN_CURRENCY_CODE", 0, "Terv deviza"},
                          {"FACT_NETTO_PRICE_SUM_SUM_CUR", 0, "Tény összeg"},
                          {"FACT_NETTO_PRICE_LOC", 0, "Felosztott érték"},
                          {"FACT_CURRENCY_CODE", 0, "Deviza"},
                          {"DIVIDE_CURRENCY_RATE", 0, "Árfolyam"}},
                         {QStringLiteral("CLAIM_ID"), QStringLiteral("CLAIM_TYPE_SIGN")});
    // Modify and Delete act on the whole selection, not just on the focused row.
    tv->SetMultiSelect(true);
    cePriceDivided = pc::LineNumEdit(this, "cePriceDivided", m_homeDecimals, true);
    cePriceToDivide = pc::LineNumEdit(this, "cePriceToDivide", m_homeDecimals, true);
    lbDividedIso = new QLabel(this);
    lbToDivideIso = new QLabel(this);
    auto *principle = new QGroupBox(vcText(0, "Felosztás elve"), this);
    principle->setObjectName(QStringLiteral("rgTypeofAccount"));
    rbEven = new QRadioButton(vcText(0, "Egyenletes"), principle);
    rbByValue = new QRadioButton(vcText(0, "Érték arányos"), principle);
    rbByValue->setChecked(true);
    {
        auto *box = new QHBoxLayout(principle);
        box->addWidget(rbEven);
        box->addWidget(rbByValue);
    }
    bNew = inv::NewButton(this, "bNew", 0, "Új tétel");
    bModify = inv::NewButton(this, "bModify", 1000033, "Modify");
    bDelete = inv::NewButton(this, "bDelete", 1000141, "Delete");
    bDivide = inv::NewButton(this, "bDivide", 0, "Feloszt");
    bOK = inv::NewButton(this, "bOK", 1000035, "Ok");
    bCancel = inv::NewButton(this, "bCancel", 1000036, "Cancel");
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(vcText(0, "Felosztott érték"), this));
    top->addWidget(cePriceDivided);
    top->addWidget(lbDividedIso);
    top->addWidget(new QLabel(vcText(0, "Felosztandó érték"), this));
    top->addWidget(cePriceToDivide);
    top->addWidget(lbToDivideIso);
    top->addWidget(principle);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {bNew, bModify, bDelete, bDivide})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(bOK);
    buttons->addWidget(bCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(tv, 1);
    layout->addLayout(buttons);

    connect(bNew, &QPushButton::clicked, this, [this] { vcRun(this, [this] { bNewClick(); }); });
    connect(bModify, &QPushButton::clicked, this, [this] { vcRun(this, [this] { bModifyClick(); }); });
    connect(bDelete, &QPushButton::clicked, this, [this] { bDeleteClick(); });
    connect(bDivide, &QPushButton::clicked, this, [this] { bDivideClick(); });
    connect(bOK, &QPushButton::clicked, this, [this] { vcRun(this, [this] { bOKClick(); }); });
    connect(bCancel, &QPushButton::clicked, this, [this] { reject(); });

    bNew->setEnabled(m_d.editable);
    bOK->setEnabled(m_d.editable);
    // If the read throws, m_rows stays empty and the window still opens, with an empty list.
    vcRun(this, [this] { m_rows = readClaims({}, true); });
    cePriceToDivide->setText(m_d.amount.ToString());
    lbDividedIso->setText(m_d.currencyIso);
    lbToDivideIso->setText(m_d.currencyIso);
    recalc(0);
}

TfrmVhcClaimDivide::~TfrmVhcClaimDivide() = default;

// True when plan currency, line currency and home currency are all the same. Only then can one
// number serve as both factLoc and factCur, without a rate; otherwise the share has to go through
// the currency dialog.
bool TfrmVhcClaimDivide::homeOnly(const TVhcClaimDivideRow &r) const
{
    return r.planCurrencyId == m_d.currencyId && m_d.currencyId == m_homeCurrencyId;
}

// Reads claims with the same column list from two sources. With division set, the rows are this
// line's stored shares and ids is ignored. Otherwise they are the claims named in ids, which must
// not be empty, as the condition would become "in ()"; bNewClick returns before that can happen.
QList<TVhcClaimDivideRow> TfrmVhcClaimDivide::readClaims(const QStringList &ids, bool division) const
{
    QList<QPair<QString, QVariant>> params;
    QString sql = QStringLiteral(
        "select clm.claim_id, clm.recording_date, clm.description, clm.memo, clm.claim_fixed_rate_date, "
        "paramsname('VHC_CLAIM_TYPE', NULL, clm.claim_type_id) claim_type_desc, "
        "paramsname('vhc_claim_kind', NULL, clm.claim_kind_id) claim_kind_desc, "
        "clm.netto_price plan_netto_price_cur, clm.currency_id plan_currency_id, "
        "curr_code(clm.currency_id) plan_currency_code, def_decimal(clm.currency_id) plan_currency_dec, "
        "clm.currency_rate plan_currency_rate, "
        "vhc_price_pck.vhc_claim_price_fact_div(1, clm.claim_id) fact_netto_price_sum_loc, "
        "vhc_price_pck.vhc_claim_price_fact_div(3, clm.claim_id) fact_netto_price_sum_cur, "
        "vhc_claim_pck.get_vhc_claim_type_sign(clm.claim_type_id) claim_type_sign, vo.own_order_number");
    if (division) {
        sql += QStringLiteral(
            ", d.netto_price fact_netto_price_loc, d.netto_price_cur fact_netto_price_cur, d.currency_id "
            "divide_currency_id, d.currency_rate divide_currency_rate from vhc_claim_divide_temp d join "
            "vhc_claim "
            "clm on clm.claim_id = d.claim_id left join vehicle_order vo on vo.basic_data_id = "
            "nvl(clm.ncar_basic_data_id, clm.ucar_basic_data_id) where d.move_temp_item_id = :temp_id order "
            "by "
            "clm.claim_id");
        // Only the temporary line id selects the stored shares; m_d.storedItemId plays no part in
        // reading, just in the procedure calls on OK.
        params << qMakePair(QStringLiteral("temp_id"), QVariant(m_d.tempId));
    } else {
        // The ids come from the chooser as numbers; each is bound, none spliced.
        QStringList marks;
        // Gives each id its own numbered parameter: the ids 12 and 15 give ":c0, :c1" in the text,
        // with 12 bound to c0 and 15 to c1.
        for (int i = 0; i < ids.size(); ++i) {
            marks << QStringLiteral(":c%1").arg(i);
            params << qMakePair(QStringLiteral("c%1").arg(i), QVariant(ids.at(i).toInt()));
        }
        sql += QStringLiteral(" from vhc_claim clm left join vehicle_order vo on vo.basic_data_id = "
                              "nvl(clm.ncar_basic_data_id, clm.ucar_basic_data_id) where clm.claim_id in (") +
               marks.join(QStringLiteral(", ")) + QStringLiteral(") order by clm.claim_id");
    }
    QList<TVhcClaimDivideRow> out;
    Tdata_mod *dm = Tdata_mod::Instance();
    for (const QVariantMap &r : RegisterQueryRows(sql, params)) {
        TVhcClaimDivideRow row;
        row.claimId = r.value(QStringLiteral("CLAIM_ID")).toInt();
        // Reduces the sign to -1 or 1. Zero and a missing value count as 1, so a row is never
        // cancelled out by a sign of 0.
        row.claimTypeSign = r.value(QStringLiteral("CLAIM_TYPE_SIGN")).toInt() < 0 ? -1 : 1;
        row.ownOrderNumber = r.value(QStringLiteral("OWN_ORDER_NUMBER")).toString();
        row.description = r.value(QStringLiteral("DESCRIPTION")).toString();
        row.memo = r.value(QStringLiteral("MEMO")).toString();
        row.typeDesc = r.value(QStringLiteral("CLAIM_TYPE_DESC")).toString();
        row.kindDesc = r.value(QStringLiteral("CLAIM_KIND_DESC")).toString();
        row.recordingDate = r.value(QStringLiteral("RECORDING_DATE")).toDate();
        row.planNet = vcDec(r, "PLAN_NETTO_PRICE_CUR");
        row.planCurrencyId = r.value(QStringLiteral("PLAN_CURRENCY_ID")).toInt();
        // The plan currency's rate on the claim's fixed day.
        row.fixedRateDate = r.value(QStringLiteral("CLAIM_FIXED_RATE_DATE")).toDate();
        // The rate is looked up only for a claim that has a fixed day. For the others fixedRate
        // keeps its default, and the currency dialog uses the pair only if the date is valid and
        // the rate is not 0.
        if (row.fixedRateDate.isValid() && dm)
            row.fixedRate = dm->GetCurrencyRate(row.planCurrencyId, QStringLiteral("N"), false,
                                                row.fixedRateDate, QString());
        row.planCode = r.value(QStringLiteral("PLAN_CURRENCY_CODE")).toString();
        row.planDecimals = r.value(QStringLiteral("PLAN_CURRENCY_DEC")).toInt();
        row.planRate = r.value(QStringLiteral("PLAN_CURRENCY_RATE")).toDouble();
        row.sumLoc = vcDec(r, "FACT_NETTO_PRICE_SUM_LOC");
        row.sumCur = vcDec(r, "FACT_NETTO_PRICE_SUM_CUR");
        // For newly chosen claims there is no share yet, so these fields stay at their defaults
        // until bNewClick has an amount to put in them.
        if (division) {
            row.factLoc = vcDec(r, "FACT_NETTO_PRICE_LOC");
            row.factCur = vcDec(r, "FACT_NETTO_PRICE_CUR");
            row.divideCurrencyId = r.value(QStringLiteral("DIVIDE_CURRENCY_ID")).toInt();
            row.divideRate = r.value(QStringLiteral("DIVIDE_CURRENCY_RATE")).toDouble();
            // The stored divisions do not hold this line's share yet.
            row.sumSumLoc = row.sumLoc + row.factLoc;
            // With 300 in the stored divisions and a share of 200 on this line, the total shown
            // for the claim is 500.
            row.sumSumCur = row.sumCur + row.factCur;
        }
        out << row;
    }
    return out;
}

// One-line description of a claim for the message about a duplicate, such as order number, type,
// description and "1500 EUR".
QString TfrmVhcClaimDivide::summary(const TVhcClaimDivideRow &r) const
{
    return QStringList{r.ownOrderNumber, r.typeDesc, r.description, r.planNet.ToString()}.join(
               QStringLiteral(", ")) +
           u' ' + r.planCode;
}

// Returns the ids as text, so callers compare them with QString::number(claimId). Matching by id
// instead of row index keeps the selection right whatever order the grid shows.
QStringList TfrmVhcClaimDivide::selectedIds() const
{
    QStringList ids;
    GridSelectedFieldValues(tv, QStringLiteral("CLAIM_ID"), ids);
    return ids;
}

// Every change to m_rows must end here: the grid shows copies from the memory table, and
// bDivideClick and bOKClick work from the totals m_planTotal and m_divided computed in this loop.
void TfrmVhcClaimDivide::recalc(int focus)
{
    m_divided = Decimal();
    m_planTotal = Decimal();
    m_mem->Close();
    m_mem->Open();
    for (const TVhcClaimDivideRow &r : std::as_const(m_rows)) {
        // Amounts in the rows carry their own sign, and the factor turns them into the direction
        // of the line: with a factor of -1, a stored share of -200 adds 200 to the divided total.
        const Decimal f(factor(r.claimTypeSign));
        m_divided += r.factLoc * f;
        m_planTotal += r.planNet * f;
        m_mem->AppendRecord({r.ownOrderNumber, r.recordingDate.toString(QStringLiteral("yyyy.MM.dd")),
                             r.typeDesc, r.description, r.kindDesc, r.planCode, m_d.currencyIso,
                             r.planNet.ToDouble(), r.sumSumCur.ToDouble(), r.factLoc.ToDouble(), r.divideRate,
                             r.claimId, r.claimTypeSign});
    }
    // The requested row is clamped to the list: after the last of three rows is deleted, focus 2
    // becomes 1. An empty list is left out, because the upper bound would be -1, below the lower
    // one.
    if (!m_rows.isEmpty())
        tv->SetFocusedRowIndex(qBound(0, focus, int(m_rows.size()) - 1));
    // Only the displayed figure is rounded; m_divided keeps its full value for the check on OK.
    cePriceDivided->setText(m_divided.Rounded(m_homeDecimals).ToString());
    // bOK was enabled from m_d.editable, so it stands for "may be edited" here. In a read-only
    // window the row buttons therefore stay disabled even when there are rows.
    const bool modify = bOK->isEnabled() && !m_rows.isEmpty();
    for (QPushButton *b : {bModify, bDelete, bDivide})
        b->setEnabled(modify);
}

// Adds chosen claims as new rows. One claim in foreign currency opens the currency dialog, one in
// home currency asks for a single amount, and several at once take their plan amounts without
// asking.
void TfrmVhcClaimDivide::bNewClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    TVhcClaimsChoice choice;
    choice.owner = this;
    choice.vehicleKind = m_d.module;
    choice.claimCostKind = m_d.claimKind;
    choice.direction = m_d.direction;
    choice.ownOrderNumber = m_d.orderNumber;
    // The conditional operator binds last, so the value is 2 only when the data module exists,
    // SYSTEM_TYPE is 4 and the claim kind is 1; in any other case it is 0.
    choice.category =
        dm && dm->GetSysParamInt(QStringLiteral("SYSTEM_TYPE")) == 4 && m_d.claimKind == 1 ? 2 : 0;
    if (!TPartsServices::ChooseVhcClaims(choice) || choice.claimIds.isEmpty())
        return;
    const QList<TVhcClaimDivideRow> chosen = readClaims(choice.claimIds, false);
    // Several claims are added without a currency dialog, so one claim outside the home currency
    // refuses the whole choice before any row is added.
    if (chosen.size() > 1)
        for (const TVhcClaimDivideRow &c : chosen)
            if (!homeOnly(c)) {
                AppMessageDlg(vcText(4300065, "FIGYELEM! Többes választás kizárólag azonos devizanemek (terv "
                                              "deviza = tény deviza = nemzeti deviza) esetén lehetséges!"),
                              mtWarning, mbOK);
                return;
            }
    // From here on each way out of the method runs recalc, including the early returns in the
    // loop. Rows added before a refused one are thus shown and counted. The size is read when the
    // guard fires, so the focus lands on the last row in the list at that time.
    const auto finish = qScopeGuard([this] { recalc(int(m_rows.size()) - 1); });
    for (TVhcClaimDivideRow row : chosen) {
        // A claim may stand in the list once. The first duplicate ends the loop: if 10, 11 and 12
        // were chosen and 11 is already listed, 10 is added, 11 is reported and 12 is not reached.
        for (const TVhcClaimDivideRow &r : std::as_const(m_rows))
            if (r.claimId == row.claimId) {
                AppMessageDlg(
                    FormatB(vcText(4300066, "FIGYELEM! A választott igény/költség (%s) már szerepel a "
                                            "listában, ezért nem rendelhető újból hozzá!"),
                            {summary(row)}),
                    mtWarning, mbOK);
                return;
            }
        const Decimal f(factor(row.claimTypeSign));
        // Starting point for a share in the line's own currency; the foreign branch below replaces
        // both with the plan currency and the rate from the dialog.
        row.divideCurrencyId = m_d.currencyId;
        row.divideRate = m_d.rate;
        if (chosen.size() == 1) {
            if (!homeOnly(row)) {
                // The dialog works on copies, so cancelling leaves nothing behind. It is offered
                // the claim's plan amount and the whole line amount. If the plan rate is not 0,
                // the dialog recomputes the plan-currency amount from the line amount at once; if
                // there is no rate at all, it derives one from the two amounts.
                Decimal plan = row.planNet, elsewhere = row.sumCur, cur = row.planNet, loc = m_d.amount;
                double rate = row.planRate;
                if (!EditVehicleClaimDivision(row.planCurrencyId, row.planDecimals, row.planCode, m_d.amount,
                                              m_d.currencyId, m_d.decimals, m_d.currencyIso, plan, elsewhere,
                                              cur, loc, rate, row.fixedRateDate, row.fixedRate,
                                              factor(row.claimTypeSign)))
                    return;
                // loc comes back already multiplied by the factor, and multiplying again undoes
                // it: 300 typed with a factor of -1 returns as -300 and is tested as 300. Testing
                // loc alone would refuse such a row.
                if (loc * f <= Decimal()) {
                    vcNotPositive(loc * f);
                    return;
                }
                row.factLoc = loc;
                row.factCur = cur;
                row.divideCurrencyId = row.planCurrencyId;
                row.divideRate = rate;
                row.sumSumLoc = row.sumLoc + row.factLoc;
                row.sumSumCur = row.sumCur + row.factCur;
                m_rows << row;
                // The row is complete, so the sums and the append at the end of the loop, which
                // serve the home currency branches, must be skipped or it would be listed twice.
                continue;
            }
            double entered = row.planNet.ToDouble();
            if (!InputCurrencyValue(entered, 0, 0, QStringLiteral(",##0.00;-,##0.00"), m_homeDecimals, 0, 0,
                                    QString(), true))
                return;
            // Rounded to the home currency's decimals first, then given the row's sign: with no
            // decimals, 1250.4 becomes 1250, or -1250 with a factor of -1.
            row.factLoc = Decimal::FromDouble(entered).Rounded(m_homeDecimals) * f;
            // Plan, line and home currency are the same in this branch, so both amounts are equal.
            row.factCur = row.factLoc;
            if (row.factLoc * f <= Decimal()) {
                vcNotPositive(row.factLoc * f);
                return;
            }
        } else {
            // With several claims chosen, each takes its full plan amount as its share; the user
            // can change it later with Modify or Divide.
            row.factLoc = row.planNet;
            row.factCur = row.planNet;
        }
        row.sumSumLoc = row.sumLoc + row.factLoc;
        row.sumSumCur = row.sumCur + row.factCur;
        m_rows << row;
    }
}

// Changes the selected rows. If they are all in home currency, one amount is asked for and given
// to them; a single foreign row goes to modifyForeign instead.
void TfrmVhcClaimDivide::bModifyClick()
{
    if (m_rows.isEmpty())
        return;
    const QStringList ids = selectedIds();
    // The focused grid row is translated to a position that is then used as an index into m_rows,
    // hence the range check before any access.
    const int focused = tv->RowPosition(tv->FocusedRowIndex());
    if (focused < 0 || focused >= m_rows.size())
        return;
    const Decimal f(factor(m_rows.at(focused).claimTypeSign));
    bool allHome = true;
    // Only selected rows are examined, so a foreign row elsewhere in the list does not prevent
    // changing home currency rows together.
    for (const TVhcClaimDivideRow &r : std::as_const(m_rows))
        if (ids.contains(QString::number(r.claimId)) && !homeOnly(r))
            allHome = false;
    if (!allHome) {
        if (ids.size() > 1)
            AppMessageDlg(vcText(4300068,
                                 "FIGYELEM! Többes módosítás kizárólag azonos devizanemek (terv deviza = "
                                 "tény deviza = nemzeti deviza) esetén lehetséges!"),
                          mtWarning, mbOK);
        else
            modifyForeign(focused);
        return;
    }
    // The prompt shows the amount without the row's sign: a stored -200 with a factor of -1 is
    // offered as 200, and the sign is put back when the new amount is stored.
    double entered = (m_rows.at(focused).factCur * f).ToDouble();
    if (!InputCurrencyValue(entered, 0, 0, QStringLiteral(",##0.00;-,##0.00"), m_homeDecimals, 0, 0,
                            QString(), true))
        return;
    const Decimal amount = Decimal::FromDouble(entered).Rounded(m_homeDecimals);
    if (amount <= Decimal()) {
        vcNotPositive(amount);
        return;
    }
    // The amount is not split among the selected rows: with three rows selected and 100 entered,
    // each row gets a share of 100, signed by the factor.
    for (TVhcClaimDivideRow &r : m_rows)
        if (ids.contains(QString::number(r.claimId))) {
            r.sumSumLoc = r.sumLoc + amount;
            r.sumSumCur = r.sumCur + amount;
            r.factLoc = amount * f;
            r.factCur = r.factLoc;
        }
    recalc(tv->FocusedRowIndex());
}

// Changes one share through the currency dialog; at must be a valid index of m_rows, which
// bModifyClick has checked.
void TfrmVhcClaimDivide::modifyForeign(int at)
{
    // This reference is held while the modal dialog is open, so nothing may add or remove rows
    // before the last assignment below.
    TVhcClaimDivideRow &r = m_rows[at];
    const Decimal f(factor(r.claimTypeSign));
    // The dialog changes these copies only. Cancelling it, or entering an amount that is not
    // positive, leaves the row as it was.
    Decimal plan = r.planNet, elsewhere = r.sumCur - r.factCur, cur = r.factCur, loc = r.factLoc;
    double rate = r.divideRate;
    QDate fixedDate = r.fixedRateDate;
    double fixedRate = r.fixedRate;
    if (!EditVehicleClaimDivision(r.planCurrencyId, r.planDecimals, r.planCode, m_d.amount, m_d.currencyId,
                                  m_d.decimals, m_d.currencyIso, plan, elsewhere, cur, loc, rate, fixedDate,
                                  fixedRate, factor(r.claimTypeSign)))
        return;
    if (loc * f <= Decimal()) {
        vcNotPositive(loc * f);
        return;
    }
    // The share is now expressed in the claim's plan currency, and the rate from the dialog
    // belongs to that currency, so the two are stored together.
    r.divideCurrencyId = r.planCurrencyId;
    r.divideRate = rate;
    r.sumSumLoc = r.sumLoc - r.factLoc + loc;
    r.sumSumCur = r.sumCur - r.factCur + cur;
    r.factLoc = loc;
    r.factCur = cur;
    recalc(tv->FocusedRowIndex());
}

void TfrmVhcClaimDivide::bDeleteClick()
{
    const QStringList ids = selectedIds();
    const int focus = tv->FocusedRowIndex();
    // Runs backwards, because removing a row shifts down those after it, and these have already
    // been visited. The rows disappear from the list only; the stored division changes on OK.
    for (int i = int(m_rows.size()) - 1; i >= 0; --i)
        if (ids.contains(QString::number(m_rows.at(i).claimId)))
            m_rows.removeAt(i);
    recalc(focus);
}

// Replaces the shares of all rows with a split of the whole line amount, equal or in proportion to
// the plan amounts.
void TfrmVhcClaimDivide::bDivideClick()
{
    if (m_rows.isEmpty())
        return;
    // The loop below writes one number into both factLoc and factCur with no conversion, which
    // holds only if the claims and the line are all in the home currency. One differing row stops
    // the split before any share has changed.
    for (const TVhcClaimDivideRow &r : std::as_const(m_rows))
        if (r.planCode != m_homeIso || m_d.currencyIso != m_homeIso) {
            AppMessageDlg(FormatB(vcText(4300067, "FIGYELEM! A választott igény/költség (%s) és a kapcsolódó "
                                                  "számla devizaneme (%s) nem megfelelő!"),
                                  {r.planCode, m_d.currencyIso}),
                          mtWarning, mbOK);
            return;
        }
    const bool even = rbEven->isChecked();
    // The plan total is the divisor of the proportional split. It can be zero with rows present,
    // when the plan amounts cancel out; the shares are then left alone.
    if (!even && m_planTotal.IsZero())
        return;
    // Every row's amount counts with its factor, so the last row takes what the others
    // leave of the value in those terms: the divided total then equals the value also
    // when costs stand among claims.
    Decimal given;
    for (int i = 0; i < m_rows.size(); ++i) {
        TVhcClaimDivideRow &r = m_rows[i];
        const Decimal f(factor(r.claimTypeSign));
        if (i + 1 < m_rows.size()) {
            // An even split needs the factor to give the share its sign; a proportional one gets
            // it from planNet, since m_planTotal was summed with the factors. With factors of 1,
            // 100 split evenly over three rows gives 33.33, 33.33 and 33.34 for the last; over
            // plans of 100, 200 and 300 it gives 16.67, 33.33 and 50.00.
            const Decimal share =
                (even ? m_d.amount / Decimal(int(m_rows.size())) * f : m_d.amount / m_planTotal * r.planNet)
                    .Rounded(m_homeDecimals);
            r.factLoc = r.factCur = share;
            // Adds up the rounded shares, not the exact ones, so the last row also absorbs the
            // rounding differences.
            given += share * f;
        } else {
            // The remainder is in the direction of the line; the factor turns it back into the
            // signed form kept in the row.
            r.factLoc = r.factCur = (m_d.amount - given) * f;
        }
        r.sumSumLoc = r.sumLoc + r.factLoc;
        r.sumSumCur = r.sumCur + r.factCur;
    }
    recalc(tv->FocusedRowIndex());
}

// Checks the total against the line amount, then replaces the stored division. The database is
// touched only after both checks have passed.
void TfrmVhcClaimDivide::bOKClick()
{
    // Both sides are compared in whole units, with halves going to the even number: 100.50 becomes
    // 100 and 101.50 becomes 102. A divided 100.00 against a value of 100.40 therefore counts as
    // equal and raises no question.
    const Decimal divided = pc::RoundHalfEven(m_divided, 0), value = pc::RoundHalfEven(m_d.amount, 0);
    if (divided > value) {
        AppMessageDlg(vcText(2204731, "A felosztott érték nem lehet nagyobb a felosztandó értéknél!"),
                      mtWarning, mbOK);
        tv->setFocus();
        return;
    }
    // A total of zero is let through without a question, so a user can delete all rows and press
    // OK to clear the division. For a partial division, No is the default answer and keeps the
    // window open.
    if (!divided.IsZero() && divided < value &&
        AppMessageDlg(
            QStringList{vcText(2204787, "A számla tétel rögzítésekor megadott összeg és a felosztott "
                                        "érték összege nem egyezik meg."),
                        vcText(2204788, "Ha kézzel szeretné módosítani a felosztott értéket, nyomja meg "
                                        "a „Nem” gombot."),
                        vcText(2204789, "Az „Igen” gomb megnyomását követően a program a számla tétel "
                                        "értékét módosítani fogja a  felosztott érték összegére.")}
                .join(u'\n'),
            mtConfirmation, mbYes | mbNo, mbNo) != mrYes) {
        tv->setFocus();
        return;
    }
    // Must come before the inserts: the whole stored division of the line is removed and rebuilt
    // from m_rows, so claims deleted from the list disappear and unchanged ones are not stored
    // twice.
    RunRegisterProc(QStringLiteral("VHC_CLAIM_PCK.DELETE_VHC_CLAIM_DIVIDE_TEMP"),
                    {{QStringLiteral("pINVITEM_ID"), m_d.storedItemId},
                     {QStringLiteral("pMOVE_TEMP_ITEM_ID"), m_d.tempId},
                     {QStringLiteral("pCOMMIT"), QStringLiteral("y")}},
                    {});
    // The shares are written with the sign they carry in m_rows, without the factor, which is the
    // form readClaims loads them in.
    WriteDivisionRows(this, int(m_rows.size()), [this](int i) {
        const TVhcClaimDivideRow &r = m_rows.at(i);
        RunRegisterProc(QStringLiteral("VHC_CLAIM_PCK.INSERT_VHC_CLAIM_DIVIDE_TEMP"),
                        {{QStringLiteral("pINVITEM_ID"), m_d.storedItemId},
                         {QStringLiteral("pMOVE_TEMP_ITEM_ID"), m_d.tempId},
                         {QStringLiteral("pCLAIM_ID"), r.claimId},
                         {QStringLiteral("pNETTO_PRICE"), r.factLoc.ToDouble()},
                         {QStringLiteral("pNETTO_PRICE_CUR"), r.factCur.ToDouble()},
                         {QStringLiteral("pCURRENCY_ID"), r.divideCurrencyId},
                         {QStringLiteral("pCURRENCY_RATE"), r.divideRate},
                         {QStringLiteral("pCOMMIT"), QStringLiteral("y")}},
                        {});
    });
    accept();
}

// Dialog for one share in two currencies. The constructor fills the fields, picks a starting mode
// from the rates it was given, recalculates once and only then connects the signals, so that
// setting the initial radio buttons does not trigger a rate lookup.
TfrmVhcClaimDivideInsupd::TfrmVhcClaimDivideInsupd(const TValues &values, QWidget *owner)
    : TZForm(owner), m_v(values)
{
    SetName(QStringLiteral("frmVhcClaimDivideInsupd"));
    setWindowTitle(vcText(0, "Visszaigénylések / költségek felosztása"));
    neToDivide = pc::LineNumEdit(this, "neToDivide", m_v.lineDecimals, true);
    nePlan = pc::LineNumEdit(this, "nePlan", m_v.planDecimals, true);
    neFact = pc::LineNumEdit(this, "neFact", m_v.planDecimals, true);
    neDiffPct = pc::LineNumEdit(this, "neDiffPct", 2, true);
    neDiffAmount = pc::LineNumEdit(this, "neDiffAmount", m_v.planDecimals, true);
    neDividedCur = pc::LineNumEdit(this, "neDividedCur", m_v.planDecimals);
    neDividedLoc = pc::LineNumEdit(this, "neDividedLoc", m_v.lineDecimals);
    // The rate is the price of one unit of plan currency in line currency, as the label beside the
    // field shows, and is handled with four decimals.
    neRate = pc::LineNumEdit(this, "neRate", 4);
    neRate->SetDisplayFormat(QStringLiteral(",##0.0000;-,##0.0000"));
    deFixDate = new TZDateEdit(this);
    deFixDate->setObjectName(QStringLiteral("deFixDate"));
    const QString divided = vcText(0, "Felosztott érték");
    lbDividedCur = new QLabel(divided, this);
    lbDividedLoc = new QLabel(divided, this);
    lbRate = new QLabel(vcText(0, "Árfolyam"), this);
    lbFixDate = new QLabel(vcText(0, "Fix nap"), this);
    gbMode = new QGroupBox(vcText(0, "Árfolyam kalkulációs mód"), this);
    rbDaily = new QRadioButton(vcText(0, "Napi"), gbMode);
    rbFix = new QRadioButton(vcText(0, "Fix"), gbMode);
    rbFixDay = new QRadioButton(vcText(0, "Fix nap"), gbMode);
    {
        auto *box = new QHBoxLayout(gbMode);
        box->addWidget(rbDaily);
        box->addWidget(rbFix);
        box->addWidget(rbFixDay);
    }
    auto *calcBox = new QGroupBox(vcText(0, "Kalkulált mező"), this);
    rbCalcCur = new QRadioButton(QStringLiteral("%1 (%2)").arg(divided, m_v.planCode), calcBox);
    rbCalcLoc = new QRadioButton(QStringLiteral("%1 (%2)").arg(divided, m_v.lineIso), calcBox);
    rbCalcRate = new QRadioButton(vcText(0, "Árfolyam"), calcBox);
    {
        auto *box = new QVBoxLayout(calcBox);
        box->addWidget(rbCalcCur);
        box->addWidget(rbCalcLoc);
        box->addWidget(rbCalcRate);
    }
    bOK = inv::NewButton(this, "bOK", 0, "&Rendben");
    bCancel = inv::NewButton(this, "bCancel", 1000036, "Cancel");
    auto *info = new QGroupBox(this);
    auto *ig = new QGridLayout(info);
    const QList<QPair<QString, TZCustomNumEdit *>> shown = {
        {vcText(0, "Felosztandó érték (szla.tét.összeg)"), neToDivide},
        {vcText(0, "Terv érték (jóváírás terv összeg)"), nePlan},
        {vcText(0, "Tény érték (felosztott érték mindössesen)"), neFact},
        {vcText(0, "Eltérés %"), neDiffPct},
        {vcText(0, "Diff. összeg"), neDiffAmount}};
    for (int i = 0; i < shown.size(); ++i) {
        ig->addWidget(new QLabel(shown.at(i).first, info), i, 0);
        ig->addWidget(shown.at(i).second, i, 1);
    }
    auto *grid = new QGridLayout;
    grid->addWidget(lbDividedCur, 0, 0);
    grid->addWidget(neDividedCur, 0, 1);
    grid->addWidget(new QLabel(m_v.planCode, this), 0, 2);
    grid->addWidget(lbDividedLoc, 1, 0);
    grid->addWidget(neDividedLoc, 1, 1);
    grid->addWidget(new QLabel(m_v.lineIso, this), 1, 2);
    grid->addWidget(lbRate, 2, 0);
    grid->addWidget(neRate, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("%1 / 1 %2").arg(m_v.lineIso, m_v.planCode), this), 2, 2);
    grid->addWidget(gbMode, 3, 0, 1, 3);
    grid->addWidget(lbFixDate, 4, 0);
    grid->addWidget(deFixDate, 4, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(new QLabel(vcText(0, "Kérem állítsa be a felosztott értéket!"), this));
    buttons->addStretch(1);
    buttons->addWidget(bOK);
    buttons->addWidget(bCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(info);
    layout->addLayout(grid);
    layout->addWidget(calcBox);
    layout->addLayout(buttons);

    // Loading: the fields from the values, then one recalculation.
    neToDivide->SetValue(m_v.toDivide.ToDouble());
    nePlan->SetValue(m_v.plan.ToDouble());
    neDividedCur->SetValue(m_v.dividedCur.ToDouble());
    neDividedLoc->SetValue(m_v.dividedLoc.ToDouble());
    // The starting mode depends on which rate is known. A share's own rate comes first and is kept
    // as a fixed one; next comes the claim's fixed day with its rate. In both cases the
    // plan-currency amount is computed. With neither, the rate itself is computed from the two
    // amounts.
    if (m_v.divideRate != 0) {
        rbFix->setChecked(true);
        neRate->SetValue(m_v.divideRate);
        rbCalcCur->setChecked(true);
    } else if (m_v.fixedDate.isValid() && m_v.fixedRate != 0) {
        rbFixDay->setChecked(true);
        deFixDate->SetDate(ToDateTime(m_v.fixedDate));
        neRate->SetValue(m_v.fixedRate);
        rbCalcCur->setChecked(true);
    } else {
        rbDaily->setChecked(true);
        neRate->SetValue(0);
        rbCalcRate->setChecked(true);
    }
    setStates();
    // Must be cleared before the next line, because recalc returns at once while loading is set.
    m_loading = false;
    // When the rate is the computed field, 0 makes recalc derive it from the two amounts; 2 would
    // leave it at 0. Otherwise the rate is known and 2 makes recalc work out the amount from it.
    recalc(calc() == CalcRate ? 0 : 2);

    // Only a field the user can type into drives the others: the computed one is merely
    // passed through by the focus (a refused OK puts it there), and leaving it must not
    // derive the rate back from an amount that is still 0.
    const auto changed = [this](TZCustomNumEdit *edit, int which) {
        connect(edit, &QLineEdit::editingFinished, this, [this, edit, which] {
            if (!edit->isReadOnly())
                vcRun(this, [&] { recalc(which); });
        });
    };
    changed(neDividedCur, 0);
    changed(neDividedLoc, 1);
    changed(neRate, 2);
    for (QRadioButton *b : {rbDaily, rbFix, rbFixDay})
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            // Choosing another button emits toggled twice, for the one switched off and the one
            // switched on; only the latter is acted on, so the rate is read once.
            if (on)
                vcRun(this, [this] { modeChosen(); });
        });
    for (QRadioButton *b : {rbCalcCur, rbCalcLoc, rbCalcRate})
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            // Changing the computed field only changes which fields can be typed into. The numbers
            // stay as they are until the next edit or rate lookup.
            if (on && !m_loading)
                setStates();
        });
    connect(deFixDate, &QLineEdit::editingFinished, this, [this] {
        // With a fixed rate the typed rate must survive leaving the date field, so it is not
        // looked up again.
        if (mode() != ModeFix)
            vcRun(this, [this] { readRate(); });
    });
    // These three fields send their key presses through eventFilter, which opens the rate list on
    // Insert or F2.
    for (QWidget *w : {static_cast<QWidget *>(neDividedCur), static_cast<QWidget *>(neDividedLoc),
                       static_cast<QWidget *>(neRate)})
        w->installEventFilter(this);
    connect(bOK, &QPushButton::clicked, this, [this] { vcRun(this, [this] { bOKClick(); }); });
    connect(bCancel, &QPushButton::clicked, this, [this] { reject(); });
}

// The plan-currency and line-currency buttons are tested and anything else counts as CalcRate, so
// there is a result even if no button is checked.
TfrmVhcClaimDivideInsupd::TCalc TfrmVhcClaimDivideInsupd::calc() const
{
    return rbCalcCur->isChecked() ? CalcCur : rbCalcLoc->isChecked() ? CalcLoc : CalcRate;
}

// Daily is the fallback when neither Fix nor Fix day is checked.
TfrmVhcClaimDivideInsupd::TMode TfrmVhcClaimDivideInsupd::mode() const
{
    return rbFix->isChecked() ? ModeFix : rbFixDay->isChecked() ? ModeFixDay : ModeDaily;
}

void TfrmVhcClaimDivideInsupd::setStates()
{
    // A computed rate leaves nothing to choose about its source, so the mode buttons and the date
    // are then disabled and hidden as a group.
    const bool rateComputed = calc() == CalcRate;
    // The controls' own read-only state: a bare QLineEdit flag is overwritten as soon as the
    // control re-applies its look (on leaving it), and the computed field became editable.
    neDividedCur->SetReadOnly(calc() == CalcCur);
    neDividedLoc->SetReadOnly(calc() == CalcLoc);
    // The rate can be typed only in Fix mode. In the daily and fixed-day modes it comes from
    // readRate, and as a computed field it comes from the amounts.
    neRate->SetReadOnly(!(mode() == ModeFix && !rateComputed));
    for (QRadioButton *b : {rbDaily, rbFix, rbFixDay})
        b->setEnabled(!rateComputed);
    deFixDate->SetReadOnly(!(mode() == ModeFixDay && !rateComputed));
    gbMode->setVisible(!rateComputed);
    deFixDate->setVisible(!rateComputed);
    lbFixDate->setVisible(!rateComputed);
}

// The day whose rate is used. An empty date field means today by the server's clock, or by the
// local clock function if there is no data module; daily mode relies on this, as modeChosen
// empties the field.
QDate TfrmVhcClaimDivideInsupd::rateDate() const
{
    const QDate d = ToQDate(deFixDate->Date());
    if (d.isValid())
        return d;
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->GetServerDateTime().date() : qiro::ClockToday();
}

// Fetches the plan currency's rate for rateDate and recalculates as if the rate had been typed. A
// rate still at 0 after this is what bOKClick reports as missing for that day.
void TfrmVhcClaimDivideInsupd::readRate()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    neRate->SetValue(
        dm->GetCurrencyRate(m_v.planCurrencyId, QStringLiteral("N"), false, rateDate(), QString()));
    recalc(2);
}

// Reacts to a change of rate mode. The date is cleared before readRate runs; otherwise switching
// from a fixed day to daily would look up the old day again.
void TfrmVhcClaimDivideInsupd::modeChosen()
{
    if (m_loading)
        return;
    setStates();
    if (mode() != ModeFixDay)
        deFixDate->SetDate(NoDate);
    // In Fix mode the rate on display is kept as a starting point and the user is taken to it.
    if (mode() == ModeFix)
        neRate->setFocus();
    else
        readRate();
}

// Brings the computed field in line after a change; changed is 0 for the plan-currency amount, 1
// for the line-currency amount and 2 for the rate. The totals and differences at the end are
// refreshed in every case.
void TfrmVhcClaimDivideInsupd::recalc(int changed)
{
    // The flag stops a nested call if setting a field below leads back here; the scope guard
    // resets it even when a conversion throws.
    if (m_loading || m_inRecalc)
        return;
    m_inRecalc = true;
    const auto done = qScopeGuard([this] { m_inRecalc = false; });
    // Read once, before any field is set, so the conversions work from the state the user left.
    const double cur = neDividedCur->Value(), loc = neDividedLoc->Value(), rate = neRate->Value();
    const auto toLoc = [&] {
        neDividedLoc->SetValue(
            Decimal::FromDouble(ConvertFromCurrency(cur, rate)).Rounded(m_v.lineDecimals).ToDouble());
    };
    // At a rate of 390, a line amount of 10000 gives 25.64 in a plan currency with two decimals.
    // The result is rounded to the plan currency's decimals, while toLoc uses the line's.
    const auto toCur = [&] {
        neDividedCur->SetValue(
            Decimal::FromDouble(ConvertToCurrency(loc, rate)).Rounded(m_v.planDecimals).ToDouble());
    };
    const auto toRate = [&] { neRate->SetValue(RateFromAmounts(cur, loc)); };
    // The chosen computed field follows the edited one: a typed plan-currency amount changes the
    // line amount if that is computed, otherwise the rate. After a rate change with the rate
    // itself computed, neither amount is touched.
    if (changed == 0)
        calc() == CalcLoc ? toLoc() : toRate();
    else if (changed == 1)
        calc() == CalcCur ? toCur() : toRate();
    else if (calc() == CalcCur)
        toCur();
    else if (calc() == CalcLoc)
        toLoc();
    // Read from the field again instead of using cur, since toCur may just have replaced it.
    const Decimal fact = Decimal::FromDouble(neDividedCur->Value()) + m_v.elsewhereCur;
    neFact->SetValue(fact.ToDouble());
    neDiffAmount->SetValue((fact - m_v.plan).ToDouble());
    // The part of the plan not yet covered, in percent: a plan of 200 with 150 divided in total
    // gives 25, and with 250 it gives -25. A zero plan shows 0, as it cannot be a divisor.
    neDiffPct->SetValue(m_v.plan.IsZero() ? 0 : (Decimal(100) - fact / m_v.plan * Decimal(100)).ToDouble());
}

bool TfrmVhcClaimDivideInsupd::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        auto *edit = qobject_cast<TZCustomNumEdit *>(watched);
        // Applies to the rate field in any state and to an amount only while it is read-only, so
        // these keys keep their usual effect in an amount being typed. The cast yields null for
        // other objects, which the check on edit filters out.
        if ((key == Qt::Key_Insert || key == Qt::Key_F2) && edit && (edit == neRate || edit->isReadOnly())) {
            vcRun(this, [this] {
                ChooseRate(0, true, true);
                // If there was no rate before, one may just have been entered in the list, so it
                // is looked up again. A rate already in the field is left alone.
                if (neRate->Value() == 0)
                    readRate();
            });
            // Marks the key as handled, so the field itself does not react to it as well.
            return true;
        }
    }
    return TZForm::eventFilter(watched, event);
}

// Starts from the values the dialog was given, so the plan, the amount divided elsewhere and the
// currency data pass through unchanged. The rate on display is returned both as the share's rate
// and as the fixed rate; the date is empty unless a fixed day was in use.
TfrmVhcClaimDivideInsupd::TValues TfrmVhcClaimDivideInsupd::Values() const
{
    TValues v = m_v;
    v.dividedCur = Decimal::FromDouble(neDividedCur->Value());
    v.dividedLoc = Decimal::FromDouble(neDividedLoc->Value());
    v.divideRate = v.fixedRate = neRate->Value();
    v.fixedDate = ToQDate(deFixDate->Date());
    return v;
}

// Accepts only when both amounts and the rate differ from 0. The sign is not checked here; the
// callers of EditVehicleClaimDivision refuse amounts that are not positive.
void TfrmVhcClaimDivideInsupd::bOKClick()
{
    const QString required = vcText(2205198, "%s kötelező!");
    if (neDividedCur->Value() == 0) {
        AppMessageDlg(FormatB(required, {lbDividedCur->text()}), mtWarning, mbOK);
        neDividedCur->setFocus();
        return;
    }
    if (neDividedLoc->Value() == 0) {
        AppMessageDlg(FormatB(required, {lbDividedLoc->text()}), mtWarning, mbOK);
        neDividedLoc->setFocus();
        return;
    }
    if (neRate->Value() != 0) {
        accept();
        return;
    }
    // In Fix mode the user has to type the rate, so the field is named as required. In the other
    // modes the rate comes from the rate table, so the message names the currency and the day that
    // has none.
    if (mode() == ModeFix)
        AppMessageDlg(FormatB(required, {lbRate->text()}), mtWarning, mbOK);
    else
        AppMessageDlg(
            FormatB(vcText(4200223, "\"%s\" devizához \"%s\" dátumra nincs beállítva árfolyam.%bBe kell "
                                    "állítani a Törzsadatok/Árfolyam menüpontban!"),
                    {m_v.planCode,
                     FormatDateTimeText(TFormatSettings::Current().ShortDateFormat, ToDateTime(rateDate()))}),
            mtWarning, mbOK);
    neRate->setFocus();
}

// Runs the dialog on copies of the arguments. On cancel it returns false and leaves the referenced
// variables untouched; on OK it writes back the amounts, the rates and the date, but not plan.
bool EditVehicleClaimDivision(int planCurrencyId, int planDecimals, const QString &planCode,
                              const Decimal &toDivide, int lineCurrencyId, int lineDecimals,
                              const QString &lineIso, Decimal &plan, Decimal &elsewhereCur,
                              Decimal &dividedCur, Decimal &dividedLoc, double &divideRate, QDate &fixedDate,
                              double &fixedRate, int factor)
{
    TfrmVhcClaimDivideInsupd::TValues v;
    v.planCurrencyId = planCurrencyId;
    v.planDecimals = planDecimals;
    v.planCode = planCode;
    v.toDivide = toDivide;
    v.lineCurrencyId = lineCurrencyId;
    v.lineDecimals = lineDecimals;
    v.lineIso = lineIso;
    v.plan = plan;
    v.elsewhereCur = elsewhereCur;
    v.dividedCur = dividedCur;
    v.dividedLoc = dividedLoc;
    v.divideRate = divideRate;
    v.fixedDate = fixedDate;
    v.fixedRate = fixedRate;
    TfrmVhcClaimDivideInsupd dialog(v, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const TfrmVhcClaimDivideInsupd::TValues out = dialog.Values();
    // The amounts are returned in the signed form kept in the rows: 300 entered with a factor of
    // -1 comes back as -300. Rates and the date carry no sign and are passed on as they are.
    const Decimal f(factor);
    elsewhereCur = out.elsewhereCur * f;
    dividedCur = out.dividedCur * f;
    dividedLoc = out.dividedLoc * f;
    divideRate = out.divideRate;
    fixedRate = out.fixedRate;
    fixedDate = out.fixedDate;
    return true;
}
