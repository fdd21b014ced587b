// The internal voucher item search's saved criteria sets (form 104) and its printed and
// exported result.

#include "finance/vouchers/intvitems.h"

#include "base/datetext.h"
#include "base/langtext.h"
#include "controls/lookuphelpers.h"
#include "controls/zdbchecklist.h"
#include "controls/zgrid.h"
#include "framework/sqlbuilders.h"
#include "invoicing/invoicingwidgets.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "shell/gridexportprint.h"
#include "shell/savedsearch.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSignalBlocker>

namespace inv = qiro::invoicing;

namespace {

// The rows of a saved set.
enum TIntvCritRow
{
    // These numbers are the storage keys of a saved set: b_saveClick writes a row under each and
    // loadCriteria reads it back under the same one. Changing or reusing a value would make sets
    // already stored load into the wrong control, so a new criterion needs an unused number.
    icArtNumber = 10,
    icArtGroup = 20,
    icArtName = 30,
    icKshType = 40,
    icKshNumber = 50,
    icStatCodeType = 60,
    icStatCode = 70,
    icMargin = 80,
    icReplacements = 90,
    icSynonyms = 100,
    icByPart = 110,
    icPartsNone = 120,
    icSearchType = 130,
    icSearchValue = 140,
    icBookCodes = 150,
    icWithoutOffList = 160,
    icSite = 170,
    icIncoming = 180,
    icOutgoing = 190,
    icTypes = 200,
    icDateFrom = 210,
    icDateTo = 220,
    icDatePreset = 221,
    icLicPlate = 230,
    icOrderNo = 240,
    icNumberFrom = 260,
    icNumberTo = 270,
    icSupplierNo = 280,
    icProject = 290,
    icQuantity = 300,
    icNetto = 330,
    icByItems = 400,
    icCostCovers = 420,
    icLayout = 500,
    icFields = 1000,
};

// Nothing or every key ticked: the list restricts nothing.
bool IntvTickedAll(TZDBCheckComboBox *combo)
{
    // With 12 rows in the list, 0 or 12 ticks give true and 5 give false. Without a list dataset
    // only the empty selection counts as unrestricted.
    const int ticked = int(CheckComboSelectedKeys(combo).size());
    const TDataSet *rows = combo->ListDataSet();
    return ticked == 0 || (rows && ticked >= rows->RecordCount());
}

// Position 0 stands for no choice here, and -1, an empty combo, is treated the same; both give an
// empty string.
QString IntvComboText(const QComboBox *combo)
{
    return combo->currentIndex() > 0 ? combo->currentText() : QString();
}

} // namespace

// Copies the current state of the controls into the save dialog before it opens. Texts go in as
// typed, without trimming. Every row added here needs its counterpart in loadCriteria.
void Tintvitems_frm::b_saveClick()
{
    Tssc_saveform form(QApplication::activeWindow() ? QApplication::activeWindow() : this);
    form.Set_formid(SavedCriteriaFormId, QString());
    form.add_str(icArtNumber, e_artnumber->text());
    // Keyed combos are stored by their item data and not by position, so a saved set still finds
    // its entry after the list is reordered. A combo without data gives 0.
    form.add_int(icArtGroup, dbc_artgroup->currentData().toInt());
    form.add_str(icArtName, e_artname->text());
    form.add_int(icKshType, dbc_ksh->currentData().toInt());
    form.add_str(icKshNumber, e_ksh->text());
    form.add_int(icStatCodeType, dbc_statcodetype->currentData().toInt());
    form.add_str(icStatCode, e_statcode->text());
    form.add_int(icMargin, dbc_margin->currentData().toInt());
    form.add_checkbox(icReplacements, chk_replace->isChecked(), false);
    form.add_checkbox(icSynonyms, chk_synonym->isChecked(), false);
    form.add_checkbox(icByPart, chk_by_part->isChecked(), false);
    form.add_checkbox(icPartsNone, chk_parts_none->isChecked(), false);
    // Unlike the keyed combos, this one is stored by position, so the order of its entries is part
    // of the saved format.
    form.add_int(icSearchType, dbc_searchtype->currentIndex());
    form.add_str(icSearchValue, e_searchvalue->text());
    form.add_lookup_keys(icBookCodes, dbc_jogcim);
    form.add_checkbox(icWithoutOffList, chk_notarticle_not->isChecked(), false);
    form.add_int(icSite, dbc_site->currentData().toInt());
    form.add_checkbox(icIncoming, chk_incoming->isChecked(), false);
    form.add_checkbox(icOutgoing, chk_outgoing->isChecked(), false);
    form.add_lookup_keys(icTypes, dbc_types);
    for (const auto &[id, edit] : {std::pair{int(icDateFrom), de_from}, std::pair{int(icDateTo), de_to}})
        if (const QDate d = inv::OptionalDate(edit); d.isValid())
            form.add_date(id, -1, QString(), QDateTime(d, QTime(0, 0)));
    // Saved beside the two dates because the preset takes precedence on loading: the stored dates
    // count only when it is -1.
    form.add_int(icDatePreset, date_preset);
    form.add_str(icLicPlate, e_licplate->text());
    form.add_str(icOrderNo, e_order_no->text());
    form.add_str(icNumberFrom, e_vnum_from->text());
    form.add_str(icNumberTo, e_vnum_to->text());
    form.add_str(icSupplierNo, e_supplier_no->text());
    form.add_str(icProject, project_code);
    form.add_checkbox(icQuantity, chk_quantity->isChecked(), false);
    form.add_checkbox(icNetto, chk_netto->isChecked(), false);
    form.add_checkbox(icByItems, chk_by_items->isChecked(), false);
    form.add_lookup_keys(icCostCovers, dbc_costcover);
    form.add_grid_layout(icLayout, dbgrid);
    // The chosen fields are stored as positions in the field list, in the order of the selection.
    // Inserting a field in the middle of that list would shift the meaning of sets already saved.
    QStringList positions;
    for (int f : std::as_const(fields))
        positions << QString::number(f);
    form.add_strings(icFields, positions);
    form.exec();
}

// Cancelling leaves the criteria and loaded_name untouched. The name is kept because
// CriteriaDescription puts it in front of the printed text.
void Tintvitems_frm::b_loadClick()
{
    Tsscload_frm form(this);
    form.Set_formid(SavedCriteriaFormId);
    if (form.exec() != QDialog::Accepted)
        return;
    loaded_name = form.SelectedSetName();
    loadCriteria(&form);
}

// The order matters: directions first, then the lists, then the texts, and the licence plate only
// after typesChanged. Rows missing from the set fall back to the defaults given here, so little of
// the previous criteria survives.
void Tintvitems_frm::loadCriteria(Tsscload_frm *form)
{
    // Stays raised while the controls are being filled and is dropped after showFields. An early
    // return added in between would leave it set for good.
    loading = true;
    const auto key = [](QComboBox *combo, int id) {
        // If a set holds key 42 and that entry is gone, findData gives -1 and position 0 is
        // selected.
        const int index = combo->findData(id);
        combo->setCurrentIndex(index >= 0 ? index : 0); // a deleted code is not chosen
    };
    // A row counts as present when it holds integers or a non-empty text.
    const auto has = [form](int id) { return !form->get_ints(id).isEmpty() || !form->get_str(id).isEmpty(); };
    form->load_checkbox(icIncoming, chk_incoming, true);
    form->load_checkbox(icOutgoing, chk_outgoing, true);
    // At least one direction must remain ticked; a set saved with neither falls back to outgoing.
    if (!chk_incoming->isChecked() && !chk_outgoing->isChecked())
        chk_outgoing->setChecked(true);
    // Runs once both direction boxes are final and before the ticks of the voucher types are
    // restored below. Keep it there, so that nothing it does to the lists can undo those ticks.
    invbookInit();
    key(dbc_artgroup, form->get_int(icArtGroup, 0));
    key(dbc_ksh, form->get_int(icKshType, 0));
    key(dbc_statcodetype, form->get_int(icStatCodeType, 0));
    key(dbc_margin, form->get_int(icMargin, 0));
    key(dbc_site, form->get_int(icSite, 0));
    const int searchType = form->get_int(icSearchType, 0);
    // A stored position may lie beyond the present list: with 4 entries, a stored 4 selects 0.
    dbc_searchtype->setCurrentIndex(searchType >= 0 && searchType < dbc_searchtype->count() ? searchType : 0);
    for (const auto &[id, box] : {std::pair{int(icReplacements), chk_replace}, std::pair{int(icSynonyms), chk_synonym},
                                  std::pair{int(icByPart), chk_by_part}, std::pair{int(icPartsNone), chk_parts_none},
                                  std::pair{int(icWithoutOffList), chk_notarticle_not},
                                  std::pair{int(icQuantity), chk_quantity}, std::pair{int(icByItems), chk_by_items}})
        form->load_checkbox(id, box, false);
    // Defaults to ticked, unlike the boxes in the loop above, so a set without this row still has
    // a value to sum.
    form->load_checkbox(icNetto, chk_netto, true);
    for (const auto &[id, combo] : {std::pair{int(icBookCodes), dbc_jogcim}, std::pair{int(icTypes), dbc_types},
                                    std::pair{int(icCostCovers), dbc_costcover}}) {
        // Cleared even when the set has no such row, otherwise the ticks of the previous criteria
        // would stay.
        combo->GetCheckedList()->Clear();
        if (has(id))
            form->load_lookup_selection(id, combo, false);
    }
    // The id of a picked article is not part of a set. It is dropped so that an earlier pick does
    // not stay attached to the loaded article text.
    article_id = 0;
    for (const auto &[id, edit] :
         {std::pair{int(icArtNumber), e_artnumber}, std::pair{int(icArtName), e_artname},
          std::pair{int(icKshNumber), e_ksh}, std::pair{int(icStatCode), e_statcode},
          std::pair{int(icSearchValue), e_searchvalue}, std::pair{int(icOrderNo), e_order_no},
          std::pair{int(icNumberFrom), e_vnum_from}, std::pair{int(icNumberTo), e_vnum_to},
          std::pair{int(icSupplierNo), e_supplier_no}}) {
        // Keeps the change handlers of the edit from running while its text is replaced. The block
        // ends with each pass of the loop.
        const QSignalBlocker block(edit);
        form->load_edit(id, edit);
    }
    // Called by hand after the type ticks are restored and before the plate is loaded, since the
    // plate is read only if its edit is enabled at that point.
    typesChanged();
    if (e_licplate->isEnabled())
        form->load_edit(icLicPlate, e_licplate);
    // The stored dates; a preset other than -1 moves them to that period of today.
    for (const auto &[id, edit] : {std::pair{int(icDateFrom), de_from}, std::pair{int(icDateTo), de_to}})
        inv::SetOptionalDate(edit, form->get_ints(id).isEmpty() && form->Get_date(id).isNull() ? QDate()
                                                                                               : form->Get_date(id).date());
    // A set without this row gives -1 and keeps its stored dates. Any other value lets
    // ApplyDatePreset overwrite the two edits just filled.
    date_preset = form->get_int(icDatePreset, -1);
    if (date_preset != -1)
        inv::ApplyDatePreset(de_from, de_to, date_preset);
    setProject(form->get_str(icProject));
    m_layout->Close();
    form->load_layout_table(icLayout, m_layout.get());
    QStringList stored;
    form->load_strings(icFields, u',', nullptr, nullptr, stored);
    QList<int> chosen;
    // Accepts one joined string as well as several. Stored "3, 0,3,x" becomes 3, 0: blanks are
    // trimmed, while repeats, non-numbers and positions outside the field list are dropped. The
    // order is kept.
    for (const QString &s : std::as_const(stored))
        for (const QString &part : s.split(u',', Qt::SkipEmptyParts)) {
            bool ok = false;
            const int position = part.trimmed().toInt(&ok);
            if (ok && position >= 0 && position < qiro::finance::IntvItemFieldCount() && !chosen.contains(position))
                chosen << position;
        }
    fields = chosen;
    showFields();
    loading = false;
    PageControl1->setCurrentWidget(ts_crit);
    // Loading only prepares the criteria page; the search itself is left to the user.
    search_reset();
}

// Builds the text from the controls as they stand at the moment of the call, so it follows later
// edits of the criteria page too.
QString Tintvitems_frm::CriteriaDescription() const
{
    QString d;
    if (!loaded_name.isEmpty())
        d += loaded_name + QStringLiteral("; ");
    const auto caption = [](int id, const char *text) { return GetLangText(id, QString::fromUtf8(text), true); };
    AppendFilterDesc(d, caption(1002005, "Cikkszám"), e_artnumber->text().trimmed());
    AppendFilterDesc(d, caption(1002007, "Megnevezés"), e_artname->text().trimmed());
    AppendFilterDesc(d, caption(1002006, "Cikkcsoport"), IntvComboText(dbc_artgroup));
    // Joins type and value into one entry, such as "KSH:  A 123; " for type A and value 123. A
    // type chosen without a value is left out.
    const auto typed = [&d](const QString &name, const QComboBox *type, const QLineEdit *value) {
        if (!value->text().trimmed().isEmpty())
            d += name + QStringLiteral(":  ") + IntvComboText(type) + u' ' + value->text().trimmed() +
                 QStringLiteral("; ");
    };
    typed(caption(1002008, "KSH").trimmed(), dbc_ksh, e_ksh);
    typed(caption(1002009, "Felh. stat. kód"), dbc_statcodetype, e_statcode);
    typed(caption(1002018, "Speciális keresés"), dbc_searchtype, e_searchvalue);
    AppendFilterDesc(d, caption(1002245, "Árréscsoport"), IntvComboText(dbc_margin));
    // Booking codes are named only when they narrow the result, whereas the voucher types and cost
    // centres below are listed whenever anything is ticked.
    if (!IntvTickedAll(dbc_jogcim))
        AppendFilterDesc(d, caption(1003204, "Tétel jogcím"), dbc_jogcim->DisplayText());
    for (const QCheckBox *c : {chk_replace, chk_synonym, chk_parts_none, chk_notarticle_not})
        AppendCheckBoxDesc(d, c->text().remove(u'&'), c->isChecked());
    d += caption(1003177, "Bizonylat adatok") + QStringLiteral(": ");
    // Tests isHidden and not isVisible: on the result page the whole criteria page is out of view,
    // and isVisible would then be false for a site combo that is in use.
    AppendFilterDesc(d, caption(0, "Másik telephely"), dbc_site->isHidden() ? QString() : IntvComboText(dbc_site));
    // Written only when exactly one direction is ticked; with both there is nothing to narrow.
    if (chk_outgoing->isChecked() != chk_incoming->isChecked())
        AppendFilterDesc(d, caption(1003179, "Irány"),
                         (chk_outgoing->isChecked() ? chk_outgoing : chk_incoming)->text().remove(u'&'));
    if (!CheckComboSelectedKeys(dbc_types).isEmpty())
        d += caption(1003620, "Belső biz. típus") + QStringLiteral(": ") + dbc_types->DisplayText() +
             QStringLiteral(";");
    const QDate from = inv::OptionalDate(de_from), to = inv::OptionalDate(de_to);
    if (from.isValid() || to.isValid())
        AppendFilterDesc(d, caption(1003994, "Biz.dátuma"),
                         (from.isValid() ? qiro::ShortDateText(from) : QString()) + QStringLiteral("-") +
                             (to.isValid() ? qiro::ShortDateText(to) : QString()));
    if (!CheckComboSelectedKeys(dbc_costcover).isEmpty())
        d += caption(1000102, "Költséghely") + QStringLiteral(": ") + dbc_costcover->DisplayText() +
             QStringLiteral(";");
    // One filled end is enough: from 100 with no upper number reads "100-", and only an upper 200
    // reads "-200".
    if (!e_vnum_from->text().trimmed().isEmpty() || !e_vnum_to->text().trimmed().isEmpty())
        AppendFilterDesc(d, caption(1003293, "Bizonylatszám"),
                         e_vnum_from->text().trimmed() + QStringLiteral("-") + e_vnum_to->text().trimmed());
    AppendFilterDesc(d, caption(1003496, "Szállítói biz. szám"), e_supplier_no->text().trimmed());
    return d;
}

void Tintvitems_frm::b_printClick()
{
    // Tests the button's state itself, so a call that does not come from a click on it is held
    // back as well.
    if (!b_print->isEnabled())
        return;
    ShowGridExportPrint(this, dbgrid, GetLangText(1003639, QStringLiteral("Belső bizonylat tételek")),
                        CriteriaDescription(), true, false);
}

// Opens the same dialog as printing with the last two flags swapped, and passes no criteria text,
// so the description appears only with the print.
void Tintvitems_frm::b_xlsClick()
{
    if (!b_xls->isEnabled())
        return;
    ShowGridExportPrint(this, dbgrid, GetLangText(1003639, QStringLiteral("Belső bizonylat tételek")), QString(),
                        false, true);
}
