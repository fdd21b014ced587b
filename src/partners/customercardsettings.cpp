// The partner card's further data: the partner's own site, the invoice language and
// currency, the tax stock place and the invoicing switches on the finance page; the
// partner's problematic, moved and dead flags, the fleet data and the loyalty card on
// the others page; and where and when the partner was recorded and last changed.

#include "partners/customerform.h"

#include "base/fieldtype.h"
#include "base/format.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdateedit.h"
#include "controls/zmessagedlg.h"
#include "base/langtext.h"
#include "controls/lookuphelpers.h"
#include "controls/zdbchecklist.h"
#include "controls/zstdctrls.h"
#include "partners/cardpagetools.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/shareddatamod.h"
#include "controls/zbuttons.h"
#include "partners/customerpages.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace qiro::partners;

namespace {

// The parent owns the new widget, so the form's pointers to these controls are never deleted by
// hand. The name must be Latin-1, as it is converted from that.
template <class T> T *ccsMake(QWidget *parent, const char *name)
{
    auto *w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Fills the combo from the statement's two columns (key, text) after an empty item.
void ccsFill(QComboBox *combo, const QString &sql, const QVariant &none)
{
    // The empty item is added before the data module is asked for, so index 0 exists even when no
    // rows can be read. ccsSelect relies on that index as its "nothing chosen".
    combo->clear();
    combo->addItem(QString(), none);
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    TZRpcClientDBQuery q;
    q.SetSession(dm->GetAppSession());
    q.SetSql({sql});
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        combo->addItem(q.Fields(1)->AsString(), q.Fields(0)->Value());
}

// Keys are compared as text, so a number from the query matches a number or a string from the
// card. The search starts at 1 because item 0 is the empty one; a key that the list lacks, such as
// that of a row since marked deleted, ends on item 0.
void ccsSelect(QComboBox *combo, const QVariant &key)
{
    int index = 0;
    for (int i = 1; i < combo->count(); ++i)
        if (combo->itemData(i).toString() == key.toString())
            index = i;
    combo->setCurrentIndex(index);
}

} // namespace

// Creates the controls that loadCardSettings, cardSettingValues and the indicator methods use
// without a null check, so it has to run once before any of them. The pages, the create and modify
// user fields and the credit switches must exist already, because it places new controls beside
// them. Where a page has no grid layout, its controls are still created, just not laid out.
void TfrmCustomer::buildCardSettings(QGridLayout *basic)
{
    QWidget *p = ts_customer_data;
    // The partner's own site under the classification fields.
    dbc_cus_site = ccsMake<QComboBox>(p, "dbc_cus_site");
    basic->addWidget(cpCaption(p, dbc_cus_site, 4300015, "Telephely"), 12, 0);
    basic->addWidget(dbc_cus_site, 12, 1);
    // Where and when the record was made and changed, beside who did it.
    for (const auto &[user, site, date, siteName, dateName] :
         {std::tuple{e_create_user, &e_create_site, &de_create_date, "e_create_site", "de_create_date"},
          std::tuple{e_modify_user, &e_modify_site, &de_modify_date, "e_modify_site", "de_modify_date"}}) {
        *site = ccsMake<TZEdit>(p, siteName);
        *date = ccsMake<TZEdit>(p, dateName);
        for (TZEdit *e : {*site, *date})
            e->setReadOnly(true);
        // The user field gives up its grid cell to a line holding user, site and date, which share
        // the width 2 : 2 : 1.
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        const int at = basic->indexOf(user);
        if (at < 0)
            continue;
        // The cell has to be read before the field is removed, since the index found above no
        // longer stands for it afterwards.
        basic->getItemPosition(at, &row, &column, &rowSpan, &columnSpan);
        basic->removeWidget(user);
        auto *line = new QHBoxLayout;
        line->addWidget(user, 2);
        line->addWidget(*site, 2);
        line->addWidget(*date, 1);
        basic->addLayout(line, row, column);
    }

    // Invoicing settings on the finance page.
    QWidget *f = ts_finance;
    dbcmb_language = ccsMake<QComboBox>(f, "dbcmb_language");
    cdb_currency = ccsMake<QComboBox>(f, "cdb_currency");
    e_tax_stock_place = ccsMake<TZEdit>(f, "e_tax_stock_place");
    e_tax_stock_place->setMaxLength(30);
    cb_STOCK_ADV_PAYMENT_NOT_REQ = cpCheck(f, "cb_STOCK_ADV_PAYMENT_NOT_REQ", 0, "Raktári rendeléshez nem kell előleg");
    cb_SERVICE_ADV_PAYMENT_NOT_REQ =
        cpCheck(f, "cb_SERVICE_ADV_PAYMENT_NOT_REQ", 0, "Szerviz rendeléshez nem kell előleg");
    cb_GATHERER_INVOICE_AVAILABLE = cpCheck(f, "cb_GATHERER_INVOICE_AVAILABLE", 0, "Gyűjtő számla");
    cb_SHIPMENT_NOTE_WITHOUT_PRICE =
        cpCheck(f, "cb_SHIPMENT_NOTE_WITHOUT_PRICE", 4000253, "Szállítólevél ár nélkül");
    if (auto *grid = qobject_cast<QGridLayout *>(f->layout())) {
        // New rows go below whatever the page already holds. Caption and control share a row, so
        // the counter moves on only with the control.
        int row = grid->rowCount();
        for (const auto &[control, id, text] :
             {std::tuple<QWidget *, int, const char *>{dbcmb_language, 0, "Számla nyelve"},
              {cdb_currency, 1000287, "Pénznem"},
              {e_tax_stock_place, 4300482, "Adóraktár helye"}}) {
            grid->addWidget(cpCaption(f, control, id, text), row, 0);
            grid->addWidget(control, row++, 1);
        }
        for (TZCheckBox *b : {cb_STOCK_ADV_PAYMENT_NOT_REQ, cb_SERVICE_ADV_PAYMENT_NOT_REQ,
                              cb_GATHERER_INVOICE_AVAILABLE, cb_SHIPMENT_NOTE_WITHOUT_PRICE})
            grid->addWidget(b, row++, 0, 1, 2);
    }
    dbc_invoice_mail_format = ccsMake<TZDBCheckComboBox>(f, "dbc_invoice_mail_format");
    dbc_invoice_mail_format->SetKeyField(QStringLiteral("CODE"));
    dbc_invoice_mail_format->SetListField(QStringLiteral("DESCRIPTION"));
    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance())
        dbc_invoice_mail_format->SetListSource(base->GetFileFormatDS(QStringLiteral("invoice_out"), QString()));
    l_invoice_mail_format = cpCaption(f, dbc_invoice_mail_format, 1011585, "e-invoice mail format");
    if (auto *grid = qobject_cast<QGridLayout *>(f->layout())) {
        // Counted afresh, because the rows added above have moved the end of the grid.
        const int row = grid->rowCount();
        grid->addWidget(l_invoice_mail_format, row, 0);
        grid->addWidget(dbc_invoice_mail_format, row, 1);
    }
    // Invoices go by e-mail in the formats of the partner only in the older way of sending.
    Tdata_mod *settingsDm = Tdata_mod::Instance();
    // Both parameters must be set. The result also decides what is saved: cardSettingValues reads
    // the formats only while the combo is not hidden, so hiding it here keeps the stored ones.
    const bool invoiceMail = settingsDm && settingsDm->GetSysParamFlag(QStringLiteral("cus_partner_invoice_mail")) &&
                             settingsDm->GetSysParamFlag(QStringLiteral("legacy_send_invoice_by_email"));
    // The list mixes controls made here with one of the search page, and a null entry is passed
    // over.
    for (QWidget *w : std::initializer_list<QWidget *>{dbc_invoice_mail_format, l_invoice_mail_format,
                                                       cb_INVOICE_MAIL_FORMAT_search})
        if (w)
            w->setVisible(invoiceMail);

    // The partner's flags, fleet data and loyalty card on the others page.
    QWidget *o = ts_others_body;
    cb_PROBLEMATIC_FLAG = cpCheck(o, "cb_PROBLEMATIC_FLAG", 4000652, "Problémás partner");
    cb_MOVED_FLAG = cpCheck(o, "cb_MOVED_FLAG", 4000653, "Lakcímet változtatott");
    cb_DEAD_FLAG = cpCheck(o, "cb_DEAD_FLAG", 4000654, "Elhunyt");
    grpb_fleet = new QGroupBox(GetLangText(0, QStringLiteral("Flotta adatok")), o);
    grpb_fleet->setObjectName(QStringLiteral("grpb_fleet"));
    cb_fleet_customer = cpCheck(grpb_fleet, "cb_fleet_customer", 4000231, "Flottás ügyfél");
    e_fleet_code = ccsMake<TZEdit>(grpb_fleet, "e_fleet_code");
    e_fleet_code->setMaxLength(30);
    {
        // The group box has a grid of its own, so its row numbers start at 0 and are independent
        // of the page's.
        auto *g = new QGridLayout(grpb_fleet);
        g->addWidget(cb_fleet_customer, 0, 0, 1, 2);
        g->addWidget(cpCaption(grpb_fleet, e_fleet_code, 4000232, "Flottakód"), 1, 0);
        g->addWidget(e_fleet_code, 1, 1);
    }
    ebCUPID_ID = ccsMake<TZEdit>(o, "ebCUPID_ID");
    ebCUPID_ID->setMaxLength(30);
    if (auto *grid = qobject_cast<QGridLayout *>(o->layout())) {
        // Flags, fleet box and loyalty card each fill one cell of column 0; the inner box layouts
        // divide the width, so the page grid needs no further columns.
        int row = grid->rowCount();
        auto *flags = new QHBoxLayout;
        for (TZCheckBox *b : {cb_PROBLEMATIC_FLAG, cb_MOVED_FLAG, cb_DEAD_FLAG})
            flags->addWidget(b);
        flags->addStretch(1);
        grid->addLayout(flags, row++, 0);
        grid->addWidget(grpb_fleet, row++, 0);
        auto *cupid = new QHBoxLayout;
        cupid->addWidget(cpCaption(o, ebCUPID_ID, 0, "Hűségkártya száma"));
        cupid->addWidget(ebCUPID_ID, 1);
        grid->addLayout(cupid, row++, 0);
    }
    // The makers' customer numbers, kept by their systems and only shown here.
    grpb_xfi_number = new QGroupBox(GetLangText(0, QStringLiteral("XFI")), o);
    grpb_xfi_number->setObjectName(QStringLiteral("grpb_xfi_number"));
    e_xfi_number = ccsMake<TZEdit>(grpb_xfi_number, "e_xfi_number");
    e_MercedesCrmID = ccsMake<TZEdit>(o, "e_MercedesCrmID");
    // Read-only, and therefore absent from cardSettingControls and cardSettingValues: what they
    // show is never written back from here.
    for (TZEdit *e : {e_xfi_number, e_MercedesCrmID})
        e->setReadOnly(true);
    {
        auto *g = new QHBoxLayout(grpb_xfi_number);
        g->addWidget(cpCaption(grpb_xfi_number, e_xfi_number, 0, "XFI szám"));
        g->addWidget(e_xfi_number, 1);
    }
    l_MercedesCrmID = cpCaption(o, e_MercedesCrmID, 0, "Mercedes-Benz ügyfél azonosító");
    if (auto *grid = qobject_cast<QGridLayout *>(o->layout())) {
        int row = grid->rowCount();
        grid->addWidget(grpb_xfi_number, row++, 0);
        auto *mercedes = new QHBoxLayout;
        mercedes->addWidget(l_MercedesCrmID);
        mercedes->addWidget(e_MercedesCrmID, 1);
        grid->addLayout(mercedes, row++, 0);
    }
    // The XFI number belongs with the Ford XFI export, shown where its queue is in the menu.
    const TMainForm *mainForm = TMainForm::Instance();
    // Without a main form the menu cannot be asked, and the group stays hidden.
    grpb_xfi_number->setVisible(mainForm && mainForm->MenuItemVisible(QStringLiteral("mi_ford_xfi_queue")));
    // Hidden until loadMakerIds has a number to show.
    for (QWidget *w : std::initializer_list<QWidget *>{l_MercedesCrmID, e_MercedesCrmID})
        w->setVisible(false);

    // The help buttons take the grid rows of the credit switches, so those switches must be in the
    // finance grid by now to get a button beside them.
    buildCreditHelp();

    // The memo indicator beside the partner type and the events button.
    btnMemoNotEmpty = new TZButton(GetLangText(4000239, QStringLiteral("Megjegyzés")), p);
    btnMemoNotEmpty->setObjectName(QStringLiteral("btnMemoNotEmpty"));
    btnMemoNotEmpty->setAutoDefault(false);
    btnMemoNotEmpty->setVisible(false);
    // The button belongs in the page's first row, which is expected to be a box layout. The cast
    // gives null for anything else, and the button is then left out of the layouts.
    if (auto *top = qobject_cast<QBoxLayout *>(p->layout() ? p->layout()->itemAt(0)->layout() : nullptr))
        top->insertWidget(top->count() - 1, btnMemoNotEmpty);
    // Only prepared here; UpdateMemoIndicator starts and stops it. At one tick a second, a full
    // change of colours and back takes two seconds.
    tmrMemoNotEmpty = new QTimer(this);
    tmrMemoNotEmpty->setObjectName(QStringLiteral("tmrMemoNotEmpty"));
    tmrMemoNotEmpty->setInterval(1000);
    connect(tmrMemoNotEmpty, &QTimer::timeout, this, [this] { tmrMemoNotEmptyTimer(); });
    connect(btnMemoNotEmpty, &QPushButton::clicked, this, [this] { btnMemoNotEmptyClick(); });

    // The empty item's key follows the column's type: an empty string for the site code, 0 for the
    // numeric language and currency. cardSettingValues depends on that 0 when it tests for a key
    // above zero.
    ccsFill(dbc_cus_site, QStringLiteral("select code, name from site where deleted is null order by 2"), QString());
    ccsFill(dbcmb_language,
            QStringLiteral("select lang_id, description from language where deleted is null order by lang_id"), 0);
    ccsFill(cdb_currency,
            QStringLiteral("select currency_id, iso_code from currency where deleted is null order by iso_code"), 0);
}

// Lists the controls the user can change, without the read-only site, date and maker number
// fields. A further setting needs an entry here as well as its lines in loadCardSettings and
// cardSettingValues. The pointers are usable only after buildCardSettings.
QList<QWidget *> TfrmCustomer::cardSettingControls() const
{
    return {dbc_cus_site,
            dbcmb_language,
            cdb_currency,
            e_tax_stock_place,
            cb_STOCK_ADV_PAYMENT_NOT_REQ,
            cb_SERVICE_ADV_PAYMENT_NOT_REQ,
            cb_GATHERER_INVOICE_AVAILABLE,
            cb_SHIPMENT_NOTE_WITHOUT_PRICE,
            cb_PROBLEMATIC_FLAG,
            cb_MOVED_FLAG,
            cb_DEAD_FLAG,
            cb_fleet_customer,
            e_fleet_code,
            ebCUPID_ID,
            dbc_invoice_mail_format};
}

// Draws on two sources: the editable settings come from m_loadedValues, the record's sites and
// dates straight from the current row of m_qCus. Both must be filled for the same partner before
// the call. Each control is set whether or not there is a value, so nothing of the partner shown
// before remains.
void TfrmCustomer::loadCardSettings()
{
    const TPartnerCardValues &v = m_loadedValues;
    ccsSelect(dbc_cus_site, v.siteCode);
    ccsSelect(dbcmb_language, v.invoiceLanguageId);
    ccsSelect(cdb_currency, v.currencyId);
    e_tax_stock_place->setText(v.taxStockPlace);
    // Pairs each check box with its loaded flag, so that a single loop sets them;
    // cardSettingValues reads the same eight back one by one.
    const struct
    {
        TZCheckBox *box;
        bool on;
    } boxes[] = {{cb_STOCK_ADV_PAYMENT_NOT_REQ, v.stockAdvanceNotRequired},
                 {cb_SERVICE_ADV_PAYMENT_NOT_REQ, v.serviceAdvanceNotRequired},
                 {cb_GATHERER_INVOICE_AVAILABLE, v.gatherer},
                 {cb_SHIPMENT_NOTE_WITHOUT_PRICE, v.shipmentWithoutPrice},
                 {cb_PROBLEMATIC_FLAG, v.problematic},
                 {cb_MOVED_FLAG, v.moved},
                 {cb_DEAD_FLAG, v.dead},
                 {cb_fleet_customer, v.fleetCustomer}};
    for (const auto &b : boxes)
        b.box->setChecked(b.on);
    e_fleet_code->setText(v.fleetCode);
    ebCUPID_ID->setText(v.cupid);
    // Emptied first, so that no format ticked for the previous partner can stay beside those
    // selected next.
    dbc_invoice_mail_format->GetCheckedList()->Clear();
    CheckComboSelectKeys(dbc_invoice_mail_format, v.invoiceFileFormats, QStringLiteral(","), false);
    dbc_invoice_mail_format->update();
    // A column that the query lacks and a column that is null both come back as nullptr, so the
    // two helpers below turn either case into an empty text.
    const auto column = [this](const char *name) {
        const TField *f = m_qCus->FindField(QString::fromLatin1(name));
        return f && !f->IsNull() ? f : nullptr;
    };
    // 5 March 2024 is shown as "2024.03.05"; the time of day is dropped.
    const auto dateText = [&column](const char *name) {
        const TField *f = column(name);
        return f ? f->AsDateTime().toString(QStringLiteral("yyyy.MM.dd")) : QString();
    };
    const auto text = [&column](const char *name) {
        const TField *f = column(name);
        return f ? f->AsString() : QString();
    };
    e_create_site->setText(text("record_create_site_name"));
    e_modify_site->setText(text("record_modify_site_name"));
    de_create_date->setText(dateText("record_create_date"));
    de_modify_date->setText(dateText("record_modify_date"));
}

// Writes the controls into values the caller has already filled, which matters because two of them
// may be left as they came: the language when none is chosen, and the mail formats when their
// combo is hidden. The test is isHidden, not isVisible, so a combo merely lying on a page that is
// not in front is still read.
void TfrmCustomer::cardSettingValues(TPartnerCardValues &c) const
{
    c.siteCode = dbc_cus_site->currentData().toString();
    // Without a chosen language the partner keeps the one the save proposes.
    if (dbcmb_language->currentData().toInt() > 0)
        c.invoiceLanguageId = dbcmb_language->currentData().toInt();
    // The empty item's key 0 becomes -1, so clearing the currency does change the value, unlike
    // clearing the language. A chosen key such as 3 passes through.
    c.currencyId = cdb_currency->currentData().toInt() > 0 ? cdb_currency->currentData().toInt() : -1;
    c.taxStockPlace = e_tax_stock_place->text();
    c.stockAdvanceNotRequired = cb_STOCK_ADV_PAYMENT_NOT_REQ->isChecked();
    c.serviceAdvanceNotRequired = cb_SERVICE_ADV_PAYMENT_NOT_REQ->isChecked();
    c.gatherer = cb_GATHERER_INVOICE_AVAILABLE->isChecked();
    c.shipmentWithoutPrice = cb_SHIPMENT_NOTE_WITHOUT_PRICE->isChecked();
    c.problematic = cb_PROBLEMATIC_FLAG->isChecked();
    c.moved = cb_MOVED_FLAG->isChecked();
    c.dead = cb_DEAD_FLAG->isChecked();
    c.fleetCustomer = cb_fleet_customer->isChecked();
    c.fleetCode = e_fleet_code->text();
    c.cupid = ebCUPID_ID->text();
    // Hidden, the formats stay as stored.
    if (!dbc_invoice_mail_format->isHidden())
        c.invoiceFileFormats = CheckComboSelectedKeys(dbc_invoice_mail_format).join(u',');
}

// With reset set, the card is prepared for a new partner and m_qCus is not read; otherwise the
// numbers come from its current row.
void TfrmCustomer::loadMakerIds(bool reset)
{
    // Cleared before the branches, because neither is certain to set both fields: the reset sets
    // none, and the second number depends on several conditions.
    e_xfi_number->clear();
    e_MercedesCrmID->clear();
    if (reset) {
        // A new partner is offered every e-mail format.
        SelectAllCheckCombo(dbc_invoice_mail_format);
    } else {
        // The field may be missing from the query as well as null, so both are tested before it is
        // read.
        const TField *xfi = m_qCus->FindField(QStringLiteral("xfi_number"));
        e_xfi_number->setText(xfi && !xfi->IsNull() ? xfi->AsString() : QString());
        Tdata_mod *dm = Tdata_mod::Instance();
        const TField *guid = m_qCus->FindField(QStringLiteral("cus_guid"));
        // The number is not in the row but asked for through the session by the partner's guid.
        // The call is made only with a data module, a guid and the parameter switched on, which
        // spares other installations the call.
        if (dm && guid && !guid->IsNull() && dm->GetSysParamFlag(QStringLiteral("mercedes_loc_enabled")))
            e_MercedesCrmID->setText(
                dm->GetAppSession()
                    ->Call(QStringLiteral("MercedesLOCInterfaceForGuid.get_mercedes_cus_id"), {guid->AsString()})
                    .toString()
                    .trimmed());
    }
    // Decided by the text and not by the parameter, so an empty answer and a reset both hide the
    // caption together with the field.
    for (QWidget *w : std::initializer_list<QWidget *>{l_MercedesCrmID, e_MercedesCrmID})
        w->setVisible(!e_MercedesCrmID->text().isEmpty());
}

// Has to run again whenever the memo text, the partner type or the shown partner changes, as
// nothing here watches them. It is the one place that starts or stops the blinking.
void TfrmCustomer::UpdateMemoIndicator()
{
    // The colours are put back before the decision, because the timer may have been in its yellow
    // and red phase; stopping it then would leave the memo page yellow.
    ts_memo->setAutoFillBackground(false);
    ts_memo->setPalette(pc_others->palette());
    btnMemoNotEmpty->setPalette(QPalette());
    // A contact's memo stands on the card itself; a user who may not read it is not told of it.
    const bool shown = !m_memo->toPlainText().trimmed().isEmpty() && g_custype->ItemIndex() != 3 &&
                       HasAnyRight({QStringLiteral("cus_gdpr_basic_doc_data_read"),
                                    QStringLiteral("cus_gdpr_sales_contact_read"),
                                    QStringLiteral("cus_gdpr_contract_data_read")});
    // One of the three rights is enough. A memo of spaces or line breaks alone counts as empty,
    // since the text is trimmed.
    btnMemoNotEmpty->setVisible(shown);
    // Starting a running timer begins its interval anew, so after each call the first change of
    // colour comes a full second later.
    if (shown)
        tmrMemoNotEmpty->start();
    else
        tmrMemoNotEmpty->stop();
}

void TfrmCustomer::btnMemoNotEmptyClick()
{
    // With the memo tab hidden there is nothing to go to, and the click has no effect.
    if (!pc_others->isTabVisible(pc_others->indexOf(ts_memo)))
        return;
    // The page is brought to the front first: a memo on a page behind another is not visible and
    // would fail the test for the focus.
    pc_others->setCurrentWidget(ts_memo);
    if (m_memo->isEnabled() && m_memo->isVisible())
        m_memo->setFocus();
}

// Keeps no phase variable: the button's own text colour tells which phase is on. After
// UpdateMemoIndicator has reset the palette the text is not red, so the first tick turns the text
// red and the page yellow, and the second turns the text black and gives the page its own colour.
void TfrmCustomer::tmrMemoNotEmptyTimer()
{
    // A tick that finds the button hidden changes nothing, so the page is not coloured without its
    // button.
    if (btnMemoNotEmpty->isHidden())
        return;
    // The button's text alternates black and red, the memo page yellow and its own colour.
    const bool red = btnMemoNotEmpty->palette().color(QPalette::ButtonText) != QColor(Qt::red);
    QPalette button = btnMemoNotEmpty->palette();
    button.setColor(QPalette::ButtonText, red ? QColor(Qt::red) : QColor(Qt::black));
    btnMemoNotEmpty->setPalette(button);
    // Built from the tab control's palette and not from the page's current one, so the phase
    // without yellow gets the original colour back.
    QPalette page = pc_others->palette();
    if (red)
        page.setColor(QPalette::Window, QColor(Qt::yellow));
    // The page paints its window colour only with automatic filling on; without this line the
    // yellow would not show.
    ts_memo->setAutoFillBackground(red);
    ts_memo->setPalette(page);
}

// Sets the group buttons both ways, but the search criteria are only ever hidden here, never shown
// again. The search page's controls must have been created before the call.
void TfrmCustomer::applyModuleSettings()
{
    // The partner groups are changed only with the right to edit them.
    const bool groups = HasRight(QStringLiteral("cust_type_edit"), false);
    for (TZButton *b : {ts_custype->b_custype_insert, ts_custype->b_custype_disc_insert,
                        ts_custype->b_custype_sales_insert, ts_custype->b_custype_delete})
        b->setVisible(groups);
    // The loyalty-card criterion is the Ford make's.
    Tdata_mod *dm = Tdata_mod::Instance();
    // The brand name is trimmed and put in upper case, so its spelling in the settings may differ
    // in case or outer spaces. Without a data module both conditions are false and the criteria
    // are hidden.
    const bool ford = dm && dm->CurrentBrandName().trimmed().toUpper() == QLatin1String("FORD");
    // The green card's validity is asked only where the installation keeps it.
    const bool greenCard = dm && dm->GetSysParamFlag(QStringLiteral("need_green_valid"));
    const TSearchDateRow &green = SearchDates[sdiGreenCardValidity];
    // Each control is tied to its condition; the three green card controls form one criterion and
    // share theirs.
    for (const auto &[control, shown] : {std::pair<QWidget *, bool>{e_search_cupid_id, ford},
                                         {green.from, greenCard},
                                         {green.to, greenCard},
                                         {green.button, greenCard}}) {
        if (shown)
            continue;
        control->setVisible(false);
        // The captions have no members of their own here, so they are found through their buddy; a
        // label without that link to the control would stay on the page.
        for (QLabel *label : ts_customer_search->findChildren<QLabel *>())
            if (label->buddy() == control)
                label->setVisible(false);
    }
}

namespace {

// Describes one help button: the switch it explains, the system parameter whose title the message
// quotes and the word naming the kind of credit. The switch is a pointer to member, so one
// constant table serves every form, each resolving it with its own this.
struct TCreditHelp
{
    const char *name;
    TZCheckBox *TfrmCustomer::*box;
    const char *param;
    const char *kind; // empty: the expired-debt switch
};

// The order counts: buildCreditHelp appends one button for each row to m_creditHelp, and
// updateCreditHelp finds the switch of button i in row i. A further row needs no other change in
// these two methods.
const TCreditHelp ccsCreditHelp[] = {
    {"btn_CREDIT_MONITORING_DISABLED_help", &TfrmCustomer::cb_CREDIT_MONITORING_DISABLED, "expiried_debit_warning", ""},
    {"btn_VEHICLE_CREDIT_AMOUNT_help", &TfrmCustomer::cb_VEHICLE_CREDIT_DISABLED, "vehicle_credit_monitoring_enabled",
     "Jármű"},
    {"btn_STOCK_CREDIT_AMOUNT_help", &TfrmCustomer::cb_STOCK_CREDIT_DISABLED, "stock_credit_monitoring_enabled",
     "Raktári"},
    {"btn_SERVICE_CREDIT_AMOUNT_help", &TfrmCustomer::cb_SERVICE_CREDIT_DISABLED, "service_credit_monitoring_enabled",
     "Szerviz"},
    {"btn_STOCK_SERVICE_CREDIT_AMOUNT_help", &TfrmCustomer::cb_STOCK_SERVICE_CREDIT_DISABLED,
     "stock_service_credit_monitoring_enabled", "Raktár/Szerviz"}};

} // namespace

// Must run only once for a form, since a second run would append more buttons than the table has
// rows and updateCreditHelp would index past its end.
void TfrmCustomer::buildCreditHelp()
{
    auto *grid = qobject_cast<QGridLayout *>(ts_finance->layout());
    for (const TCreditHelp &h : ccsCreditHelp) {
        TZCheckBox *box = this->*h.box;
        auto *b = new TZButton(QStringLiteral("?"), ts_finance);
        b->setObjectName(QString::fromLatin1(h.name));
        b->setAutoDefault(false);
        b->setMaximumWidth(28);
        // Starts hidden; updateCreditHelp decides later, when the state of the switches is known.
        b->setVisible(false);
        m_creditHelp << b;
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        // A switch that is not directly in the page's grid has no row to share, so its button is
        // created and listed but not placed. Listing it all the same keeps the indexes in step
        // with the table.
        if (grid && grid->indexOf(box) >= 0) {
            grid->getItemPosition(grid->indexOf(box), &row, &column, &rowSpan, &columnSpan);
            grid->addWidget(b, row, 2);
        }
        // The row is captured by value, and its texts are literals that live as long as the
        // program. The parameter's title is looked up at the click, not when the card is built.
        connect(b, &QPushButton::clicked, this, [h] {
            Tdata_mod *dm = Tdata_mod::Instance();
            const QString title = dm ? dm->GetSysParamTitle(QString::fromLatin1(h.param)) : QString();
            // An empty kind picks the text with one placeholder, for the title. The other text has
            // two, so the kind must come before the title: the second row fills in "Jármű" and
            // then the title of its parameter.
            const QString text =
                *h.kind == 0
                    ? FormatB(GetLangText(4300154, QStringLiteral("A lejárt tartozás figyelés válllati szinten tiltott.%b"
                                                                  "A tiltás beállítása rendszer paraméterben "
                                                                  "szabályozható.%bHelye: \"%s\"")),
                              {title})
                    : FormatB(GetLangText(4300155, QStringLiteral("A(z) \"%s\" hitelkeret figyelés válllati szinten "
                                                                  "tiltott.%bA tiltás beállítása rendszer "
                                                                  "paraméterben szabályozható.%bHelye: \"%s\"")),
                              {QString::fromUtf8(h.kind), title});
            AppMessageDlg(text, mtInformation, mbOK);
        });
    }
}

// Reads the switches' present state, so it has to be called after their enabling or visibility has
// been changed.
void TfrmCustomer::updateCreditHelp()
{
    // Shown on an editable card beside each switch that cannot be changed.
    const bool editable = !CardReadOnly();
    for (int i = 0; i < m_creditHelp.size(); ++i) {
        TZCheckBox *box = this->*ccsCreditHelp[i].box;
        // On a read-only card no help is offered, as the parameter is not what locks the switch
        // there. A hidden switch gets none either; isHidden is used so that a switch on a page
        // lying behind another still counts as shown.
        m_creditHelp[i]->setVisible(editable && !box->isEnabled() && !box->isHidden());
    }
}
