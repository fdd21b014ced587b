/*
 * Builds the SQL for a stock voucher's head, partners and items, and the window that shows and
 * prints the voucher. Each statement is a union in which `:ptemp` chooses between the posted
 * tables and the temporary ones, so the window reads both kinds by the same field names. The
 * caller sets `voucherId` and `kind`, then runs `read_head` and after it `refresh`, because the
 * item fields are worked out from the head's direction flag. `refresh` opens the items and passes
 * them to `computeItemFields`, which fills the placeholder columns and sums the selling value.
 * Printing takes texts back from the widgets as well as from the queries, so what `read_head` puts
 * on screen also shapes the paper.
 */
#include "parts/store/vouchers/viewvoucher.h"

#include "base/datetext.h"
#include "base/exception.h"
#include "base/formatsettings.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "controls/zstylesheets.h"
#include "documents/output/bigquestion.h"
#include "documents/print/voucherprint.h"
#include "masterdata/register/masterregister.h"
#include "partners/customerselect.h"
#include "parts/common/partstext.h"
#include "parts/core/movevoucher.h"
#include "parts/store/print/storeprints.h"
#include "parts/store/vouchers/modvouchersearch.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <cmath>

using namespace qiro::parts;

namespace {

// Gives a read-only edit whose object name is the field name. The owner is its Qt parent and
// deletes it, so callers keep plain pointers.
QLineEdit *vvShown(QWidget *owner, const char *name)
{
    auto *e = new QLineEdit(owner);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(true);
    return e;
}

// The locators of a move: a locator change keeps " Locator = old -- new" in its memo,
// a tyre storage " Locator = place"; otherwise the store rows' locations.
const char *const kLocatorFrom =
    "case when instr(nvl(sm.memo, ' '), ' Locator = ') = 0 then sf.location "
    "when sm.movetype_id = 9 then substr(sm.memo, instr(sm.memo, ' Locator = ') + 11, "
    "instr(sm.memo, ' -- ') - instr(sm.memo, ' Locator = ') - 11) end locator_from";
// The offsets are the lengths of the markers: " Locator = " has 11 characters and " -- " has 4. In
// the memo " Locator = A1 -- B2" the first marker stands at 1 and the second at 14, so the old
// place is 14 - 1 - 11 = 2 characters from position 12, "A1", and the new one starts at 14 + 4 =
// 18, "B2". Whatever writes these memos has to keep the blanks inside the markers.
const char *const kLocatorTo =
    "case when sm.movetype_id = 9 then substr(sm.memo, instr(sm.memo, ' -- ') + 4) "
    "when sm.movetype_id = 20 then substr(sm.memo, instr(sm.memo, ' Locator = ') + 11) "
    "else st.location end locator_to";

// The columns of a posted move; the quantity and the prices per base unit differ by
// statement and are given.
QString postedColumns(const QString &q, const QString &defPrice, const QString &currPrice,
                      const QString &sellPrice)
{
    // These columns open the item unions, so their names become the field names and their order
    // binds the other branches: a column added here needs a partner at the same position in
    // `textLines` and in the temporary branch. The blank `invno` and the zero `quantity` and
    // `price` are placeholders that `computeItemFields` overwrites; the run of blanks gives
    // `invno` room for its text. `itemtype` is 1 for a part and 8 for a text line.
    return QStringLiteral(
               "select sm.item_no, sm.from_storetype_id, sm.to_storetype_id, sm.from_id, sm.to_id, "
               "a.art_number, "
               "artname(:plang, sm.art_id) description, %1 q, %2 def_price, %3 curr_price, sm.memo, "
               "trim(nvl(uto.displayname, '') || ' ' || nvl(ufrom.displayname, '')) worker_name, "
               "sm.movetype_id movetype, "
               "placename(sm.from_storetype_id, sm.from_id, sm.from_id, sm.from_id, :plang) from_place, "
               "placename(sm.to_storetype_id, sm.to_id, sm.to_id, sm.to_id, :plang) to_place, "
               "nvl(skf.name, ufrom.displayname) || '-' || skt.name stockname, "
               "unitname(:plang, a.art_unit_id) unitname, "
               "(select prefix_str(so.order_prefix, so.order_year, so.order_serial) from supplier_order_head "
               "so "
               "where so.supplier_order_head_id = sm.sup_order) supplier_order_number, "
               "null buyer_order_number, ")
               .arg(q, defPrice, currPrice) +
           QLatin1String(kLocatorFrom) + QStringLiteral(", ") + QLatin1String(kLocatorTo) +
           QStringLiteral(
               ", inv.filing_prefix, sm.certified_quantity, sm.price_valid, %1 sellprice, "
               "round_c(%2 * %1, :pdec) sell_value, null old_artnumbers, "
               "'                              ' invno, 0 quantity, 0 price, sm.art_id, 1 itemtype, "
               "ag.code artgroup_code, "
               "case when nvl(sm.certified_purchprice, 0) = 0 then 0 else "
               "(sellprice_n(sm.art_id, sysdate) - sm.certified_purchprice) / sm.certified_purchprice * "
               "100 end akt_margin, "
               "round(%2 * %3, 2) netto_defcur, round(%2 * %4, 2) curr_netto, "
               "sm.shipment_note_num, sm.order_reference_num, sm.supplier_invoice_number ")
               .arg(sellPrice, q, defPrice, currPrice);
}

// Left joins keep a move that has no invoice, store row or stock name. A move billed by several
// invoice items comes back once per item, which is why the quantity prefers the invoice item's
// own. Store type 1 is looked up among the stocks and type 2 among the users, so at most one of
// the two names is found for a side. `MoveVoucherItemsSql` replaces a piece of this text
// literally, so the wording of the `inv_item` join has to match there.
QString postedJoins()
{
    return QStringLiteral(
        "from storemove sm join article a on a.art_id = sm.art_id "
        "left join artgroup ag on ag.artgroup_id = a.artgroup_id "
        "left join inv_item ii on ii.storemove_id = sm.storemove_id "
        "left join invoice inv on inv.inv_id = ii.inv_id "
        "left join store sf on sf.art_id = sm.art_id and sf.storetype_id = sm.from_storetype_id "
        "and sf.stock_id = sm.from_id "
        "left join store st on st.art_id = sm.art_id and st.storetype_id = sm.to_storetype_id "
        "and st.stock_id = sm.to_id "
        "left join stock skf on sm.from_storetype_id = 1 and skf.stock_id = sm.from_id "
        "left join stock skt on sm.to_storetype_id = 1 and skt.stock_id = sm.to_id "
        "left join users ufrom on sm.from_storetype_id = 2 and ufrom.user_id = sm.from_id "
        "left join users uto on sm.to_storetype_id = 2 and uto.user_id = sm.to_id ");
}

// Only moves of the asked type; zero rows only when every move references another.
const char *const kPostedFilter =
    "where sm.voucher_id = :headid and :ptemp = 0 and (:MOVETYPE is null or sm.movetype_id = :MOVETYPE) "
    "and (sm.quantity <> 0 or not exists (select 1 from storemove r where r.voucher_id = :headid "
    "and r.ref_id is null)) ";

// Text lines of a posted voucher, shaped like a move row so that they can join the union: the memo
// goes into the description column and the numbers are zero or null. The price change statement
// has two more columns at its end, the creation date and user, and `priceChanges` adds two nulls
// to match them.
QString textLines(bool priceChanges)
{
    return QStringLiteral("select m.item_no, 0, 0, 0, 0, null, m.memo, 0, 0, 0, null, null, null, null, "
                          "null, null, null, "
                          "null, null, null, null, null, null, null, 0, 0, null, '', 0, 0, null, 8, null, "
                          "null, 0, 0, null, "
                          "null, null%1 "
                          "from storemove_memo m where m.voucher_id = :headid and :ptemp = 0 ")
        .arg(priceChanges ? QStringLiteral(", null, null") : QString());
}

} // namespace

// The head as pieces of one statement with two branches. `:ptemp` is 0 for a posted voucher and 1
// for a temporary one, so one branch finds nothing and the id is never looked up in the wrong
// table. The result takes its field names from the first branch; a change there has to be repeated
// at the same position in the second.
QStringList MoveVoucherHeadSql()
{
    // The partner's name, tax number and address come from the customer version stored with the
    // voucher and fall back to the current customer where that version has none, so a later change
    // of the customer does not alter an old voucher. The invoice number is filled only for move
    // type 1, with the lowest number when several invoices bill the voucher. A temporary voucher
    // has no serial, and its values are constant zeros.
    return {
        QStringLiteral(
            "select v.site_id, s.name site_name, v.in_out_flag, v.voucher_prefix prefix_id, "
            "v.voucher_year prefix_year, v.voucher_serial prefix_serial, v.voucher_date cre_date, "
            "prefix_str(v.voucher_prefix, v.voucher_year, v.voucher_serial) filing_prefix, v.memo, "
            "v.supply_voucher_number, nvl(ch.cus_h_name, c.cus_name) cus_name, "
            "nvl(ch.cus_h_cessnum, c.cus_cessnum) cus_cessnum, ch.ksh_ico cus_ksh_ico, "
            "nvl(ch.cus_h_postcode, c.cus_postcode) cus_postcode, nvl(ch.cus_h_city, c.cus_city) city, "
            "nvl(ch.cus_h_address, c.cus_address) cus_address, "
            "c.business_license_number, c.cus_tel cus_telno, "
            "nvl((select os.excise_number from site os where os.site_id = v.other_site_id), c.excise_number) "
            "excise_number, paramsname('MOVETYPES', :plang, v.movetype) movetype, v.movetype movetype_id, "
            "v.print_count nyomtatas_sz, v.form_id biz_formatum, p.voucher_format_id, p.default_format_id, "
            "p.csomag_lista, p.print_sellprice, p.prefix_group_id, "
            "paramsname('PREFIX_GROUP', :plang, p.prefix_group_id) prefix_group_name, "
            "nvl(paramsname('PREFIX', :plang, p.prefix_id), p.description) prefix_szoveg, "
            "nvl(u.displayname, u.username) cus_link_name, null cus_link_person_number, "
            "voucher_value(v.voucher_id) value, voucher_curr_value(v.voucher_id) curr_value, "
            "voucher_vat_value(v.voucher_id) vat_value, voucher_curr_vat_value(v.voucher_id) curr_vat_value, "
            "null wkf_prefix, null wkf_year, null wkf_serial, v.wkf_id, '' advisor_name, "
            "null vin_number, null cartype_desc, null lic_plate_num, null motor_serial, null "
            "first_install_date, "
            "v.car_km, '' owner_name, '' payer_name, '' order_name, v.vou_std_id, v.cus_id, v.rate, "
            "case when v.movetype = 1 then (select min(i.filing_prefix) from inv_item ii join invoice i on "
            "i.inv_id = ii.inv_id join storemove m on m.storemove_id = ii.storemove_id where m.voucher_id = "
            "v.voucher_id) end inv_filing_prefix, c.inv_lang_id, c.cus_code, "
            "paramsmemo('CURRENCY', :plang, v.currency_id) currname, nvl(v.excise_voucher, 0) "
            "excise_voucher"),
        QStringLiteral("from voucher v left join site s on s.site_id = v.site_id "
                       "left join prefix p on p.prefix_value = v.voucher_prefix "
                       "left join customer c on c.cus_id = v.cus_id "
                       "left join cus_history ch on ch.cus_version_id = v.cus_ver "
                       "left join users u on u.user_id = v.usr_id"),
        QStringLiteral("where v.voucher_id = :headid and :ptemp = 0"),
        QStringLiteral("union all"),
        QStringLiteral(
            "select h.site_id, s.name, p.in_out || '', h.prefix, h.prefix_year, null, h.perform_date, "
            "h.prefix, "
            "h.memo, h.supply_voucher, nvl(ch.cus_h_name, c.cus_name), nvl(ch.cus_h_cessnum, c.cus_cessnum), "
            "ch.ksh_ico, nvl(ch.cus_h_postcode, c.cus_postcode), nvl(ch.cus_h_city, c.cus_city), "
            "nvl(ch.cus_h_address, c.cus_address), "
            "c.business_license_number, c.cus_tel, "
            "nvl((select os.excise_number from site os where os.site_id = h.other_site), c.excise_number), "
            "paramsname('MOVETYPES', :plang, p.movetype_id), p.movetype_id, p.copy_count, null, "
            "p.voucher_format_id, p.default_format_id, p.csomag_lista, p.print_sellprice, p.prefix_group_id, "
            "paramsname('PREFIX_GROUP', :plang, p.prefix_group_id), "
            "nvl(paramsname('PREFIX', :plang, p.prefix_id), p.description), nvl(u.displayname, u.username), "
            "null, "
            "0, 0, 0, 0, null, null, null, null, '', null, null, null, null, null, null, '', '', '', null, "
            "h.customer, h.rate, null, c.inv_lang_id, c.cus_code, paramsmemo('CURRENCY', :plang, "
            "h.currency_id), 0"),
        QStringLiteral("from move_temp_head h left join site s on s.site_id = h.site_id "
                       "left join prefix p on p.prefix_value = h.prefix "
                       "left join customer c on c.cus_id = h.customer "
                       "left join cus_history ch on ch.cus_version_id = h.cus_ver "
                       "left join users u on u.user_id = h.usr_id"),
        QStringLiteral("where h.temp_head_id = :headid and :ptemp = 1"),
    };
}

// The distinct from and to sides of a voucher's part rows. A voucher whose items go to different
// places gives several rows, and `read_head` uses just the first. The id is bound as `:pid` here,
// not as `:headid` like in the other statements.
QStringList MoveVoucherItemHeadSql()
{
    // %1 is the table alias and %2 the prefix of the field names: with "sf" for both it yields
    // `sf.name sfname`, `sf.postcode sfpostcode` and so on. `read_head` asks for these as SFNAME,
    // STNAME, STPOSTCODE and the like.
    const QString site =
        QStringLiteral("%1.name %2name, %1.postcode %2postcode, %1.city %2city, %1.address %2address");
    return {
        QStringLiteral("select distinct sm.from_site from_site_id, ") +
            site.arg(QStringLiteral("sf"), QStringLiteral("sf")) +
            QStringLiteral(", sm.from_storetype_id, sm.to_site to_site_id, ") +
            site.arg(QStringLiteral("st"), QStringLiteral("st")) +
            QStringLiteral(
                ", sm.to_storetype_id, "
                "trim(nvl(uto.displayname, '') || ' ' || nvl(ufrom.displayname, '')) worker_name, "
                "sm.from_id from_stock_id, sm.to_id to_stock_id, sm.movetype_id, skf.name from_stock_name, "
                "skt.name to_stock_name, (select os.name from storemove o join site os on os.site_id = "
                "o.from_site where o.storemove_id = sm.ref_id) original_site_name"),
        QStringLiteral("from storemove sm left join site sf on sf.site_id = sm.from_site "
                       "left join site st on st.site_id = sm.to_site "
                       "left join stock skf on sm.from_storetype_id = 1 and skf.stock_id = sm.from_id "
                       "left join stock skt on sm.to_storetype_id = 1 and skt.stock_id = sm.to_id "
                       "left join users ufrom on sm.from_storetype_id = 2 and ufrom.user_id = sm.from_id "
                       "left join users uto on sm.to_storetype_id = 2 and uto.user_id = sm.to_id"),
        QStringLiteral("where sm.voucher_id = :pid and :ptemp = 0 and sm.art_id is not null"),
        QStringLiteral("union all"),
        // A temporary voucher's from site is its head's site: its items name a source
        // move there, never a site.
        QStringLiteral("select distinct h.site_id, ") + site.arg(QStringLiteral("sf"), QStringLiteral("sf")) +
            QStringLiteral(", i.from_type, h.other_site, ") +
            site.arg(QStringLiteral("st"), QStringLiteral("st")) +
            QStringLiteral(
                ", i.to_type, trim(nvl(uto.displayname, '') || ' ' || nvl(ufrom.displayname, '')), "
                "i.from_id, i.to_id, p.movetype_id, skf.name, skt.name, null"),
        QStringLiteral(
            "from move_temp_item i join move_temp_head h on h.temp_head_id = i.temp_head_id "
            "left join prefix p on p.prefix_value = h.prefix "
            "left join site sf on sf.site_id = h.site_id left join site st on st.site_id = h.other_site "
            "left join stock skf on i.from_type = 1 and skf.stock_id = i.from_id "
            "left join stock skt on i.to_type = 1 and skt.stock_id = i.to_id "
            "left join users ufrom on i.from_type = 2 and ufrom.user_id = i.from_id "
            "left join users uto on i.to_type = 2 and uto.user_id = i.to_id"),
        QStringLiteral("where i.temp_head_id = :pid and :ptemp = 1 and i.art_id is not null"),
    };
}

// Joins four kinds of rows: the posted moves, the uncertified rests, the text lines and the items
// of a temporary voucher. The last piece is the marker for the sort order, which `refresh` has
// filled by `WithMoveVoucherItemOrder`; the list is not meant to be run before that.
QStringList MoveVoucherItemsSql(bool czOrSk)
{
    // The quantity in base units. An invoice item's quantity wins; otherwise the move's quantity
    // is multiplied by `q_multiplayer`, with null counting as 1. A move of 3 with a factor of 10
    // shows 30. The prices are divided by the same factor, so 50 becomes 5 and the line total
    // stays 3 * 50 = 30 * 5 = 150.
    const QString q = QStringLiteral("nvl(ii.quantity, sm.quantity * nvl(sm.q_multiplayer, 1))");
    // In the Czech and Slovak installations the stored prices are shown as they are.
    const QString defPrice =
        czOrSk
            ? QStringLiteral("sm.certified_purchprice")
            : QStringLiteral("certifiedpurchprice(sm.storemove_id, sm.quantity, sm.certified_purchprice) / "
                             "nvl(sm.q_multiplayer, 1)");
    // The price in the voucher's currency follows the same split as the one above. Both have to be
    // per base unit or both as stored, because `computeItemFields` puts one or the other into the
    // same price column.
    const QString currPrice =
        czOrSk ? QStringLiteral("sm.curr_price")
               : QStringLiteral(
                     "certifiedpurchprice_curr(sm.storemove_id, sm.curr_price) / nvl(sm.q_multiplayer, 1)");
    // For 10 received and 6 certified with a factor of 1 this gives 4. It is used only in the
    // second branch, whose extra condition lets in moves with a certified quantity above zero that
    // differs from the full quantity; a line not certified at all, or certified in full, gets no
    // rest row.
    const QString rest = QStringLiteral("(sm.quantity - sm.certified_quantity) * nvl(sm.q_multiplayer, 1)");
    // The second branch reuses the first one's text with literal replacements. The invoice number
    // becomes null and the invoice item join gets a condition that is never true, so a rest shows
    // no invoice and is not repeated per invoice item. `QString::replace` leaves the text as it is
    // when nothing matches, so a reworded join or column would drop these changes without an
    // error.
    return {
        postedColumns(q, defPrice, currPrice, QStringLiteral("sellprice_n(sm.art_id, sm.move_date)")) +
            postedJoins() + QLatin1String(kPostedFilter),
        QStringLiteral("union all"),
        // The uncertified rest of a partly certified receipt line.
        postedColumns(rest, defPrice, currPrice, QStringLiteral("sellprice_n(sm.art_id, sm.move_date)"))
                .replace(QStringLiteral("inv.filing_prefix"), QStringLiteral("null filing_prefix")) +
            postedJoins().replace(
                QStringLiteral("left join inv_item ii on ii.storemove_id = sm.storemove_id "),
                QStringLiteral("left join inv_item ii on 1 = 0 ")) +
            QLatin1String(kPostedFilter) +
            QStringLiteral("and nvl(sm.certified_quantity, 0) > 0 and sm.certified_quantity <> sm.quantity"),
        QStringLiteral("union all"),
        textLines(false),
        QStringLiteral("union all"),
        QStringLiteral(
            "select i.item_no, i.from_type, i.to_type, i.from_id, i.to_id, a.art_number, artname(:plang, "
            "i.art_id), "
            "i.quantity * nvl(i.q_multiplayer, 1), i.price, i.curr_price, i.memo, null, p.movetype_id, "
            "placename(i.from_type, i.from_id, i.from_id, i.from_id, :plang), "
            "placename(i.to_type, i.to_id, i.to_id, i.to_id, :plang), "
            "nvl(skf.name, uf.displayname) || '-' || nvl(skt.name, ut.displayname), "
            "unitname(:plang, a.art_unit_id), null, null, i.locator, "
            "case when instr(nvl(i.locator1, ' '), ' -- ') > 0 then substr(i.locator1, instr(i.locator1, ' "
            "-- ') "
            "+ 4) else i.locator1 end, null, null, null, 0, 0, null, '                              ', 0, 0, "
            "i.art_id, 1, ag.code, null, round(nvl(i.value, 0), 2), round(nvl(i.curr_netto, 0), 2), null, "
            "null, null"),
        QStringLiteral(
            "from move_temp_item i join move_temp_head h on h.temp_head_id = i.temp_head_id "
            "join article a on a.art_id = i.art_id left join artgroup ag on ag.artgroup_id = a.artgroup_id "
            "left join prefix p on p.prefix_value = h.prefix "
            "left join stock skf on i.from_type = 1 and skf.stock_id = i.from_id "
            "left join stock skt on i.to_type = 1 and skt.stock_id = i.to_id "
            "left join users uf on i.from_type = 2 and uf.user_id = i.from_id "
            "left join users ut on i.to_type = 2 and ut.user_id = i.to_id"),
        QStringLiteral("where i.temp_head_id = :headid and :ptemp = 1 and nvl(i.deleted, 'n') <> 'y'"),
        MoveVoucherOrderMarker(),
    };
}

// The moves of a posted voucher together with who recorded them and when. Unlike the normal item
// list it does not filter out zero quantities, so rows that only correct another move appear too.
// There is no temporary branch: with `:ptemp` = 1 it returns nothing, and `read_head` disables the
// check box for such a voucher.
QStringList MoveVoucherPriceChangesSql()
{
    // No invoice quantity is used here, and a move that refers to another one gets a selling price
    // of 0. The selling total therefore counts the original move and not its corrections.
    const QString q = QStringLiteral("sm.quantity * nvl(sm.q_multiplayer, 1)");
    return {
        postedColumns(
            q, QStringLiteral("sm.certified_purchprice / nvl(sm.q_multiplayer, 1)"),
            QStringLiteral("sm.curr_price / nvl(sm.q_multiplayer, 1)"),
            QStringLiteral("case when sm.ref_id is null then sellprice_n(sm.art_id, sm.move_date) else 0 "
                           "end")) +
            QStringLiteral(", sm.record_create_date, nvl(cu.displayname, cu.username) ceate_user ") +
            postedJoins() +
            QStringLiteral("left join users cu on cu.user_id = sm.record_create_user "
                           "where sm.voucher_id = :headid and :ptemp = 0 and (:MOVETYPE is null or "
                           "sm.movetype_id = :MOVETYPE)"),
        QStringLiteral("union all"),
        textLines(true),
        MoveVoucherOrderMarker(),
    };
}

// ---------------------------------------------------------------------------------
// The window

Tview_voucher_frm::Tview_voucher_frm(QWidget *owner) : TZForm(owner)
{
    // The constructor builds the widgets and prepares the queries but opens none of them, since
    // the voucher id is not known yet. What depends on the voucher, such as the store fields, the
    // reversal mark and the enabled buttons, is settled later in `read_head`.
    SetName(QStringLiteral("view_voucher_frm"));
    setWindowTitle(PartsText(1003511, "View voucher"));
    Tdata_mod *dm = Tdata_mod::Instance();
    // Kept as a member because it is needed again at each `refresh`, where it chooses between
    // stored and converted prices, and below for the button of the modifying vouchers.
    m_czOrSk =
        dm && (dm->LocalityVersion() == QLatin1String("CZ") || dm->LocalityVersion() == QLatin1String("SK"));
    // Without this right the price and margin columns and the net value are hidden. The value is
    // read once, so a changed right takes effect in the next window.
    m_seesPurchase = HasRight(QStringLiteral("can_view_beszerzar"), false);
    for (auto *q : {&m_head, &m_itemHead, &m_items}) {
        *q = std::make_unique<TZRpcClientDBQuery>();
        (*q)->SetSession(qiro::masterdata::RegisterSession());
    }
    // The head statements are fixed and can be set once. The item query gets its text in
    // `refresh`, because that depends on the price change box and on the sort order.
    m_head->SetSql(MoveVoucherHeadSql());
    m_itemHead->SetSql(MoveVoucherItemHeadSql());
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_items.get());

    auto *head = new QGridLayout;
    // A logical column takes two columns of the grid, the label at `col * 2` and the field right
    // after it: logical column 2 uses grid columns 4 and 5. Widgets added to the layout directly
    // have to count in grid columns.
    const auto place = [&](QWidget *field, QLabel *label, int row, int col) {
        if (label) {
            label->setBuddy(field);
            head->addWidget(label, row, col * 2);
        }
        head->addWidget(field, row, col * 2 + 1);
    };
    // Creates the edit, stores it through the reference and hands back its label, so that a caller
    // which later hides or shows the pair can keep both.
    const auto shown = [&](QLineEdit *&e, const char *name, int id, const char *caption, int row, int col) {
        e = vvShown(this, name);
        auto *label = new QLabel(PartsText(id, caption), this);
        place(e, label, row, col);
        return label;
    };
    shown(e_site, "e_site", 1003040, "Site", 0, 0);
    shown(e_prefix, "e_prefix", 1003401, "movetype", 0, 1);
    shown(e_date, "e_date", 1003142, "Date", 0, 2);
    shown(e_number, "e_number", 1003148, "Voucher no.", 1, 0);
    shown(e_supplier_number, "e_supplier_number", 1003496, "Szállítói biz. szám", 1, 1);
    l_storno = new QLabel(PartsText(1010554, "STORNO"), this);
    l_storno->setObjectName(QStringLiteral("l_storno"));
    QFont bold = l_storno->font();
    bold.setBold(true);
    l_storno->setFont(bold);
    l_storno->setStyleSheet(QStringLiteral("color: red"));
    l_storno->setVisible(false);
    head->addWidget(l_storno, 1, 4, 1, 2);
    shown(e_partner, "e_partner", 1002216, "customer", 2, 0);
    m_address = new QPlainTextEdit(this);
    m_address->setObjectName(QStringLiteral("m_address"));
    m_address->setReadOnly(true);
    m_address->setMaximumHeight(48);
    head->addWidget(m_address, 3, 1, 1, 1);
    // The two store fields start hidden. `read_head` shows them only for a move between stores of
    // one site, where it fills in both names.
    l_from_store = shown(e_from_store, "e_from_store", 1003133, "Store", 2, 1);
    l_to_store = shown(e_to_store, "e_to_store", 1003133, "Store", 3, 1);
    for (QWidget *w : {static_cast<QWidget *>(l_from_store), static_cast<QWidget *>(e_from_store),
                       static_cast<QWidget *>(l_to_store), static_cast<QWidget *>(e_to_store)})
        w->setVisible(false);
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("m_memo"));
    m_memo->setReadOnly(true);
    m_memo->setMaximumHeight(48);
    place(m_memo, new QLabel(PartsText(1003068, "Memo"), this), 2, 2);
    l_value = shown(e_value, "e_value", 1003165, "Voucher netto value", 4, 0);
    e_value->setAlignment(Qt::AlignRight);
    l_currency = new QLabel(this);
    l_currency->setObjectName(QStringLiteral("l_currency"));
    // Grid column 2 of this row is the label slot of logical column 1, which is free here, so the
    // currency stands directly behind the value.
    head->addWidget(l_currency, 4, 2);
    shown(e_recorder, "e_recorder", 1003809, "Rögzítette", 4, 2);
    cb_own_currency = new QCheckBox(PartsText(1012015, "Saját devizában"), this);
    cb_own_currency->setObjectName(QStringLiteral("cb_own_currency"));
    head->addWidget(cb_own_currency, 5, 1);
    cb_price_changes = new QCheckBox(QStringLiteral("Ármódosítások"), this);
    cb_price_changes->setObjectName(QStringLiteral("cb_price_changes"));
    head->addWidget(cb_price_changes, 5, 3);

    tv = new TZcxGridDBTableView(this);
    tv->setObjectName(QStringLiteral("tv"));
    tv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    struct Column
    {
        const char *field;
        int id;
        const char *caption;
    };
    // The field names have to exist in the item statements. `record_create_date` and `ceate_user`
    // are exceptions: only the price change statement delivers them, and `refresh` shows the two
    // columns only then. An id of 0 means that the caption is used as written, without a lookup in
    // the language texts.
    for (const Column &c :
         std::initializer_list<Column>{{"ITEM_NO", 1003102, "Item no."},
                                       {"ART_NUMBER", 1003103, "Finis code"},
                                       {"DESCRIPTION", 1003104, "Part description"},
                                       {"quantity", 1003161, "Quantity"},
                                       {"UNITNAME", 1003107, "Unit of meas."},
                                       {"price", 1003108, "Net price"},
                                       {"akt_margin", 1005507, "Akt nyereség"},
                                       {"FROM_PLACE", 1003266, "Place"},
                                       {"LOCATOR_FROM", 1002366, "loc to"},
                                       {"TO_PLACE", 1003267, "To place"},
                                       {"LOCATOR_TO", 1002365, "loc to"},
                                       {"invno", 1004220, "Inv. no"},
                                       {"MEMO", 1010022, "Memo"},
                                       {"PRICE_VALID", 0, "PRICE_VALID"},
                                       {"art_id", 0, "art_id"},
                                       {"record_create_date", 1012230, "Felírás dátuma"},
                                       {"ceate_user", 1000311, "Ügyintéző"},
                                       {"shipment_note_num", 1011916, "Szállev szám"},
                                       {"order_reference_num", 1003010, "Rendelés szám"},
                                       {"supplier_invoice_number", 1011917, "Számla szám"}}) {
        TZcxGridDBColumn *column = tv->CreateColumn();
        column->SetFieldName(QString::fromLatin1(c.field));
        column->SetCaption(c.id ? PartsText(c.id, c.caption) : QString::fromUtf8(c.caption));
    }
    const auto col = [this](const char *field) { return tv->ColumnByFieldName(QString::fromLatin1(field)); };
    col("ITEM_NO")->SetSortOrder(qiro::grid::SortOrder::Ascending);
    col("ART_NUMBER")->ContentBold = true;
    col("price")->DisplayFormat = QStringLiteral(",##0.00;-,##0.00");
    col("akt_margin")->DisplayFormat = QStringLiteral("0.00");
    // These columns exist from the start, so later code can find them by name and switch them on:
    // the margin and the receipt columns in `read_head`, the creation columns in `refresh`.
    // `PRICE_VALID` and `art_id` are there for the code only and are also kept out of the user's
    // column choice.
    for (const char *hidden : {"PRICE_VALID", "art_id", "record_create_date", "ceate_user", "akt_margin",
                               "shipment_note_num", "order_reference_num", "supplier_invoice_number"})
        col(hidden)->SetVisible(false);
    col("PRICE_VALID")->SetVisibleForCustomization(false);
    col("art_id")->SetVisibleForCustomization(false);
    // Hiding alone would let the user bring the columns back through customization, so they are
    // removed from that choice as well.
    if (!m_seesPurchase)
        for (const char *secret : {"price", "akt_margin"}) {
            col(secret)->SetVisible(false);
            col(secret)->SetVisibleForCustomization(false);
        }
    // Marks the price cell of rows whose `PRICE_VALID` is "y". The grid row is first translated
    // into a position in the dataset, because sorting makes the two differ.
    tv->OnCustomDrawCell = [this](int row, int column, bool selected, QColor &text, QColor &brush) {
        TZcxGridDBColumn *price = tv->ColumnByFieldName(QStringLiteral("price"));
        if (!price || column != price->Index() || !m_items->Active())
            return;
        const TField *valid = m_items->FindField(QStringLiteral("PRICE_VALID"));
        if (valid && m_items->ValueAt(tv->RowPosition(row), valid).toString() == QLatin1String("y"))
            ApplyGridRowStyle(text, brush, 28, selected, false);
    };
    // The source was bound to the item query before that query had any SQL. It stays bound, so
    // closing and reopening the query in `refresh` is enough to fill the grid again.
    tv->SetDataSource(m_source.get());

    auto *buttons = new QHBoxLayout;
    b_print_voucher = NamedButton<TZButton>(this, "b_print_voucher", 0, "Bizonylat nyomtatása");
    b_reservations = NamedButton<TZButton>(this, "b_reservations", 1003612, "Készlet foglalások");
    b_barcode = NamedButton<TZButton>(this, "b_barcode", 0, "Vonalkód ny.");
    b_eurocode = NamedButton<TZButton>(this, "b_eurocode", 1014036, "Print eurocode");
    b_modifying = NamedButton<TZButton>(this, "b_modifying", 2002358, "Javító bizonylatok");
    b_cancel = NamedButton<TZButton>(this, "b_cancel", 1000036, "Cancel");
    b_barcode->setVisible(false);
    b_modifying->setVisible(m_czOrSk);
    for (TZButton *b : {b_print_voucher, b_reservations, b_barcode, b_eurocode, b_modifying})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(b_cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(tv, 1);
    layout->addLayout(buttons);
    resize(980, 600);

    // The layout is loaded after the columns exist and under the same name that `done` saves it
    // with. `read_head` and `refresh` run later and set the visibility of the columns that depend
    // on the voucher again, so for those the saved state does not count.
    Tcrm_Data_Mod *crm = Tcrm_Data_Mod::Instance();
    if (crm) {
        crm->LoadGridLayout(QStringLiteral("VIEW_VOUCHER"), tv);
        crm->LoadFormDimensions(this);
    }
    {
        // The box is offered only where the system parameter is on, and then it starts checked.
        // Elsewhere it is hidden and unchecked, so move types 1 and 2 show the voucher's currency
        // and the user cannot change that.
        const QSignalBlocker block(cb_own_currency);
        cb_own_currency->setChecked(dm && dm->GetSysParamFlag(QStringLiteral("bevetjegy_sajat_deviza")));
        cb_own_currency->setVisible(cb_own_currency->isChecked());
    }

    connect(b_cancel, &QPushButton::clicked, this, [this] { reject(); });
    // The button prints in item number order whatever order was set before, because
    // `b_print_voucherClick` reads the items again in the order held by `itemOrder`.
    connect(b_print_voucher, &QPushButton::clicked, this, [this] {
        itemOrder = QStringLiteral("item_no");
        b_print_voucherClick();
    });
    // A move type of 0 is turned into null by `refresh`, which lifts the type filter, so all moves
    // of the voucher are listed on the screen.
    connect(cb_price_changes, &QCheckBox::toggled, this, [this] {
        if (!m_reloading)
            refresh(QStringLiteral("item_no"), 0);
    });
    // The currency choice changes two things: the net value with its currency label, which comes
    // from the head already read, and the price column, which has to be computed anew for the
    // rows.
    connect(cb_own_currency, &QCheckBox::toggled, this, [this] {
        if (m_reloading)
            return;
        showNetValue();
        refresh(QStringLiteral("item_no"), 0);
    });
    connect(b_reservations, &QPushButton::clicked, this,
            [this] { PrintReservationsAfterReceipt(this, voucherId); });
    // Only the answers 7 and 6 print labels, and the last argument tells the two apart; any other
    // answer leaves without printing. The ampersand that marks the shortcut key is taken out of
    // the button text before it is passed to the question.
    connect(b_barcode, &QPushButton::clicked, this, [this] {
        const int answer = BigQuestion(this, 0, 0, 0, true, false, false, 1012992, 0, 1012993, 7, 0, 6, 0,
                                       b_barcode->text().remove(QLatin1Char('&')));
        if (answer == 7 || answer == 6)
            PrintArticleBarcodeLabels(this, nullptr, nullptr, nullptr, voucherId, answer == 7);
    });
    connect(b_eurocode, &QPushButton::clicked, this, [this] { b_eurocodeClick(); });
    connect(b_modifying, &QPushButton::clicked, this,
            [this] { ShowModifyingVouchers(e_number->text().trimmed(), this); });
}

// Prints the return tag for the part in the focused row. Quantity, part number and description
// come from the item row, the date and memo from the voucher's head, and the eurocode and return
// price from a query of its own.
void Tview_voucher_frm::b_eurocodeClick()
{
    if (!m_items->Active() || m_items->RecordCount() == 0)
        return;
    // With no focused row the first one is taken. The grid row is then mapped to its dataset
    // position, and a negative result ends the call.
    const int position = tv->RowPosition(std::max(0, tv->FocusedRowIndex()));
    if (position < 0)
        return;
    const auto value = [&](const char *field) {
        const TField *f = m_items->FindField(QString::fromLatin1(field));
        return f ? m_items->ValueAt(position, f) : QVariant();
    };
    // The exchange data of the part: its eurocode and the price of its return.
    QString eurocode;
    double returnPrice = 0;
    TZRpcClientDBQuery exchange;
    exchange.SetOwner(this);
    if (Tdata_mod *dm = Tdata_mod::Instance())
        exchange.SetSession(dm->GetAppSession());
    // Every column: the exchange return price is kept with the article master's columns.
    exchange.SetSql({QStringLiteral("select * from article where art_id = :art")});
    // The part's id comes from the item row. If no article is found, or a column is absent, the
    // tag is still printed with an empty eurocode or a price of 0.
    qiro::masterdata::SetRegisterParam(exchange, QStringLiteral("art"), value("art_id").toInt());
    try {
        exchange.Open();
        if (exchange.RecordCount() > 0) {
            if (const TField *code = exchange.FindField(QStringLiteral("eurocode")))
                eurocode = exchange.ValueAt(0, code).toString();
            if (const TField *price = exchange.FindField(QStringLiteral("ford_return_price")))
                returnPrice = exchange.ValueAt(0, price).toDouble();
        }
    } catch (const std::exception &e) {
        // When the query fails the user sees the error and no tag is printed, rather than one
        // without the exchange data.
        qiro::masterdata::ShowRegisterError(this, e);
        return;
    }
    // The tag shows a quantity without its sign, so a row with -2 prints 2. It uses `q`, the
    // quantity as queried, and not the `quantity` column that was adjusted for direction.
    PrintReturnPartTag(this, head("cre_date").toDate(), e_number->text().trimmed(), head("memo").toString(),
                       value("art_number").toString(), std::abs(value("q").toDouble()),
                       value("description").toString(), eurocode, returnPrice);
}

Tview_voucher_frm::~Tview_voucher_frm() = default;

// Reads a field of the first head row and gives an invalid `QVariant` when the query is closed or
// empty or the field is unknown. Callers build on this: the value converts to 0 or to an empty
// text, so they need no checks of their own, but a misspelt field name shows up as a blank and not
// as an error.
QVariant Tview_voucher_frm::head(const char *field) const
{
    const TField *f = m_head->Active() ? m_head->FindField(QString::fromLatin1(field)) : nullptr;
    return f && m_head->RecordCount() > 0 ? m_head->ValueAt(0, f) : QVariant();
}

// Only move types 1 and 2 can be shown in the voucher's own currency, and only while the box is
// unchecked. Type 2 unchecked gives false and leads to CURR_VALUE; type 9 gives true whatever the
// box says and leads to VALUE.
bool Tview_voucher_frm::showsHomeCurrency() const
{
    const int moveType = head("movetype_id").toInt();
    return cb_own_currency->isChecked() || (moveType != 1 && moveType != 2);
}

// Shared by the screen and the print call, so the net value on paper follows the same currency
// choice as the window.
double Tview_voucher_frm::shownNetValue() const
{
    return head(showsHomeCurrency() ? "VALUE" : "CURR_VALUE").toDouble();
}

// Value and currency name have to change together. The print also takes its currency name from
// this label, so the label must be current before a voucher is printed.
void Tview_voucher_frm::showNetValue()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool home = showsHomeCurrency();
    e_value->setText(FormatNumberText(QStringLiteral(",##0.00;-,##0.00"), shownNetValue()));
    l_currency->setText(home ? (dm ? dm->DefaultCurrencyData().currency_iso_code : QString())
                             : head("currname").toString());
}

// Reads the head and the first from/to row and sets everything in the window that depends on them.
// It needs `voucherId` and `kind`, and it has to run before `refresh`, because `computeItemFields`
// takes the direction flag from the head. Printing calls it again after an earlier print, so it
// must work repeatedly on the same window.
void Tview_voucher_frm::read_head()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // The index of the language counts from 0 while the statements expect numbers from 1, so index
    // 0 becomes language 1, which is also used when there is no data module.
    const int language = dm ? dm->GetDefLangIndex() + 1 : 1;
    m_head->Close();
    qiro::masterdata::SetRegisterParam(*m_head, QStringLiteral("headid"), voucherId);
    qiro::masterdata::SetRegisterParam(*m_head, QStringLiteral("plang"), language);
    qiro::masterdata::SetRegisterParam(*m_head, QStringLiteral("ptemp"), temporary() ? 1 : 0);
    m_head->Open();

    e_number->setText(head("filing_prefix").toString().trimmed());
    // If the voucher is billed, the invoice number takes the place of the supplier's voucher
    // number in this field. The print does not read the field back; it passes both numbers
    // separately from the head.
    const QString invoiceNumber = head("inv_filing_prefix").toString();
    e_supplier_number->setText(
        (invoiceNumber.isEmpty() ? head("SUPPLY_VOUCHER_NUMBER").toString() : invoiceNumber).trimmed());
    e_prefix->setText(head("prefix_szoveg").toString());
    e_date->setText(qiro::FormatDateText(head("cre_date").toDateTime(),
                                         TFormatSettings::Current().ShortDateFormat,
                                         TFormatSettings::Current()));
    m_memo->setPlainText(head("MEMO").toString());
    e_site->setText(head("site_name").toString());
    e_partner->setText(head("CUS_NAME").toString());
    // The layout of this text matters: postcode and city on the first line, the street on the
    // second. `b_print_voucherClick` splits it at the line break to get the partner's address.
    m_address->setPlainText(CusPostCodeCityLine(head("CUS_POSTCODE").toString(), head("CITY").toString()) +
                            u'\n' + head("CUS_ADDRESS").toString());
    showNetValue();
    const bool seen = m_seesPurchase;
    for (QWidget *w : {static_cast<QWidget *>(e_value), static_cast<QWidget *>(l_value),
                       static_cast<QWidget *>(l_currency)})
        w->setVisible(seen);

    const int moveType = head("movetype_id").toInt();
    // Printing from the button is possible only at the site the voucher belongs to.
    // `PrintMoveVoucher` calls the print method directly and is not bound by this.
    b_print_voucher->setEnabled(dm && head("site_id").toInt() == dm->OwnSiteId());
    // Reservations, barcode labels and price changes belong to a posted voucher's moves.
    b_reservations->setEnabled(!temporary() && MoveVoucherOffersReservations(moveType));
    cb_price_changes->setEnabled(!temporary());
    e_recorder->setText(head("CUS_LINK_NAME").toString());
    // The margin needs both the right to see purchase prices and move type 1 or 2. It is set in
    // both directions here, so it also overrides a saved grid layout.
    tv->ColumnByFieldName(QStringLiteral("akt_margin"))->SetVisible(seen && (moveType == 1 || moveType == 2));
    for (const char *receipt : {"shipment_note_num", "order_reference_num", "supplier_invoice_number"})
        tv->ColumnByFieldName(QString::fromLatin1(receipt))->SetVisible(moveType == 2);
    b_barcode->setVisible(!temporary() &&
                          MoveVoucherOffersBarcodeLabels(
                              moveType, dm ? dm->GetSysParamInt(QStringLiteral("barcodelist_colno")) : 0));

    // Direction and partner from the first item-head row.
    m_itemHead->Close();
    qiro::masterdata::SetRegisterParam(*m_itemHead, QStringLiteral("pid"), voucherId);
    qiro::masterdata::SetRegisterParam(*m_itemHead, QStringLiteral("ptemp"), temporary() ? 1 : 0);
    m_itemHead->Open();
    const auto ih = [this](const char *field) {
        const TField *f = m_itemHead->FindField(QString::fromLatin1(field));
        return f && m_itemHead->RecordCount() > 0 ? m_itemHead->ValueAt(0, f) : QVariant();
    };
    // An empty item head gives null sites and store types of 0. The result is kept for the
    // reversal check and is derived from the voucher's site compared with both sides of its first
    // item row.
    m_direction = MoveVoucherDirection(head("SITE_ID").toInt(), ih("from_site_id"), ih("to_site_id"),
                                       ih("from_storetype_id").toInt(), ih("to_storetype_id").toInt());
    // A reversal posted against its voucher's lines keeps their direction: the voucher it
    // reverses marks it.
    const bool storno = IsStornoMoveVoucher(m_direction, head("IN_OUT_FLAG")) || head("VOU_STD_ID").toInt() > 0;
    // The label doubles as the stored reversal state. The print asks `isHidden`, which reports
    // this explicit setting even when the window was never shown, as in `PrintMoveVoucher`;
    // `isVisible` would be false there.
    l_storno->setVisible(storno);
    const int itemMoveType = ih("movetype_id").toInt();
    m_partnerKind = MovePartnerKind(!head("CUS_ID").isNull(), itemMoveType, ih("WORKER_NAME").toString());
    // For a customer the name and address set above stay as they are. For the other kinds the
    // address is cleared first and the partner is taken from the item row, depending on its move
    // type.
    if (m_partnerKind != mpCustomer) {
        m_address->clear();
        if (itemMoveType == 19 || itemMoveType == 23) {
            e_partner->setText(ih("WORKER_NAME").toString());
        } else if (itemMoveType == 25) {
            e_partner->setText(m_partnerKind == mpWorker ? ih("WORKER_NAME").toString()
                                                         : ih("from_stock_name").toString());
            // The leading line break leaves the first line empty and puts the site's name on the
            // second. The print relies on this: for move type 25 it takes the second line as the
            // site of origin.
            m_address->setPlainText(u'\n' + ih("original_site_name").toString());
        } else if (ih("to_site_id").isNull()) {
            // A move between stores of the site names both stores.
            e_from_store->setText(ih("from_stock_name").toString());
            e_to_store->setText(ih("to_stock_name").toString());
            for (QWidget *w : {static_cast<QWidget *>(l_from_store), static_cast<QWidget *>(e_from_store),
                               static_cast<QWidget *>(l_to_store), static_cast<QWidget *>(e_to_store)})
                w->setVisible(true);
            // A reversal names the site the goods came from and any other move the site they go
            // to. The address has nothing to say within one site, so its box is hidden.
            e_partner->setText(ih(storno ? "SFNAME" : "STNAME").toString());
            m_address->setVisible(false);
        } else {
            e_partner->setText(ih("STNAME").toString());
            m_address->setPlainText(ih("STPOSTCODE").toString() + u' ' + ih("STCITY").toString() + u'\n' +
                                    ih("STADDRESS").toString());
        }
    }
    // The needed texts are in the widgets by now, and nothing reads this query afterwards until
    // the next `read_head` opens it again.
    m_itemHead->Close();
}

// Loads the items in the given order. A `moveType` below 1 lists all types; the print passes the
// head's type instead, so only moves of that type reach the paper. The box of the price changes
// decides which of the two statements is used.
void Tview_voucher_frm::refresh(const QString &order, int moveType)
{
    // While this is set, the toggle handlers of both check boxes do nothing, so a change made
    // during loading cannot start a second load inside the first.
    m_reloading = true;
    // `computeItemFields` adds to this total, so it has to start from zero or a second load would
    // count the rows twice.
    m_sellValueTotal = 0;
    const bool priceChanges = cb_price_changes->isChecked();
    tv->ColumnByFieldName(QStringLiteral("record_create_date"))->SetVisible(priceChanges);
    tv->ColumnByFieldName(QStringLiteral("ceate_user"))->SetVisible(priceChanges);
    Tdata_mod *dm = Tdata_mod::Instance();
    m_items->Close();
    // The query may get a different statement from the one before, so the old parameters go first
    // and are set again after the new text is in place.
    m_items->Params().clear();
    m_items->SetSql(WithMoveVoucherItemOrder(
        priceChanges ? MoveVoucherPriceChangesSql() : MoveVoucherItemsSql(m_czOrSk), order));
    qiro::masterdata::SetRegisterParam(*m_items, QStringLiteral("plang"), dm ? dm->GetDefLangIndex() + 1 : 1);
    qiro::masterdata::SetRegisterParam(*m_items, QStringLiteral("headid"), voucherId);
    qiro::masterdata::SetRegisterParam(*m_items, QStringLiteral("ptemp"), temporary() ? 1 : 0);
    qiro::Param *type = m_items->ParamByName(QStringLiteral("MOVETYPE"));
    // The type is set explicitly because the value may be null, and a null alone does not tell the
    // database that an integer is meant in the comparison.
    type->dataType = qiro::ParamDataTypeOf(QVariant(0));
    type->value = moveType < 1 ? QVariant() : QVariant(moveType);
    qiro::masterdata::SetRegisterParam(*m_items, QStringLiteral("pdec"),
                                       dm ? dm->DefaultCurrencyData().currency_decimal : 2);
    m_items->Open();
    computeItemFields();
    m_reloading = false;
}

// Walks the opened items once, fills the three placeholder columns and sums the selling value.
// Fields are used without a null check, so both item statements have to deliver the names asked
// for here.
void Tview_voucher_frm::computeItemFields()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const int decimals = dm ? dm->DefaultCurrencyData().currency_decimal : 2;
    const QString certified = PartsText(1003904, "Igazolva");
    const QVariant inOut = head("IN_OUT_FLAG");
    const bool own = cb_own_currency->isChecked();
    // Keeps the grid from following the cursor and the edits row by row; it is updated when the
    // controls are enabled again after the loop.
    m_items->DisableControls();
    for (m_items->First(); !m_items->Eof(); m_items->Next()) {
        const auto f = [this](const char *name) { return m_items->FindField(QString::fromLatin1(name)); };
        const int moveType = f("MOVETYPE")->AsInteger();
        const double q = f("Q")->AsFloat();
        // Rounds per line and then adds, so the total equals the sum of the printed lines. With
        // two decimals, two lines of 0.333 give 0.33 + 0.33 = 0.66, while rounding the sum 0.666
        // would give 0.67.
        m_sellValueTotal += Tdata_mod::RoundDecimals(decimals, q * f("SELLPRICE")->AsFloat());
        m_items->Edit();
        f("invno")->SetValue(MoveItemInvoiceText(f("FILING_PREFIX")->AsString(), moveType, q,
                                                 f("CERTIFIED_QUANTITY")->Value(), certified));
        // The sign shown depends on the row's own direction, taken from its store types, together
        // with the voucher's flag. The queried `q` stays unchanged, since the total above and the
        // return tag use it.
        f("quantity")
            ->SetValue(MoveItemQuantity(
                q, MoveRowDirection(f("FROM_STORETYPE_ID")->AsInteger(), f("TO_STORETYPE_ID")->AsInteger()),
                inOut));
        // The choice is made by the row's move type, not the head's, from the state the currency
        // box had when the loop began.
        f("price")->SetValue(
            f(MoveItemShowsCurrencyPrice(own, moveType) ? "CURR_PRICE" : "DEF_PRICE")->AsFloat());
        m_items->Post();
    }
    // Puts the cursor back on the first row. The print relies on it when it reads the place from
    // the current row after `refresh`.
    m_items->First();
    m_items->EnableControls();
}

// Gathers the head data, reloads the items for paper and prints. The result is that of
// `PrintVoucherFull`, or false when there is no data module. Because it calls `refresh`, the item
// list on the screen afterwards is the printed one, limited to the voucher's move type and in
// print order.
bool Tview_voucher_frm::b_print_voucherClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    const int moveType = head("movetype_id").toInt();
    const int printKind = MoveVoucherPrintKind(head("prefix_group_id").toInt(), moveType);
    // After an earlier print the head is read again, so that the stored print count and whatever
    // else has changed on the server are current for the next one.
    if (printed)
        read_head();

    tvheadrec h;
    // Move type 11 is printed in the customer's invoice language if one is set, that is, above 0;
    // other types use the program's language.
    h.printLanguage = moveType == 11 && head("inv_lang_id").toInt() > 0 ? head("inv_lang_id").toInt()
                                                                        : dm->GetDefLangIndex() + 1;
    h.defaultFormatId = head("default_format_id").toInt();
    h.voucherFormatId = head("voucher_format_id").toInt();
    h.prefixGroup = head("prefix_group_id").toInt();
    h.prefix = head("prefix_id").toString().trimmed();
    h.year = head("prefix_year").toInt();
    h.serial = head("prefix_serial").toInt();
    h.voucherNumber = head("filing_prefix").toString().trimmed();
    // A null flag must not be turned into 0, which would be a direction of its own, so the field
    // is then left at its initial value.
    if (!head("in_out_flag").isNull())
        h.direction = head("in_out_flag").toInt();
    h.singleCopy = head("nyomtatas_sz").toInt();
    h.voucherDate = head("cre_date").toDateTime();
    h.customerTaxNumber = head("cus_cessnum").toString().trimmed();
    // The address comes from the window because `read_head` has already chosen between customer,
    // worker and site there. `value` gives an empty text for a line that is not there, so a
    // cleared address box causes no trouble.
    const QStringList address = m_address->toPlainText().split(u'\n');
    const TMovePartnerAddress partner = SplitMovePartnerAddress(address.value(0), address.value(1));
    h.customerZip = partner.postcode;
    h.customerCity = partner.city;
    h.customerStreet = partner.street;
    h.customerPhone = head("cus_telno").toString();
    h.issuedBy = head("CUS_LINK_NAME").toString();
    h.contactPersonNumber = head("CUS_LINK_PERSON_NUMBER").toString();
    FillOwnCompany(h);
    h.customerName = e_partner->text();
    h.memo = head("memo").toString();
    h.workOrderPrefix = head("WKF_PREFIX").toString();
    h.workOrderYear = head("WKF_YEAR").toInt();
    h.workOrderSerial = head("WKF_SERIAL").toInt();
    h.invoiceNumber = head("inv_filing_prefix").toString();
    h.documentNumber = head("supply_voucher_number").toString();
    h.prefixText = head("prefix_szoveg").toString().trimmed();
    h.customerCode = head("cus_code").toString();
    h.currencyName = l_currency->text();
    const QString excise = head("excise_number").toString();
    const QString licence = head("business_license_number").toString();
    // Either source is enough: the mark on the voucher itself or the system parameter, which turns
    // it on for all vouchers.
    h.exciseGoods = head("excise_voucher").toInt() > 0 ||
                    dm->GetSysParamInt(QStringLiteral("customer_excise_number_enabled")) > 0;
    h.extraFields.insert(QStringLiteral("site_of_origin"), moveType == 25 ? address.value(1) : QString());
    h.extraFields.insert(QStringLiteral("cus_ksh_ico"), head("cus_ksh_ico").toString().trimmed());
    h.extraFields.insert(QStringLiteral("own_registration_number"), dm->OwnSiteData().corporate_registration_number);
    // The business licence number stands in when there is no excise number. The label next to it
    // is chosen from the same two values, so it can say which one is printed.
    h.extraFields.insert(QStringLiteral("excise_number"), excise.isEmpty() ? licence : excise);
    h.extraFields.insert(QStringLiteral("excise_label"),
                         MoveVoucherExciseLabel(head("in_out_flag"), excise, licence));
    for (const char *field :
         {"vin_number", "first_install_date", "car_km", "motor_serial", "lic_plate_num", "cartype_desc",
          "wkf_id", "vou_std_id", "payer_name", "owner_name", "order_name", "movetype_id"})
        h.extraFields.insert(QString::fromLatin1(field), head(field).toString());
    // Only move types 1 and 2 carry a rate and a value in another currency. The other types get
    // "0" and an empty currency name as extra fields, and the numeric members set below keep their
    // initial values.
    const bool currency = moveType == 1 || moveType == 2;
    h.extraFields.insert(QStringLiteral("rate"), currency ? head("RATE").toString() : QStringLiteral("0"));
    h.extraFields.insert(QStringLiteral("value"), currency ? head("VALUE").toString() : QStringLiteral("0"));
    h.extraFields.insert(QStringLiteral("curr_value"),
                         currency ? head("CURR_VALUE").toString() : QStringLiteral("0"));
    h.extraFields.insert(QStringLiteral("currname"), currency ? head("currname").toString() : QString());
    if (currency) {
        h.rate = head("RATE").toDouble();
        h.homeTotal = head("VALUE").toDouble();
        h.documentTotal = head("CURR_VALUE").toDouble();
        h.documentCurrency = head("currname").toString().trimmed();
    }
    h.vin = head("vin_number").toString();
    h.engineNumber = head("motor_serial").toString();
    h.plate = head("lic_plate_num").toString();
    h.vehicleType = head("cartype_desc").toString();
    h.mileage = head("car_km").toInt();
    h.firstRegistration = head("first_install_date").toDateTime();
    h.payerName = head("payer_name").toString();
    h.ownerName = head("owner_name").toString();
    h.ordererName = head("order_name").toString();
    h.siteOfOrigin = moveType == 25 ? address.value(1) : QString();
    h.customerStatNumber = head("cus_ksh_ico").toString().trimmed();
    h.customerExciseNumber = excise.isEmpty() ? licence : excise;
    h.customerExciseLabel = MoveVoucherExciseLabel(head("in_out_flag"), excise, licence);

    {
        // The paper lists the normal items, not the price changes. Without the blocker, unchecking
        // the box would run `refresh` through its handler with the wrong order and type, just
        // before the right call below.
        const QSignalBlocker block(cb_price_changes);
        cb_price_changes->setChecked(false);
    }
    // The order comes from `itemOrder`, so callers have to set it before printing. This call also
    // computes the selling total anew, which is why the total is dropped only after it.
    refresh(itemOrder, moveType);
    // The place printed is that of the first item row for the moves that name one.
    const TField *toPlace = m_items->FindField(QStringLiteral("TO_PLACE"));
    const TField *fromPlace = m_items->FindField(QStringLiteral("FROM_PLACE"));
    if (moveType == 19 || moveType == 23 || moveType == 26)
        h.extraFields.insert(QStringLiteral("place"), toPlace ? toPlace->AsString() : QString());
    else if (moveType == 25)
        h.extraFields.insert(QStringLiteral("place"), fromPlace ? fromPlace->AsString() : QString());
    // A selling total of 0 goes to the print when the voucher's prefix does not ask for selling
    // prices.
    if (head("print_sellprice").toString().isEmpty())
        m_sellValueTotal = 0;

    TDataSource *copyTexts =
        Tbase_datas_modul::Instance() ? Tbase_datas_modul::Instance()->GetCopyTextDS(h.prefix) : nullptr;
    // VAT and net are in the home currency whatever the window shows, and the gross passed on is
    // their sum: a net of 100 with 27 VAT gives 127. The net value shown in the window is passed
    // as a separate argument.
    const double vat = head("VAT_VALUE").toDouble();
    const double net = head("VALUE").toDouble();
    // A temporary voucher's print is no print of a posted voucher: it is not counted.
    printed =
        PrintVoucherFull(h, m_items.get(), copyTexts ? copyTexts->DataSet() : nullptr, nullptr,
                         temporary() ? 0 : voucherId, printKind, shownNetValue(), vat, vat + net,
                         m_sellValueTotal, !l_storno->isHidden(), true, directPrint, l_currency->text(),
                         m_partnerKind, 0, dm->GetSysParamFlag(QStringLiteral("Not_print_price_intvoucher")));
    // The package list depends on a setting of the prefix and needs a posted voucher, because it
    // is looked up by the voucher id. It does not depend on the result of the voucher's own print.
    if (head("csomag_lista").toInt() > 0 && !temporary())
        PrintPackageList(this, voucherId, directPrint);
    return printed;
}

// Hands the main window's shortcut a function and not a text, so the part number is looked up only
// if it is asked for. With no row in focus the function returns an empty text. Keys that are not
// the shortcut go on to the base form.
void Tview_voucher_frm::keyPressEvent(QKeyEvent *event)
{
    // The main window's part-information key asks about the current row's part.
    const auto part = [this] {
        TZcxGridDBColumn *number = tv->ColumnByFieldName(QStringLiteral("ART_NUMBER"));
        const int row = tv->FocusedRowIndex();
        return number && row >= 0 && row < tv->RowCount() ? tv->CellText(row, number->Index()) : QString();
    };
    if (!ShowPartInfoOnShortcut(event, part))
        TZForm::keyPressEvent(event);
}

// Saves the window's size and the grid layout on the way out, whichever way the dialog ends. The
// flag is set before the attempt, so a failed save is not tried again if `done` runs a second
// time.
void Tview_voucher_frm::done(int result)
{
    if (!m_saved) {
        m_saved = true;
        try {
            if (Tcrm_Data_Mod *crm = Tcrm_Data_Mod::Instance()) {
                crm->SaveFormDimensions(this, QString(), true);
                crm->SaveGridLayout(QStringLiteral("VIEW_VOUCHER"), tv);
            }
        } catch (const Exception &) {
            // The window closes all the same; only its size and layout are not kept.
        }
    }
    TZForm::done(result);
}

// Shows the voucher modally and returns when the window is closed. The id and the kind have to be
// set before `read_head`, since both go into its query parameters. Without an owner the active
// window becomes the parent, so the dialog stays in front of it.
void ViewMoveVoucher(int voucherId, QWidget *owner, TMoveVoucherKind kind)
{
    Tview_voucher_frm w(owner ? owner : QApplication::activeWindow());
    w.voucherId = voucherId;
    w.kind = kind;
    w.read_head();
    w.refresh(QStringLiteral("item_no"), 0);
    w.exec();
}

// Prints without showing the window: it is built and filled but never executed, so `done` does not
// run and neither size nor layout is saved. The result tells whether the voucher was printed.
bool PrintMoveVoucher(QWidget *sender, int voucherId, bool directPrint, const QString &order,
                      TMoveVoucherKind kind)
{
    Tview_voucher_frm w(sender ? sender : QApplication::activeWindow());
    w.printMode = true;
    w.directPrint = directPrint;
    w.voucherId = voucherId;
    w.kind = kind;
    // The order is put through `MoveVoucherItemOrder` first and the result stored, because both
    // the load below and the one inside the print use it.
    w.itemOrder = MoveVoucherItemOrder(order);
    w.read_head();
    // The items are limited to the head's move type from the start, the same filter the print
    // applies. If the field is absent, 0 is passed and no type is filtered out.
    w.refresh(w.itemOrder, w.q_head()->FindField(QStringLiteral("movetype_id"))
                               ? w.q_head()->FieldByName(QStringLiteral("movetype_id"))->AsInteger()
                               : 0);
    return w.b_print_voucherClick();
}
