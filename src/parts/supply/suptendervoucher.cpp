/*
 * Edits a supplier tender as a temporary voucher and has the server write it back. Setup copies a
 * written tender into the temporary tables or starts an empty voucher; read_head fills the fields
 * and qmem_reread the lines. Lines are then changed directly in the temporary voucher, while head
 * fields stay in the widgets until write_head saves them. b_OkClick saves the head, calls the
 * server's write and may print; closeproc drops or keeps the temporary voucher. Most steps depend
 * on m_tempHeadId, which is 0 until the voucher has a row, and on m_currentItem, the line in
 * focus.
 */
#include "parts/supply/suptendervoucher.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "crm/customerevents.h"
#include "documents/output/bigquestion.h"
#include "documents/print/voucherprint.h"
#include "masterdata/register/masterregister.h"
#include "partners/customerselect.h"
#include "parts/common/partsservices.h"
#include "parts/common/partstext.h"
#include "parts/common/tempvoucherform.h"
#include "parts/common/tendervoucherparts.h"
#include "parts/tender/tenderhead.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/recordlock.h"
#include "shell/sessionrecords.h"
#include "shell/tempvoucherrecords.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

using qiro::parts::PartsText;
using namespace qiro::workshop;
namespace md = qiro::masterdata;

namespace {

// Two locks for two things: the temporary voucher being edited and the written tender it was
// copied from. Changing a written tender takes both, a new one takes just the first, viewing takes
// none.
const char *const kTempLock = "MOVE_TEMP_HEAD";
const char *const kTenderLock = "SUP_TENDER_HEAD";

// The tender lines: article lines with their value and tax, free-text lines with their memo
// as the description and nothing to add; a line of the tender taken out keeps its row as
// "Storno".
QString stvItemsSql(bool oneItem)
{
    // The tax rate is the line's own, else the article's, else 0. The gross price is per unit, and
    // a quantity of 0 gives 0 instead of a division by zero. With no decimals, 3 pieces at 100 and
    // 27 percent tax give a value of 300, a tax of 81 and a gross price of 381 / 3 = 127.
    // original_id comes as 0 and not null for a line that is not in the tender yet, which
    // delete_item tests.
    return QStringLiteral(
               "select t.temp_id, t.temptype_id, t.item_no, t.art_id, case when t.temptype_id = 8 then null "
               "else "
               "a.art_number end art_number, case when t.temptype_id = 8 then 0 else round(t.quantity * "
               "t.price, "
               ":pdec) end value, case when t.temptype_id = 8 then 0 else coalesce(t.tax_rate, "
               "get_taxrate(a.tax_id), "
               "0) end tax_rate, case when t.temptype_id = 8 then 0 else round(round(t.quantity * t.price, "
               ":pdec) * "
               "coalesce(t.tax_rate, get_taxrate(a.tax_id), 0), :pdec) / 100 end tax_value, case when "
               "t.temptype_id = "
               "8 or coalesce(t.quantity, 0) = 0 then 0 else (round(t.quantity * t.price, :pdec) + "
               "round(round("
               "t.quantity * t.price, :pdec) * coalesce(t.tax_rate, get_taxrate(a.tax_id), 0), :pdec) / 100) "
               "/ "
               "t.quantity end brutto_price, t.tax_id, case when t.temptype_id = 8 then t.memo else "
               "coalesce(t.description, artname(:langid, t.art_id)) end description, case when t.temptype_id "
               "= 8 then "
               "0 else t.quantity end quantity, case when t.temptype_id = 8 then 0 else t.price end price, "
               "t.memo, "
               "coalesce(t.original_id, 0) original_id, t.unit_id, case when t.temptype_id = 8 then null "
               "else "
               "paramsname('ART_UNIT', :langid, t.unit_id) end unitname, case when t.deleted is not null "
               "then "
               "'Storno' end strno from move_temp_item t left join article a on a.art_id = t.art_id where ") +
           (oneItem ? QStringLiteral("t.temp_id = :tempid") : QStringLiteral("t.temp_head_id = :headid")) +
           QStringLiteral(" order by t.item_no");
}

} // namespace

Tsup_ten_vou_frm::Tsup_ten_vou_frm(QWidget *owner) : TTenderVoucherForm(owner)
{
    SetName(QStringLiteral("sup_ten_vou_frm"));
    setWindowTitle(PartsText(1011403, "Szállítói árajánlat"));

    ce_cus_name = new TZComboEdit(this);
    ce_cus_name->setObjectName(QStringLiteral("ce_cus_name"));
    l_address1 = new QLabel(this);
    l_address2 = new QLabel(this);
    l_own = new QLabel(this);
    l_own->setObjectName(QStringLiteral("l_own"));
    ZSpb_cusevents = WsButton(this, "ZSpb_cusevents", 0, QStringLiteral("!"));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    // The number is not typed. write_head reads it back from this box and compares it with
    // m_prefix to tell a full number from a bare prefix.
    Edit2->setReadOnly(true);
    de_date = new QDateEdit(this);
    de_date->setObjectName(QStringLiteral("de_date"));
    de_date->setCalendarPopup(true);
    e_memo = new QLineEdit(this);
    e_memo->setObjectName(QStringLiteral("e_memo"));
    tv = new TZcxGridDBTableView(this);
    tv->setObjectName(QStringLiteral("tv"));
    // The grid shows the lines only; changes go through the item dialog, which writes to the
    // temporary voucher.
    tv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (const auto &[field, caption] :
         {std::pair{"ITEM_NO", "Tételszám"}, std::pair{"ART_NUMBER", "Finis kód"},
          std::pair{"DESCRIPTION", "Cikk megnevezés"}, std::pair{"QUANTITY", "Rendelt menny."},
          std::pair{"UNITNAME", "Mértékegység"}, std::pair{"PRICE", "Nettó ár"},
          std::pair{"STRNO", "Storno"}}) {
        TZcxGridDBColumn *column = tv->CreateColumn();
        column->SetFieldName(QString::fromLatin1(field));
        column->SetCaption(PartsText(0, caption));
    }
    tv->SetDataSource(m_source.get());
    qiro::parts::MakeTenderTotals(this, ne_netto, ne_afa, ne_brutto);
    b_new = WsButton(this, "b_new", 0, QStringLiteral("Új tétel"));
    b_modify = WsButton(this, "b_modify", 2050022, QStringLiteral("Modify"));
    b_delete = WsButton(this, "b_delete", 1003923, QStringLiteral("Delete"));
    b_delete_all = WsButton(this, "b_delete_all", 0, QStringLiteral("Összes törlése"));
    b_print = WsButton(this, "b_print", 0, QStringLiteral("Nyomtatás"));
    b_Ok = WsButton(this, "b_Ok", 0, QStringLiteral("Ok"));
    b_cancel = WsButton(this, "b_cancel", 1000036, QStringLiteral("Cancel"));
    chk_print_after = new QCheckBox(PartsText(1094630, "Print after write"), this);
    chk_print_after->setObjectName(QStringLiteral("chk_print_after"));
    // Never shown: the box just carries the prefix's autoprint setting from Setup to b_OkClick.
    chk_print_after->hide();

    auto *head = new QFormLayout;
    auto *supplier = new QHBoxLayout;
    supplier->addWidget(ce_cus_name, 1);
    supplier->addWidget(ZSpb_cusevents);
    head->addRow(PartsText(0, "Szállító"), supplier);
    head->addRow(QString(), l_address1);
    head->addRow(QString(), l_address2);
    head->addRow(PartsText(0, "Bizonylatszám"), Edit2);
    head->addRow(PartsText(0, "Dátum"), de_date);
    head->addRow(PartsText(0, "Megjegyzés"), e_memo);
    auto *top = new QHBoxLayout;
    top->addLayout(head, 1);
    top->addWidget(l_own);
    auto *sums = new QHBoxLayout;
    sums->addWidget(new QLabel(PartsText(0, "Tételek összesen"), this));
    for (const auto &[caption, edit] :
         {std::pair{"Netto", ne_netto}, std::pair{"Áfa", ne_afa}, std::pair{"Brutto", ne_brutto}}) {
        sums->addWidget(new QLabel(PartsText(0, caption), this));
        sums->addWidget(edit);
    }
    sums->addStretch(1);
    auto *buttons =
        qiro::parts::VoucherButtonRow({b_new, b_modify, b_delete, b_delete_all, b_print}, {b_Ok, b_cancel});
    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(tv, 1);
    main->addLayout(sums);
    main->addLayout(buttons);

    connect(ce_cus_name, &TZCustomComboEdit::OnButtonClick, this, [this] { ChooseSupplier(); });
    // Typing makes the chosen supplier invalid, so the id and the address go at once; otherwise
    // the old supplier could be written under a new name. Names set by code do not raise
    // textEdited and so keep their id.
    connect(ce_cus_name, &QLineEdit::textEdited, this, [this] {
        ForgetChosenCustomer(m_supplierId, ce_cus_name, nullptr, ZSpb_cusevents);
        l_address1->clear();
        l_address2->clear();
        // The search starts by itself after the installation's number of typed characters.
        const int autoChars = WsInt(QStringLiteral("auto_cussearch_char"));
        // With 3 set, the third character opens the chooser, and so does each further one while
        // the text stays that long; 0 turns this off.
        if (autoChars > 0 && ce_cus_name->text().size() >= autoChars)
            ChooseSupplier();
    });
    // Leaving the box with text but no supplier asks for one, except when the focus went to
    // Cancel, where the user wants to get out.
    connect(ce_cus_name, &QLineEdit::editingFinished, this, [this] {
        if (m_supplierId == 0 && !ce_cus_name->text().trimmed().isEmpty() && !b_cancel->hasFocus())
            ChooseSupplier();
    });
    connect(ZSpb_cusevents, &QPushButton::clicked, this, [this] {
        if (m_supplierId > 0)
            ShowCustomerEvents(m_supplierId);
    });
    // The current line follows the focused row; ItemScrolled keeps m_currentItem and the buttons
    // in step with it.
    connect(tv, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { ItemScrolled(); });
    connectItemGrid(tv);
    resize(900, 600);
}

Tsup_ten_vou_frm::~Tsup_ten_vou_frm() = default;

QVariant Tsup_ten_vou_frm::ItemValue(const char *field) const
{
    if (!Q_item->Active() || Q_item->RecordCount() == 0)
        return {};
    const TField *f = Q_item->FindField(QString::fromLatin1(field));
    return f ? f->Value() : QVariant();
}

// Loading comes first because write_temp supplies the m_tempHeadId that the next step branches on.
// False means the window must not be run: the tender or the temporary voucher is held by someone
// else, or the copy failed.
bool Tsup_ten_vou_frm::Setup(const TSupplierTenderArgs &args)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    m_tempHeadId = args.tempHeadId;
    m_supplierId = args.supplierId;
    m_editable = args.editable;
    m_prefix = args.prefix;
    m_loadedTender = args.tenderId;
    m_tenderId = args.tenderId;
    if (m_loadedTender > 0 && !write_temp())
        return false;
    // A new voucher has no row in the temporary tables yet; b_newClick makes it with the first
    // line. Until then the number box holds the prefix alone and the date is the server's, not
    // that of the workstation.
    if (m_tempHeadId <= 0) {
        b_print->hide();
        Edit2->setText(m_prefix);
        de_date->setDate(dm->GetServerDateTime().date());
        if (m_supplierId > 0)
            ShowSupplier();
    } else {
        // The head is read before the lock is taken, since the lock is given the number that
        // read_head puts into Edit2.
        read_head();
        if (m_editable) {
            m_tempLock =
                std::make_unique<TRecordLock>(QString::fromLatin1(kTempLock), m_tempHeadId, Edit2->text(),
                                              PartsText(0, "A bizonylatot más szerkeszti!"), dm);
            if (!m_tempLock->Locked())
                return false;
        }
    }
    qmem_reread();
    // Any non-empty autoprint value of the prefix turns printing after the write on. m_prefix has
    // to be final by now: it comes from the arguments for a new tender and from read_head for an
    // existing voucher.
    chk_print_after->setChecked(!WsRow(QStringLiteral("select autoprint from prefix where prefix_value = :p"),
                                       {{QStringLiteral("p"), m_prefix}})
                                     .value(QStringLiteral("AUTOPRINT"))
                                     .toString()
                                     .isEmpty());
    b_new->setEnabled(m_editable);
    b_delete_all->setEnabled(m_editable);
    ce_cus_name->setReadOnly(!m_editable);
    return true;
}

// Copies the written tender into the temporary tables and leaves the copy's id in m_tempHeadId.
// Setup has already made sure that the data module exists.
bool Tsup_ten_vou_frm::write_temp()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString number =
        WsRow(QStringLiteral(
                  "select prefix_str(ten_prefix, ten_year, ten_serial) filing_prefix from sup_tender_head "
                  "where ten_id = :t"),
              {{QStringLiteral("t"), m_loadedTender}})
            .value(QStringLiteral("FILING_PREFIX"))
            .toString()
            .trimmed();
    if (m_editable) {
        // The lock comes before the copy, so the lines are not read while another user is changing
        // the tender. A view takes no lock and so does not keep others from editing.
        m_tenderLock = std::make_unique<TRecordLock>(QString::fromLatin1(kTenderLock), m_loadedTender, number,
                                                     PartsText(0, "A bizonylatot más szerkeszti!"), dm);
        if (!m_tenderLock->Locked())
            return false;
    }
    return qiro::parts::ReadTenderTemp(
        QStringLiteral("READ_SUP_TENDER"),
        {{QStringLiteral("pid"), m_loadedTender}, {QStringLiteral("puser"), dm->LoggedUserData().id}},
        m_tempHeadId);
}

// Fills the fields from the temporary head and overwrites what they held. It also sets m_prefix,
// m_supplierId and m_tenderId, so the window's state follows the stored row and not the arguments
// it was opened with.
void Tsup_ten_vou_frm::read_head()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QVariantMap h = WsRow(
        QStringLiteral(
            "select t.prefix_id, t.prefix_year, t.prefix_serial, t.customer, t.cre_date, t.memo, "
            "t.original_id, c.cus_name, c.cus_city, c.cus_postcode, c.cus_address from move_temp_head t left "
            "join customer c on c.cus_id = t.customer where t.temp_head_id = :headid"),
        {{QStringLiteral("headid"), m_tempHeadId}});
    // The row's keys are in upper case, so the names are raised before the lookup.
    const auto v = [&h](const char *name) { return h.value(QString::fromLatin1(name).toUpper()); };
    m_prefix = v("prefix_id").toString().trimmed();
    // Without a serial the tender has no number yet and the prefix alone is shown. write_head
    // depends on this: text equal to m_prefix means a new tender.
    if (v("prefix_serial").toInt() <= 0) {
        Edit2->setText(m_prefix);
    } else {
        QString number;
        if (dm)
            dm->GetPrefixStr(m_prefix, v("prefix_year").toInt(), v("prefix_serial").toInt(), number);
        Edit2->setText(number);
    }
    ce_cus_name->setText(v("cus_name").toString());
    l_address1->setText(v("cus_postcode").toString() + QLatin1Char(' ') + v("cus_city").toString());
    l_address2->setText(v("cus_address").toString());
    m_supplierId = v("customer").toInt();
    ZSpb_cusevents->setEnabled(m_supplierId > 0);
    de_date->setDate(v("cre_date").toDateTime().date());
    e_memo->setText(v("memo").toString());
    // original_id links the copy to its written tender; 0 means there is none yet, and then there
    // is nothing to print from the button either.
    m_tenderId = v("original_id").toInt();
    b_print->setVisible(m_tenderId > 0);
}

// Saves the head fields into the temporary voucher. With no voucher yet it creates one, and
// b_newClick and b_printClick count on m_tempHeadId being set afterwards.
bool Tsup_ten_vou_frm::write_head()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    TMoveTempHead h;
    h.memo = e_memo->text();
    h.originalId = m_tenderId;
    h.prefix = Edit2->text().trimmed();
    // The number of a written tender goes back as its parts, a new one's as its prefix alone.
    QString prefix;
    int year = 0, serial = 0;
    // With the prefix ST, a box showing just ST is sent as it is, while a full number of 2024 with
    // serial 15 goes back as ST, 2024 and 15. Without the split the whole number would land in the
    // prefix field.
    if (h.prefix != m_prefix && dm->SplitVoucherNumber(h.prefix, prefix, year, serial, false)) {
        h.prefix = prefix;
        h.prefixYear = year;
        h.prefixSerial = serial;
    }
    h.customer = m_supplierId;
    // The tender carries a date without a time of day, so midnight is stored.
    h.creDate = de_date->date().startOfDay();
    h.siteId = dm->OwnSiteData().id;
    return dm->WriteMoveTempHeadBasic(m_tempHeadId, dm->LoggedUserData().id, h);
}

// Reads the lines again after a change and puts the focus back. Callers steer it through
// m_currentItem: a line's id keeps or selects that line, 0 lets the list start at its first row.
void Tsup_ten_vou_frm::qmem_reread()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // Opening moves to the first line: the current one stays current.
    const int keep = m_currentItem;
    // Closed even when there is no temporary voucher, so that a new tender shows an empty list.
    Q_item->Close();
    if (m_tempHeadId > 0) {
        Q_item->SetSql({stvItemsSql(false)});
        md::SetRegisterParam(*Q_item, QStringLiteral("langid"), WsLangId());
        md::SetRegisterParam(*Q_item, QStringLiteral("headid"), m_tempHeadId);
        // The same number of decimals as the default currency is used for rounding the values; 2
        // stands in when there is no data module.
        md::SetRegisterParam(*Q_item, QStringLiteral("pdec"),
                             dm ? dm->DefaultCurrencyData().currency_decimal : 2);
        md::OpenRegisterQuery(this, *Q_item);
    }
    if (keep > 0 && Q_item->Active() && Q_item->Locate(QStringLiteral("temp_id"), keep, {}))
        m_currentItem = keep;
    else if (tv->RowCount() > 0 && m_currentItem <= 0)
        tv->SetFocusedRowIndex(0);
    refresh();
}

// A line can be changed or deleted, and the tender written, only while the voucher is editable and
// a line is current. Ok is thus off when the list has no line in focus.
void Tsup_ten_vou_frm::ItemScrolled()
{
    m_currentItem = ItemValue("temp_id").toInt();
    const bool item = m_editable && m_currentItem > 0;
    b_modify->setEnabled(item);
    b_delete->setEnabled(item);
    b_delete_all->setEnabled(item);
    b_Ok->setEnabled(item);
}

void Tsup_ten_vou_frm::ChooseSupplier()
{
    // Starts from the present supplier, and the member changes only when the choice is confirmed,
    // so giving up keeps both the id and the address.
    int chosen = m_supplierId;
    if (ChooseCustomer(chosen, ce_cus_name, nullptr, ZSpb_cusevents)) {
        m_supplierId = chosen;
        ShowSupplier();
    }
}

// The address is read anew by the id and not taken from the chooser, so name and address belong to
// the same customer. For an id that is not found the fields become empty.
void Tsup_ten_vou_frm::ShowSupplier()
{
    const QVariantMap c =
        WsRow(QStringLiteral("select cus_name, cus_postcode, cus_city, cus_address from customer "
                             "where cus_id = :c"),
              {{QStringLiteral("c"), m_supplierId}});
    ce_cus_name->setText(c.value(QStringLiteral("CUS_NAME")).toString());
    l_address1->setText(c.value(QStringLiteral("CUS_POSTCODE")).toString() + QLatin1Char(' ') +
                        c.value(QStringLiteral("CUS_CITY")).toString());
    l_address2->setText(c.value(QStringLiteral("CUS_ADDRESS")).toString());
    ZSpb_cusevents->setEnabled(m_supplierId > 0);
}

void Tsup_ten_vou_frm::b_newClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !m_editable)
        return;
    // The first line needs a head to hang on, so the voucher is created here and locked at once.
    // read_head then shows the head as it was stored.
    if (m_tempHeadId <= 0) {
        if (!write_head())
            return;
        read_head();
        m_tempLock =
            std::make_unique<TRecordLock>(QString::fromLatin1(kTempLock), m_tempHeadId, Edit2->text(),
                                          PartsText(0, "A bizonylatot más szerkeszti!"), dm);
    }
    // Lines are entered one after the other: the loop goes on while the dialog asks for the next
    // and ends when it is given up or returns no line id.
    for (;;) {
        TSupplierOrderItemEdit request;
        request.owner = this;
        request.tempHeadId = m_tempHeadId;
        request.newItem = true;
        // A new line follows the last one.
        request.itemNo = 1;
        const TField *number = Q_item->Active() ? Q_item->FindField(QStringLiteral("item_no")) : nullptr;
        for (int row = 0; number && row < Q_item->RecordCount(); ++row)
            request.itemNo = std::max(request.itemNo, Q_item->ValueAt(row, number).toInt() + 1);
        request.supplierPriceKind = dm->GetSysParamInt(QStringLiteral("supplier_price"));
        request.orderState = -1;
        // The item dialog is shared with the supplier orders; this tells it that the line belongs
        // to a tender.
        request.tender = true;
        if (!TPartsServices::EditSupplierOrderItem(request) || request.itemId <= 0)
            break;
        // Set before the reread, so that qmem_reread puts the focus on the line just added.
        m_currentItem = request.itemId;
        qmem_reread();
        if (!request.addNext)
            break;
    }
}

// The enabled state of the button is the test for an editable voucher with a current line, and it
// holds for the other ways into this method too. m_currentItem is left alone, so the changed line
// stays in focus after the reread.
void Tsup_ten_vou_frm::b_modifyClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !b_modify->isEnabled())
        return;
    TSupplierOrderItemEdit request;
    request.owner = this;
    request.tempHeadId = m_tempHeadId;
    request.itemId = m_currentItem;
    request.itemNo = ItemValue("item_no").toInt();
    request.articleId = ItemValue("art_id").toInt();
    request.unitId = ItemValue("unit_id").toInt();
    request.quantity = ItemValue("quantity").toDouble();
    request.price = ItemValue("price").toDouble();
    request.memo = ItemValue("memo").toString();
    request.partText =
        ItemValue("art_number").toString() + QLatin1Char(' ') + ItemValue("description").toString();
    // A free-text line has no article and therefore no stock to ask for.
    request.freeStock = request.articleId > 0 ? dm->GetPartFreeStock(request.articleId) : 0;
    request.orderRowId = ItemValue("original_id").toInt();
    request.supplierPriceKind = dm->GetSysParamInt(QStringLiteral("supplier_price"));
    request.orderState = -1;
    request.tender = true;
    if (!TPartsServices::EditSupplierOrderItem(request))
        return;
    qmem_reread();
    tv->setFocus();
}

// Deletes the current line and reports whether that worked; the list still shows the old state
// until the caller rereads it. A line added in this voucher, with original_id 0, is removed
// outright.
bool Tsup_ten_vou_frm::delete_item()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || m_currentItem <= 0)
        return false;
    // A line of the tender is only flagged, so the write takes it out of the tender.
    const bool markOnly = ItemValue("original_id").toInt() != 0;
    // A failed delete is shown to the user and turned into false, which lets b_delete_allClick
    // stop at that line instead of repeating the message for the rest.
    try {
        dm->DeleteMoveTempItem(m_currentItem, markOnly);
    } catch (const std::exception &e) {
        WsMessage(0, PartsText(1001097, "A tétel törlése nem sikerült!") + QLatin1Char('\n') +
                         QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

void Tsup_ten_vou_frm::b_deleteClick()
{
    if (!b_delete->isEnabled() || !WsAsk(1003450, QStringLiteral("Biztos hogy törli a rekordot?")))
        return;
    // The position has to be noted now, because the reread moves the focus.
    const int row = tv->FocusedRowIndex();
    delete_item();
    // The deleted id must not be looked for again in the reread.
    m_currentItem = 0;
    qmem_reread();
    // The line that moved up takes the focus. After deleting the last of three lines, row 2 no
    // longer exists among the two left, and the focus stays where the reread put it.
    if (row >= 0 && row < tv->RowCount())
        tv->SetFocusedRowIndex(row);
    refresh();
}

void Tsup_ten_vou_frm::b_delete_allClick()
{
    if (!b_delete_all->isEnabled() || !WsAsk(1003451, QStringLiteral("Biztos hogy törli az összes tételt?")))
        return;
    // The list is not reread inside the loop, so the row numbers stay valid although lines are
    // already gone from the voucher. Focusing a row makes it the current record, from which
    // ItemValue and delete_item read.
    for (int row = 0; row < tv->RowCount(); ++row) {
        tv->SetFocusedRowIndex(row);
        m_currentItem = ItemValue("temp_id").toInt();
        // A line already taken out keeps its row and is not flagged a second time.
        if (!ItemValue("strno").toString().isEmpty())
            continue;
        if (!delete_item())
            break;
    }
    m_currentItem = 0;
    qmem_reread();
}

// Order matters here: the head goes from the fields into the temporary voucher, the server writes
// the tender from that voucher, then the locks are released, and only then is it printed.
void Tsup_ten_vou_frm::b_OkClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !b_Ok->isEnabled())
        return;
    // A tender may be put together without a supplier but not written without one. The focus goes
    // to the box that has to be filled.
    if (m_supplierId <= 0) {
        WsMessage(1004409, QStringLiteral("A szállítót meg kell adni!"));
        ce_cus_name->setFocus();
        return;
    }
    if (!write_head())
        return;
    QVariantMap out;
    try {
        // The server is told to delete the temporary voucher along with the write, and it returns
        // the id of the written tender in tempid.
        out = WsProc(QStringLiteral("WRITE_SUP_TENDER"),
                     {{QStringLiteral("pid"), m_tempHeadId},
                      {QStringLiteral("puser"), dm->LoggedUserData().id},
                      {QStringLiteral("delete_temp"), QStringLiteral("y")}},
                     {QStringLiteral("tempid")});
    } catch (const std::exception &e) {
        // A refusal leaves the voucher and its locks for the user to correct.
        if (!WsShowRefusal(e))
            throw;
        return;
    }
    // Done after the write has succeeded, so no other user can get at the tender or the voucher
    // while the server still works on them.
    qiro::parts::ReleaseTenderLocks(m_tempLock, m_tenderLock, m_tempHeadId);
    m_tenderId = out.value(QStringLiteral("tempid")).toInt();
    qiro::parts::TellTenderWritten(m_tenderId, true);
    if (m_tenderId != 0 && chk_print_after->isChecked()) {
        // Read from the written tables, since the temporary voucher is gone by now and the number,
        // for a new tender, was given by the write.
        const QVariantMap written = WsRow(
            QStringLiteral(
                "select t.ten_prefix prefix_id, t.ten_year prefix_year, t.ten_serial prefix_serial, "
                "t.cre_date, t.memo, t.deadline, t.print_count, t.form_id, c.cus_name, c.cus_city, "
                "c.cus_postcode, c.cus_address, c.ksh_ico cus_ksh_ico, c.inv_lang_id, l.cus_link_name, "
                "l.person_number cus_link_person_number, p.voucher_format_id, p.default_format_id from "
                "sup_tender_head t left join customer c on c.cus_id = t.cus_id left join cus_link l on "
                "l.usr_id = t.usr_id left join prefix p on p.prefix_value = t.ten_prefix where t.ten_id = "
                ":headid"),
            {{QStringLiteral("headid"), m_tenderId}});
        // The lines as the tender now holds them: a cancelled line is not printed.
        TZRpcClientDBQuery lines;
        lines.SetSession(md::RegisterSession());
        lines.SetSql({QStringLiteral("select i.item_no, a.art_number, case when i.temptype_id = 8 then "
                                     "i.memo else artname(:langid, i.art_id) "
                                     "end description, i.quantity, i.price, round(i.quantity * i.price, "
                                     ":pdec) value, paramsname('ART_UNIT', "
                                     ":langid, i.unit_id) unitname, i.art_id, i.memo from sup_tender_item i "
                                     "left join article a on a.art_id = "
                                     "i.art_id where i.sup_tender_head_id = :headid order by i.item_no")});
        md::SetRegisterParam(lines, QStringLiteral("langid"), WsLangId());
        md::SetRegisterParam(lines, QStringLiteral("pdec"), dm->DefaultCurrencyData().currency_decimal);
        md::SetRegisterParam(lines, QStringLiteral("headid"), m_tenderId);
        lines.Open();
        printtender(written, &lines, true);
    }
    m_written = true;
    m_closing = true;
    accept();
}

// Prints from the temporary voucher, so lines changed but not yet written are on the paper. A
// voucher without a stored head gets one first, because the print data are read from there.
void Tsup_ten_vou_frm::b_printClick()
{
    if (m_tempHeadId <= 0 && !write_head())
        return;
    read_head();
    const QVariantMap h = WsRow(
        QStringLiteral(
            "select t.prefix_id, t.prefix_year, t.prefix_serial, t.cre_date, t.memo, t.deadline, "
            "s.print_count, s.form_id, c.cus_name, c.cus_city, c.cus_postcode, c.cus_address, c.ksh_ico "
            "cus_ksh_ico, c.inv_lang_id, l.cus_link_name, l.person_number cus_link_person_number, "
            "p.voucher_format_id, p.default_format_id from move_temp_head t left join customer c on c.cus_id "
            "= t.customer left join cus_link l on l.usr_id = t.usr_id left join sup_tender_head s on "
            "s.ten_id "
            "= t.original_id left join prefix p on p.prefix_value = t.prefix where t.temp_head_id = :headid"),
        {{QStringLiteral("headid"), m_tempHeadId}});
    printtender(h, Q_item.get(), false);
}

// Shared by the printing after the write and by the print button; both build a head row with the
// same field names. printFlags is true only for the former. An empty row means the head was not
// found, and nothing is printed.
bool Tsup_ten_vou_frm::printtender(const QVariantMap &h, TDataSet *items, bool printFlags)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || h.isEmpty())
        return false;
    // An incoming tender: the supplier tender layouts.
    TTenderHeadRec r = qiro::parts::TenderHeadRecord(h, 1);
    // The totals come from the fields of the window and not from the lines passed in, so those
    // fields have to be up to date when this is called.
    m_printed = PrintTender(r, items, m_tenderId, ne_netto->Value(), ne_brutto->Value(), ne_afa->Value(),
                            printFlags, printFlags);
    return m_printed;
}

// Decides what becomes of the temporary voucher; false keeps the window open. Without a stored
// voucher there is nothing to ask or to clean up.
bool Tsup_ten_vou_frm::closeproc()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (m_tempHeadId <= 0 || !dm)
        return true;
    // A copy of a written tender, or one only viewed, is dropped without a question.
    const int answer = !m_editable || m_loadedTender > 0 ? 6 : AskDiscardTempVoucherShort(this);
    // Answer 2 goes back to the voucher, 6 drops it, 7 keeps it for later.
    if (answer == 2)
        return false;
    if (answer == 6) {
        // If the drop fails, the window stays open and the voucher with it.
        if (!qiro::parts::DropTenderTemp(this, m_tempLock, m_tenderLock, m_tempHeadId, 0))
            return false;
    } else if (answer == 7) {
        // The lines of a kept voucher are already stored, but the head fields live in the widgets
        // alone; without this the changes to memo, date and supplier would be lost.
        write_head();
    }
    return true;
}

// A new tender without a supplier starts in the supplier box; with one the focus goes to the
// lines, where Insert and the other grid keys work.
void Tsup_ten_vou_frm::showEvent(QShowEvent *event)
{
    TTenderVoucherForm::showEvent(event);
    (m_supplierId > 0 ? static_cast<QWidget *>(tv) : ce_cus_name)->setFocus();
}

// Runs the voucher modally. True means the tender was written, and just then args.tenderId is
// replaced by its id; a refused opening or a cancelled edit leaves the argument as it came.
bool OpenSupplierTenderVoucher(TSupplierTenderArgs &args, QWidget *owner)
{
    Tsup_ten_vou_frm w(owner ? owner : QApplication::activeWindow());
    if (!w.Setup(args))
        return false;
    w.exec();
    if (w.Written())
        args.tenderId = w.TenderId();
    return w.Written();
}
