// The repair order's buttons to the manufacturers' and outside services: the online
// warranty system's status, accepted prices and the shipment of an accepted claim, the
// Ford xFI queue and its downtime page, the shopping lists of the parts catalogues, the
// e-vignette check pages, the importer's warranty export and tablet, the replacement car
// and the payer's debts. The manufacturers' systems are reached only through the server.

#include "repairorder/workform/workform.h"

#include "base/jsondoc.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdbctrls.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "repairorder/core/manufacturerrules.h"
#include "repairorder/neighbours.h"
#include "parts/common/partsservices.h"
#include "repairorder/workform/rentalcontract.h"
#include "repairorder/workform/workformsupport.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"
#include "shell/logindialog.h"
#include "shell/shellmessages_p.h"
#include "workshop/ewanapi.h"
#include "workshop/owswarranty.h"

#include <QBoxLayout>
#include <QEvent>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QStringList>
#include <QTimeEdit>
#include <QUrl>

#include <exception>
#include <functional>

using namespace qiro::repairorder;

namespace {

// A click on a label runs the handler (the e-vignette label).
class TLabelClick : public QObject
{
public:
    // The callback is kept by value, so whatever it captures must outlive this object. Giving the
    // watched label as parent ties the filter's life to the label's.
    TLabelClick(QObject *parent, std::function<void()> onClick) : QObject(parent), m_onClick(std::move(onClick)) {}

protected:
    // The handler runs on the release of any mouse button, since the button is not checked. The
    // event then goes on to the base class, which does not consume it, so the label still gets its
    // own handling.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease)
            m_onClick();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onClick;
};

// A handler's server error is told, the window stays usable.
void Guarded(const std::function<void()> &handler)
{
    // Only exceptions derived from std::exception are caught, and their text is read as UTF-8.
    // Whatever the handler had done before the throw stays done.
    try {
        handler();
    } catch (const std::exception &e) {
        WfWarn(QString::fromUtf8(e.what()));
    }
}

// Hands a web address to the desktop's browser; anything else is refused with a message.
void OpenWebAddress(const QUrl &url)
{
    // The addresses come partly from system parameters and typed fields, so the check stands here,
    // at the one place both link handlers pass through.
    if (!IsWebAddress(url)) {
        WfWarn(WfFormat(2212911, "A cím nem nyitható meg: %s", {url.toDisplayString()}));
        return;
    }
    qiro::OpenUrl(url);
}

// Finds the box layout that directly holds the control, so that a new button can be set beside it.
// Nested layouts are searched too, because they are object children below the root. A control
// standing in a grid gives null, and the callers then skip the placing or fall back to the grid.
QBoxLayout *LayoutHolding(QWidget *root, QWidget *control)
{
    for (QBoxLayout *row : root->findChildren<QBoxLayout *>())
        if (row->indexOf(control) >= 0)
            return row;
    return nullptr;
}

} // namespace

// Creates the service buttons and the status page and fits them into pages built earlier. The sent
// claims page has to come first: without b_view_guaritem the button for the sent file is not made.
// The tolls date, the payer memo button, chk_ows and btn_rentcar are used without a null check, so
// they must exist by now.
void Tworkform_frm::BuildServiceButtons()
{
    // Each button made here starts hidden and has to be shown by its own rule or by a show()
    // below. Its click goes through Guarded, so a server error in the handler ends as a message
    // instead of leaving the Qt slot.
    const auto button = [this](QWidget *parent, const char *name, const QString &caption,
                               std::function<void()> click) {
        TZButton *b = WfButton(parent, name, caption);
        b->hide();
        connect(b, &QPushButton::clicked, this, [click = std::move(click)] { Guarded(click); });
        return b;
    };
    // The online warranty system's commands stand in the warranty sheet's export group.
    if (grp_export_ows) {
        btn_export_to_ows = button(grp_export_ows, "btn_export_to_ows", QStringLiteral("Export to OWS"),
                                   [this] { btn_export_to_owsClick(); });
        btn_ows_price = button(grp_export_ows, "btn_ows_price", QStringLiteral("OWS price"),
                               [this] { btn_ows_priceClick(); });
        btn_ows_shipment = button(grp_export_ows, "btn_ows_shipment", QStringLiteral("To shipment"),
                                  [this] { btn_ows_shipmentClick(); });
        if (auto *grid = qobject_cast<QGridLayout *>(grp_export_ows->layout())) {
            // The row count is read once, before anything is added, because adding widgets makes
            // the grid grow. With three rows in use the first two buttons go to row 3 and the
            // shipment to row 4.
            const int row = grid->rowCount();
            grid->addWidget(btn_export_to_ows, row, 0);
            grid->addWidget(btn_ows_price, row, 1);
            grid->addWidget(btn_ows_shipment, row + 1, 0);
        }
        // The helper hid them; inside this group they need no rule of their own, as they show and
        // vanish with the group.
        for (TZButton *b : {btn_export_to_ows, btn_ows_price, btn_ows_shipment})
            b->show();
    }
    // The online system's answers to the order's claims, read on their own page.
    ts_ows_status = new QWidget(PageControl1);
    ts_ows_status->setObjectName(QStringLiteral("ts_ows_status"));
    // The form owns the dataset and its source, while q_owsstatus and the grid only point at them.
    // The source is bound to the dataset before the grid is made on it.
    m_owsStatus = std::make_unique<TZRpcClientDBDataset>();
    m_owsStatusSource = std::make_unique<TDataSource>();
    m_owsStatusSource->SetDataSet(m_owsStatus.get());
    q_owsstatus = m_owsStatus.get();
    auto *statusLayout = new QVBoxLayout(ts_ows_status);
    gd_owsstatus = WfGrid(ts_ows_status, "gd_owsstatus", m_owsStatusSource.get(),
                          {{"status_date", WfText(2212201, "Dátum")},
                           {"item_no", WfText(2212188, "Tétel")},
                           {"job_name", WfText(2212912, "Munka")},
                           {"state", WfText(2212913, "Állapot")},
                           {"remark", WfText(2212914, "Megjegyzés")}});
    statusLayout->addWidget(gd_owsstatus, 1);
    auto *statusButtons = new QHBoxLayout;
    b_ows_status = button(ts_ows_status, "b_ows_status", WfText(2212915, "OVS status beolvasás"),
                          [this] { b_ows_statusClick(); });
    statusButtons->addWidget(b_ows_status);
    // The file name is read at the click, not when the button is built, so it is the one of the
    // row then current.
    b_load_response_xml = button(ts_ows_status, "b_load_response_xml", WfText(2212924, "Kapott XML fájl lementése"),
                                 [this] { SaveClaimXml(WfField(q_owsstatus, "response_xml_filename").toString()); });
    statusButtons->addWidget(b_load_response_xml);
    statusButtons->addStretch();
    statusLayout->addLayout(statusButtons);
    PageControl1->addTab(ts_ows_status, WfText(2212916, "OWS állapot"));
    // The page starts hidden; ApplyOwsStatusPage decides when it may be seen.
    PageControl1->setTabVisible(PageControl1->indexOf(ts_ows_status), false);
    // The statuses are read each time the page comes to the front. An order without an id yet has
    // nothing to ask for. This is no button click, so it needs its own Guarded.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (PageControl1->currentWidget() == ts_ows_status && m_state.workOrderId > 0)
            Guarded([this] { refresh_ows_status(); });
    });
    // The answer file can be saved only while the current row names one, so the rule runs at every
    // change of row.
    const auto responseRule = [this] {
        b_load_response_xml->setEnabled(WfSet(WfField(q_owsstatus, "response_xml_filename")));
    };
    connect(gd_owsstatus->selectionModel(), &QItemSelectionModel::currentRowChanged, this, responseRule);
    b_load_response_xml->show();
    b_load_response_xml->setEnabled(false);
    // The file sent with a claim, beside the claim's lines.
    if (b_view_guaritem) {
        b_load_sended_xml = button(b_view_guaritem->parentWidget(), "b_load_sended_xml",
                                   WfText(2212925, "Elküldött XML fájl lementése"), [this] {
                                       SaveClaimXml(WfField(q_sent_guar_head, "generated_xml_filename").toString());
                                   });
        // The outer row holds the grid and the nested column, so the search finds the column
        // itself. There the view button has index 0, and the new one goes to index 1, above the
        // stretch that keeps both at the top.
        if (QBoxLayout *column = LayoutHolding(b_view_guaritem->parentWidget(), b_view_guaritem))
            column->insertWidget(column->indexOf(b_view_guaritem) + 1, b_load_sended_xml);
        b_load_sended_xml->show();
        b_load_sended_xml->setEnabled(false);
        // This runs beside the page's own handler of the same signal, which reads the lines of the
        // claim; here only the file button follows the chosen claim.
        connect(gd_sent_guar_head->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
            b_load_sended_xml->setEnabled(WfSet(WfField(q_sent_guar_head, "generated_xml_filename")));
        });
    }
    // The clicked signal comes from the user alone. Setting the box from code does not run
    // chk_owsClick, so code that does so has to bring the dependent state up to date itself.
    connect(chk_ows, &QCheckBox::clicked, this, [this] { chk_owsClick(); });

    // The shopping lists come onto the jobs beside the labour-times program's order.
    btnECAT = button(ts_jobs, "btnECAT", WfText(2212917, "Bevásárló lista import"), [this] { btnECATClick(); });
    if (QBoxLayout *row = LayoutHolding(ts_jobs, btn_fcj))
        row->insertWidget(row->indexOf(btn_fcj) + 1, btnECAT);
    // Shown by the brand: the workshops whose maker keeps shopping lists.
    btnECAT->hide();
    // "View" beside "Modify": the current job, package or item, read only.
    viewbtn = button(ts_jobs, "viewbtn", WfText(2212755, "View"), [this] { viewbtnClick(); });
    if (QBoxLayout *row = LayoutHolding(ts_jobs, btn_modify))
        row->insertWidget(row->indexOf(btn_modify) + 1, viewbtn);
    viewbtn->show();
    // The payer's debts beside the payer's memo.
    btn_tartozas = button(ts_basedata, "btn_tartozas", WfText(2212918, "Tartozás"), [this] { btn_tartozasClick(); });
    // The memo button may stand in a box or in a grid. In a grid the debts button gets a new row
    // at the bottom; if neither layout is found, it is left unplaced.
    if (QBoxLayout *row = LayoutHolding(ts_basedata, btn_payer_memo))
        row->insertWidget(row->indexOf(btn_payer_memo) + 1, btn_tartozas);
    else if (auto *grid = qobject_cast<QGridLayout *>(btn_payer_memo->parentWidget()->layout()))
        grid->addWidget(btn_tartozas, grid->rowCount(), 0);
    // The invoiced order goes to the xFI queue from its documents' commands, and from the
    // Ford data page at any time.
    b_send_xfi =
        button(ts_invoices, "b_send_xfi", WfText(2212919, "XFI-be küldés"), [this] { b_send_xfiClick(); });
    if (QBoxLayout *column = LayoutHolding(ts_invoices, btn_inv_print))
        column->insertWidget(column->indexOf(btn_inv_print) + 1, b_send_xfi);
    // The button among the documents waits disabled until it is enabled elsewhere; its twin on the
    // data page below has no such wait. Both run the same handler.
    b_send_xfi->setEnabled(false);
    b_send_xfi_1 = button(ts_workformdata_ford, "b_send_xfi_1", WfText(2212919, "XFI-be küldés"),
                          [this] { b_send_xfiClick(); });
    if (auto *grid = qobject_cast<QGridLayout *>(ts_workformdata_ford->layout()))
        grid->addWidget(b_send_xfi_1, grid->rowCount(), 0, 1, 2);
    // The manufacturers' and the importer's commands at the foot, before the check list.
    b_xfi_hyperlink = button(this, "b_xfi_hyperlink", WfText(2212920, "XFI direkt"), [this] { b_xfi_hyperlinkClick(); });
    b_qiroconnect_gar_export = button(this, "b_qiroconnect_gar_export", QStringLiteral("QIRO CONNECT Export"),
                                      [this] { b_qiroconnect_gar_exportClick(); });
    bt_tablet = button(this, "bt_tablet", QStringLiteral("Tablet"), [this] { bt_tabletClick(); });
    // The index stays fixed while each insertion pushes the earlier ones right, so the list reads
    // backwards on screen. With the check list at 4, the end is: xFI link at 4, export at 5,
    // tablet at 6, check list at 7.
    if (QBoxLayout *foot = LayoutHolding(this, b_checkilist)) {
        const int at = foot->indexOf(b_checkilist);
        for (TZButton *b : {bt_tablet, b_qiroconnect_gar_export, b_xfi_hyperlink})
            foot->insertWidget(at, b);
    }
    // This button was not made by the helper above, so its handler is wrapped here by hand.
    connect(btn_rentcar, &QPushButton::clicked, this, [this] { Guarded([this] { btn_rentcarClick(); }); });
    // The e-vignette label beside the tolls' validity opens the country's check page.
    ZLabel77 = new QLabel(WfText(2212921, "Autópálya matrica ér."), de_tollsvalid->parentWidget());
    ZLabel77->setObjectName(QStringLiteral("ZLabel77"));
    ZLabel77->setCursor(Qt::PointingHandCursor);
    // A plain label has no clicked signal, hence the event filter. The label is the filter's
    // parent and deletes it with itself.
    ZLabel77->installEventFilter(new TLabelClick(ZLabel77, [this] { Guarded([this] { ZLabel77Click(); }); }));
    if (auto *grid = qobject_cast<QGridLayout *>(de_tollsvalid->parentWidget()->layout())) {
        // The date field and the label are to share one grid cell. The cell's place and spans must
        // be read before the field is removed, because the grid forgets them then. The new row
        // takes over the same place and spans, so the neighbouring fields do not move.
        const int index = grid->indexOf(de_tollsvalid);
        int row = 0, column = 0, rows = 1, columns = 1;
        if (index >= 0) {
            grid->getItemPosition(index, &row, &column, &rows, &columns);
            grid->removeWidget(de_tollsvalid);
            auto *cell = new QHBoxLayout;
            cell->setContentsMargins(0, 0, 0, 0);
            cell->addWidget(de_tollsvalid, 1);
            cell->addWidget(ZLabel77);
            grid->addLayout(cell, row, column, rows, columns);
        }
    }
}

// Sets which service buttons are seen, from the brand, the site's country, the system parameters
// and the payer. It has to run again when one of these changes, as nothing here watches them.
void Tworkform_frm::ApplyServiceButtons()
{
    Tdata_mod *dm = WfDm();
    // btnECAT serves as the sign that BuildServiceButtons has run; before that, none of the
    // buttons used below may be touched.
    if (!dm || !btnECAT)
        return;
    // The brand is compared trimmed and in capitals, so " Ford " counts as well.
    const bool ford = TBrand->text().trimmed().toUpper() == u"FORD";
    b_send_xfi->setVisible(m_state.fordXfi && ford);
    b_send_xfi_1->setVisible(m_state.fordXfi && ford);
    // The direct link depends on the brand and on a set address, not on the fordXfi flag, so it
    // can be offered while the queue buttons are hidden.
    b_xfi_hyperlink->setVisible(ford && !dm->GetSysParamStr(QStringLiteral("ford_xfi_downtime_alert_url")).isEmpty());
    const QString country = dm->DefaultCountryData().country_code_iso_code.trimmed().toUpper();
    // Both conditions are needed: the site's own country must be SK and the parameter must be on.
    // The country is the site's default, not the customer's.
    b_qiroconnect_gar_export->setVisible(country == u"SK" && dm->GetSysParamFlag(QStringLiteral("qiroconnect_enabled")));
    bt_tablet->setVisible(dm->GetSysParamFlag(QStringLiteral("qiroconnect_salesforce_tablet_enabled")));
    btn_tartozas->setVisible(m_state.payerId > 0);
    ApplyOwsStatusPage();
    ApplyGuarConfirmCaption();
}

// The status page follows the visibility of the warranty page, so it must be called after that tab
// has been set. enable_guarsend keeps this order. The answer is taken from the tab itself, which
// keeps the two pages from disagreeing.
void Tworkform_frm::ApplyOwsStatusPage()
{
    // Callers may come before one of the two pages is built; then there is nothing to show or
    // hide.
    if (!ts_ows_status || !ts_guar)
        return;
    const bool guarPage = PageControl1->isTabVisible(PageControl1->indexOf(ts_guar));
    PageControl1->setTabVisible(PageControl1->indexOf(ts_ows_status), guarPage && OwsMode());
}

void Tworkform_frm::ApplyGuarConfirmCaption()
{
    // The warranty goes to the online system only where shopping lists are taken and the
    // system is in use; the approval number's caption says which number the field holds.
    const bool sending = m_state.warrantySending && chk_ows->isChecked() && !chk_ows->isHidden();
    // The label is found through its buddy, the field it belongs to. If the buddy is taken off the
    // label, its caption no longer changes.
    for (QLabel *label : findChildren<QLabel *>())
        if (label->buddy() == e_guarconfirm)
            label->setText(sending ? WfText(1012131, "OWS igényszám") : WfText(1004577, "Jav. eng.szám"));
}

// The brand is not asked for directly: btnECAT not being hidden stands for it. Changing when that
// button is shown therefore also changes where the warranty goes, and its visibility has to be set
// before this is asked.
bool Tworkform_frm::OwsWarrantyTicked() const
{
    // The online warranty system is the Ford workshops' (those that take shopping lists).
    return btnECAT && !btnECAT->isHidden() && m_state.owsInUse && chk_ows->isChecked();
}

void Tworkform_frm::chk_owsClick()
{
    // The flag is stored first, because the caption and enable_guarsend both read it. While an
    // order is loading, only the flag and the caption follow; the pages stay as they are and the
    // order is not marked as changed.
    m_state.warrantySending = OwsWarrantyTicked();
    ApplyGuarConfirmCaption();
    if (m_state.loading)
        return;
    enable_guarsend();
    ApplyOwsStatusPage();
    ShowWarrantySheetMode(ClaimMode());
    m_state.baseDataChanged = true;
}

// Reads the statuses the server holds for this order; it does not ask the online system for new
// ones, which is the work of b_ows_statusClick. A server error goes up to the caller's Guarded.
void Tworkform_frm::refresh_ows_status()
{
    q_owsstatus->LoadJsonResult(WfCall(QStringLiteral("service.wkf_order_owsstatus"), {m_state.workOrderId}));
    if (WfHasRows(q_owsstatus))
        q_owsstatus->First();
    // The button is set here as well as in the row rule, since an empty answer may bring no change
    // of row and would leave the former state standing.
    b_load_response_xml->setEnabled(WfSet(WfField(q_owsstatus, "response_xml_filename")));
}

// Serves both file buttons, the one for the file sent and the one for the answer. An empty name
// ends quietly, as a claim may have no file yet.
void Tworkform_frm::SaveClaimXml(const QString &fileName)
{
    Tdata_mod *dm = WfDm();
    if (!dm || fileName.trimmed().isEmpty())
        return;
    // The server names a file of its store; a path or a parent folder is never followed.
    if (!IsPlainFileName(fileName)) {
        WfWarn(WfFormat(2212923, "Érvénytelen fájlnév: %s", {fileName}));
        return;
    }
    dm->DownloadServerFile(this, fileName, false, false);
}

// Has the server fetch the claims' states, then reads this order's rows anew. The request carries
// only the site's id, not the order, so it is not limited to the order on screen.
void Tworkform_frm::b_ows_statusClick()
{
    Tdata_mod *dm = WfDm();
    if (!dm)
        return;
    QVariant reply;
    // The failure is caught here and not left to Guarded, because the online system's errors have
    // their own way of being shown. The wait window lives only inside the try block, so it is gone
    // before any message opens.
    try {
        const auto wait = qiro::detail::ShowWaitWindow(WfText(2212922, "Adatok betöltése..."));
        reply = WfCall(QStringLiteral("OWS.getclaimstatus"), {dm->OwnSiteId()});
    } catch (const std::exception &e) {
        qiro::workshop::ShowOwsError(e);
        return;
    }
    // A refused result ends here: no word of success, and the grid keeps the rows it had.
    if (!qiro::workshop::CheckOwsResult(reply, QString()))
        return;
    WfInform(WfText(9002066, "A folyamat sikeresen véget ért"));
    refresh_ows_status();
}

// Saves the warranty sheet's head and then sends the claim by the id of that head. The save comes
// first so that what is sent matches the cost cover, memo, prefix and dates now on screen.
void Tworkform_frm::btn_export_to_owsClick()
{
    TPayerSheetView &v = m_payerSheets[3];
    int head = m_state.sheets[3].tempHeadId;
    // Controls that were not built count as 0 or as empty text. If the write fails, the handler
    // returns before the head id in the state is touched, and nothing is sent.
    if (!write_guar_temp_head(head, v.costCover ? v.costCover->KeyValue().toInt() : 0,
                              v.memo ? v.memo->toPlainText() : QString(), v.prefix ? v.prefix->text() : QString(),
                              WfDateTime(de_repair_date, nullptr), WfDateTime(de_send_date, nullptr)))
        return;
    m_state.sheets[3].tempHeadId = head;
    // The sheets are read again only after a successful sending; otherwise the screen stays as the
    // user left it.
    if (qiro::workshop::SendClaimToOws(head))
        read_inv_temp();
}

// Copies the warranty sheet's rows into plain values for the rules to work on. There is one entry
// per row in the same order, and btn_ows_priceClick uses the list index as the row number. Leaving
// out a row here would write one line's price onto another.
QList<TAcceptedClaimLine> Tworkform_frm::AcceptedClaimLines() const
{
    QList<TAcceptedClaimLine> lines;
    const TDataSet *items = m_payerSheets[3].items;
    if (!WfHasRows(items))
        return lines;
    const auto at = [items](int row, const char *name) {
        const TField *f = items->FindField(QLatin1String(name));
        // A missing column gives an empty value, which becomes 0 or empty text in the conversions
        // below. A wrongly spelt name thus raises no error.
        return f ? items->ValueAt(row, f) : QVariant();
    };
    for (int r = 0; r < items->RecordCount(); ++r) {
        TAcceptedClaimLine l;
        l.itemType = at(r, "itemtype").toInt();
        l.acceptedPart = at(r, "Accept_value_part").toDouble();
        l.acceptedLabour = at(r, "Accept_value_labour").toDouble();
        l.acceptedOther = at(r, "Accept_value_other").toDouble();
        l.reconciliationQuantity = at(r, "reconciliation_quantity").toDouble();
        l.quantity = at(r, "quantyty").toDouble();
        l.articleNumber = at(r, "ART_NUMBER").toString();
        l.description = at(r, "DESCRIPTION").toString();
        lines << l;
    }
    return lines;
}

// Writes what the manufacturer accepted into the warranty sheet as the new price of each line,
// then reads the sheet back.
void Tworkform_frm::btn_ows_priceClick()
{
    TDataSet *items = m_payerSheets[3].items;
    const QList<TAcceptedClaimLine> lines = AcceptedClaimLines();
    // There is no null check on items here: without a dataset the list of lines is empty, so the
    // loop never calls this.
    const auto at = [items](int row, const char *name) {
        const TField *f = items->FindField(QLatin1String(name));
        return f ? items->ValueAt(row, f) : QVariant();
    };
    for (int r = 0; r < lines.size(); ++r) {
        const TAcceptedClaimLine &l = lines.at(r);
        const double accepted = AcceptedValue(l);
        // Lines of type 8 and lines with nothing accepted keep the price they have; an accepted
        // value of 0 is not written as a price.
        if (l.itemType == 8 || accepted <= 0)
            continue;
        TZRpcClientDBStoredProc sp;
        WfPrepareProc(sp, QStringLiteral("update_guar_temp_item"));
        // The procedure gets the whole line, so the columns that do not change are passed back as
        // they were read.
        WfSetParam(sp, "pitem_id", ftInteger, at(r, "temp_id"));
        WfSetParam(sp, "pITEM_NO", ftInteger, at(r, "ITEM_NO"));
        WfSetParam(sp, "pART_NUMBER", ftString, l.articleNumber);
        WfSetParam(sp, "pDESCRIPTION", ftString, l.description);
        WfSetParam(sp, "pQUANTITY", ftFloat, l.quantity);
        WfSetParam(sp, "plist_price", ftFloat, at(r, "list_price"));
        // The accepted value becomes the net of the line, and the unit price is worked out from it
        // and the quantity, so the two are written together.
        WfSetParam(sp, "pprice", ftFloat, AcceptedUnitPrice(accepted, l.quantity));
        WfSetParam(sp, "pnetto", ftFloat, accepted);
        WfSetParam(sp, "pMEMO", ftString, at(r, "MEMO"));
        WfSetParam(sp, "pART_UNIT_ID", ftInteger, at(r, "UNIT_ID"));
        WfSetParam(sp, "pexternal_invumber", ftString, at(r, "external_invumber"));
        WfSetParam(sp, "ptechnician_id", ftString, at(r, "technician_id"));
        WfSetParam(sp, "pford_return_price", ftString, at(r, "ford_return_price"));
        WfSetParam(sp, "pExpenseHours", ftString, QString());
        WfSetParam(sp, "pExpenseDays", ftString, QString());
        sp.ExecProc();
    }
    RefreshPayerSheet(3);
}

// Moves the jobs of the accepted claim from the warranty sheet, index 3, to the shipment sheet,
// index 2. It checks everything first, then fills in the shipment's head, writes it if there is
// none yet, and hands over the jobs one by one.
void Tworkform_frm::btn_ows_shipmentClick()
{
    Tdata_mod *dm = WfDm();
    if (!dm)
        return;
    TPayerSheetView &gatherer = m_payerSheets[2];
    // The order's prefix serves only the two messages below; the shipment uses the prefix worked
    // out after it.
    const QString prefixOfOrder = WfOrderPrefix(WfField(q_workform, "WKF_PREFIX"), e_wkf_number->text());
    // What the shipment needs is checked before anything is written.
    const int warrantyCustomer = m_state.guarCustomerId;
    if (warrantyCustomer <= 0) {
        WfWarn(WfFormat(1012487, "Prefix \"%s\" has no set partner for Guarantees !", {prefixOfOrder}));
        return;
    }
    // The shipment voucher prefix is the order's prefix item of payment type 2.
    const QString shipmentPrefix = m_state.sheets[2].prefix.trimmed();
    const QString gathererPrefix = gatherer.prefix ? gatherer.prefix->text().trimmed() : QString();
    // Either source is enough: a prefix already in the field, or the one set for the order. The
    // field takes precedence, and the set one is filled in later only if the field is empty.
    if (gathererPrefix.isEmpty() && shipmentPrefix.isEmpty()) {
        WfWarn(WfFormat(1013368, "Prefix \"%s\" has no paytype Shipment !", {prefixOfOrder}));
        return;
    }
    const QList<TAcceptedClaimLine> lines = AcceptedClaimLines();
    // This gives the index of the first line without a certified value, or a negative number if
    // there is none. One such line stops the whole shipment, and the message names it.
    const int uncertified = FirstUncertifiedLine(lines);
    if (uncertified >= 0) {
        WfWarn(WfFormat(1013369, "Item \"%s - %s\" has no certified value !",
                        {lines.at(uncertified).articleNumber, lines.at(uncertified).description}));
        return;
    }
    // From here on the sheets are read again whatever happens.
    const auto reload = qScopeGuard([this] {
        // This block runs on every way out from here on, also when the head is not written or a
        // job's call throws. The warranty head's id is dropped before the sheets are read.
        m_state.sheets[3].tempHeadId = 0;
        // The scope guard runs in a destructor, where an escaping exception would end the program.
        // That is why the reading is guarded here although the click already is.
        Guarded([this] {
            RefreshPayerSheet(3, false);
            RefreshPayerSheet(2, false);
            // An empty warranty sheet means that all of it has gone over. Only then does the view
            // turn to the shipment and invoicing open; with rows left, the user stays where he
            // was.
            if (!WfHasRows(m_payerSheets[3].items)) {
                btn_ows_shipment->setEnabled(false);
                pg_jobs_to_inv->setCurrentWidget(m_payerSheets[2].page);
                btn_szamlaz->setEnabled(true);
            }
        });
    });
    if (gathererPrefix.isEmpty() && gatherer.prefix)
        gatherer.prefix->setText(shipmentPrefix);
    const QString claimNumber = e_guarrequest ? e_guarrequest->text() : QString();
    // The remark is built from the text already in the field, so a user's note is passed in along
    // with the claim and order numbers.
    if (gatherer.memo)
        gatherer.memo->setPlainText(ShipmentRemark(gatherer.memo->toPlainText(), claimNumber,
                                                   WfText(1004576, "Gar. igényszám"),
                                                   WfText(1000952, "Munkalapszám:"), e_wkf_number->text()));
    if (gatherer.currency)
        gatherer.currency->SetKeyValue(dm->DefaultCurrencyData().currency_id);
    // This is a reference into the state, so the id written below is kept at once. If a shipment
    // head already exists, it is used again: the jobs join it, and its stored customer, currency
    // and dates are not rewritten here.
    int &head = m_state.sheets[2].tempHeadId;
    if (head <= 0) {
        // The sheet's usual values come first and are then overridden with what a shipment to the
        // warranty partner needs. The lines after this must therefore stay after it.
        TInvTempHead h = SheetHeadValues(2);
        const TPayerSheetView &warranty = m_payerSheets[3];
        h.kind = 2;
        h.customer = warrantyCustomer;
        h.memo = gatherer.memo ? gatherer.memo->toPlainText() : QString();
        h.prefix = gatherer.prefix ? gatherer.prefix->text() : QString();
        // Both dates of the voucher are the claim's sending date.
        h.creDate = h.performDate = WfDateTime(de_send_date, nullptr);
        // The claim's currency and rate; a claim the manufacturer has not priced in a
        // currency yet is shipped in the home currency, as the gatherer now stands.
        h.currencyId = cdb_guar_currency && cdb_guar_currency->KeyValue().toInt() > 0
                           ? cdb_guar_currency->KeyValue().toInt()
                           : warranty.currency ? warranty.currency->KeyValue().toInt()
                                               : 0;
        // The claim's own rate comes first, then the warranty sheet's, and 0 means that neither
        // has one. The currency above is picked in the same order.
        h.rate = ne_guar_rate && ne_guar_rate->Value() > 0 ? ne_guar_rate->Value()
                 : warranty.rate && warranty.rate->Value() > 0 ? warranty.rate->Value()
                                                                : 0;
        // Currency and rate only make sense as a pair, so if either is missing both are replaced.
        // A currency id of 5 with rate 0 becomes the home currency with rate 1, not currency 5 at
        // rate 1.
        if (h.currencyId <= 0 || h.rate <= 0) {
            h.currencyId = dm->DefaultCurrencyData().currency_id;
            h.rate = 1;
        }
        int written = 0;
        // Without a head there is nothing to attach the jobs to. The id in the state stays unset,
        // and the scope guard still reads the sheets.
        if (!write_inv_temp_head(written, h))
            return;
        head = written;
    }
    // Every job of the warranty sheet goes onto the shipment, as a claimed warranty.
    TDataSet *items = m_payerSheets[3].items;
    // If either column is missing, the pointer is null, the loop below does not run and no job is
    // moved.
    const TField *kind = items ? items->FindField(QStringLiteral("witype_id")) : nullptr;
    const TField *job = items ? items->FindField(QStringLiteral("JOB_ID")) : nullptr;
    QList<int> jobs;
    // Rows with an empty witype_id are taken as the jobs, and each job id is kept once. The rows
    // (empty, 12), (filled, 12), (empty, 15), (empty, 12) give 12 and 15, so no job is handed over
    // twice.
    for (int r = 0; kind && job && r < items->RecordCount(); ++r)
        if (items->ValueAt(r, kind).toString().trimmed().isEmpty() && !jobs.contains(items->ValueAt(r, job).toInt()))
            jobs << items->ValueAt(r, job).toInt();
    for (int jobId : jobs) {
        TZRpcClientDBStoredProc sp;
        WfPrepareProc(sp, QStringLiteral("WRITE_JOB_TO_MOVE_TEMP"));
        WfSetParam(sp, "pjob_id", ftInteger, jobId);
        // The type 2 given here matches the kind set on the head, and phead ties the job to that
        // head.
        WfSetParam(sp, "pwptype_id", ftInteger, 2);
        WfSetParam(sp, "phead", ftInteger, head);
        WfSetParam(sp, "PWARRANTY", ftString, QStringLiteral("y"));
        WfSetParam(sp, "pdec", ftInteger, dm->AmountDecimals());
        WfSetParam(sp, "pdecimal_no", ftInteger, QVariant());
        WfSetParam(sp, "p_intv", ftString, QString());
        WfSetParam(sp, "VOUCHERTYPE_2", ftString, QString());
        WfSetParam(sp, "pexport", ftString, QString());
        WfSetParam(sp, "pvhc_age_category_id", ftInteger, QVariant());
        WfSetParam(sp, "pguarsend", ftString, QStringLiteral("y"));
        WfSetParam(sp, "pows", ftString, QStringLiteral("y"));
        sp.ExecProc();
    }
}

// Queues the order for xFI by one of two ways: through the interfaces area if it has registered
// its slot, otherwise by a direct server call. Both pass the same document and the same DSR mark,
// so a change to one belongs in the other.
void Tworkform_frm::b_send_xfiClick()
{
    Tdata_mod *dm = WfDm();
    if (!dm || m_state.workOrderId <= 0)
        return;
    QVariant reply;
    // The interfaces area queues it with its own waiting, fault texts and answer.
    if (TRepairOrderNeighbours::WriteFordXfiQueueRepairOrderSlot()) {
        TRepairOrderNeighbours::WriteFordXfiQueueRepairOrder(
            WfDoc({{"wkf_id", m_state.workOrderId}, {"dsr_flag", QStringLiteral("y")}}), reply, QStringLiteral("DSR"));
        return;
    }
    {
        // The block ends the wait window before the answer is shown.
        const auto wait = qiro::detail::ShowWaitWindow(WfText(2212922, "Adatok betöltése..."));
        reply = WfCall(QStringLiteral("ford_xfi_interface.write_ford_xfi_queue_repair_order"),
                       {WfDoc({{"wkf_id", m_state.workOrderId}, {"dsr_flag", QStringLiteral("y")}}),
                        QStringLiteral("DSR")});
    }
    const QString message = JsonReadStr(reply, QStringLiteral("message"));
    if (!message.isEmpty())
        WfInform(message);
}

// The chassis number is simply appended to the address from the settings, so that address must end
// where the number is to follow, for instance after an equals sign.
void Tworkform_frm::b_xfi_hyperlinkClick()
{
    Tdata_mod *dm = WfDm();
    if (!dm)
        return;
    OpenWebAddress(QUrl(dm->GetSysParamStr(QStringLiteral("ford_xfi_downtime_alert_url")).trimmed() +
                        eb_vin->text().trimmed()));
}

void Tworkform_frm::ZLabel77Click()
{
    Tdata_mod *dm = WfDm();
    if (!dm)
        return;
    TVignettePages pages = DefaultVignettePages();
    // A blank setting leaves the built-in page in place, so a site only has to fill in what
    // differs.
    const auto setting = [dm](const char *name, QString &value) {
        const QString set = dm->GetSysParamStr(QString::fromLatin1(name)).trimmed();
        if (!set.isEmpty())
            value = set;
    };
    setting("evignette_check_url_cz", pages.czech);
    setting("evignette_check_url_sk", pages.slovak);
    setting("evignette_check_url_hu", pages.hungarian);
    setting("evignette_cz_country_id", pages.czechCountryId);
    // The page is chosen by the site's own country, and the licence plate is passed along. If no
    // address comes back, the click does nothing and says nothing.
    const QUrl url =
        VignetteCheckUrl(dm->DefaultCountryData().country_code_iso_code, pages, eb_lic_plate_num->text().trimmed());
    if (!url.isEmpty())
        OpenWebAddress(url);
}

void Tworkform_frm::b_qiroconnect_gar_exportClick()
{
    TRepairOrderNeighbours::ShowImporterGuaranteeClaim(this, m_state.workOrderId);
}

void Tworkform_frm::bt_tabletClick()
{
    Tdata_mod *dm = WfDm();
    // The parameter is asked again at the click, so the call does not rest on the button's
    // visibility alone.
    if (!dm || !dm->GetSysParamFlag(QStringLiteral("qiroconnect_salesforce_tablet_enabled")))
        return;
    // The order's customer goes first and the payer stands in for him: with no order customer and
    // payer 42, contact 42 is sent. With neither, nothing happens.
    const int customer = m_state.orderCustomerId > 0 ? m_state.orderCustomerId : m_state.payerId;
    if (customer <= 0)
        return;
    QVariant reply;
    {
        const auto wait = qiro::detail::ShowWaitWindow(QStringLiteral("Prebieha komunikácia so Salesforce."));
        reply = WfCall(QStringLiteral("connectclient.sfSendCustomer"), {QString(), dm->LoggedUserData().id, customer});
    }
    const QString error = JsonReadStr(reply, QStringLiteral("error"));
    // The error field also carries success, as the text OK. Any other text, even an empty one, is
    // shown as a failure.
    if (error != u"OK")
        WfWarn(QStringLiteral("Error: ") + error);
    else
        WfInform(QStringLiteral("Kontakt bol označený, o chvíľu sa zobrazí na tablete ak ste prihlásený cez Váš PIN ") +
                 JsonReadStr(reply, QStringLiteral("pin")));
}

void Tworkform_frm::btn_tartozasClick()
{
    customercredit();
}

// Lets the user pick a rental for the order and opens it. The chosen lendId decides the path: 0
// starts a new one, -1 opens no editor, and any other value edits an existing rental.
void Tworkform_frm::btn_rentcarClick()
{
    if (!HasRight(QStringLiteral("rent_jour_edit"), true) || m_state.workOrderId <= 0)
        return;
    TRentalChoice choice;
    choice.workOrderId = m_state.workOrderId;
    choice.payerId = m_state.payerId;
    choice.status = m_state.status;
    if (!ChooseRentalContract(choice))
        return;
    // The limits in this block apply to new rentals only; an existing one can be opened at a later
    // status too. Status 8 still allows a new one, 9 does not. Choosing no kind ends the handler
    // with nothing changed.
    if (choice.lendId == 0) {
        // A new rental only on an open repair order, by those who may start one, of a kind.
        if (m_state.status > 8) {
            WfWarn(WfText(2001984, "Csak nyitott munkalapon lehet új kölcsönzést felvinni."));
            return;
        }
        if (!HasRight(QStringLiteral("rent_jour_new"), true))
            return;
        choice.borrowTypeId = TRepairOrderNeighbours::ChooseBorrowType(this, QStringLiteral("S"));
        if (choice.borrowTypeId <= 0)
            return;
    }
    // With -1 the editor is skipped, but the order is still read again below. Cancelling the
    // editor, by contrast, leaves without reading.
    if (choice.lendId != -1) {
        TFixedAssetLend lend;
        lend.owner = this;
        lend.contractId = choice.contractId;
        lend.lendId = choice.lendId;
        lend.borrowTypeId = choice.borrowTypeId;
        lend.contactCustomerId = m_state.orderCustomerId;
        lend.status = m_state.status;
        lend.payerId = m_state.payerId;
        lend.workOrderId = m_state.workOrderId;
        if (!TRepairOrderNeighbours::EditFixedAssetLend(lend))
            return;
    }
    AfterServiceImport(QVariant());
}

// Brings the window up to date after something outside it has changed the order's jobs. The jobs
// are read first, because the search for the job to show and the warnings and button rules after
// it must work on the new rows.
void Tworkform_frm::AfterServiceImport(const QVariant &jobToShow)
{
    m_state.changed = true;
    RefreshWorkformJobs(QVariant(), true, false, true);
    // An empty value converts to 0, so callers with no job to point at pass an empty QVariant and
    // no search is made.
    if (jobToShow.toInt() > 0 && q_job)
        q_job->Locate(QStringLiteral("JOB_ID"), jobToShow, {});
    ShowJobPriceWarnings();
    UpdateSubcontractButton();
    button_enabled();
}

// Opens the current row for reading in one of two dialogs. The job dialog serves jobs and
// packages, the item dialog serves single items.
void Tworkform_frm::viewbtnClick()
{
    Tdata_mod *dm = WfDm();
    if (!dm || !WfHasRows(q_job))
        return;
    // A package counts only while the jobs' grid is not the focused one. With the focus on an item
    // whose package_id is 7, package 7 opens; with the focus on the jobs, the job itself opens. A
    // job without items opens as a job too, wherever the focus is.
    const bool packageItem = !m_state.jobGridFocused && WfField(q_jobitem, "package_id").toInt() != 0;
    if (m_state.jobGridFocused || packageItem || !WfHasRows(q_jobitem)) {
        JobEditRequest request;
        FillJobRequest(request);
        // The id goes in between the two fills, so FillJobValues receives a request that already
        // names the job or package to show.
        request.jobId = packageItem ? WfField(q_jobitem, "package_id").toInt() : WfField(q_job, "JOB_ID").toInt();
        FillJobValues(request);
        // The open datasets hold the order's own jobs and items, not the package's content, so for
        // a package none is passed.
        request.jobs = packageItem ? nullptr : q_job;
        request.items = packageItem ? nullptr : q_jobitem;
        request.readOnly = true;
        TRepairOrderNeighbours::EditWorkshopJob(request);
        return;
    }
    TWorkItemEditRequest request;
    FillItemContext(request);
    FillItemValues(request);
    // Viewing changes nothing: the content is fixed unless the job came from a catalogue or
    // a campaign, whose work-only rule still shows.
    const int origin = WfField(q_job, "ORIGN_ID").toInt();
    request.editable = false;
    request.okAllowed = false;
    request.viewOnly = true;
    // Origin 3 or 4 leaves contentFixed false, and onlyWorkJob then follows the only_work
    // parameter; any other origin gives true and false. Nothing can be saved in either case,
    // because editable and okAllowed are off.
    request.contentFixed = origin != 3 && origin != 4;
    request.onlyWorkJob = dm->GetSysParamFlag(QStringLiteral("only_work")) && (origin == 3 || origin == 4);
    TPartsServices::EditJobWorkItem(request);
}
