// The insurance tab of the repair order's jobs footer: the insurer that pays the claim,
// whether it pays under the obligatory liability insurance or casco, and what the customer
// bears (franchise and its discount, the obsolescence of the items and of the painting,
// the minimum franchise and share, the VAT). The server computes the franchise, the total
// obsolescence and the customer's VAT with the totals; the tab's own values are written by
// its OK button, or before the order goes on when they were changed.

#include "repairorder/workform/workform.h"

#include "base/jsondoc.h"
#include "controls/controlhelpers.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zextctrls.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "partners/customerselect.h"
#include "repairorder/core/invoicingrules.h"
#include "repairorder/workform/workformsupport.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopedValueRollback>

#include <cmath>

using namespace qiro::repairorder;

namespace {

// Builds an amount field for the tab. The callers pass two decimals for money and percentages and
// none for the two minimums, and the display mask follows that choice.
TZCustomNumEdit *winAmount(QWidget *parent, const char *name, int decimals, bool readOnly)
{
    auto *edit = WfMake<TZCustomNumEdit>(parent, name);
    edit->SetDecimalPlaces(decimals);
    edit->SetDisplayFormat(decimals > 0 ? QStringLiteral(",##0.00;-,##0.00") : QStringLiteral(",##0"));
    if (readOnly) {
        // The server's figures: shown, never typed, whatever the page's editing state.
        edit->SetReadOnly(true);
        edit->SetSoftDisabledAutoControl(false);
    }
    return edit;
}

TZRadioButton *winKind(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = WfMake<TZRadioButton>(parent, name);
    button->setText(caption);
    return button;
}

// Trimming matters beyond looks: the callers compare the result with single letters and test it
// for emptiness. The blank that write_insurance_datas stores for "no VAT reclaim" must come back
// here as empty text.
QString winText(const TDataSet *head, const char *name)
{
    return WfField(head, name).toString().trimmed();
}

} // namespace

// Creates the controls first and connects them last, because the handlers reach across several
// fields at once. Nothing is loaded here; ReadInsurance fills the tab for an order and
// ClearInsurance empties it.
void Tworkform_frm::BuildInsuranceTab()
{
    ts_insurance = WfMake<QWidget>(pg_job_footer, "ts_insurance");
    pg_job_footer->addTab(ts_insurance, WfText(2212113, "Biztosító"));
    auto *grid = new QGridLayout(ts_insurance);
    e_insurance = WfMake<TZComboEdit>(ts_insurance, "e_insurance");
    m_insurance = WfMake<TZMemo>(ts_insurance, "m_insurance");
    m_insurance->setReadOnly(true);
    m_insurance->setMaximumHeight(40);
    auto *kinds = new QWidget(ts_insurance);
    auto *kindLayout = new QHBoxLayout(kinds);
    kindLayout->setContentsMargins(0, 0, 0, 0);
    chk_obligatory = winKind(kinds, "chk_obligatory", WfText(2212302, "Kötelező"));
    chk_casco = winKind(kinds, "chk_casco", QStringLiteral("Casco"));
    kindLayout->addWidget(chk_obligatory);
    kindLayout->addWidget(chk_casco);
    kindLayout->addStretch();
    e_franchise = winAmount(ts_insurance, "e_franchise", 2, true);
    e_franchise_discount = winAmount(ts_insurance, "e_franchise_discount", 2, false);
    ne_obsolate_items = winAmount(ts_insurance, "ne_obsolate_items", 2, true);
    e_obsolate_painting = winAmount(ts_insurance, "e_obsolate_painting", 2, false);
    e_obsolate = winAmount(ts_insurance, "e_obsolate", 2, true);
    ce_min_franchise = winAmount(ts_insurance, "ce_min_franchise", 0, false);
    ce_min_part = winAmount(ts_insurance, "ce_min_part", 0, false);
    e_customer_vat = winAmount(ts_insurance, "e_customer_vat", 2, true);
    rgp_return_tax = WfMake<TZRadioGroup>(ts_insurance, "rgp_return_tax");
    rgp_return_tax->setTitle(WfText(2212312, "Áfa visszaigényelhető"));
    rgp_return_tax->SetItems(
        {WfText(2212313, "Nem"), WfText(2212314, "Részben"), WfText(2212315, "Teljesen")});
    rgp_return_tax->SetColumns(3);
    // Set before OnClick is connected further down, so the starting choice cannot set off a
    // calculation.
    rgp_return_tax->SetItemIndex(0);
    // The VAT percent the customer bears of the repair.
    e_return_tax_percent = winAmount(ts_insurance, "e_return_tax_percent", 2, true);
    b_ok_insurance = new TZButton(QStringLiteral("OK"), ts_insurance);
    b_ok_insurance->setObjectName(QStringLiteral("b_ok_insurance"));
    // The enabled state of this button doubles as the tab's mark for unwritten changes. The edit
    // handlers switch it on, reading or writing the values switches it off, and verify_insurance
    // writes only while it is on.
    b_ok_insurance->setEnabled(false);
    // Three label and field pairs a row, so the tab takes no more height than the totals
    // and leaves the lists above their room.
    const auto pair = [&](int row, int column, const QString &caption, QWidget *control) {
        auto *label = new QLabel(caption, ts_insurance);
        // The buddy link is also how the label of the discount field is found again below, when it
        // has to be hidden together with its field.
        label->setBuddy(control);
        // The column counts label and field pairs, not grid cells: pair 2 puts its label in cell 4
        // and its field in cell 5.
        grid->addWidget(label, row, column * 2);
        grid->addWidget(control, row, column * 2 + 1);
    };
    pair(0, 0, WfText(2212113, "Biztosító"), e_insurance);
    grid->addWidget(kinds, 0, 2, 1, 2);
    // The address memo spans rows 0 and 1 of the third pair, so no pair may be placed at row 1,
    // column 2.
    grid->addWidget(m_insurance, 0, 4, 2, 2);
    pair(1, 0, WfText(2212303, "Self part"), e_franchise);
    pair(1, 1, WfText(2212304, "Önrész engedmény"), e_franchise_discount);
    pair(2, 0, WfText(2212305, "Tételek avulása"), ne_obsolate_items);
    pair(2, 1, WfText(2212306, "Fényezési avulás Audatex alapján"), e_obsolate_painting);
    pair(2, 2, WfText(2212307, "Avulás összesen"), e_obsolate);
    pair(3, 0, WfText(2212308, "Ügyfél által fizetendő ÁFA"), e_customer_vat);
    pair(3, 1, WfText(2212309, "Minimáls önrész"), ce_min_franchise);
    pair(3, 2, WfText(2212310, "Min. hányad"), ce_min_part);
    grid->addWidget(rgp_return_tax, 4, 0, 1, 2);
    pair(4, 1, WfText(2212972, "Áfa %"), e_return_tax_percent);
    grid->addWidget(b_ok_insurance, 4, 5);
    // Row 5 holds no control and takes up the spare height, which keeps the rows above packed
    // together.
    grid->setRowStretch(5, 1);
    // The franchise discount is given by those with its right only.
    const bool discountRight = HasRight(QStringLiteral("franchise_discount"), false);
    for (QLabel *label : ts_insurance->findChildren<QLabel *>())
        if (label->buddy() == e_franchise_discount)
            label->setVisible(discountRight);
    e_franchise_discount->setVisible(discountRight);

    connect(e_insurance, &TZComboEdit::OnButtonClick, this, [this] { e_insuranceButtonClick(); });
    // textEdited reports typing and not setText, so a name filled in by the code does not drop the
    // insurer's id.
    connect(e_insurance, &QLineEdit::textEdited, this, [this] { e_insuranceChange(); });
    connect(e_insurance, &QLineEdit::editingFinished, this, [this] {
        // A typed name without a chosen insurer opens the chooser with it, unless the user
        // is leaving the window.
        if (!m_state.loading && focusWidget() != BitBtn5 && !e_insurance->text().trimmed().isEmpty() &&
            e_insurance->CustomValue().toInt() <= 0)
            e_insuranceButtonClick();
    });
    // Czech sites claim no VAT back through the repair order.
    if (Tdata_mod *dm = WfDm(); dm && dm->IsCountryCZ())
        rgp_return_tax->hide();
    // clicked comes from the user's choice and not from setChecked, so SetInsuranceKind can set
    // the buttons without running insuranceChange.
    for (TZRadioButton *kind : {chk_obligatory, chk_casco})
        connect(kind, &QAbstractButton::clicked, this, [this] { insuranceChange(); });
    for (TZCustomNumEdit *edit : {e_franchise_discount, ce_min_franchise, ce_min_part})
        connect(edit, &QLineEdit::textEdited, this, [this] { insuranceChange(); });
    // The painting amount has its own handler because the total must follow each keystroke,
    // besides marking the change.
    connect(e_obsolate_painting, &QLineEdit::textEdited, this, [this] { e_obsolate_paintingChange(); });
    // Rounding and the upper limit wait until the entry is finished; checked during typing, they
    // would disturb a half-entered amount.
    connect(e_franchise_discount, &QLineEdit::editingFinished, this, [this] { e_franchiseExit(); });
    // A minimum franchise or share given anew settles the customer's part again.
    for (TZCustomNumEdit *edit : {ce_min_franchise, ce_min_part})
        connect(edit, &QLineEdit::editingFinished, this, [this] {
            if (!m_state.loading)
                rgp_return_taxClick();
        });
    connect(b_ok_insurance, &QPushButton::clicked, this, [this] { b_ok_insuranceClick(); });
    // The tab of an order that may still change is left only with its insurer and kind, and
    // what was changed on it written; one shown to view only is never a trap.
    pg_job_footer->SetOnChanging([this](int current, int) {
        // verify_insurance stands last because it can warn, switch pages and write to the server.
        // An order at status 5, or one opened to view, passes before it is reached; one at status
        // 3 opened to modify is checked.
        return current != pg_job_footer->indexOf(ts_insurance) || !m_state.modify || m_state.status > 4 ||
               verify_insurance();
    });
    // Leaving the whole jobs page does not change the footer's tab, so PageControl1Changing makes
    // the same insurance check for that way out.
    PageControl1->SetOnChanging([this](int current, int) { return PageControl1Changing(current); });
    // A choice read with the order keeps the amounts the order holds.
    connect(rgp_return_tax, &TZRadioGroup::OnClick, this, [this] {
        if (!m_state.loading)
            rgp_return_taxClick();
    });
}

// Gives the customer's VAT value in force on the given day. Zero stands for a missing table, a
// missing column, an invalid date or no matching row, so a caller cannot tell these from a stored
// zero.
double Tworkform_frm::customer_vat_s(const QDate &date) const
{
    Tbase_datas_modul *base = Tbase_datas_modul::Instance();
    TDataSource *source = base ? base->GetVersionedDataValueDS(3, QString(), 0) : nullptr;
    TDataSet *rows = source ? source->DataSet() : nullptr;
    if (!WfHasRows(rows) || !date.isValid())
        return 0;
    const TField *to = rows->FindField(QStringLiteral("valid_to"));
    const TField *from = rows->FindField(QStringLiteral("valid_from"));
    const TField *value = rows->FindField(QStringLiteral("data_value"));
    if (!to || !from || !value)
        return 0;
    // Takes the first ten characters alone, so a time part does not matter: "2024-03-05T10:00:00"
    // is read as 5 March 2024.
    const auto day = [](const QVariant &v) { return QDate::fromString(v.toString().left(10), Qt::ISODate); };
    // The first row that has not ended decides, and later rows are not looked at, so the rows must
    // come in order of their periods. With one row ending on 2020-12-31 and the next starting on
    // 2021-01-01, a date of 2021-03-05 skips the first and takes the second.
    for (int r = 0; r < rows->RecordCount(); ++r) {
        const QDate until = day(rows->ValueAt(r, to));
        // The last day is still inside the period, and a row without a readable end counts as
        // open-ended.
        if (until.isValid() && until < date)
            continue;
        // The first value not ended before the day counts only when it has begun by then.
        const QDate since = day(rows->ValueAt(r, from));
        if (since.isValid() && since > date)
            return 0;
        return rows->ValueAt(r, value).toString().toDouble();
    }
    return 0;
}

// Settles the customer's part from the reclaim choice, the order's gross and net totals and the
// two minimums, and shows the percent, VAT share and franchise. It can also run while the order is
// being loaded, and then it fills the fields without marking a change.
void Tworkform_frm::rgp_return_taxClick()
{
    Tdata_mod *dm = WfDm();
    if (!dm)
        return;
    // The invoicing page has its own group for the same choice; set_retturn_tax reads that one, so
    // the two must be kept equal.
    rgp_return_tax_inv->SetItemIndex(rgp_return_tax->ItemIndex());
    const int choice = rgp_return_tax->ItemIndex();
    // The dated value is looked up for the partial reclaim (choice 1) alone, by the server's day
    // rather than the workstation's clock; the other choices pass zero.
    const TVatReclaim r =
        VatReclaimShare(choice, m_totals[1][3]->Value(), m_totals[0][3]->Value(),
                        choice == 1 ? customer_vat_s(dm->GetServerDateTime().date()) : 0,
                        ce_min_franchise->Value(), ce_min_part->Value(), dm->AmountDecimals());
    // Read before the block below raises the flag, so it tells whether the caller itself was
    // loading.
    const bool refreshing = m_state.loading;
    {
        const QScopedValueRollback<bool> loading(m_state.loading, true);
        e_return_tax_percent->SetValue(r.percent);
        e_customer_vat->SetValue(r.share);
        e_franchise->SetValue(r.franchise);
    }
    // Figures recalculated during a load are not the user's change, so the OK button is left as it
    // was.
    if (refreshing)
        return;
    b_ok_insurance->setEnabled(true);
    b_ok_insurance->setDefault(true);
}

// Does for the insurer's invoice sheet what rgp_return_taxClick does for the order. It goes by the
// sheet's own totals and performance date instead of today, passes no minimums, and uses just the
// VAT share of the result. The insurance tab's fields and OK button are not touched.
void Tworkform_frm::set_retturn_tax()
{
    Tdata_mod *dm = WfDm();
    if (!dm || !ne_customer_vat)
        return;
    // Without a reclaim the customer owes no VAT share of the insurer's invoice.
    const int choice = rgp_return_tax_inv->ItemIndex();
    const TSheetTotals sums = SheetTotalsOf(4);
    const QDateTime perform = WfDateTime(m_payerSheets[4].performDate, nullptr);
    const TVatReclaim r =
        VatReclaimShare(choice, sums.gross[3], sums.net[3], choice == 1 ? customer_vat_s(perform.date()) : 0,
                        0, 0, dm->AmountDecimals());
    const QScopedValueRollback<bool> loading(m_state.loading, true);
    ne_customer_vat->SetValue(r.share);
}

void Tworkform_frm::SetInsuranceKind(int kind)
{
    // Neither button chosen is a state of its own: the exclusive pair is released for it.
    for (TZRadioButton *button : {chk_obligatory, chk_casco}) {
        // Qt does not let the checked button of an exclusive group be unchecked. Without this,
        // going from casco to kind 0 would leave casco chosen.
        button->setAutoExclusive(false);
        button->setChecked((kind == 1 && button == chk_obligatory) || (kind == 2 && button == chk_casco));
        button->setAutoExclusive(true);
    }
}

// Shows the insurance values stored with the order, with the loading flag up so that the handlers
// take none of it for an edit. The customer's VAT and its percent are not filled here;
// rgp_return_taxClick calculates them.
void Tworkform_frm::ReadInsurance(const TDataSet *head)
{
    const QScopedValueRollback<bool> loading(m_state.loading, true);
    const int insurer = WfField(head, "insurance_id").toInt();
    e_insurance->setText(insurer > 0 ? winText(head, "insurancename") : QString());
    e_insurance->SetCustomValue(insurer > 0 ? insurer : 0);
    QStringList address;
    // Without a postcode and city the first part is a single blank, which the trimming below
    // drops, so the memo gets no empty first line.
    for (const QString &part : {winText(head, "insurancepostcode") + u' ' + winText(head, "insurancecity"),
                                winText(head, "insuranceaddress")})
        if (!part.trimmed().isEmpty())
            address << part.trimmed();
    m_insurance->setPlainText(insurer > 0 ? address.join(u'\n') : QString());
    const QString kind = winText(head, "casco_flag").toUpper();
    // A flag other than O or C leaves both buttons unchosen, which verify_insurance then refuses.
    SetInsuranceKind(kind == u"O" ? 1 : kind == u"C" ? 2 : 0);
    e_franchise->SetValue(WfField(head, "wfranchise").toDouble());
    e_franchise_discount->SetValue(WfField(head, "franchise_discount").toDouble());
    e_obsolate_painting->SetValue(WfField(head, "obsolate_painting").toDouble());
    e_obsolate->SetValue(WfField(head, "obsolate").toDouble());
    // The items' share is derived, so both amounts must be set first: a total of 500 with 120 for
    // painting leaves 380 for the items.
    ne_obsolate_items->SetValue(e_obsolate->Value() - e_obsolate_painting->Value());
    // The minimums are the vehicle's casco's.
    ce_min_franchise->SetValue(kind == u"C" ? WfField(head, "franchise").toDouble() : 0);
    ce_min_part->SetValue(kind == u"C" ? WfField(head, "min_part").toDouble() : 0);
    // Where the VAT refund is asked at all.
    if (!rgp_return_tax->isHidden()) {
        const QString returnTax = winText(head, "H_RETURN_TAX").toUpper();
        // Reverses the letters sent by write_insurance_datas, where the full reclaim goes out as a
        // small y; hence the upper-casing before the comparison. Text other than Y counts as
        // partial.
        rgp_return_tax->SetItemIndex(returnTax.isEmpty() ? 0 : returnTax == u"Y" ? 2 : 1);
        rgp_return_tax_inv->SetItemIndex(rgp_return_tax->ItemIndex());
    }
    // The vehicle's insurers of the two kinds, which a change of kind brings back.
    m_cascoInsurer = WfField(head, "casco_ins").toInt();
    m_obligatoryInsurer = WfField(head, "third_party_ins").toInt();
    // The fields now equal what is stored, so there is nothing to write.
    b_ok_insurance->setEnabled(false);
}

void Tworkform_frm::ClearInsurance()
{
    const QScopedValueRollback<bool> loading(m_state.loading, true);
    ClearCustomerControls(e_insurance, m_insurance, nullptr);
    e_insurance->SetCustomValue(0);
    SetInsuranceKind(0);
    for (TZCustomNumEdit *edit :
         {e_franchise, e_franchise_discount, ne_obsolate_items, e_obsolate_painting, e_obsolate,
          ce_min_franchise, ce_min_part, e_customer_vat, e_return_tax_percent})
        edit->SetValue(0);
    // Left in place, these would let a change of kind bring the previous order's insurer into the
    // next one.
    m_cascoInsurer = m_obligatoryInsurer = 0;
    rgp_return_tax->SetItemIndex(0);
    rgp_return_tax_inv->SetItemIndex(0);
    b_ok_insurance->setEnabled(false);
}

// Applies the command states already held in m_commandStates to the tab and does not work them out
// itself, so they must be up to date before the call.
void Tworkform_frm::ApplyInsuranceStates()
{
    const TCommandStates &s = m_commandStates;
    pg_job_footer->setTabVisible(pg_job_footer->indexOf(ts_insurance), s.insuranceVisible);
    // The tab is edited as the rest of the order's base data; its OK button stays offered
    // only while there are changes to write.
    for (QWidget *w : {static_cast<QWidget *>(e_insurance), static_cast<QWidget *>(chk_obligatory),
                       static_cast<QWidget *>(chk_casco), static_cast<QWidget *>(e_obsolate_painting)})
        SoftEnableControl(!s.baseDataSoftDisabled, w);
    if (s.baseDataSoftDisabled)
        b_ok_insurance->setEnabled(false);
    // Follows the same rule as insuranceChange, so that a refresh of the states does not reopen
    // fields which the obligatory insurance closes.
    const bool obligatory = chk_obligatory->isChecked();
    e_franchise_discount->SetSoftDisabled(s.franchiseDiscountSoftDisabled || obligatory);
    ce_min_franchise->SetSoftDisabled(s.baseDataSoftDisabled || obligatory);
    ce_min_part->SetSoftDisabled(s.baseDataSoftDisabled || obligatory);
    // An order that is no longer paid by an insurer keeps no insurer. Only an order opened to
    // modify is written; one opened to view only shows what is stored.
    if (!s.insuranceVisible && e_insurance->CustomValue().toInt() != 0 && m_state.modify &&
        m_state.workOrderId > 0) {
        {
            // The flag covers the clearing alone. It is lowered again before the write, so the job
            // refresh which the write starts does not run as part of a load.
            const QScopedValueRollback<bool> loading(m_state.loading, true);
            ClearCustomerControls(e_insurance, m_insurance, nullptr);
            // A zero id also keeps this branch from running again when the states are next
            // applied.
            e_insurance->SetCustomValue(0);
        }
        write_insurance_datas();
    }
}

void Tworkform_frm::e_insuranceButtonClick()
{
    int chosen = e_insurance->CustomValue().toInt();
    // A chooser closed without a choice leaves the insurer and the OK button as they were.
    if (!ChooseCustomer(chosen, e_insurance, m_insurance, nullptr))
        return;
    e_insurance->SetCustomValue(chosen);
    if (!m_state.loading) {
        b_ok_insurance->setEnabled(true);
        b_ok_insurance->setDefault(true);
    }
}

void Tworkform_frm::e_insuranceChange()
{
    if (m_state.loading)
        return;
    // Edited text no longer stands for the insurer chosen before. With the id at zero, leaving the
    // field opens the chooser, and verify_insurance does not accept the name by itself.
    e_insurance->SetCustomValue(0);
    m_insurance->clear();
    b_ok_insurance->setEnabled(true);
    b_ok_insurance->setDefault(true);
}

void Tworkform_frm::insuranceChange()
{
    const bool obligatory = chk_obligatory->isChecked();
    // The obligatory liability insurance knows no franchise discount and no minimums.
    e_franchise_discount->SetSoftDisabled(obligatory || m_commandStates.franchiseDiscountSoftDisabled);
    ce_min_franchise->SetSoftDisabled(obligatory);
    ce_min_part->SetSoftDisabled(obligatory);
    // The field states above follow the chosen kind even during a load; what comes below belongs
    // to a change made by the user.
    if (m_state.loading)
        return;
    b_ok_insurance->setEnabled(true);
    b_ok_insurance->setDefault(true);
    // Raised while amounts and insurer are replaced, so that handlers which check the flag do not
    // answer these changes as edits.
    const QScopedValueRollback<bool> loading(m_state.loading, true);
    if (obligatory)
        for (TZCustomNumEdit *edit : {e_franchise, e_franchise_discount, ce_min_franchise, ce_min_part})
            edit->SetValue(0);
    // Each kind brings back the insurer last written with it.
    const int remembered = obligatory ? m_obligatoryInsurer : chk_casco->isChecked() ? m_cascoInsurer : 0;
    // With no insurer remembered for the kind, the one shown stays. One that is already shown is
    // not read again.
    if (remembered > 0 && remembered != e_insurance->CustomValue().toInt()) {
        DisplayCustomer(remembered, 0, e_insurance, m_insurance, nullptr, nullptr, nullptr, true);
        e_insurance->SetCustomValue(remembered);
    }
}

void Tworkform_frm::e_obsolate_paintingChange()
{
    // The reverse of the subtraction in ReadInsurance: with 380 for the items, changing the
    // painting from 120 to 150 raises the total from 500 to 530. The sum is kept right during a
    // load too.
    e_obsolate->SetValue(ne_obsolate_items->Value() + e_obsolate_painting->Value());
    if (m_state.loading)
        return;
    b_ok_insurance->setEnabled(true);
    b_ok_insurance->setDefault(true);
}

void Tworkform_frm::e_franchiseExit()
{
    Tdata_mod *dm = WfDm();
    if (m_state.loading || !dm)
        return;
    // Rounded before the comparison, so the limit is judged on the amount that will be stored: at
    // two decimals 100.004 becomes 100.00 and passes against a franchise of 100.
    e_franchise_discount->SetValue(
        Tdata_mod::RoundDecimals(dm->AmountDecimals(), e_franchise_discount->Value()));
    // Sizes are compared without their signs, so a discount of -120 against a franchise of -100 is
    // refused like 120 against 100.
    if (std::fabs(e_franchise_discount->Value()) > std::fabs(e_franchise->Value())) {
        WfWarn(WfText(1012124, "Az önrész engedmény nem lehet nagyobb az önrésznél!"));
        e_franchise_discount->setFocus();
    }
}

void Tworkform_frm::b_ok_insuranceClick()
{
    write_insurance_datas();
}

// Tells whether the user may leave the tab, and writes pending changes on the way. A hidden tab
// passes at once, since such an order needs no insurer.
bool Tworkform_frm::verify_insurance()
{
    if (!pg_job_footer->isTabVisible(pg_job_footer->indexOf(ts_insurance)))
        return true;
    bool result = true;
    if (e_insurance->CustomValue().toInt() <= 0 ||
        (!chk_obligatory->isChecked() && !chk_casco->isChecked())) {
        WfWarn(WfText(1014009, "Biztosítós munkalapon meg kell adni a biztosítót és a biztosítás módját!"));
        // Brings the jobs page forward and then this tab, so the fields named in the warning are
        // in sight even when the check was started from elsewhere.
        PageControl1->setCurrentWidget(ts_jobs);
        pg_job_footer->setCurrentWidget(ts_insurance);
        result = false;
    }
    // Runs whichever way the check went; the result speaks of the insurer and the kind, not of the
    // write.
    if (b_ok_insurance->isEnabled())
        write_insurance_datas();
    return result;
}

// Sends the tab's values to the server and takes over what follows from them. The local state is
// updated after the call, so if ExecProc throws, the OK button stays enabled and the changes still
// count as unwritten.
void Tworkform_frm::write_insurance_datas()
{
    // Stopping here leaves the OK button enabled, so the change stays pending until the share is
    // corrected.
    if (ce_min_part->Value() > 100) {
        WfWarn(WfText(1013056, "Túl nagy % érték"));
        return;
    }
    if (m_state.workOrderId <= 0)
        return;
    const int insurer = e_insurance->CustomValue().toInt();
    const QString kind = chk_casco->isChecked()        ? QStringLiteral("C")
                         : chk_obligatory->isChecked() ? QStringLiteral("O")
                                                       : QString();
    TZRpcClientDBStoredProc sp;
    WfPrepareProc(sp, QStringLiteral("update_workform_insurance"));
    WfSetParam(sp, "pwkf_id", ftInteger, m_state.workOrderId);
    WfSetParam(sp, "pcar_id", ftInteger, m_state.carId);
    // "No insurer" is sent as null, not as an id of zero.
    WfSetParam(sp, "pinsurance_id", ftInteger, insurer > 0 ? QVariant(insurer) : QVariant());
    WfSetParam(sp, "pfranchise", ftFloat, e_franchise->Value());
    WfSetParam(sp, "pfranchise_discount", ftFloat, e_franchise_discount->Value());
    WfSetParam(sp, "pobsolate", ftFloat, e_obsolate->Value());
    WfSetParam(sp, "pobsolate_painting", ftFloat, e_obsolate_painting->Value());
    WfSetParam(sp, "pmin_franchise", ftFloat, ce_min_franchise->Value());
    WfSetParam(sp, "pmin_part", ftFloat, ce_min_part->Value());
    WfSetParam(sp, "pcasco_flag", ftString, kind);
    const int returnTax = rgp_return_tax->ItemIndex();
    // The letters must stay in step with ReadInsurance: partial goes out as r and is read back as
    // choice 1, full as y and read as 2, and a blank is read as 0.
    WfSetParam(sp, "preturn_tax", ftString,
               returnTax == 1   ? QStringLiteral("r")
               : returnTax == 2 ? QStringLiteral("y")
                                : QStringLiteral(" "));
    WfSetParam(sp, "pcommit", ftString, QStringLiteral("y"));
    // The output parameter has to be declared before ExecProc, as its value is fetched by name
    // afterwards.
    sp.ParamByName(QStringLiteral("new_car_id")) = {QStringLiteral("new_car_id"), ftInteger,
                                                    qiro::ParamType::Output, QVariant()};
    sp.ExecProc();
    // Remembered by kind once written, so insuranceChange can offer this insurer when the user
    // switches away and back.
    if (insurer > 0 && kind == u"C")
        m_cascoInsurer = insurer;
    if (insurer > 0 && kind == u"O")
        m_obligatoryInsurer = insurer;
    // The server may answer with another car id, which the order must then go on with; an empty or
    // zero answer keeps the present one.
    const int car = sp.ParamByName(QStringLiteral("new_car_id")).value.toInt();
    if (car > 0)
        m_state.carId = car;
    b_ok_insurance->setEnabled(false);
    rgp_return_tax_inv->SetItemIndex(rgp_return_tax->ItemIndex());
    // The empty reply makes this ask the server for the jobs again, with prices, as the customer's
    // part may have changed the totals. The last flag keeps the selected job in place.
    RefreshWorkformJobs(QVariant(), true, false, true);
}

// Stores the figures of the insurer's invoice draft, identified by the temporary head of sheet 4,
// not the values of the insurance tab. The customer's VAT is taken as the field shows it, so
// set_retturn_tax has to run first if the choice or the totals changed.
bool Tworkform_frm::write_ins_data()
{
    const QVariant doc = WfDoc({{"tempid", m_state.sheets[4].tempHeadId},
                                {"selfpart", ne_franchise->Value()},
                                {"selfpartdiscount", ne_franchise_discount->Value()},
                                {"obsolate", ne_obsolate->Value()},
                                {"customervat", ne_customer_vat->Value()}});
    // An empty answer converts to false, so the caller sees it as not written.
    return WfCall(QStringLiteral("service.wkf_write_insurance_datas"), {doc}).toBool();
}
