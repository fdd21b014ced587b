// The panels under the repair order's document list: the current document's net and gross
// totals by part, labour and other; for the internal voucher of a claimed warranty, what
// the manufacturer accepted of it and the margin between that and the voucher, with the
// accepted values of each job changed from the voucher's lines. The lines are drawn as
// the drafts' were; the hand-over button follows the order's status.

#include "repairorder/workform/workform.h"

#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "controls/zstylesheets.h"
#include "repairorder/core/payersheetrules.h"
#include "repairorder/workform/acceptedvalues.h"
#include "repairorder/workform/workformsupport.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>

using namespace qiro::repairorder;

namespace {

// The accepted values' columns of a voucher's lines; the ancillary costs only outside the
// online system, which has none.
const struct
{
    const char *field;
    int id;
    const char *caption;
} kIpAcceptedColumns[] = {{"accept_value_part", 2212746, "Elf.cikk érték"},
                          {"accept_value_labour", 2212747, "Elf. munka érték"},
                          {"accept_value_other", 2212748, "Elf. egyéb érték"},
                          {"accept_value_dh", 2212752, "Elf. mellékköltség"}};

} // namespace

void Tworkform_frm::BuildInvoicePanels(QWidget *panelParent, QBoxLayout *buttons)
{
    auto *row = new QHBoxLayout(panelParent);
    row->setContentsMargins(0, 0, 0, 0);
    static const char *const kPanels[] = {"netto", "brutto", "accepted", "margin"};
    static const struct
    {
        int id;
        const char *caption;
    } kTitles[] = {{2212193, "Nettó"}, {2212187, "Bruttó"}, {2212749, "Elfogadott értékek"}, {2212750, "Árrés"}};
    TZGroupBox **groups[] = {&grp_inv_netto, &grp_inv_brutto, &grp_accepted, &grp_margin};
    static const char *const kRows[] = {"part", "lab", "other", "sum"};
    static const char *const kRowCaptions[] = {"Alkatrész", "Munkadíj", "Egyéb", "Summa"};
    for (int p = 0; p < 4; ++p) {
        auto *group = WfMake<TZGroupBox>(panelParent, (QByteArray("grp_inv_") + kPanels[p]).constData());
        group->setTitle(WfText(kTitles[p].id, kTitles[p].caption));
        auto *grid = new QGridLayout(group);
        for (int r = 0; r < 4; ++r) {
            auto *edit = WfMake<TZCustomNumEdit>(
                group, (QByteArray("ne_inv_") + kPanels[p] + '_' + kRows[r]).constData());
            edit->SetDecimalPlaces(2);
            edit->SetReadOnly(true);
            ne_invoice_sums[p][r] = edit;
            grid->addWidget(new QLabel(WfText(2212694 + r, kRowCaptions[r]), group), r, 0);
            grid->addWidget(edit, r, 1);
        }
        *groups[p] = group;
        row->addWidget(group);
    }
    row->addStretch();
    grp_inv_brutto->hide();
    grp_accepted->hide();
    grp_margin->hide();
    for (const auto &c : kIpAcceptedColumns) {
        TZcxGridDBColumn *column = gr_invitems->CreateColumn();
        column->SetFieldName(QLatin1String(c.field));
        column->SetCaption(WfText(c.id, c.caption));
        column->SetWidth(90);
        column->SetVisible(false);
    }
    // A document's lines are drawn as its draft's were: the job headings and notes.
    gr_invitems->OnCustomDrawRow = [this](int row, bool selected, QColor &text, QColor &brush) {
        const int position = gr_invitems->RowPosition(row);
        if (position < 0 || !WfHasRows(q_invitem))
            return;
        const auto at = [&](const char *name) {
            const TField *f = q_invitem->FindField(QLatin1String(name));
            return f ? q_invitem->ValueAt(position, f) : QVariant();
        };
        TSheetRowFacts facts;
        facts.itemType = at("itemtype").toInt();
        facts.menuType = at("menutype").toInt();
        if (const int style = PayerSheetRowStyle(0, facts, false))
            ApplyGridRowStyle(text, brush, style, selected, gr_invitems->hasFocus());
    };
    b_mod_reconcil = new TZButton(WfText(2212751, "Elfogadott értékek módosítása"), b_refresh_invoices->parentWidget());
    b_mod_reconcil->setObjectName(QStringLiteral("b_mod_reconcil"));
    b_mod_reconcil->setAutoDefault(false);
    b_mod_reconcil->hide();
    buttons->insertWidget(buttons->count() - 1, b_mod_reconcil);
    connect(b_mod_reconcil, &QPushButton::clicked, this, [this] { b_mod_reconcilClick(); });
    connect(gr_invitems->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!m_state.loading)
            q_vouitemAfterScroll();
    });
}

void Tworkform_frm::ShowInvoicePanels()
{
    Tdata_mod *dm = WfDm();
    const bool rows = WfHasRows(q_invoices);
    // The hand-over of a closed order, and its undoing; a Slovak order is handed over
    // before it is closed.
    const bool slovak = dm && dm->DefaultCountryData().country_code_iso_code == u"SK";
    const bool handOver = m_state.modify && (m_state.status == 12 || m_state.status == 19 ||
                                             (m_state.status == 13 && slovak));
    if (btn_print_wkfinvoice) {
        btn_print_wkfinvoice->setEnabled(rows && handOver);
        btn_print_wkfinvoice->setText(m_state.status == 19 ? WfText(2002268, "ML átadás") + u' ' +
                                                                 WfText(1000356, "Törlés")
                                                           : WfText(2002268, "ML átadás"));
    }
    const auto value = [this](const char *name) { return WfField(q_invoices, name).toDouble(); };
    const double net[3] = {value("inv_parts_netto"), value("inv_lab_netto"), value("inv_other_netto")};
    const double gross[3] = {value("inv_parts_brutto"), value("inv_lab_brutto"), value("inv_other_brutto")};
    const double accepted[3] = {value("intv_part_accepted"), value("intv_lab_accepted"),
                                value("intv_other_accepted") + value("intv_dh_accepted")};
    double sums[3] = {};
    for (int r = 0; r < 3; ++r) {
        ne_invoice_sums[0][r]->SetValue(rows ? net[r] : 0);
        ne_invoice_sums[1][r]->SetValue(rows ? gross[r] : 0);
        ne_invoice_sums[2][r]->SetValue(rows ? accepted[r] : 0);
        ne_invoice_sums[3][r]->SetValue(rows ? accepted[r] - net[r] : 0);
        sums[0] += rows ? net[r] : 0;
        sums[1] += rows ? gross[r] : 0;
        sums[2] += rows ? accepted[r] : 0;
    }
    for (int p = 0; p < 3; ++p)
        ne_invoice_sums[p][3]->SetValue(sums[p]);
    ne_invoice_sums[3][3]->SetValue(sums[2] - sums[0]);
    // An internal voucher's values are shown to those who see the store prices of the
    // jobs' items, or at its list prices where it was printed at its sale prices.
    const bool voucher = WfField(q_invoices, "VTYPE").toString() == u"b";
    const TZcxGridDBColumn *storePrice = g_jobitem ? g_jobitem->ColumnByFieldName(QStringLiteral("STOREPRICE")) : nullptr;
    const bool listPrices = chk_listprice && !chk_listprice->isHidden() && chk_listprice->isChecked();
    const bool valuesShown = !voucher || (storePrice && storePrice->Visible()) || listPrices;
    grp_inv_netto->setVisible(rows && valuesShown);
    for (const char *field : {"price", "value"})
        if (TZcxGridDBColumn *column = gr_invitems->ColumnByFieldName(QLatin1String(field)))
            column->SetVisible(valuesShown);
    grp_inv_brutto->setVisible(rows && valuesShown && sums[1] != 0);
    // The lines' VAT and gross follow the gross panel.
    for (const char *field : {"tax_rate", "tax_value", "brutto"})
        if (TZcxGridDBColumn *column = gr_invitems->ColumnByFieldName(QLatin1String(field)))
            column->SetVisible(!grp_inv_brutto->isHidden());
    // What the manufacturer accepted is shown for the warranty voucher of a claimed warranty
    // with its claim number.
    const bool claimNumber = e_guarrequest && !e_guarrequest->text().trimmed().isEmpty();
    const bool acceptedShown = rows && ClaimMode() && WfField(q_invoices, "WPTYPE_ID").toInt() == 3 && claimNumber;
    grp_accepted->setVisible(acceptedShown);
    grp_margin->setVisible(acceptedShown);
    for (const auto &c : kIpAcceptedColumns)
        if (TZcxGridDBColumn *column = gr_invitems->ColumnByFieldName(QLatin1String(c.field)))
            column->SetVisible(acceptedShown && (qstrcmp(c.field, "accept_value_dh") != 0 || !OwsMode()));
    // The online system's accepted values are its own: they are changed here only outside it.
    b_mod_reconcil->setVisible(acceptedShown && !OwsMode());
    q_vouitemAfterScroll();
}

void Tworkform_frm::q_vouitemAfterScroll()
{
    if (b_mod_reconcil)
        b_mod_reconcil->setEnabled(!b_mod_reconcil->isHidden() && WfHasRows(q_invitem) &&
                                   WfField(q_invitem, "job_item_no").toInt() != 0);
}

void Tworkform_frm::b_mod_reconcilClick()
{
    if (!b_mod_reconcil->isEnabled() || !WfHasRows(q_invitem))
        return;
    TAcceptedClaimValues values;
    values.workOrderNumber = e_wkf_number ? e_wkf_number->text() : QString();
    values.jobDescription = WfField(q_invitem, "description").toString();
    values.dealerClaimNumber = e_guarrequest->text().trimmed();
    values.ancillary = WfField(q_invitem, "accept_value_dh").toDouble();
    values.other = WfField(q_invitem, "accept_value_other").toDouble();
    values.labour = WfField(q_invitem, "accept_value_labour").toDouble();
    values.parts = WfField(q_invitem, "accept_value_part").toDouble();
    values.jobNumber = WfField(q_invitem, "job_item_no").toInt();
    if (EditAcceptedClaimValues(values))
        invoice_refresh(WfField(q_invoices, "INV_ID").toInt());
}
