// The invoice item search's saved criteria sets (form 102) and the actions on its result:
// print and export of the grid, the partner type of the partners found, the booking
// title of an item, and the part search of a row's part number.

#include "invoicing/search/billlist.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/lookuphelpers.h"
#include "controls/zdbchecklist.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "framework/sqlbuilders.h"
#include "invoicing/invoicingwidgets.h"
#include "masterdata/register/masterregister.h"
#include "masterdata/registers/custype.h"
#include "masterdata/registers/invbookingcode.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/mainform.h"
#include "shell/savedsearch.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTabWidget>

namespace inv = qiro::invoicing;
using qiro::masterdata::RunRegisterProc;
using qiro::masterdata::ShowRegisterError;

namespace {

// The rows of a set, in the order they are written.
enum BillListCritRow
{
    blArtNumber = 10,
    blArtName = 30,
    blIncoming = 180,
    blOutgoing = 190,
    blInvTypes = 200,
    blPerformFrom = 210,
    blPerformTo = 220,
    blPerformPreset = 221,
    blVatPreset = 222,
    blCreatePreset = 223,
    blDeadlinePreset = 224,
    blRecordPreset = 226,
    blPayTypes = 240,
    blCustomer = 250,
    blInvNumberFrom = 260,
    blInvNumberTo = 270,
    blQuantity = 300,
    blNetto = 330,
    blVat = 340,
    blBrutto = 350,
    blByItems = 400,
    blHeadMemo = 440,
    blItemMemo = 450,
    blLayout = 500,
    blFields = 1000,
};

// Whether the loaded set holds a row of the field.
bool BillCritHas(Tsscload_frm *form, int fieldId)
{
    return !form->get_ints(fieldId).isEmpty();
}

// The name of the set chosen in the load dialog.
QString BillCritChosenName(Tsscload_frm *form)
{
    const int position = form->tv->RowPosition(form->tv->FocusedRowIndex());
    const TField *f = form->q_ssc_load()->FindField(QStringLiteral("ssc_field_value"));
    return position >= 0 && f ? form->q_ssc_load()->ValueAt(position, f).toString() : QString();
}

} // namespace

// ---------------------------------------------------------------------------------------
// Saved criteria sets

void Tbill_list_frm::b_sscsaveClick()
{
    Tssc_saveform form(QApplication::activeWindow() ? QApplication::activeWindow() : this);
    form.Set_formid(SavedCriteriaFormId, QString());
    form.add_str(blArtNumber, e_artnumber->text());
    form.add_str(blArtName, e_artname->text());
    form.add_checkbox(blIncoming, chk_incoming->isChecked(), false);
    form.add_checkbox(blOutgoing, chk_outgoing->isChecked(), false);
    form.add_lookup_keys(blInvTypes, dbc_invtype);
    const auto date = [&form](int id, const QDateEdit *edit) {
        const QDate d = inv::OptionalDate(edit);
        if (d.isValid())
            form.add_date(id, -1, QString(), QDateTime(d, QTime(0, 0)));
    };
    date(blPerformFrom, de_perform_from);
    date(blPerformTo, de_perform_to);
    // The other ranges are kept only by their preset; this window has no VAT, deadline
    // or record-creation range, so theirs stay "by hand".
    form.add_int(blPerformPreset, perform_preset);
    form.add_int(blVatPreset, -1);
    form.add_int(blCreatePreset, create_preset);
    form.add_int(blDeadlinePreset, -1);
    form.add_int(blRecordPreset, -1);
    form.add_lookup_keys(blPayTypes, dbc_paytype);
    form.add_int(blCustomer, customer_id);
    form.add_str(blInvNumberFrom, e_invnumber_from->text());
    form.add_str(blInvNumberTo, e_invnumber_to->text());
    form.add_checkbox(blQuantity, chk_quantity->isChecked(), false);
    form.add_checkbox(blNetto, chk_netto->isChecked(), false);
    form.add_checkbox(blVat, chk_vat->isChecked(), false);
    form.add_checkbox(blBrutto, chk_brutto->isChecked(), false);
    form.add_checkbox(blByItems, chk_by_items->isChecked(), false);
    form.add_str(blHeadMemo, e_head_memo->text());
    form.add_str(blItemMemo, e_item_memo->text());
    form.add_grid_layout(blLayout, dbgrid3);
    for (int field : std::as_const(fields))
        form.add_int(blFields, field);
    form.exec();
}

void Tbill_list_frm::b_load_critClick()
{
    Tsscload_frm form(this);
    form.Set_formid(SavedCriteriaFormId);
    if (form.exec() != QDialog::Accepted)
        return;
    loaded_ssc_guid = form.SelectedSetId();
    loaded_ssc_name = BillCritChosenName(&form);
    Load_Search_Crit(&form);
}

bool Tbill_list_frm::load_default_crit()
{
    Tsscload_frm form(this);
    form.Set_formid(SavedCriteriaFormId);
    if (!form.open_ssc(loaded_ssc_guid))
        return false;
    Load_Search_Crit(&form);
    return true;
}

void Tbill_list_frm::Load_Search_Crit(Tsscload_frm *form)
{
    loading = true;
    if (const int customer = form->get_int(blCustomer, -1); customer > 0 && e_customer->isEnabled()) {
        customer_id = customer;
        e_customer->setText(inv::CustomerName(customer));
    }
    if (chk_outgoing->isEnabled()) {
        form->load_checkbox(blIncoming, chk_incoming, true);
        form->load_checkbox(blOutgoing, chk_outgoing, true);
        // As a click on a direction: one stays ticked, every listed type is offered again.
        loading = false;
        directionClick(chk_incoming);
        loading = true;
        chk_allinvtype->setChecked(true);
        SelectAllCheckCombo(dbc_invtype);
    }
    article_id = 0;
    for (const auto &[id, edit] : {std::pair{int(blArtNumber), e_artnumber}, std::pair{int(blArtName), e_artname},
                                   std::pair{int(blInvNumberFrom), e_invnumber_from},
                                   std::pair{int(blInvNumberTo), e_invnumber_to},
                                   std::pair{int(blHeadMemo), e_head_memo}, std::pair{int(blItemMemo), e_item_memo}}) {
        if (edit->isReadOnly())
            continue;
        const QSignalBlocker block(edit);
        form->load_edit(id, edit);
    }
    if (dbc_invtype->isEnabled() && chk_outgoing->isEnabled() && BillCritHas(form, blInvTypes)) {
        form->load_lookup_selection(blInvTypes, dbc_invtype, false);
        const TDataSet *types = dbc_invtype->ListDataSet();
        chk_allinvtype->setChecked(types && CheckComboSelectedKeys(dbc_invtype).size() >= types->RecordCount());
    }
    // The saved dates, then the ranges' presets computed for today.
    const auto date = [form](int id, QDateEdit *edit) {
        if (BillCritHas(form, id))
            inv::SetOptionalDate(edit, form->Get_date(id).date());
    };
    date(blPerformFrom, de_perform_from);
    date(blPerformTo, de_perform_to);
    perform_preset = form->get_int(blPerformPreset, -1);
    create_preset = form->get_int(blCreatePreset, -1);
    applyPreset(de_perform_from, de_perform_to, perform_preset);
    applyPreset(de_create_from, de_create_to, create_preset);
    if (dbc_paytype->isEnabled() && BillCritHas(form, blPayTypes))
        form->load_lookup_selection(blPayTypes, dbc_paytype, false);
    form->load_checkbox(blQuantity, chk_quantity, true);
    form->load_checkbox(blNetto, chk_netto, true);
    form->load_checkbox(blVat, chk_vat, false);
    form->load_checkbox(blBrutto, chk_brutto, false);
    if (chk_by_items->isEnabled())
        form->load_checkbox(blByItems, chk_by_items, false);
    m_grid_widhts->Close();
    form->load_layout_table(blLayout, m_grid_widhts.get());
    // The field list: indexes of the offered fields; unknown ones are passed by.
    QList<int> chosen;
    const QList<QPair<int, QString>> offered = inv::InvoiceItemFieldCaptions();
    for (int field : form->get_ints(blFields))
        for (const auto &o : offered)
            if (o.first == field && !chosen.contains(field))
                chosen << field;
    if (!chosen.isEmpty()) {
        fields = chosen;
        showFields();
    }
    loading = false;
    search_reset();
}

// ---------------------------------------------------------------------------------------
// Result actions

QString Tbill_list_frm::CriteriaDescription() const
{
    QString d;
    if (!loaded_ssc_name.isEmpty())
        d += loaded_ssc_name + QStringLiteral("; ");
    const auto caption = [](const char *text) { return GetLangText(0, QString::fromUtf8(text)); };
    AppendFilterDesc(d, caption("Part.num."), e_artnumber->text().trimmed());
    AppendFilterDesc(d, caption("Part.name"), e_artname->text().trimmed());
    if (chk_outgoing->isChecked() != chk_incoming->isChecked())
        AppendFilterDesc(d, caption("Base type"), (chk_outgoing->isChecked() ? chk_outgoing : chk_incoming)->text());
    if (!chk_allinvtype->isChecked())
        AppendFilterDesc(d, caption("Bill type"), dbc_invtype->DisplayText());
    const QDate from = inv::OptionalDate(de_perform_from), to = inv::OptionalDate(de_perform_to);
    if (from.isValid() || to.isValid())
        AppendFilterDesc(d, caption("telj. datuma"),
                         (from.isValid() ? QLocale().toString(from, QLocale::ShortFormat) : QString()) +
                             QStringLiteral(" - ") +
                             (to.isValid() ? QLocale().toString(to, QLocale::ShortFormat) : QString()));
    const TDataSet *pays = dbc_paytype->ListDataSet();
    if (pays && CheckComboSelectedKeys(dbc_paytype).size() < pays->RecordCount())
        AppendFilterDesc(d, caption("Fizetési mód"), dbc_paytype->DisplayText());
    AppendFilterDesc(d, caption("Customer"), customer_id > 0 ? e_customer->text() : QString());
    if (!e_invnumber_from->text().trimmed().isEmpty() || !e_invnumber_to->text().trimmed().isEmpty())
        AppendFilterDesc(d, caption("Bill number "),
                         e_invnumber_from->text().trimmed() + QStringLiteral(" - ") + e_invnumber_to->text().trimmed());
    return d;
}

void Tbill_list_frm::b_printClick()
{
    if (!q_sum->Active())
        return;
    ShowGridExportPrint(this, dbgrid3, GetLangText(1003209, QStringLiteral("Invoice item search")),
                        CriteriaDescription(), true, false);
}

void Tbill_list_frm::b_xlsClick()
{
    if (!q_sum->Active())
        return;
    ShowGridExportPrint(this, dbgrid3, GetLangText(1003209, QStringLiteral("Invoice item search")), QString(), false,
                        true);
}

void Tbill_list_frm::btn_cus_group_linkClick()
{
    const auto focusGrid = qScopeGuard([this] { dbgrid3->setFocus(); });
    const TField *cus = q_sum->Active() ? q_sum->FindField(QStringLiteral("CUS_ID")) : nullptr;
    if (!cus || q_sum->RecordCount() == 0)
        return;
    QList<int> customers;
    for (int row : dbgrid3->SelectedRows()) {
        const int position = dbgrid3->RowPosition(row);
        if (position < 0) // group rows name no partner
            continue;
        const int id = q_sum->ValueAt(position, cus).toInt();
        if (id > 0 && !customers.contains(id))
            customers << id;
    }
    if (customers.isEmpty())
        return;
    const int type = ChooseCusType(QStringLiteral("0"));
    if (type <= 0)
        return;
    try {
        // Each link is committed by itself: those made before a refusal stay.
        for (int id : std::as_const(customers))
            RunRegisterProc(QStringLiteral("WRITE_CUSTYPE_LINK"), {{QStringLiteral("pCUS_ID"), id},
                                                                   {QStringLiteral("pCUSTYPE_ID"), type},
                                                                   {QStringLiteral("pcommit"), QStringLiteral("y")}});
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return;
    }
    QString name;
    Tdata_mod::Instance()->GetLingualText(QStringLiteral("CUSTYPE"), type, 0, QString(), false, name);
    AppMessageDlg(FormatB(GetLangText(2204295, QStringLiteral("\"%s\" partnercsoport hozzárendelése a kijelölt "
                                                               "partner(ek)hez sikeresen befejeződött!")),
                          {name}),
                  mtInformation, mbOK);
    dbgrid3->ClearSelection();
}

void Tbill_list_frm::itemmenuPopup(const QPoint &pos)
{
    // The booking title belongs to an item: offered only when the rows are items.
    m_mod_book->setVisible(q_sum->Active() && q_sum->FindField(QStringLiteral("INVITEM_ID")));
    if (m_mod_book->isVisible())
        itemmenu->popup(dbgrid3->viewport()->mapToGlobal(pos));
}

void Tbill_list_frm::m_mod_bookClick()
{
    const int item = rowValue(QStringLiteral("INVITEM_ID")).toInt();
    if (!q_sum->Active() || item <= 0)
        return;
    const int old = rowValue(QStringLiteral("BOOK_ID")).toInt();
    QString code;
    // The invoice booking titles (category 1) when the item has none yet.
    const int chosen = ChooseInvBookingCode(old, 1, -1, 0, code, false, false, false);
    if (chosen <= 0 || chosen == old)
        return;
    try {
        TZRpcClientDBQuery *q = Tdata_mod::Instance()->Q();
        q->Close();
        q->SetSql({QStringLiteral("begin update inv_item set book_id = :book_id where invitem_id = :invitem_id; "
                                  "commit; end;")});
        qiro::masterdata::SetRegisterParam(*q, QStringLiteral("book_id"), chosen);
        qiro::masterdata::SetRegisterParam(*q, QStringLiteral("invitem_id"), item);
        q->ExecSQL();
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return;
    }
    relocate_field = QStringLiteral("INVITEM_ID");
    relocate_value = item;
    refresh();
}

bool ShowDiscountStatement(QWidget *owner)
{
    TInvoiceItemSearchArgs args;
    args.owner = owner;
    args.criteriaGuid = QString::fromLatin1(kDiscountStatementCriteria);
    ShowInvoiceItemSearch(args);
    return true;
}
