// The invoice item search's saved criteria sets (form 102) and the actions on its result:
// print and export of the grid, the partner type of the partners found, the booking
// title of an item, and the part search of a row's part number.

#include "invoicing/search/billlist.h"

#include "base/datetext.h"
#include "base/format.h"
#include "base/langtext.h"
#include "base/numbertext.h"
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
#include "partners/documentagent.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/mainform.h"
#include "shell/moduleopeners.h"
#include "shell/savedsearch.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>

#include <algorithm>
#include <tuple>
#include <QSignalBlocker>
#include <QTabWidget>

namespace inv = qiro::invoicing;
using qiro::masterdata::RunRegisterProc;
using qiro::masterdata::ShowRegisterError;

namespace {

// The rows of a set, in the order they are written.
enum BillListCritRow
{
    // The numbers are the ids under which b_sscsaveClick stores a criterion and Load_Search_Crit
    // asks for it again, so a number that changes its meaning makes the sets already saved load
    // wrongly. A new criterion needs an unused number, and its loading a default for sets that
    // lack the row.
    blArtNumber = 10,
    blArtGroup = 20,
    blNegative = 21,
    blArtName = 30,
    blKshType = 40,
    blKshNumber = 50,
    blStatCodeType = 60,
    blStatCodes = 61,
    blHandStatCode = 62,
    blStatCodeText = 63,
    blMarginGroup = 80,
    blReplacements = 90,
    blSynonyms = 100,
    blByPartName = 110,
    blByPartNumber = 111,
    blByPartKsh = 112,
    blByPartSearchValue = 113,
    blPartsNone = 120,
    blSearchType = 130,
    blSearchValue = 140,
    blBookCodes = 150,
    blTaxCodes = 151,
    blWithoutOffList = 160,
    blCompetitorCode = 161,
    blSite = 170,
    blIncoming = 180,
    blOutgoing = 190,
    blNonPrintable = 191,
    blInvTypes = 200,
    // The two performance dates have rows only when they were filled in; the loader checks for a
    // row before it touches the date.
    blPerformFrom = 210,
    blPerformTo = 220,
    blPerformPreset = 221,
    blVatPreset = 222,
    blCreatePreset = 223,
    blDeadlinePreset = 224,
    blQuickOrderPrice = 225,
    blRecordPreset = 226,
    blCusTypes = 230,
    blPayTypes = 240,
    blExportTypes = 241,
    blCustomer = 250,
    blAgent = 251,
    blBrands = 252,
    blInvNumberFrom = 260,
    blInvNumberTo = 270,
    blFilingFrom = 280,
    blFilingTo = 290,
    blQuantity = 300,
    blBaseNetto = 310,
    blDiscount = 320,
    blNetto = 330,
    blVat = 340,
    blBrutto = 350,
    blPurchase = 360,
    blMargin = 370,
    blMarginOperator = 380,
    blHasDiscount = 381,
    blInOut = 382,
    blMarginValue = 390,
    blValueFrom = 391,
    blValueTo = 392,
    blByItems = 400,
    blShopService = 410,
    blCostCovers = 420,
    blProject = 430,
    blHeadMemo = 440,
    blItemMemo = 450,
    blLayout = 500,
    // Repeated once for each column shown, so one set holds many rows of this id, and their order
    // is the order of the columns.
    blFields = 1000,
};

// Whether the loaded set holds a row of the field.
bool BillCritHas(Tsscload_frm *form, int fieldId)
{
    // Tells a missing row from a stored zero or empty text, which a default value could not. It is
    // asked for date, text and key list rows as well, so it relies on get_ints giving an entry for
    // those kinds too.
    return !form->get_ints(fieldId).isEmpty();
}

// Nothing or every key ticked: the list restricts nothing.
bool BillCritTickedAll(TZDBCheckComboBox *combo)
{
    // With five keys in the list, 0 or 5 ticked counts as no restriction and 3 ticked as one. When
    // the combo has no list dataset, only an empty selection counts as unrestricted.
    const int ticked = CheckComboSelectedKeys(combo).size();
    const TDataSet *rows = combo->ListDataSet();
    return ticked == 0 || (rows && ticked >= rows->RecordCount());
}

} // namespace

// ---------------------------------------------------------------------------------------
// Saved criteria sets

void Tbill_list_frm::b_sscsaveClick()
{
    // The rows are gathered in the dialog object first, and the dialog is run last, when the set
    // is complete. The screen itself is only read here, so leaving the dialog changes no
    // criterion.
    Tssc_saveform form(QApplication::activeWindow() ? QApplication::activeWindow() : this);
    form.Set_formid(SavedCriteriaFormId, QString());
    form.add_str(blArtNumber, e_artnumber->text());
    form.add_int(blArtGroup, dbc_artgroup->currentData().toInt());
    // Stored as a list position, not as a key; the search type, the margin operator and the quick
    // order price are kept the same way. Reordering or inserting entries in these combos would
    // change what saved sets mean.
    form.add_int(blNegative, cb_negative->currentIndex());
    form.add_str(blArtName, e_artname->text());
    form.add_int(blKshType, dbc_ksh->currentData().toInt());
    form.add_str(blKshNumber, e_ksh->text());
    form.add_int(blStatCodeType, dbc_statcodetype->currentData().toInt());
    // Combos with several ticks are stored as their ticked keys under one id, and are read back
    // with load_lookup_selection.
    form.add_lookup_keys(blStatCodes, dbc_statcode);
    form.add_checkbox(blHandStatCode, chk_hand_statcode->isChecked(), false);
    form.add_str(blStatCodeText, e_statcode->text());
    form.add_int(blMarginGroup, dbc_margin->currentData().toInt());
    form.add_checkbox(blReplacements, chk_replace->isChecked(), false);
    form.add_checkbox(blSynonyms, chk_synonym->isChecked(), false);
    form.add_checkbox(blByPartName, chk_by_part->isChecked(), false);
    form.add_checkbox(blByPartNumber, chk_by_part_art->isChecked(), false);
    form.add_checkbox(blByPartKsh, chk_by_part_ksh->isChecked(), false);
    form.add_checkbox(blByPartSearchValue, chk_by_part_searcvalue->isChecked(), false);
    form.add_checkbox(blPartsNone, chk_parts_not->isChecked(), false);
    form.add_int(blSearchType, dbc_searchtype->currentIndex());
    form.add_str(blSearchValue, e_searchvalue->text());
    form.add_lookup_keys(blBookCodes, dbc_jogcim);
    form.add_lookup_keys(blTaxCodes, dbc_taxcode);
    form.add_checkbox(blWithoutOffList, chk_notarticle_not->isChecked(), false);
    form.add_checkbox(blCompetitorCode, chk_pdp->isChecked(), false);
    form.add_int(blSite, dbc_site->currentData().toInt());
    form.add_checkbox(blIncoming, chk_incoming->isChecked(), false);
    form.add_checkbox(blOutgoing, chk_outgoing->isChecked(), false);
    // Three states in one integer: -1 for the half ticked box, 1 for ticked, 0 for unticked. The
    // half state has to be tested first, because Qt's isChecked is also true for a partially
    // checked box.
    form.add_int(blNonPrintable, cbNON_PRINTABLE_ITEM->checkState() == Qt::PartiallyChecked ? -1
                                 : cbNON_PRINTABLE_ITEM->isChecked()                         ? 1
                                                                                             : 0);
    form.add_lookup_keys(blInvTypes, dbc_invtype);
    // An empty date writes no row at all, rather than a row with an invalid date. With only the
    // start filled in, the set gets a row 210 and no row 220.
    const auto date = [&form](int id, const QDateEdit *edit) {
        const QDate d = inv::OptionalDate(edit);
        if (d.isValid())
            form.add_date(id, -1, QString(), QDateTime(d, QTime(0, 0)));
    };
    date(blPerformFrom, de_perform_from);
    date(blPerformTo, de_perform_to);
    // The other ranges are kept only by their preset; chosen by hand they are not kept.
    form.add_int(blPerformPreset, perform_preset);
    // A preset is stored as its number, so the range is worked out again on the day the set is
    // loaded; -1 is what the loader takes for none.
    form.add_int(blVatPreset, vat_preset);
    form.add_int(blCreatePreset, create_preset);
    form.add_int(blDeadlinePreset, deadline_preset);
    form.add_int(blQuickOrderPrice, cb_quick_order_price->currentIndex());
    form.add_int(blRecordPreset, record_preset);
    form.add_lookup_keys(blCusTypes, dbc_custype);
    form.add_lookup_keys(blPayTypes, dbc_paytype);
    form.add_lookup_keys(blExportTypes, dbc_export_type);
    // Only the ids of the customer and the agent are stored. Their names are looked up again when
    // the set is loaded, so a renamed partner shows under its present name.
    form.add_int(blCustomer, customer_id);
    form.add_int(blAgent, agent_id);
    form.add_lookup_keys(blBrands, dbc_brands);
    form.add_str(blInvNumberFrom, e_invnumber_from->text());
    form.add_str(blInvNumberTo, e_invnumber_to->text());
    form.add_str(blFilingFrom, e_filing_from->text());
    form.add_str(blFilingTo, e_filing_to->text());
    form.add_checkbox(blQuantity, chk_quantity->isChecked(), false);
    form.add_checkbox(blBaseNetto, chk_base_netto->isChecked(), false);
    form.add_checkbox(blDiscount, chk_discount->isChecked(), false);
    form.add_checkbox(blNetto, chk_netto->isChecked(), false);
    form.add_checkbox(blVat, chk_vat->isChecked(), false);
    form.add_checkbox(blBrutto, chk_brutto->isChecked(), false);
    form.add_checkbox(blPurchase, chk_supl_value->isChecked(), false);
    form.add_checkbox(blMargin, chk_rabbat->isChecked(), false);
    form.add_int(blMarginOperator, cb_rabbat->currentIndex());
    form.add_checkbox(blHasDiscount, chk_has_discount->isChecked(), false);
    form.add_checkbox(blInOut, chk_in_out->isChecked(), false);
    // The margin value and the value limits are written whether or not their tick boxes are on, so
    // a set keeps them even while they are not in use.
    form.add_float(blMarginValue, -1, QString(), ce_rabbat->value());
    form.add_float(blValueFrom, -1, QString(), ne_value_from->value());
    form.add_float(blValueTo, -1, QString(), ne_value_to->value());
    form.add_checkbox(blByItems, chk_by_items->isChecked(), false);
    form.add_checkbox(blShopService, chk_shop_service->isChecked(), false);
    form.add_lookup_keys(blCostCovers, dbc_costcover);
    form.add_str(blProject, project_code);
    form.add_str(blHeadMemo, e_head_memo->text());
    form.add_str(blItemMemo, e_item_memo->text());
    form.add_grid_layout(blLayout, dbgrid3);
    // One row for each shown column, in display order. The as_const keeps the loop from detaching
    // the shared Qt list.
    for (int field : std::as_const(fields))
        form.add_int(blFields, field);
    form.exec();
}

// Lets the user pick a saved set and puts it on the screen. Leaving the dialog without accepting
// changes neither the criteria nor the remembered set.
void Tbill_list_frm::b_load_critClick()
{
    Tsscload_frm form(this);
    form.Set_formid(SavedCriteriaFormId);
    if (form.exec() != QDialog::Accepted)
        return;
    // The id and name are taken while the dialog still exists. The name later opens the text made
    // by CriteriaDescription, and the id is what load_default_crit opens a set by.
    loaded_ssc_guid = form.SelectedSetId();
    loaded_ssc_name = form.SelectedSetName();
    Load_Search_Crit(&form);
}

// Loads the set named by loaded_ssc_guid without showing the dialog; the guid must be filled in
// before the call. When the set cannot be opened, the result is false and the criteria on the
// screen are left as they were.
bool Tbill_list_frm::load_default_crit()
{
    Tsscload_frm form(this);
    form.Set_formid(SavedCriteriaFormId);
    if (!form.open_ssc(loaded_ssc_guid))
        return false;
    Load_Search_Crit(&form);
    return true;
}

// Puts a saved set on the screen, where the order of the steps matters. The loading flag is up
// while the controls are filled and is lowered twice for steps whose handlers must do their normal
// work. Controls that are disabled or read-only mostly keep their value, since a caller may have
// fixed it. Rows that a set lacks get a default or are passed by.
void Tbill_list_frm::Load_Search_Crit(Tsscload_frm *form)
{
    loading = true;
    // Ids of zero or below mean no customer in the set. A disabled customer field keeps its
    // customer, whatever the set says.
    if (const int customer = form->get_int(blCustomer, -1); customer > 0 && e_customer->isEnabled()) {
        customer_id = customer;
        e_customer->setText(inv::CustomerName(customer));
    }
    if (const int agent = form->get_int(blAgent, -1); agent > 0) {
        agent_id = agent;
        ce_agent->setText(inv::CustomerName(agent));
    }
    // A set without the row gives 2, the last position. Stored values outside the list are pulled
    // to the nearest end: 7 becomes 2 and -3 becomes 0.
    cb_negative->setCurrentIndex(std::clamp(form->get_int(blNegative, 2), 0, 2));
    // With the directions locked, neither they nor the invoice types are taken from the set; the
    // type selection further down tests the same box. A set that has no direction rows ticks both.
    if (chk_outgoing->isEnabled()) {
        form->load_checkbox(blIncoming, chk_incoming, true);
        form->load_checkbox(blOutgoing, chk_outgoing, true);
        // As a click on a direction: one stays ticked, every listed type is offered again.
        loading = false;
        directionClick(chk_incoming);
        loading = true;
        // All types are ticked first as the starting point; the saved selection of types is
        // applied later and may narrow it. Done in the other order, this step would wipe out the
        // saved ticks.
        chk_allinvtype->setChecked(true);
        SelectAllCheckCombo(dbc_invtype);
    }
    // The reverse of the coding used when saving: below 0 is half ticked, 0 unticked, above 0
    // ticked. A set without the row gives the half ticked state.
    const int nonPrintable = form->get_int(blNonPrintable, -1);
    cbNON_PRINTABLE_ITEM->setCheckState(nonPrintable < 0    ? Qt::PartiallyChecked
                                        : nonPrintable == 0 ? Qt::Unchecked
                                                            : Qt::Checked);
    // Chooses by the stored key and not by position, so the entries of these lists may be
    // reordered freely. Position 0 stands for no choice here, as it does in CriteriaDescription.
    const auto key = [](QComboBox *combo, int id) {
        const int index = combo->findData(id);
        combo->setCurrentIndex(index >= 0 ? index : 0); // a deleted code is not chosen
    };
    key(dbc_artgroup, form->get_int(blArtGroup, 0));
    key(dbc_ksh, form->get_int(blKshType, 0));
    // The type first: its codes are read before they are ticked.
    loading = false;
    // Runs with the loading flag down so that the change of type can fill the code list. If the
    // ticks came first, there would be no codes of this type to tick yet.
    key(dbc_statcodetype, form->get_int(blStatCodeType, 0));
    loading = true;
    if (BillCritHas(form, blStatCodes))
        form->load_lookup_selection(blStatCodes, dbc_statcode, false);
    form->load_checkbox(blHandStatCode, chk_hand_statcode, false);
    // The code list and the typed code take each other's place: the tick decides which one is
    // shown, so the visibility is brought in line with the loaded tick.
    dbc_statcode->setVisible(!chk_hand_statcode->isChecked());
    e_statcode->setVisible(chk_hand_statcode->isChecked());
    form->load_edit(blStatCodeText, e_statcode);
    key(dbc_margin, form->get_int(blMarginGroup, 0));
    key(dbc_site, form->get_int(blSite, 0));
    // A position beyond the list, or -1 from a combo with nothing chosen, falls back to the first
    // entry instead of leaving the combo empty.
    const int searchType = form->get_int(blSearchType, 0);
    dbc_searchtype->setCurrentIndex(searchType >= 0 && searchType < dbc_searchtype->count() ? searchType : 0);
    for (const auto &[id, box, byDefault] :
         {std::tuple{int(blByPartName), chk_by_part, false}, std::tuple{int(blByPartNumber), chk_by_part_art, false},
          std::tuple{int(blByPartSearchValue), chk_by_part_searcvalue, false},
          std::tuple{int(blPartsNone), chk_parts_not, false}, std::tuple{int(blWithoutOffList), chk_notarticle_not, false},
          std::tuple{int(blHasDiscount), chk_has_discount, false},
          std::tuple{int(blReplacements), chk_replace, false}, std::tuple{int(blSynonyms), chk_synonym, false},
          std::tuple{int(blByPartKsh), chk_by_part_ksh, false},
          std::tuple{int(blCompetitorCode), chk_pdp, false}})
        form->load_checkbox(id, box, byDefault);
    // Selections are replaced only where the set has rows for them and the combo is enabled;
    // otherwise the present ticks stay. Invoice types and payment types follow separately below.
    for (const auto &[id, combo] : {std::pair{int(blBookCodes), dbc_jogcim}, std::pair{int(blTaxCodes), dbc_taxcode},
                                    std::pair{int(blCusTypes), dbc_custype},
                                    std::pair{int(blExportTypes), dbc_export_type},
                                    std::pair{int(blBrands), dbc_brands}, std::pair{int(blCostCovers), dbc_costcover}})
        if (combo->isEnabled() && BillCritHas(form, id))
            form->load_lookup_selection(id, combo, false);
    cb_quick_order_price->setCurrentIndex(std::clamp(form->get_int(blQuickOrderPrice, 2), 0, 2));
    // The article number comes from the set as plain text, so the id of an article chosen earlier
    // must not stay attached to it.
    article_id = 0;
    for (const auto &[id, edit] : {std::pair{int(blArtNumber), e_artnumber}, std::pair{int(blArtName), e_artname},
                                   std::pair{int(blSearchValue), e_searchvalue}, std::pair{int(blKshNumber), e_ksh},
                                   std::pair{int(blFilingFrom), e_filing_from}, std::pair{int(blFilingTo), e_filing_to},
                                   std::pair{int(blInvNumberFrom), e_invnumber_from},
                                   std::pair{int(blInvNumberTo), e_invnumber_to},
                                   std::pair{int(blHeadMemo), e_head_memo}, std::pair{int(blItemMemo), e_item_memo}}) {
        // A read-only field keeps its text, so a set cannot overwrite a value that the user may
        // not edit either.
        if (edit->isReadOnly())
            continue;
        // Keeps the edit's own signals silent for this one assignment, so no handler reacts to a
        // half loaded set. The blocker ends with each turn of the loop.
        const QSignalBlocker block(edit);
        form->load_edit(id, edit);
    }
    // Narrows the full selection made with the directions above. It needs both the type list and
    // the directions to be enabled.
    if (dbc_invtype->isEnabled() && chk_outgoing->isEnabled() && BillCritHas(form, blInvTypes)) {
        form->load_lookup_selection(blInvTypes, dbc_invtype, false);
        const TDataSet *types = dbc_invtype->ListDataSet();
        // The box for all types follows from the ticks and is not stored itself: with six types
        // listed, six ticks set it and four clear it. Without a list it is cleared.
        chk_allinvtype->setChecked(types && CheckComboSelectedKeys(dbc_invtype).size() >= types->RecordCount());
    }
    // The saved dates, then the ranges' presets computed for today.
    const auto date = [form](int id, QDateEdit *edit) {
        if (BillCritHas(form, id))
            inv::SetOptionalDate(edit, form->Get_date(id).date());
    };
    date(blPerformFrom, de_perform_from);
    date(blPerformTo, de_perform_to);
    // The preset numbers are read after the saved dates are in the fields and before any preset is
    // applied; a set without the row gives -1.
    perform_preset = form->get_int(blPerformPreset, -1);
    vat_preset = form->get_int(blVatPreset, -1);
    create_preset = form->get_int(blCreatePreset, -1);
    deadline_preset = form->get_int(blDeadlinePreset, -1);
    record_preset = form->get_int(blRecordPreset, -1);
    applyPreset(de_vat_from, de_vat_to, vat_preset);
    applyPreset(de_create_from, de_create_to, create_preset);
    applyPreset(de_deadline_from, de_deadline_to, deadline_preset);
    applyPreset(de_rec_cre_from, de_rec_cre_to, record_preset);
    // Applied after the stored performance dates were set, so a chosen preset has the last word
    // over the dates saved with it.
    applyPreset(de_perform_from, de_perform_to, perform_preset);
    if (dbc_paytype->isEnabled() && BillCritHas(form, blPayTypes))
        form->load_lookup_selection(blPayTypes, dbc_paytype, false);
    // Quantity and net value are the two columns that a set without these rows still ticks; the
    // other value columns default to off.
    form->load_checkbox(blQuantity, chk_quantity, true);
    form->load_checkbox(blNetto, chk_netto, true);
    form->load_checkbox(blVat, chk_vat, false);
    form->load_checkbox(blBrutto, chk_brutto, false);
    form->load_checkbox(blBaseNetto, chk_base_netto, false);
    form->load_checkbox(blDiscount, chk_discount, false);
    form->load_checkbox(blPurchase, chk_supl_value, false);
    form->load_checkbox(blMargin, chk_rabbat, false);
    form->load_checkbox(blInOut, chk_in_out, false);
    form->load_checkbox(blShopService, chk_shop_service, false);
    // Called directly so that the margin controls follow the tick just loaded. It comes before the
    // operator and the value are set, so anything it does to them is replaced by the saved ones.
    chk_rabbatClick();
    // The upper limit follows the list: with three entries, a stored 5 becomes 2 and -1 becomes 0.
    // The list must hold at least one entry, since std::clamp needs a lower limit that is not
    // above the upper one.
    cb_rabbat->setCurrentIndex(std::clamp(form->get_int(blMarginOperator, 0), 0, cb_rabbat->count() - 1));
    ce_rabbat->setValue(form->get_float(blMarginValue));
    ne_value_from->setValue(form->get_float(blValueFrom));
    ne_value_to->setValue(form->get_float(blValueTo));
    if (chk_by_items->isEnabled())
        form->load_checkbox(blByItems, chk_by_items, false);
    if (BillCritHas(form, blProject))
        setProject(form->get_str(blProject));
    // The table is closed before it is filled with the set's column layout, and this happens
    // before the columns are shown again.
    m_grid_widhts->Close();
    form->load_layout_table(blLayout, m_grid_widhts.get());
    // The field list: indexes of the offered fields; unknown ones are passed by.
    QList<int> chosen;
    const QList<QPair<int, QString>> offered = inv::InvoiceItemFieldCaptions();
    // Keeps the set's own order and takes a field once. With fields 1, 2 and 3 offered, the stored
    // rows 3, 9, 1, 3 give 3, 1: the 9 is not offered and the second 3 is a repeat.
    for (int field : form->get_ints(blFields))
        for (const auto &o : offered)
            if (o.first == field && !chosen.contains(field))
                chosen << field;
    // When no stored field is still offered, the present columns stay, so the grid is not left
    // without columns.
    if (!chosen.isEmpty()) {
        fields = chosen;
        showFields();
    }
    // The flag is lowered before search_reset, which then runs once for the whole set and not once
    // for each control.
    loading = false;
    search_reset();
}

// ---------------------------------------------------------------------------------------
// Result actions

QString Tbill_list_frm::CriteriaDescription() const
{
    // Builds the one line text of the criteria for the printout, reading the controls as they
    // stand now. Changes made after the last search therefore show in it too. Unset criteria are
    // handed on as an empty text or left out.
    QString d;
    if (!loaded_ssc_name.isEmpty())
        d += loaded_ssc_name + QStringLiteral("; ");
    const auto caption = [](const char *text) { return GetLangText(0, QString::fromUtf8(text)); };
    AppendFilterDesc(d, caption("Cikkszám"), e_artnumber->text().trimmed());
    AppendFilterDesc(d, caption("Cikknév"), e_artname->text().trimmed());
    AppendFilterDesc(d, caption("Cikkcsoport"), dbc_artgroup->currentIndex() > 0 ? dbc_artgroup->currentText() : QString());
    // The KSH type with its number, the stat code type with its ticked codes.
    AppendFilterDesc(d, caption("KSH"),
                     ((dbc_ksh->currentIndex() > 0 ? dbc_ksh->currentText() : QString()) + u' ' +
                      e_ksh->text().trimmed())
                         .trimmed());
    // The type alone is a criterion: with no code ticked, only its name is written, and the trim
    // removes the blank left behind it.
    if (dbc_statcodetype->currentIndex() > 0) {
        const QString codes = CheckComboSelectedKeys(dbc_statcode).isEmpty() ? QString() : dbc_statcode->DisplayText();
        AppendFilterDesc(d, caption("Statkód típus"), (dbc_statcodetype->currentText() + u' ' + codes).trimmed());
    }
    AppendFilterDesc(d, caption("Rabat code"), dbc_margin->currentIndex() > 0 ? dbc_margin->currentText() : QString());
    // A search type without a value, or a value without a type, is not described; both are needed.
    if (dbc_searchtype->currentIndex() > 0 && !e_searchvalue->text().trimmed().isEmpty())
        AppendFilterDesc(d, caption("Special search"),
                         dbc_searchtype->currentText() + u' ' + e_searchvalue->text().trimmed());
    if (!BillCritTickedAll(dbc_jogcim))
        AppendFilterDesc(d, caption("Jogcím"), dbc_jogcim->DisplayText());
    // The boxes describe themselves by their own caption, from which the ampersand that marks the
    // keyboard shortcut is removed.
    for (const QCheckBox *c : {chk_replace, chk_synonym, chk_parts_not, chk_notarticle_not, chk_pdp})
        AppendCheckBoxDesc(d, c->text().remove(u'&'), c->isChecked());
    // The header criteria follow under the caption of their page.
    d += caption("Számla fej adatok") + QStringLiteral(": ");
    AppendFilterDesc(d, caption("Site"), dbc_site->currentIndex() > 0 ? dbc_site->currentText() : QString());
    // Only a single direction restricts the list. With both ticked or both clear, nothing is
    // written.
    if (chk_outgoing->isChecked() != chk_incoming->isChecked())
        AppendFilterDesc(d, caption("Base type"), (chk_outgoing->isChecked() ? chk_outgoing : chk_incoming)->text());
    if (!chk_allinvtype->isChecked())
        AppendFilterDesc(d, caption("Bill type"), dbc_invtype->DisplayText());
    // One open end is allowed: with just a start date, the text is that date followed by the dash,
    // and with just an end date the dash comes first.
    const QDate from = inv::OptionalDate(de_perform_from), to = inv::OptionalDate(de_perform_to);
    if (from.isValid() || to.isValid())
        AppendFilterDesc(d, caption("telj. datuma"),
                         (from.isValid() ? qiro::ShortDateText(from) : QString()) +
                             QStringLiteral(" - ") +
                             (to.isValid() ? qiro::ShortDateText(to) : QString()));
    if (!BillCritTickedAll(dbc_custype))
        AppendFilterDesc(d, caption("Partner típus"), dbc_custype->DisplayText());
    if (!BillCritTickedAll(dbc_paytype))
        AppendFilterDesc(d, caption("Fizetési mód"), dbc_paytype->DisplayText());
    if (!BillCritTickedAll(dbc_export_type))
        AppendFilterDesc(d, caption("Értékesítés iránya"), dbc_export_type->DisplayText());
    // The name counts only when a customer was really chosen; text typed into the field without an
    // id is not described.
    AppendFilterDesc(d, GetLangText(2002414, QStringLiteral("Ügyfél")), customer_id > 0 ? e_customer->text() : QString());
    if (!e_invnumber_from->text().trimmed().isEmpty() || !e_invnumber_to->text().trimmed().isEmpty())
        AppendFilterDesc(d, caption("Bill number "),
                         e_invnumber_from->text().trimmed() + QStringLiteral(" - ") + e_invnumber_to->text().trimmed());
    if (!e_filing_from->text().trimmed().isEmpty() || !e_filing_to->text().trimmed().isEmpty())
        AppendFilterDesc(d, caption("Filing number"),
                         e_filing_from->text().trimmed() + QStringLiteral(" - ") + e_filing_to->text().trimmed());
    // isHidden is asked rather than isVisible, because a control on a tab page that is not in
    // front is not visible although nobody hid it. Its criterion would then be missing from the
    // text.
    if (cb_rabbat->currentIndex() > 0 && !cb_rabbat->isHidden())
        AppendFilterDesc(d, caption("Value of rabbat"),
                         cb_rabbat->currentText() + u' ' + qiro::FixedNumberText(ce_rabbat->value(), 2));
    return d;
}

void Tbill_list_frm::b_printClick()
{
    // Without an open result there is nothing to print, and the click does nothing. The export
    // below keeps the same rule.
    if (!q_sum->Active())
        return;
    ShowGridExportPrint(this, dbgrid3, GetLangText(1003209, QStringLiteral("Invoice item search")),
                        CriteriaDescription(), true, false);
}

void Tbill_list_frm::b_xlsClick()
{
    if (!q_sum->Active())
        return;
    // Same title as the print but with the last two switches reversed, and without the text of the
    // criteria.
    ShowGridExportPrint(this, dbgrid3, GetLangText(1003209, QStringLiteral("Invoice item search")), QString(), false,
                        true);
}

// Gives one partner type to the partners of the selected rows. The partners are gathered first, so
// the type is asked for only when there is at least one, and the selection is cleared only after
// full success.
void Tbill_list_frm::btn_cus_group_linkClick()
{
    // Puts the focus back into the grid on whichever way the method is left, early returns and
    // errors included.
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
        // A partner found on several rows is linked once. Selected rows with partners 12, 12, 0
        // and 15 give 12 and 15.
        if (id > 0 && !customers.contains(id))
            customers << id;
    }
    if (customers.isEmpty())
        return;
    // Zero or less means that no type was chosen, and nothing is written.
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
        // The loop stops at the first refusal. The selection stays, so the user still sees which
        // rows were meant.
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

// Decides afresh at each opening which actions fit the result, because the columns differ with the
// fields chosen and with the grouping of the list.
void Tbill_list_frm::itemmenuPopup(const QPoint &pos)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool rows = q_sum->Active() && q_sum->RecordCount() > 0;
    // Project and agent can be changed on an item row or on an invoice row, so either key will do.
    // Each also needs its system parameter switched on and its own column in the result.
    const bool keyed = rows && (q_sum->FindField(QStringLiteral("INVITEM_ID")) || q_sum->FindField(QStringLiteral("INV_ID")));
    m_mod_project->setVisible(keyed && dm && dm->GetSysParamFlag(QStringLiteral("project_exists")) &&
                              q_sum->FindField(QStringLiteral("PROJ_NAME")));
    m_mod_agent->setVisible(keyed && dm && dm->GetSysParamFlag(QStringLiteral("use_agent")) &&
                            q_sum->FindField(QStringLiteral("AGENTNAME")));
    // The booking title belongs to an item: offered only when the rows are items.
    m_mod_book->setVisible(q_sum->Active() && q_sum->FindField(QStringLiteral("INVITEM_ID")));
    // With no action left the menu is not opened at all, as it would be empty. The position is
    // relative to the grid's viewport and has to be turned into screen coordinates.
    if (m_mod_project->isVisible() || m_mod_agent->isVisible() || m_mod_book->isVisible())
        itemmenu->popup(dbgrid3->viewport()->mapToGlobal(pos));
}

void Tbill_list_frm::m_mod_projectClick()
{
    changeItemLink(true);
}

void Tbill_list_frm::m_mod_agentClick()
{
    changeItemLink(false);
}

// Changes the project or the agent of the current row in four steps: find the key, read the
// present value, ask for a new one, write it and refresh. The key decides the reach: on an item
// row only that item is updated, on an invoice row all items of the invoice.
void Tbill_list_frm::changeItemLink(bool project)
{
    const QString projectDialog = QStringLiteral("AskDocumentProject");
    // Projects are chosen in the project register's dialog; where that area is not
    // there, the call says so and nothing is read or written.
    if (project && !TModuleOpeners::IsRegistered(projectDialog)) {
        TModuleOpeners::Call(this, projectDialog, {}, QStringLiteral("projects"));
        return;
    }
    if (!q_sum->Active() || q_sum->RecordCount() == 0)
        return;
    // The item key wins when the result has both keys, so the narrower change is made.
    const bool items = q_sum->FindField(QStringLiteral("INVITEM_ID")) != nullptr;
    const QString keyField = items ? QStringLiteral("INVITEM_ID") : QStringLiteral("INV_ID");
    const int key = rowValue(keyField).toInt();
    if (key <= 0)
        return;
    const QString column = project ? QStringLiteral("projectguid") : QStringLiteral("agent_id");
    QVariant current;
    QString documentText, itemText;
    try {
        if (items) {
            // Only the column name, one of two fixed words, is put into the statement text; the
            // key is bound as a parameter. For items with temptype_id 8 the memo stands in place
            // of the article name in the dialog.
            const QVariantMap item = qiro::masterdata::RegisterQueryRow(
                QStringLiteral("select i.filing_prefix, m.%1, decode(m.temptype_id, 8, m.memo, m.art_name) "
                               "art_name from inv_item m, invoice i where i.inv_id = m.inv_id and m.invitem_id = "
                               ":invitem_id")
                    .arg(column),
                {{QStringLiteral("invitem_id"), key}});
            // The values of a row are found under upper case names, hence the conversion of the
            // column name.
            current = item.value(column.toUpper());
            documentText = item.value(QStringLiteral("FILING_PREFIX")).toString();
            itemText = item.value(QStringLiteral("ART_NAME")).toString();
        } else {
            // Items without a value are not counted. Two different agents on an invoice bring up
            // the question; one agent on some items and none on the rest does not, although the
            // update writes to all of them.
            const QList<QVariantMap> values = qiro::masterdata::RegisterQueryRows(
                QStringLiteral("select distinct %1 from inv_item where %1 is not null and inv_id = :inv_id").arg(column),
                {{QStringLiteral("inv_id"), key}});
            // Every item of the invoice gets the one value chosen.
            if (values.size() > 1 &&
                AppMessageDlgByID(1011438, mtConfirmation, mbYes | mbNo,
                                  QStringLiteral("A tételek között több különböző érték van, mindegyik tétel az "
                                                 "új értéket kapja. Folytatja?"),
                                  mbNo) != mrYes)
                return;
            current = values.isEmpty() ? QVariant() : values.first().value(column.toUpper());
            documentText = rowValue(QStringLiteral("INVOICE_NUMBER")).toString();
            if (q_sum->FindField(QStringLiteral("INVOICE_NUMBER")) == nullptr)
                documentText = rowValue(QStringLiteral("FILING_NUMBER")).toString();
        }
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return;
    }
    QVariant chosen;
    if (project) {
        // The dialog writes the chosen project's guid through the last argument.
        QString guid = current.toString();
        // The guid goes in twice, as the present value and as the address the answer is written
        // to. The address is that of a local variable, so the dialog must be finished with it when
        // the call returns. A false result ends the action with nothing written.
        if (!TModuleOpeners::Call(this, projectDialog,
                                  {guid, documentText, itemText, QVariant::fromValue<void *>(&guid)},
                                  QStringLiteral("projects")))
            return;
        // An emptied guid becomes a null that still carries the string type, so the parameter is
        // bound as text and the link is removed.
        chosen = guid.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(guid);
    } else {
        int agent = current.toInt();
        // The agent is passed by reference as the starting choice and comes back as the chosen
        // one; a refusal leaves the table untouched.
        if (!AskDocumentAgent(agent, documentText, itemText))
            return;
        // No agent is written as none.
        chosen = agent > 0 ? QVariant(agent) : QVariant(QMetaType::fromType<int>());
    }
    try {
        TZRpcClientDBQuery *q = Tdata_mod::Instance()->Q();
        q->Close();
        // Update and commit go to the server in one block, so the change is final when ExecSQL
        // returns. The names put in are again fixed words, while value and key are bound.
        q->SetSql({QStringLiteral("begin update inv_item set %1 = :value where %2 = :key; commit; end;")
                       .arg(column, items ? QStringLiteral("invitem_id") : QStringLiteral("inv_id"))});
        qiro::masterdata::SetRegisterParam(*q, QStringLiteral("value"), chosen);
        qiro::masterdata::SetRegisterParam(*q, QStringLiteral("key"), key);
        q->ExecSQL();
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return;
    }
    // Set before the refresh so that the list can return to the row just changed; the key field is
    // the one found above, an item or an invoice.
    relocate_field = keyField;
    relocate_value = key;
    refresh();
}

// Changes the booking title of the single item in the current row. Rows without an item id, such
// as grouped ones, are passed by.
void Tbill_list_frm::m_mod_bookClick()
{
    const int item = rowValue(QStringLiteral("INVITEM_ID")).toInt();
    if (!q_sum->Active() || item <= 0)
        return;
    // A missing title gives 0, which can never equal a valid choice, so a first title is written
    // like any other.
    const int old = rowValue(QStringLiteral("BOOK_ID")).toInt();
    QString code;
    // The invoice booking titles (category 1) when the item has none yet.
    const int chosen = ChooseInvBookingCode(old, 1, -1, 0, code, false, false, false);
    // Leaving the dialog or choosing the title the item already has ends here, which saves a
    // needless update and refresh.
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
    // As after a project or agent change, the item is noted first so that the refreshed list can
    // find it again.
    relocate_field = QStringLiteral("INVITEM_ID");
    relocate_value = item;
    refresh();
}

// The discount statement is the ordinary invoice item search opened with a fixed criteria set,
// named by its guid. The result is true once the search call returns and says nothing about what
// was found.
bool ShowDiscountStatement(QWidget *owner)
{
    TInvoiceItemSearchArgs args;
    args.owner = owner;
    args.criteriaGuid = QString::fromLatin1(kDiscountStatementCriteria);
    ShowInvoiceItemSearch(args);
    return true;
}
