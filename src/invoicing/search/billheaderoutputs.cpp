// The invoice header search's outputs and batch actions: the list printed or exported
// with its criteria in words, invoices and envelopes printed, and the selected invoices
// sent to the dealer system, the accounting queue, the manufacturer's CEIP interface,
// the online-invoice queue or the leasing company; the related logs and settlements.

#include "invoicing/search/billheadersearch.h"
#include "base/datetext.h"
#include "invoicing/nav/navexternal.h"
#include "invoicing/nav/navonlineinvoice.h"

#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/rpcmessage.h"
#include "controls/zdbchecklist.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "crm/nameday.h"
#include "documents/formats/formatcalls.h"
#include "framework/sqlbuilders.h"
#include "invoicing/invoicingservices.h"
#include "shell/shareddatamod.h"
#include "invoicing/invoicingwidgets.h"
#include "invoicing/nav/navqueue.h"
#include "invoicing/other/importinvoice.h"
#include "invoicing/other/leaseplanexport.h"
#include "masterdata/attachments/isdocimport.h"
#include "masterdata/register/masterregister.h"
#include "masterdata/sites/versioneddata.h"
#include "partners/documentagent.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/moduleopeners.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>
#include <memory>

namespace inv = qiro::invoicing;

namespace {

// The grid's update block with the hourglass, ended on every path.
class TbhUpdateBlock
{
public:
    // The constructor begins the block and the destructor ends it, so an early return or an
    // exception inside the scope still releases the grid. The view is dereferenced at once and
    // must not be null.
    explicit TbhUpdateBlock(TZcxGridDBTableView *view) : m_view(view) { m_view->BeginUpdateWithCursor(); }
    ~TbhUpdateBlock() { m_view->EndUpdateWithCursor(); }
    // Copying is ruled out because each copy's destructor would end a block that was begun only
    // once.
    TbhUpdateBlock(const TbhUpdateBlock &) = delete;
    TbhUpdateBlock &operator=(const TbhUpdateBlock &) = delete;

private:
    // Borrowed, not owned: the view has to outlive the block, which holds here because every block
    // is a local variable of a form method.
    TZcxGridDBTableView *m_view;
};

// Null when there is no data module; the callers here test the result before they open an update
// block or send anything.
TZRpcClientDBSession *bhSession()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->GetAppSession() : nullptr;
}

// The text of a date field for the criteria in words; bhAppendRange takes an empty text as an open
// end.
QString bhDateText(QDateEdit *edit)
{
    const QDate d = inv::OptionalDate(edit);
    return qiro::ShortDateText(d);
}

// "caption: from - to; " when either end is set ("-" for an open end).
void bhAppendRange(QString &description, const QString &caption, const QString &from, const QString &to)
{
    // With no start and an end of 2024.01.31 the text becomes "- - 2024.01.31"; with A10 and A20
    // it is "A10 - A20". A range open at both ends filters nothing and is left out.
    if (from.isEmpty() && to.isEmpty())
        return;
    AppendFilterDesc(description, caption,
                     (from.isEmpty() ? QStringLiteral("-") : from) + QStringLiteral(" - ") +
                         (to.isEmpty() ? QStringLiteral("-") : to));
}

// The dealer system's refusals that have a text of their own; others pass on.
struct TQdlRefusal
{
    // Compared with the error code of the failed call; textId and text then go to GetLangText
    // together. The text is UTF-8 and must be converted with fromUtf8 because of its accented
    // letters.
    int code;
    int textId;
    const char *text;
};
// The codes lie in the range Oracle leaves to applications for their own errors, -20999 to -20000.
// Each occurs once, so the order of the rows does not matter to the search in b_send2QDLClick.
const TQdlRefusal kQdlRefusals[] = {
    {-20605, 2300034, "Stornózott számla nem küldhető a dealer rendszerbe!"},
    {-20603, 2300033, "Proforma számla nem küldhető a dealer rendszerbe!"},
    {-20602, 2300032, "A számla már el lett küldve a dealer rendszerbe!"},
    {-20600, 2300031, "A számlához nem tartozik gépjármű, nem küldhető a dealer rendszerbe!"},
};

} // namespace

// Creates the buttons and the two menus and wires them to their handlers. The grid view must
// already exist, since its context menu is set here, and the button and menu members can be used
// only after this has run.
void TBillheader_search_frm::buildOutputs(QBoxLayout *buttons)
{
    const auto button = [this](const char *name, int id, const char *text) {
        auto *b = new QPushButton(GetLangText(id, QString::fromUtf8(text)), this);
        b->setObjectName(QLatin1String(name));
        // In a QDialog push buttons are auto-default, so Enter pressed in a criteria field could
        // set off a print or a send; this turns that off.
        b->setAutoDefault(false);
        return b;
    };
    b_print_list = button("b_print_list", 1008670, "Nyomtatás");
    b_xls = button("b_xls", 1104553, "&XLS file");
    b_boritek = button("b_boritek", 0, "Boríték");
    b_leaseplan = button("b_leaseplan", 0, "Lease Plan export");
    b_log = button("b_log", 0, "Eseménynapló");
    b_demand_note = button("b_demand_note", 0, "Felszólítás");
    bt_kiegy = button("bt_kiegy", 0, "Kiegyenlítések");
    btnInvPayableInfo = button("btnInvPayableInfo", 0, "Kifizethetőség");
    b_send2QDL = button("b_send2QDL", 0, "Dealernek elküld");
    btn_manual_deposit = button("btn_manual_deposit", 0, "Adós előleg");
    b_more = new QToolButton(this);
    b_more->setObjectName(QStringLiteral("b_more"));
    b_more->setText(QStringLiteral("..."));
    // A click opens the menu at once, which is why this button has no clicked handler among the
    // connections below.
    b_more->setPopupMode(QToolButton::InstantPopup);
    auto *more = new QMenu(b_more);
    // The menu owns the actions it adds and b_more owns the menu, so neither needs deleting by
    // hand.
    const auto action = [more](const char *name, const char *text) {
        QAction *a = more->addAction(GetLangText(0, QString::fromUtf8(text)));
        a->setObjectName(QLatin1String(name));
        return a;
    };
    mi_sync_to_book = action("mi_sync_to_book", "Könyvelésre felad");
    mi_nav_online_invoice = action("mi_nav_online_invoice", "NAV Online Számla adatszolgáltatás");
    mi_vat_limit = action("mi_vat_limit", "Tételes ÁFA bevallás határa.");
    mi_send_to_ceip = action("mi_send_to_ceip", "CEIP export");
    inv_ro = action("inv_ro", "Számlák újra küldése román könyvelőknek");
    mi_import_invoice = action("mi_import_invoice", "Egyedi számla import");
    // The other systems' invoices the tax authority holds, from the pre-recorded ones on.
    mi_nav_import = action("mi_nav_import", "Nav számla import");
    // Visibility is settled once, while the form is being built; a later change of the setting
    // does not reach an open form. The same holds for the single invoice import below.
    mi_nav_import->setVisible(IsNavOnlineInvoiceActive());
    // The suppliers' invoice files read by the file formats of the invoice readers.
    mi_expimp = action("mi_expimp", "Nav számla import");
    Tdata_mod *dm = Tdata_mod::Instance();
    // Single invoices are imported where the installation takes them in that way.
    mi_import_invoice->setVisible(dm && dm->GetSysParamFlag(QStringLiteral("enable_invoice_import")));
    b_more->setMenu(more);
    // The order of this list is the order of the buttons on the form, and a new button must be
    // added here as well as created above.
    for (QWidget *w : std::initializer_list<QWidget *>{b_print_list, b_xls, b_boritek, b_leaseplan, b_log, b_demand_note,
                                                       bt_kiegy, btnInvPayableInfo, b_send2QDL, btn_manual_deposit,
                                                       b_more})
        buttons->addWidget(w);

    itemmenu = new QMenu(this);
    itemmenu->setObjectName(QStringLiteral("itemmenu"));
    m_mod_project = itemmenu->addAction(GetLangText(0, QStringLiteral("Project módosítás")));
    m_mod_project->setObjectName(QStringLiteral("m_mod_project"));
    m_mod_agent = itemmenu->addAction(GetLangText(0, QStringLiteral("Ügynök módosítás")));
    m_mod_agent->setObjectName(QStringLiteral("m_mod_agent"));
    // With this policy Qt emits customContextMenuRequested for a right click instead of calling
    // the widget's own context menu handler; without it the connection below would never fire.
    tv->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tv, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        // The visibility of both items is worked out afresh before each popup and then tested, so
        // no empty menu opens when neither item applies.
        itemmenuPopup();
        if (m_mod_project->isVisible() || m_mod_agent->isVisible())
            itemmenu->popup(tv->viewport()->mapToGlobal(at));
    });

    connect(b_print_list, &QPushButton::clicked, this, [this] { b_print_listClick(); });
    connect(b_xls, &QPushButton::clicked, this, [this] { b_xlsClick(); });
    connect(b_boritek, &QPushButton::clicked, this, [this] { b_boritekClick(); });
    connect(b_leaseplan, &QPushButton::clicked, this, [this] { b_leaseplanClick(); });
    connect(b_log, &QPushButton::clicked, this, [this] { b_logClick(); });
    connect(b_demand_note, &QPushButton::clicked, this, [this] { b_demand_noteClick(); });
    connect(bt_kiegy, &QPushButton::clicked, this, [this] { bt_kiegyClick(); });
    connect(btnInvPayableInfo, &QPushButton::clicked, this, [this] { btnInvPayableInfoClick(); });
    connect(b_send2QDL, &QPushButton::clicked, this, [this] { b_send2QDLClick(); });
    connect(btn_manual_deposit, &QPushButton::clicked, this, [this] { btn_manual_depositClick(); });
    connect(mi_sync_to_book, &QAction::triggered, this, [this] { mi_sync_to_bookClick(); });
    connect(mi_nav_online_invoice, &QAction::triggered, this, [this] { mi_nav_online_invoiceClick(); });
    connect(mi_vat_limit, &QAction::triggered, this, [this] { mi_vat_limitClick(); });
    connect(mi_send_to_ceip, &QAction::triggered, this, [this] { mi_send_to_ceipClick(); });
    connect(inv_ro, &QAction::triggered, this, [this] { inv_roClick(); });
    connect(mi_import_invoice, &QAction::triggered, this, [this] { mi_import_invoiceClick(); });
    connect(mi_nav_import, &QAction::triggered, this, [this] {
        ShowNavOnlineInvoiceQuery(true, false, 0, 2, GetLangText(0, QStringLiteral("Előrögzített bizonylatok")), true,
                                  this);
    });
    // Reading supplier files needs the inv_edit right, the same one that guards the Czech import
    // in mi_import_invoiceClick.
    connect(mi_expimp, &QAction::triggered, this, [this] {
        if (HasRight(QStringLiteral("inv_edit"), true))
            TInvoicingServices::ShowInvoiceReadImport(this, 1);
    });
    connect(m_mod_project, &QAction::triggered, this, [this] { m_mod_projectClick(); });
    connect(m_mod_agent, &QAction::triggered, this, [this] { m_mod_agentClick(); });
}

// Collects what the batch actions need from the grid's rows into plain values, so the result stays
// usable after the list is refreshed. With siteRule set, a single-site installation gets only its
// own site's invoices. The result is empty when the query is closed or has no records, and callers
// must expect that.
QList<TBillheader_search_frm::TSelectedInvoice> TBillheader_search_frm::SelectedInvoices(bool siteRule) const
{
    QList<TSelectedInvoice> out;
    if (!q_inv->Active() || q_inv->RecordCount() == 0)
        return out;
    // With nothing selected the focused row stands in, so an action also works on the invoice the
    // cursor is on.
    QList<int> rows = tv->SelectedRows();
    if (rows.isEmpty() && tv->FocusedRowIndex() >= 0)
        rows << tv->FocusedRowIndex();
    // Sorting makes the actions follow the order of the rows on screen, whatever order the
    // selection reports them in.
    std::sort(rows.begin(), rows.end());
    Tdata_mod *dm = Tdata_mod::Instance();
    // Without a data module there is no own site to compare with, so the installation counts as
    // multi-site and no row is dropped.
    const bool multiSite = !dm || dm->IsMultiSite();
    // Reads a field at a given record position. A column the query does not have gives an invalid
    // QVariant, which turns into 0 or an empty string in the conversions below instead of failing.
    const auto value = [this](int position, const char *name) {
        const TField *f = q_inv->FindField(QLatin1String(name));
        return f ? q_inv->ValueAt(position, f) : QVariant();
    };
    for (int row : rows) {
        // Grid rows and dataset records are numbered separately, so the row is translated first; a
        // negative position means there is no record to read.
        const int p = tv->RowPosition(row);
        if (p < 0)
            continue;
        TSelectedInvoice s;
        s.id = value(p, "SITE_INV_ID").toInt();
        s.siteId = value(p, "SITE_ID").toInt();
        // On a single-site installation whose own site is 1, an invoice of site 3 is skipped when
        // siteRule is true and kept when it is false. A row without an id is skipped in both
        // cases.
        if (s.id == 0 || (siteRule && !multiSite && dm && s.siteId != dm->OwnSiteId()))
            continue;
        s.cusId = value(p, "CUS_ID").toInt();
        s.invTypeId = value(p, "INV_TYPE_ID").toInt();
        s.carId = value(p, "CAR_ID").toInt();
        s.invGuid = value(p, "INV_GUID").toString();
        s.cashDocGuid = value(p, "CASH_DOC_GUID").toString();
        s.payableFlag = value(p, "PAYABLE_FLAG").toString();
        s.payableMemo = value(p, "PAYABLE_MEMO").toString();
        s.invoiceNumber = value(p, "INVOICE_NUMBER").toString();
        s.incoming = value(p, "IN_OUT").toInt() == 1;
        out << s;
    }
    return out;
}

// Puts the search criteria into one text for the printed list, read from the controls as they
// stand now. Criteria edited since the last search therefore show up here although the rows do not
// reflect them yet.
QString TBillheader_search_frm::ListDescription() const
{
    QString d;
    if (!loaded_ssc_name.isEmpty())
        d += loaded_ssc_name + QStringLiteral("; ");
    // The direction is worth naming only when exactly one box is ticked; both or neither make no
    // distinction. The ampersand marking the shortcut key is removed from the caption.
    if (chk_out->isChecked() != chk_in->isChecked())
        AppendFilterDesc(d, GetLangText(0, QStringLiteral("Alaptípus")),
                         (chk_out->isChecked() ? chk_out : chk_in)->text().remove(u'&'));
    if (!CheckedKeys(dbc_inv_types).isEmpty())
        AppendFilterDesc(d, GetLangText(0, QStringLiteral("Számla típus")), dbc_inv_types->DisplayText());
    if (!CheckedKeys(dbc_custypes).isEmpty())
        AppendFilterDesc(d, GetLangText(0, QStringLiteral("Partner típus")), dbc_custypes->DisplayText());
    if (!CheckedKeys(dbc_paytypes).isEmpty())
        AppendFilterDesc(d, GetLangText(0, QStringLiteral("Fizetési mód")), dbc_paytypes->DisplayText());
    bhAppendRange(d, GetLangText(0, QStringLiteral("Teljesítés")), bhDateText(de_perform_from),
                  bhDateText(de_perform_to));
    bhAppendRange(d, GetLangText(0, QStringLiteral("Számla kelte")), bhDateText(de_create_from),
                  bhDateText(de_create_to));
    bhAppendRange(d, GetLangText(0, QStringLiteral("Fizetési határidő")), bhDateText(de_deadline_from),
                  bhDateText(de_deadline_to));
    bhAppendRange(d, GetLangText(0, QStringLiteral("Felírás dátuma")), bhDateText(de_record_from),
                  bhDateText(de_record_to));
    bhAppendRange(d, GetLangText(0, QStringLiteral("ÁFA dátum")), bhDateText(de_vat_from), bhDateText(de_vat_to));
    AppendFilterDesc(d, GetLangText(0, QStringLiteral("Partner")), ce_customer->text().trimmed());
    bhAppendRange(d, GetLangText(0, QStringLiteral("Számlaszám ")).trimmed(), e_number_from->text().trimmed(),
                  e_number_to->text().trimmed());
    bhAppendRange(d, GetLangText(0, QStringLiteral("Iktatószám")), e_filing_from->text().trimmed(),
                  e_filing_to->text().trimmed());
    AppendFilterDesc(d, GetLangText(0, QStringLiteral("Prefix")), e_prefix->text().trimmed());
    AppendFilterDesc(d, GetLangText(0, QStringLiteral("Rendelésszám")), e_order_no->text().trimmed());
    // The amount range is captioned by the amount it compares (net, VAT or gross).
    bhAppendRange(d, cb_amount_kind->currentText(), ne_amount_from->text().trimmed(), ne_amount_to->text().trimmed());
    AppendFilterDesc(d, GetLangText(0, QStringLiteral("Belső megjegyzés")), e_memo2->text().trimmed());
    // A data value of 0 is the entry that selects no particular currency, so its caption is not
    // written.
    if (cdb_currency->currentData().toInt() != 0)
        AppendFilterDesc(d, GetLangText(0, QStringLiteral("Deviza")), cdb_currency->currentText());
    // The boxes of a group by its caption: the subcontractor's when they filter, the
    // settlement's always (one of them is always ticked).
    const auto boxes = [&d](const QGroupBox *group, const QList<QCheckBox *> &list) {
        // Joins the captions of the ticked boxes under the group's title, so two ticked boxes read
        // as "first, second" in a single entry.
        QStringList checked;
        for (const QCheckBox *c : list)
            if (c->isChecked())
                checked << c->text().remove(u'&');
        AppendFilterDesc(d, group->title().remove(u'&'), checked.join(QStringLiteral(", ")));
    };
    const QList<QCheckBox *> certification{chk_alv_certified, chk_alv_partly, chk_alv_not};
    // isHidden tells whether the group itself was hidden, whereas isVisible would also be false
    // while the form is not on screen. All three boxes ticked restrict nothing and are left out.
    if (!gb_subcontractor->isHidden() &&
        !std::all_of(certification.begin(), certification.end(), [](QCheckBox *c) { return c->isChecked(); }))
        boxes(gb_subcontractor, certification);
    boxes(gb_settlement, {chk_settled, chk_unsettled, chk_part_settled, chk_over_settled});
    // All four storno boxes ticked filter nothing, so they are not worth a word.
    const QList<QCheckBox *> storno{chk_only_cancelled, chk_no_cancelled, chk_only_cancels, chk_no_cancels};
    if (!std::all_of(storno.begin(), storno.end(), [](QCheckBox *c) { return c->isChecked(); }))
        for (QCheckBox *c : storno)
            AppendCheckBoxDesc(d, c->text(), c->isChecked());
    AppendCheckBoxDesc(d, chk_proforma->text(), chk_proforma->isChecked());
    // The open deposit criterion needs its date: ticked without a valid date it is not mentioned.
    if (chk_open_deposit->isChecked() && inv::OptionalDate(de_deposit_date).isValid())
        AppendFilterDesc(d, chk_open_deposit->text().remove(u'&'), bhDateText(de_deposit_date));
    bhAppendRange(d, GetLangText(0, QStringLiteral("Kiegyenlítés dátuma")), bhDateText(de_settle_from),
                  bhDateText(de_settle_to));
    bhAppendRange(d, GetLangText(0, QStringLiteral("Módosítás dátuma")), bhDateText(de_modify_from),
                  bhDateText(de_modify_to));
    if (!CheckedKeys(dbc_export_types).isEmpty())
        AppendFilterDesc(d, GetLangText(0, QStringLiteral("Export típus")), dbc_export_types->DisplayText());
    AppendFilterDesc(d, GetLangText(0, QStringLiteral("Rendszám")), e_plate->text().trimmed());
    AppendFilterDesc(d, GetLangText(0, QStringLiteral("Adószám")), e_tax_number->text().trimmed());
    AppendFilterDesc(d, GetLangText(0, QStringLiteral("EU adószám")), e_eu_tax_number->text().trimmed());
    if (!e_vs->isHidden())
        AppendFilterDesc(d, GetLangText(0, QStringLiteral("VS")), e_vs->text().trimmed());
    // The id decides, not the text in the field: a number shown without an invoice behind it is
    // not listed as a criterion.
    if (original_inv_id > 0)
        AppendFilterDesc(d, GetLangText(0, QStringLiteral("Eredeti számla")), e_original->text().trimmed());
    // The boxes that filter only when ticked; "Nyugta" names its state unless grayed.
    for (const QCheckBox *c : {chk_returned, chk_empty_vat, chk_part_name})
        if (c->isChecked())
            AppendCheckBoxDesc(d, c->text(), true);
    // A three-state box: grayed means the criterion is off, while ticked and unticked are both
    // conditions and are both written, each with its state.
    if (chk_receipt->checkState() != Qt::PartiallyChecked)
        AppendCheckBoxDesc(d, chk_receipt->text(), chk_receipt->isChecked());
    return d;
}

void TBillheader_search_frm::b_print_listClick()
{
    ShowGridExportPrint(this, tv, windowTitle(), ListDescription(), true, false);
}

void TBillheader_search_frm::b_xlsClick()
{
    // The flag is put back to its earlier value, not simply to false, so a load already under way
    // when the export starts stays marked as such.
    const bool was = std::exchange(loading, true);
    ShowGridExportPrint(this, tv, windowTitle(), QString(), false, true);
    loading = was;
}

// The printer, format and sender come from the user's settings, then the selection is printed in
// one of two ways. A6 envelopes go out in one call per invoice by customer; any other format,
// including none set, goes out in one call with all the invoice ids.
void TBillheader_search_frm::b_boritekClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    TEnvelopePrint print;
    print.printerIndex = dm->GetAssignedPrinterIndex(14, QString());
    print.format = dm->ProfileReadString(QStringLiteral("ENVELOP"), QStringLiteral("envelop"), QString());
    // The default is "1", so the sender is printed until the profile says otherwise.
    print.sender = dm->ProfileReadString(QStringLiteral("ENVELOP"), QStringLiteral("felado"), QStringLiteral("1")) ==
                   QLatin1String("1");
    const QList<TSelectedInvoice> rows = SelectedInvoices(true);
    if (rows.isEmpty())
        return;
    TbhUpdateBlock block(tv);
    // Three invoices, two of them for the same customer, make three calls and two envelopes to
    // that customer. In the other branch the same selection is a single call with customer 0 and
    // three ids.
    if (print.format == QLatin1String("A6")) {
        // One envelope per invoice, addressed to its customer.
        for (const TSelectedInvoice &r : rows)
            PrintEnvelopes(this, r.cusId, {}, print);
        return;
    }
    QList<int> ids;
    for (const TSelectedInvoice &r : rows)
        ids << r.id;
    PrintEnvelopes(this, 0, ids, print);
}

// The invoice type decides how each selected invoice is printed. An outgoing type of the own site,
// or of any site on a multi-site installation, prints with true; otherwise a received type prints
// with false, provided approval of received invoices is switched on. Invoices that fit neither
// case are passed over silently.
void TBillheader_search_frm::b_print_invoiceClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    static const QList<int> outgoing{1, 2, 5, 7, 8, 9, 10, 13, 15, 23};
    // Type 15 is in both lists and the outgoing test comes first: at the own site it prints with
    // true, while for a foreign site on a single-site installation it prints with false, if
    // approval is on.
    static const QList<int> received{3, 4, 6, 12, 14, 15};
    const bool approval = dm && dm->GetSysParamFlag(QStringLiteral("received_inv_approval_enable"));
    // The prints are gathered inside the update block and run after its scope has closed, so the
    // grid is released and the hourglass gone before PrintInvoice is called.
    QList<std::pair<int, bool>> prints;
    {
        TbhUpdateBlock block(tv);
        for (const TSelectedInvoice &r : SelectedInvoices(false)) {
            // SelectedInvoices is called without the site rule because received invoices of other
            // sites may still be printed; the site is therefore tested here, for the outgoing
            // branch only.
            const bool ownSite = !dm || dm->IsMultiSite() || r.siteId == dm->OwnSiteId();
            if (ownSite && outgoing.contains(r.invTypeId))
                prints << std::pair{r.id, true};
            else if (approval && received.contains(r.invTypeId))
                prints << std::pair{r.id, false};
        }
    }
    for (const auto &[id, param] : prints)
        TInvoicingServices::PrintInvoice(this, id, param);
}

void TBillheader_search_frm::b_leaseplanClick()
{
    QStringList ids;
    for (const TSelectedInvoice &r : SelectedInvoices(true))
        ids << QString::number(r.id);
    if (ids.isEmpty()) {
        AppMessageDlg(GetLangText(2204774, QStringLiteral("Nincs exportálandó számla!")), mtInformation, mbOK);
        return;
    }
    // The list is reloaded only when the export reports success; otherwise the rows and the
    // selection stay as they were.
    if (ShowLeasePlanInvoiceExport(ids, this))
        refresh();
}

void TBillheader_search_frm::b_logClick()
{
    // Works on the current row alone, not on the selection; without a row the id converts to 0 and
    // nothing opens.
    const int id = rowValue(QStringLiteral("INV_ID")).toInt();
    if (id != 0)
        ShowInvoiceHistory(this, id, rowValue(QStringLiteral("INVOICE_NUMBER")).toString());
}

// The invoice id only serves to check that there is a current row. The notes are looked up by the
// customer, the invoice number and the code of the own site, which is empty without a data module.
void TBillheader_search_frm::b_demand_noteClick()
{
    if (rowValue(QStringLiteral("INV_ID")).toInt() == 0)
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    TModuleOpeners::Call(this, QStringLiteral("ShowSentDemandNotes"),
                         {rowValue(QStringLiteral("CUS_ID")).toInt(), QStringLiteral("S"),
                          rowValue(QStringLiteral("INVOICE_NUMBER")).toString(),
                          dm ? dm->OwnSiteData().code : QString()},
                         QStringLiteral("finance"));
}

void TBillheader_search_frm::bt_kiegyClick()
{
    const QString guid = rowValue(QStringLiteral("INV_GUID")).toString();
    if (!guid.isEmpty())
        TModuleOpeners::Call(this, QStringLiteral("ShowDocumentSettlement"), {guid, 1, true},
                             QStringLiteral("finance"));
}

// Opens the payment clearance for each selected invoice in turn and reloads the list once at the
// end. The site is compared even on a multi-site installation, unlike the site rule of
// SelectedInvoices, which is why that rule is not used here.
void TBillheader_search_frm::btnInvPayableInfoClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    bool edited = false;
    for (const TSelectedInvoice &r : SelectedInvoices(false)) {
        // Only the own site's received invoices are cleared for payment here.
        if (!r.incoming || (dm && r.siteId != dm->OwnSiteId()))
            continue;
        // The call has to stay on the left of the "or": with edited first, the short circuit would
        // skip the window for every invoice after the first one changed.
        edited = TModuleOpeners::Call(this, QStringLiteral("EditInvoicePayableInfo"),
                                      {!r.payableFlag.isEmpty(), r.payableMemo, r.invoiceNumber, r.id},
                                      QStringLiteral("finance")) ||
                 edited;
    }
    if (edited)
        refresh();
}

// Sends the invoices one by one and stops at the first refusal: with the third of five refused,
// the first two have been sent and the last two are not tried. There is no message when all go
// through.
void TBillheader_search_frm::b_send2QDLClick()
{
    TZRpcClientDBSession *session = bhSession();
    if (!session)
        return;
    TbhUpdateBlock block(tv);
    for (const TSelectedInvoice &r : SelectedInvoices(true)) {
        try {
            RunFormatProc(session, QStringLiteral("send_invoice_to_qdl"), {{QStringLiteral("pid"), r.id}});
        } catch (const std::exception &e) {
            const auto *db = dynamic_cast<const EZClientDBError *>(&e);
            // The code carried by a database error is preferred; when it is 0, or the exception is
            // of another kind, the code is taken from the message text. A code of -20602, for
            // example, leads to text 2300032.
            const int code = db && db->ErrorCode() != 0 ? db->ErrorCode()
                                                        : Tdata_mod::ExtractOraErrorCode(QString::fromUtf8(e.what()));
            for (const TQdlRefusal &refusal : kQdlRefusals)
                if (refusal.code == code) {
                    AppMessageDlg(GetLangText(refusal.textId, QString::fromUtf8(refusal.text)), mtWarning, mbOK);
                    return;
                }
            qiro::masterdata::ShowRegisterError(this, e);
            return;
        }
    }
}

void TBillheader_search_frm::btn_inv_transmissionClick()
{
    const int id = rowValue(QStringLiteral("INV_ID")).toInt();
    // The state of the b_send button serves as the permission, so whatever disables that button
    // also stops this action.
    if (id > 0 && b_send->isEnabled())
        TInvoicingServices::SendInvoice(this, id);
}

// Makes a deposit invoice by hand from the current invoice, which must be of type 13. The steps
// are: read the amounts, check that something is left, confirm, ask for the date, create, then
// look up and print the new document. Up to the creating call, leaving at any step changes
// nothing.
void TBillheader_search_frm::btn_manual_depositClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const int id = rowValue(QStringLiteral("INV_ID")).toInt();
    if (!dm || id <= 0 || rowValue(QStringLiteral("INV_TYPE_ID")).toInt() != 13)
        return;
    namespace md = qiro::masterdata;
    try {
        // What is paid is read in the deposit's currency, as what it asks and what is free of it
        // are: the amount sent is in that currency.
        const QList<QVariantMap> rows =
            md::RegisterQueryRows(QStringLiteral("select free_deposit(inv_id) freedeposit, curr_netto + "
                                                 "curr_vat topay, paidvalue_curr(inv_id) "
                                                 "paid from invoice where inv_id = :invid"),
                                  {{QStringLiteral("invid"), id}});
        if (rows.isEmpty())
            return;
        // The keys are in capitals although the query's aliases are not, because Oracle folds
        // unquoted names to upper case.
        const double free = rows.first().value(QStringLiteral("FREEDEPOSIT")).toDouble();
        const double toPay = rows.first().value(QStringLiteral("TOPAY")).toDouble();
        const double paid = rows.first().value(QStringLiteral("PAID")).toDouble();
        const bool unpaidWithVat = dm->GetSysParamFlag(QStringLiteral("manual_deposit_with_vat_unpaind"));
        // What has been paid beyond the part already used up. With 1000 to pay, 400 free and 800
        // paid, 600 is used and 200 remains; with only 500 paid the result is -100.
        const double paidFree = paid - (toPay - free);
        // The condition comes down to one test: with the parameter on, the free amount must exceed
        // 0.005, otherwise the paid free amount must. The small margin keeps rounding remainders
        // of the double arithmetic from counting as money. With 400 free and -100 paid free, the
        // deposit is refused when the parameter is off and allowed when it is on.
        if (!((paidFree > 0.005 || unpaidWithVat) && (free > 0.005 || !unpaidWithVat))) {
            AppMessageDlg(GetLangText(2060275, QStringLiteral("Nincsen szabad érték a adós előleg készítéséhez.")),
                          mtInformation, mbOK);
            return;
        }
        // No is the default button, so a stray Enter does not create an invoice.
        if (AppMessageDlg(GetLangText(2060276, QStringLiteral("Elkészíti a adós eloleg számlát ?")), mtConfirmation,
                          mbYes | mbNo, mbNo) != mrYes)
            return;
        // The server's date is offered, so a wrong clock on the workstation does not matter; the
        // user may change it, and cancelling the question ends the action.
        QDate date = dm->GetServerDateTime().date();
        if (!AskGoToDate(this, date))
            return;
        // The amount sent is the one the check above let through: 400 or 200 in the example of
        // 1000, 400 and 800. The invalid QTime makes Qt use midnight, so the date goes without a
        // time of day. The result is read from the output parameter pnew_nv_id.
        const QString guid = RunFormatProc(dm->GetAppSession(), QStringLiteral("pkg_customer_account.deposit_foly_tax"),
                                           {{QStringLiteral("pinv_id"), id},
                                            {QStringLiteral("pdeposit"), unpaidWithVat ? free : paidFree},
                                            {QStringLiteral("pmanual_create"), QStringLiteral("y")},
                                            {QStringLiteral("pdate"), QDateTime(date, QTime())}},
                                           QStringLiteral("pnew_nv_id"))
                                 .toString();
        // The procedure hands back a GUID, while the message needs the document number and the
        // print needs the id, hence this second query. Its parameter is called invid but is
        // compared with inv_guid.
        const QList<QVariantMap> made = md::RegisterQueryRows(
            QStringLiteral("select filing_prefix, inv_id from invoice where inv_guid = :invid"),
            {{QStringLiteral("invid"), guid}});
        if (made.isEmpty())
            return;
        AppMessageDlg(GetLangText(1003510, QStringLiteral("A következo bizonylat keletkezett:")) + u' ' +
                          made.first().value(QStringLiteral("FILING_PREFIX")).toString(),
                      mtInformation, mbOK);
        TInvoicingServices::PrintInvoice(this, made.first().value(QStringLiteral("INV_ID")).toInt(), true);
        refresh();
    } catch (const std::exception &e) {
        md::ShowRegisterError(this, e);
    }
}

// Queues the selected invoices for accounting, for users with the support role only. Where
// receipts are kept out of accounting as invoices, a row with a cash document sends that document
// instead; all others go through SYNC_INVOICE. The first error ends the run, and the rows before
// it have already been handed over.
void TBillheader_search_frm::mi_sync_to_bookClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->HasSupportLevel1Role(true))
        return;
    const bool receiptsApart = dm->GetSysParamFlag(QStringLiteral("receipt_not_to_account"));
    try {
        // The block stands inside the try so that it is destroyed before the handler runs: the
        // grid is free and the cursor normal by the time the error is shown.
        TbhUpdateBlock block(tv);
        for (const TSelectedInvoice &r : SelectedInvoices(true)) {
            if (!r.cashDocGuid.isEmpty() && receiptsApart)
                RunFormatProc(dm->GetAppSession(), QStringLiteral("pkg_cash_document.sync_cash_document"),
                              {{QStringLiteral("pguID"), r.cashDocGuid},
                               {QStringLiteral("pOVERWRITE"), 1},
                               {QStringLiteral("pcommit"), QStringLiteral("y")}});
            else
                RunFormatProc(dm->GetAppSession(), QStringLiteral("SYNC_INVOICE"),
                              {{QStringLiteral("pID"), r.id},
                               {QStringLiteral("pSEND_ALL_ENABLED"), QVariant()},
                               {QStringLiteral("pCHANGES_DEST_ID"), QVariant()},
                               {QStringLiteral("pOVERWRITE"), 1},
                               {QStringLiteral("pcommit"), QStringLiteral("y")}});
        }
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
        return;
    }
    AppMessageDlg(GetLangText(1011861, QStringLiteral("Elküldve")), mtInformation, mbOK);
}

void TBillheader_search_frm::mi_nav_online_invoiceClick()
{
    // The queue opens for the current invoice's number, or with an empty number when the list has
    // no rows to read it from.
    const bool rows = q_inv->Active() && q_inv->RecordCount() > 0;
    ShowNavOnlineInvoiceQueue(rows ? rowValue(QStringLiteral("INVOICE_NUMBER")).toString() : QString(), false, this);
}

void TBillheader_search_frm::mi_vat_limitClick()
{
    ShowVersionedData(QString(), 0, 5, mi_vat_limit->text().remove(u'&'), true, true, true);
}

void TBillheader_search_frm::mi_send_to_ceipClick()
{
    TZRpcClientDBSession *session = bhSession();
    if (!session)
        return;
    try {
        TbhUpdateBlock block(tv);
        // Invoices of every site are sent, as the site rule is off. An invoice without a car
        // passes a null car id, not 0.
        for (const TSelectedInvoice &r : SelectedInvoices(false))
            RunFormatProc(session, QStringLiteral("send_invoice_to_ceip"),
                          {{QStringLiteral("pinv_guid"), r.invGuid},
                           {QStringLiteral("pinv_type_id"), r.invTypeId},
                           {QStringLiteral("pcar_id"), r.carId > 0 ? QVariant(r.carId) : QVariant()},
                           {QStringLiteral("pcommit"), QStringLiteral("y")}});
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
        return;
    }
    AppMessageDlg(GetLangText(1011861, QStringLiteral("Elküldve")), mtInformation, mbOK);
}

void TBillheader_search_frm::inv_roClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // Does nothing without the accounting right, and also when the incoming box is ticked, even if
    // the outgoing one is ticked beside it.
    if (!dm || !dm->CheckRight(QStringLiteral("konyvfunc_szla_kontirozhat")) || chk_in->isChecked())
        return;
    try {
        TbhUpdateBlock block(tv);
        for (const TSelectedInvoice &r : SelectedInvoices(true)) {
            // A new document for each invoice, holding just its id, such as {"inv_id": 123}. The
            // procedure itself decides by its check whether the invoice enters the queue.
            QVariant doc;
            JsonNewObject(doc);
            JsonPut(doc, QStringLiteral("inv_id"), r.id);
            dm->GetAppSession()->Call(
                QStringLiteral("invoice_document.add_document_to_nav_online_invoice_queue_if_verified"), {doc});
        }
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
        return;
    }
    AppMessageDlg(GetLangText(1011861, QStringLiteral("Elküldve")), mtInformation, mbOK);
}

// Two different imports share this menu item, chosen by the locality; without a data module the
// general one is used. That one reloads the list whatever its outcome, but only if a search has
// already been run.
void TBillheader_search_frm::mi_import_invoiceClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || dm->LocalityVersion() != QLatin1String("CZ")) {
        ShowExternalInvoiceImport(this);
        if (q_inv->Active())
            refresh();
        return;
    }
    // A Czech installation imports the supplier's electronic invoice file; the list then
    // looks for the invoice written.
    if (!HasRight(QStringLiteral("inv_edit"), true))
        return;
    const int id = ShowIsdocImport();
    if (id <= 0)
        return;
    // The import returns only an id, so the internal number is composed by the database in the
    // form the filing number fields expect.
    const QString number =
        qiro::masterdata::RegisterQueryRow(
            QStringLiteral("select prefix_str(inv_prefix,inv_year,inv_serial) internal_no from invoice where inv_id = :id"),
            {{QStringLiteral("id"), id}})
            .value(QStringLiteral("INTERNAL_NO"))
            .toString();
    // The same number at both ends narrows the range to this one invoice. The other criteria are
    // left as they are and still apply to the reload.
    e_filing_from->setText(number);
    e_filing_to->setText(number);
    if (q_inv->Active())
        refresh();
    // Comes after the reload, because the new invoice can be found only once its row is in the
    // list.
    reposition(id);
}

// Sets which items the context menu offers; both need a row in the list and their own system
// parameter. It only sets the flags, and the caller decides whether to open the menu.
void TBillheader_search_frm::itemmenuPopup()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool rows = q_inv->Active() && q_inv->RecordCount() > 0;
    m_mod_project->setVisible(rows && dm && dm->GetSysParamFlag(QStringLiteral("project_exists")));
    m_mod_agent->setVisible(rows && dm && dm->GetSysParamFlag(QStringLiteral("use_agent")));
}

void TBillheader_search_frm::m_mod_projectClick()
{
    changeItemLink(true);
}

void TBillheader_search_frm::m_mod_agentClick()
{
    changeItemLink(false);
}

// Changes the project or the agent on the items of the current invoice, not of the whole
// selection. Both ways lead to the inv_item table, and errors of either are shown by the one
// handler below.
void TBillheader_search_frm::changeItemLink(bool project)
{
    const int id = rowValue(QStringLiteral("INV_ID")).toInt();
    if (id <= 0)
        return;
    const QString invoiceNumber = rowValue(QStringLiteral("INVOICE_NUMBER")).toString();
    try {
        if (project) {
            inv::ChangeItemsProject(this, QStringLiteral("inv_item"), QStringLiteral("inv_id"), id, invoiceNumber);
            return;
        }
        // The callback asks for the new agent, starting from the value it is given. It captures
        // local variables by reference, so it may be used only while this call is running.
        inv::ChangeItemsLink(QStringLiteral("inv_item"), QStringLiteral("agent_id"), QStringLiteral("inv_id"), id,
                             [&](const QVariant &first, QVariant &chosen) {
                                 int agent = first.toInt();
                                 // The question writes the user's choice back into agent; on
                                 // cancel the callback returns false and leaves chosen untouched.
                                 if (!AskDocumentAgent(agent, invoiceNumber, QString()))
                                     return false;
                                 // No agent (below 1) is written as none.
                                 chosen = agent > 0 ? QVariant(agent) : QVariant();
                                 return true;
                             });
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
}
