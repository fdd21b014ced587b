/*
 * Searches the stock by many criteria and shows the result on a second tab. Criteria() turns the
 * widgets into plain values, BuildStockQuery makes the statement, its parameters and its columns,
 * and refresh() runs it in m_sum, which feeds dbgrid3; the built query stays in last for the
 * result buttons. The handlers in connectHandlers let criteria restrict one another, and
 * initialising silences the guarded ones while code sets widgets. The window also serves as a
 * chooser: ApplyChooserArgs must run between construction and exec(), since FormShow builds on its
 * presets.
 */
#include "parts/store/stock/storelist.h"

#include "masterdata/registers/ksh.h"
#include "base/datetext.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "controls/lookuphelpers.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbchecklist.h"
#include "controls/zduallist.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/zstylesheets.h"
#include "framework/sqlbuilders.h"
#include "masterdata/register/masterregister.h"
#include "partners/customerselect.h"
#include "parts/common/partsquery.h"
#include "parts/common/partsservices.h"
#include "parts/store/master/invoicepartnumbers.h"
#include "parts/store/print/fourcolumnlist.h"
#include "parts/store/stock/closehistory.h"
#include "parts/store/stock/oldstorechanges.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/mainform.h"
#include "shell/lookupadapters.h"
#include "shell/savedsearch.h"
#include "shell/sessionrecords.h"
#include "shell/shareddatamod.h"
#include "shell/logindialog.h"
#include "shell/shellmessages_p.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace qiro::parts;

namespace {

QString slText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Drops the ampersand that marks the keyboard shortcut, so the caption can stand in the query's
// texts and in the description of the criteria.
QString plainCaption(const QAbstractButton *b)
{
    return b->text().remove(QLatin1Char('&'));
}

// The key is the item's data. An empty box, or one on its blank entry, gives 0, which the callers
// read as no choice.
int comboKey(const QComboBox *c)
{
    return c->currentData().toInt();
}

// An unknown key selects entry 0 and not nothing: findData gives -1 for it, and the maximum lifts
// that to 0. Key 0 finds the blank entry and so clears the choice.
void setComboKey(QComboBox *c, int key)
{
    c->setCurrentIndex(std::max(0, c->findData(key)));
}

void fillCombo(QComboBox *c, TDataSource *source, const char *keyField, const char *textField)
{
    FillPartsCombo(c, source, keyField, textField);
}

QList<int> entriesOf(const QString &lines)
{
    // Splits at commas and line ends and keeps the whole numbers from 0 up to slfCount - 1;
    // anything else is dropped without a message. From "2,x,-1" only the 2 can remain. Order and
    // duplicates are kept.
    QList<int> out;
    for (const QString &line :
         lines.split(QRegularExpression(QStringLiteral("[\\r\\n,]+")), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int v = line.trimmed().toInt(&ok);
        if (ok && v >= 0 && v < slfCount)
            out << v;
    }
    return out;
}

// Gives a multi-select box its list when the list has the key and text fields the box
// shows; a list the server answers otherwise leaves the box empty instead of failing.
void attachList(TZDBCheckComboBox *combo, TDataSource *source, const char *keyField, const char *listField)
{
    const TDataSet *rows = source ? source->DataSet() : nullptr;
    // The source must exist, its rows must be open and both fields must be in them. The
    // short-circuit order matters, since the fields may only be looked up on an existing, open
    // set.
    const bool usable = rows && rows->Active() && rows->FindField(QLatin1String(keyField)) &&
                        rows->FindField(QLatin1String(listField));
    // The old list is detached first, so the box does not meet new field names with old rows. If
    // the new list is not usable, the box simply stays detached.
    combo->SetListSource(nullptr);
    combo->SetKeyField(QLatin1String(keyField));
    combo->SetListField(QLatin1String(listField));
    if (usable)
        combo->SetListSource(source);
}

} // namespace

// The widgets have to exist before loadLists() fills them, and the lists before the handlers are
// connected, so filling them sets off none of those handlers. What depends on the user's right,
// the brand or the chooser's presets waits for FormShow.
Tstorelist_frm::Tstorelist_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("storelist_frm"));
    setWindowTitle(slText(1003211, "Store"));
    SetTopic(QStringLiteral("html/storelist.html"));
    initialising = true;
    Tdata_mod *dm = Tdata_mod::Instance();
    service_invoice_partnumbers =
        dm && dm->GetSysParamFlag(QStringLiteral("uses_service_invoice_partnumbers"));
    // The field list's texts: the translated list, else the defaults.
    const QString translated = GetLangText(service_invoice_partnumbers ? 1003235 : 1003234, QString());
    m_fieldTexts = translated.isEmpty() ? StoreListFieldTexts() : translated.split(QLatin1Char('|'));
    // Other code uses an slf constant as an index into this list, so a shorter translation is
    // topped up with the default texts at the same positions. A translation of 20 entries, for
    // example, would get entries 20 and up from the defaults.
    if (m_fieldTexts.size() < slfCount)
        for (int i = m_fieldTexts.size(); i < slfCount; ++i)
            m_fieldTexts << StoreListFieldTexts().at(i);
    buildCriteriaPage();
    buildResultPage();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    loadLists();
    // The default field list: article (or supplier part number and name), unit, store
    // place, locator.
    fields =
        service_invoice_partnumbers ? QList<int>{slfSupplierNumber, slfSupplierName} : QList<int>{slfArticle};
    // With service invoice part numbers the list starts with two fields, otherwise with the
    // article alone; these three follow in both cases. The order in the list is the order shown in
    // ListBox1.
    fields << slfUnit << slfPlace << slfLocator;
    showFields();
    connectHandlers();
    resize(1000, 700);
    if (Tcrm_Data_Mod *crm = Tcrm_Data_Mod::Instance())
        crm->LoadFormDimensions(this);
    // FormShow is tied to the modal showing and not called here, so that a chooser can apply its
    // arguments to the finished window first.
    OnShowModal = [this](QObject *) { FormShow(); };
    initialising = false;
}

// Defined here because the unique_ptr members need the complete types of the queries, sources and
// tables when they are destroyed.
Tstorelist_frm::~Tstorelist_frm() = default;

// Creates the criteria with the form as parent and then sorts them into layouts; each layout moves
// its widgets under the group box or tab it belongs to. The object names are more than labels:
// loadLists() finds several of the labels by them.
void Tstorelist_frm::buildCriteriaPage()
{
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    ts_crit = new QWidget;
    ts_data = new QWidget;
    PageControl1->addTab(ts_crit, slText(1003200, "Search criteries"));
    PageControl1->addTab(ts_data, slText(1003212, "Store data"));

    const auto edit = [this](const char *name, int maxLength = 0) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        if (maxLength > 0)
            e->setMaxLength(maxLength);
        return e;
    };
    const auto check = [this](const char *name, int id, const char *text, bool checked = false) {
        auto *c = new QCheckBox(slText(id, text), this);
        c->setObjectName(QLatin1String(name));
        c->setChecked(checked);
        return c;
    };
    // Every plain combo box starts with a blank entry of key 0. comboKey() returning 0 for no
    // choice, setComboKey(c, 0) and the Delete key in eventFilter() all rely on it being entry 0.
    const auto combo = [this](const char *name) {
        auto *c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        c->addItem(QString(), 0);
        return c;
    };
    const auto checkCombo = [this](const char *name) {
        auto *c = new TZDBCheckComboBox(this);
        c->setObjectName(QLatin1String(name));
        return c;
    };
    const auto box = [this](int id, const char *text) { return new QGroupBox(slText(id, text), this); };
    const auto label = [this](int id, const char *text) { return new QLabel(slText(id, text), this); };
    const auto picker = [this](const char *name) {
        auto *b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setText(QStringLiteral("..."));
        return b;
    };

    // Article data.
    gb_artdata = box(1003202, "Art data");
    gb_basedata = box(1002004, "Base data");
    e_artnumber = edit("e_artnumber");
    // Typed letters are raised to capitals. textEdited is not emitted by setText, so the handler
    // does not call itself; the cursor is put back because setText moves it to the end.
    connect(e_artnumber, &QLineEdit::textEdited, e_artnumber, [this](const QString &t) {
        if (t != t.toUpper()) {
            const int pos = e_artnumber->cursorPosition();
            e_artnumber->setText(t.toUpper());
            e_artnumber->setCursorPosition(pos);
        }
    });
    e_artnumberButton = picker("e_artnumberButton");
    ce_artname = edit("ce_artname");
    auto *bd = new QGridLayout(gb_basedata);
    bd->addWidget(label(1002005, "Art number"), 0, 0);
    bd->addWidget(e_artnumber, 0, 1);
    bd->addWidget(e_artnumberButton, 0, 2);
    bd->addWidget(label(1002007, "Name"), 1, 0);
    bd->addWidget(ce_artname, 1, 1, 1, 2);

    dbc_artgroup = checkCombo("dbc_artgroup");
    dbc_kshtype = combo("dbc_kshtype");
    ce_ksh = edit("ce_ksh");
    ce_kshButton = picker("ce_kshButton");
    l_ksh = label(1002008, "KSH ");
    dbc_statcodetype = combo("dbc_statcodetype");
    dbc_statcode = checkCombo("dbc_statcode");
    e_statcode = edit("e_statcode");
    e_statcode->hide();
    chk_hand_statcode = check("chk_hand_statcode", 1012310, "Kézi statkód");
    dbc_statcodetype_2 = combo("dbc_statcodetype_2");
    dbc_statcode_2 = checkCombo("dbc_statcode_2");
    e_statcode_2 = edit("e_statcode_2");
    e_statcode_2->hide();
    chk_hand_statcode_2 = check("chk_hand_statcode_2", 1012310, "Kézi statkód");
    dbc_margin = combo("dbc_margin");
    dcb_booking_group = checkCombo("dcb_booking_group");
    Chk_replacement_too = check("Chk_replacement_too", 1002220, "Search by replacement too");
    chk_synonyms_too = check("chk_synonyms_too", 1002242, "Search synonyms too");
    chk_permanent = check("chk_permanent", 1002211, "Permanent");
    chk_not_permanent = check("chk_not_permanent", 1002212, "Not permanent");
    gb_special = box(1002018, "Special search");
    dbc_searchtype = combo("dbc_searchtype");
    e_searchvalue = edit("e_searchvalue", 30);
    auto *sp = new QGridLayout(gb_special);
    sp->addWidget(label(1002019, "Search type"), 0, 0);
    sp->addWidget(dbc_searchtype, 0, 1);
    sp->addWidget(label(1002020, "Value"), 1, 0);
    sp->addWidget(e_searchvalue, 1, 1);
    ce_inv_partnumber = edit("ce_inv_partnumber");
    ce_inv_partnumberButton = picker("ce_inv_partnumberButton");
    e_inv_partname = edit("e_inv_partname", 60);
    auto *ad = new QGridLayout(gb_artdata);
    int r = 0;
    ad->addWidget(gb_basedata, r++, 0, 1, 4);
    // The further article filters, which a dead-stock exchange installation does without.
    const auto filterLabel = [&](int id, const char *text) {
        QLabel *l = label(id, text);
        // The common prefix is what loadLists() searches for when it hides these labels together
        // with their filters, so a renamed label would stay behind on its own.
        l->setObjectName(QStringLiteral("l_artfilter%1").arg(id));
        return l;
    };
    ad->addWidget(filterLabel(1002006, "Artgroup"), r, 0);
    ad->addWidget(dbc_artgroup, r++, 1, 1, 3);
    ad->addWidget(l_ksh, r, 0);
    ad->addWidget(dbc_kshtype, r, 1);
    ad->addWidget(ce_ksh, r, 2);
    ad->addWidget(ce_kshButton, r++, 3);
    ad->addWidget(filterLabel(1002009, "User stat code"), r, 0);
    ad->addWidget(dbc_statcodetype, r, 1);
    ad->addWidget(dbc_statcode, r, 2);
    // The edit for a typed code lies in the same grid cell as the list of codes. Only one of the
    // two is visible at a time, switched by the box beside them; the second classification below
    // works alike.
    ad->addWidget(e_statcode, r, 2);
    ad->addWidget(chk_hand_statcode, r++, 3);
    ad->addWidget(filterLabel(1012636, "Más. Felh. Stat."), r, 0);
    ad->addWidget(dbc_statcodetype_2, r, 1);
    ad->addWidget(dbc_statcode_2, r, 2);
    ad->addWidget(e_statcode_2, r, 2);
    ad->addWidget(chk_hand_statcode_2, r++, 3);
    ad->addWidget(filterLabel(1002245, "Margin"), r, 0);
    ad->addWidget(dbc_margin, r++, 1);
    ad->addWidget(filterLabel(1002373, "Könyv. csoport"), r, 0);
    ad->addWidget(dcb_booking_group, r++, 1, 1, 3);
    ad->addWidget(Chk_replacement_too, r, 0, 1, 2);
    ad->addWidget(chk_synonyms_too, r++, 2, 1, 2);
    ad->addWidget(chk_permanent, r, 0, 1, 2);
    ad->addWidget(chk_not_permanent, r++, 2, 1, 2);
    ad->addWidget(gb_special, r++, 0, 1, 4);
    ad->addWidget(label(1013169, "Számlázási cikkszám"), r, 0);
    ad->addWidget(ce_inv_partnumber, r, 1);
    ad->addWidget(ce_inv_partnumberButton, r, 2);
    ad->addWidget(e_inv_partname, r++, 3);

    // Place data.
    gb_place = box(1003213, "Place data");
    dbc_site = combo("dbc_site");
    l_site = label(1003214, "Site");
    dbc_stock = checkCombo("dbc_stock");
    dbc_worker = combo("dbc_worker");
    ce_customer = new TZComboEdit(this);
    ce_customer->setObjectName(QStringLiteral("ce_customer"));
    e_locator = edit("e_locator");
    e_hospice_customer = edit("e_hospice_customer");
    gb_owner = box(1003220, "Owner");
    chk_own = check("chk_own", 1003289, "Own", true);
    chk_foreign = check("chk_foreign", 1003290, "Foreign", true);
    (new QHBoxLayout(gb_owner))->addWidget(chk_own), gb_owner->layout()->addWidget(chk_foreign);
    gb_placetype = box(1003219, "Place type");
    chk_store = check("chk_store", 1003346, "Store", true);
    chk_worker = check("chk_worker", 1003216, "Worker");
    chk_customer = check("chk_customer", 1003348, "Custoner");
    chk_sitemove_worker = check("chk_sitemove_worker", 1013004, "Telepközi szállító");
    auto *pt = new QGridLayout(gb_placetype);
    pt->addWidget(chk_store, 0, 0);
    pt->addWidget(chk_worker, 0, 1);
    pt->addWidget(chk_customer, 1, 0);
    pt->addWidget(chk_sitemove_worker, 1, 1);
    gb_storetype = box(1002241, "Store type");
    chk_available = check("chk_available", 1002239, "Available", true);
    chk_not_available = check("chk_not_available", 1002240, "Not available");
    (new QHBoxLayout(gb_storetype))->addWidget(chk_available),
        gb_storetype->layout()->addWidget(chk_not_available);
    chk_inventory_loc = check("chk_inventory_loc", 1003857, "Leltár alatt lévő lokátorok nem kellenek");
    chk_inventory_loc->hide();
    gb_hospice_other = box(1012086, "Idegen elfekvő");
    chk_hospice = new QRadioButton(slText(1012087, "Ezeket is"), this);
    chk_hospice->setObjectName(QStringLiteral("chk_hospice"));
    chk_only_hospice = new QRadioButton(slText(1012088, "Csak ezeket"), this);
    chk_only_hospice->setObjectName(QStringLiteral("chk_only_hospice"));
    chk_not_hospice = new QRadioButton(slText(1012089, "Nem kell"), this);
    chk_not_hospice->setObjectName(QStringLiteral("chk_not_hospice"));
    chk_not_hospice->setChecked(true);
    auto *ho = new QHBoxLayout(gb_hospice_other);
    ho->addWidget(chk_hospice);
    ho->addWidget(chk_only_hospice);
    ho->addWidget(chk_not_hospice);
    chk_deprecated_hospice = check("chk_deprecated_hospice", 1012091, "Felülírt elfekvőket is");
    auto *pl = new QGridLayout(gb_place);
    r = 0;
    pl->addWidget(l_site, r, 0);
    pl->addWidget(dbc_site, r++, 1, 1, 2);
    // These labels are named so that loadLists() can find them: three are hidden along with their
    // widgets on a dead-stock exchange installation, and l_hospice_customer follows the hospice
    // parameter.
    const auto placeLabel = [&](int id, const char *text, const char *name) {
        QLabel *l = label(id, text);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    pl->addWidget(placeLabel(1003215, "Store", "l_stock"), r, 0);
    pl->addWidget(dbc_stock, r++, 1, 1, 2);
    pl->addWidget(placeLabel(1003216, "Worker", "l_worker"), r, 0);
    pl->addWidget(dbc_worker, r++, 1, 1, 2);
    pl->addWidget(label(1003217, "Customer"), r, 0);
    pl->addWidget(ce_customer, r++, 1, 1, 2);
    pl->addWidget(placeLabel(1003218, "Locator", "l_locator"), r, 0);
    pl->addWidget(e_locator, r++, 1, 1, 2);
    pl->addWidget(placeLabel(1012096, "Elfekvő partner", "l_hospice_customer"), r, 0);
    pl->addWidget(e_hospice_customer, r++, 1, 1, 2);
    pl->addWidget(gb_owner, r, 0);
    pl->addWidget(gb_storetype, r++, 1, 1, 2);
    pl->addWidget(gb_placetype, r++, 0, 1, 3);
    pl->addWidget(chk_inventory_loc, r++, 0, 1, 3);
    pl->addWidget(gb_hospice_other, r++, 0, 1, 3);
    pl->addWidget(chk_deprecated_hospice, r++, 0, 1, 3);

    // Others.
    gb_others = box(1003221, "Others");
    dbc_closedate = combo("dbc_closedate");
    dbc_brands = checkCombo("dbc_brands");
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    Button1 = new QPushButton(slText(1003197, "Define"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    gb_minmax = box(1003243, "Min_max");
    chk_under_min = check("chk_under_min", 1003244, "Under minimum");
    chk_under_service_min = check("chk_under_service_min", 1003245, "Under service min.");
    chk_upper_max = check("chk_upper_max", 1003246, "Upper maximum");
    chk_has_minmax = check("chk_has_minmax", 1011328, "Van min-max");
    chk_min_value = check("chk_min_value", 1011392, "Érték a min. érték alatt");
    ch_max_value = check("ch_max_value", 1011393, "Érték a max. érték felett");
    auto *mm = new QGridLayout(gb_minmax);
    mm->addWidget(chk_under_min, 0, 0);
    mm->addWidget(chk_under_service_min, 0, 1);
    mm->addWidget(chk_upper_max, 1, 0);
    mm->addWidget(chk_has_minmax, 1, 1);
    mm->addWidget(chk_min_value, 2, 0);
    mm->addWidget(ch_max_value, 2, 1);
    gb_sums = box(1003237, "Sums");
    chk_quantity = check("chk_quantity", 1003241, "Quantity", true);
    chk_value = check("chk_value", 1003242, "Value", true);
    chk_reserved = check("chk_reserved", 1003399, "Allocated q.");
    chk_sellvalue = check("chk_sellvalue", 1101275, "Érték eladási áron");
    chk_freestore = check("chk_freestore", 1002246, "Szabad készlet");
    chk_suplvalue = check("chk_suplvalue", 1101314, "Érték besz áron");
    auto *su = new QGridLayout(gb_sums);
    su->addWidget(chk_quantity, 0, 0);
    su->addWidget(chk_value, 0, 1);
    su->addWidget(chk_reserved, 1, 0);
    su->addWidget(chk_sellvalue, 1, 1);
    su->addWidget(chk_freestore, 2, 0);
    su->addWidget(chk_suplvalue, 2, 1);
    gb_empty = box(1003238, "Empty store");
    // The search leaves out empty stock by default. This box and the next exclude each other, but
    // both may be off, which sets neither condition.
    chk_empty_not = check("chk_empty_not", 1003239, "Empty not", true);
    chk_only_empty = check("chk_only_empty", 1003240, "Only empty");
    chk_only_free = check("chk_only_free", 1011584, "Csak eladható");
    auto *em = new QHBoxLayout(gb_empty);
    em->addWidget(chk_empty_not);
    em->addWidget(chk_only_empty);
    em->addWidget(chk_only_free);
    gb_deadstock = box(1003247, "Elfekvő készletek");
    dbc_hospice = checkCombo("dbc_hospice");
    cbLastSupply = check("cbLastSupply", 1011650, "Utolsó beszerzés");
    deLastSupplyDate = new TZDateEdit(this);
    deLastSupplyDate->setObjectName(QStringLiteral("deLastSupplyDate"));
    dbcSupplyMoveTypes = checkCombo("dbcSupplyMoveTypes");
    cbLastSale = check("cbLastSale", 1003698, "Utolsó fogyás");
    deLastSaleDate = new TZDateEdit(this);
    deLastSaleDate->setObjectName(QStringLiteral("deLastSaleDate"));
    dbcSaleMoveTypes = checkCombo("dbcSaleMoveTypes");
    auto *ds = new QGridLayout(gb_deadstock);
    ds->addWidget(label(2204681, "Készlet típus"), 0, 0);
    ds->addWidget(dbc_hospice, 0, 1, 1, 2);
    ds->addWidget(cbLastSupply, 1, 0);
    ds->addWidget(deLastSupplyDate, 1, 1);
    ds->addWidget(dbcSupplyMoveTypes, 1, 2);
    ds->addWidget(cbLastSale, 2, 0);
    ds->addWidget(deLastSaleDate, 2, 1);
    ds->addWidget(dbcSaleMoveTypes, 2, 2);
    // The date and the movement types of each half stay locked until its box is ticked;
    // cbLastClick() unlocks them and loads the types.
    for (QWidget *w : {static_cast<QWidget *>(deLastSupplyDate), static_cast<QWidget *>(dbcSupplyMoveTypes),
                       static_cast<QWidget *>(deLastSaleDate), static_cast<QWidget *>(dbcSaleMoveTypes)})
        w->setEnabled(false);
    auto *ot = new QGridLayout(gb_others);
    r = 0;
    QLabel *closeDateLabel = label(1010435, "Zárás dátuma");
    closeDateLabel->setObjectName(QStringLiteral("l_closedate"));
    ot->addWidget(closeDateLabel, r, 0);
    ot->addWidget(dbc_closedate, r++, 1);
    l_brands = label(2102554, "Márka");
    ot->addWidget(l_brands, r, 0);
    ot->addWidget(dbc_brands, r++, 1);
    ot->addWidget(label(1003178, "Fields"), r, 0);
    ot->addWidget(Button1, r++, 1);
    ot->addWidget(ListBox1, r++, 0, 1, 2);
    ot->addWidget(gb_minmax, r++, 0, 1, 2);
    ot->addWidget(gb_sums, r++, 0, 1, 2);
    ot->addWidget(gb_empty, r++, 0, 1, 2);
    ot->addWidget(gb_deadstock, r++, 0, 1, 2);

    // Bottom panel.
    b_close = new QPushButton(slText(1000037, "Close"), this);
    b_close->setObjectName(QStringLiteral("b_close"));
    Searchbtn = new QPushButton(slText(1000038, "Search"), this);
    Searchbtn->setObjectName(QStringLiteral("Searchbtn"));
    Searchbtn->setDefault(true);
    chk_search_by_part = check("chk_search_by_part", 1002022, "Search by part ");
    b_delete_crit = new QPushButton(slText(1008404, "Feltétel &törlés"), this);
    b_delete_crit->setObjectName(QStringLiteral("b_delete_crit"));
    b_sscload = new QPushButton(slText(1002286, "felteteltoltes"), this);
    b_sscload->setObjectName(QStringLiteral("b_sscload"));
    b_close_log = new QPushButton(slText(1012960, "Záró készltek változásai"), this);
    b_close_log->setObjectName(QStringLiteral("b_close_log"));
    // Shown only while a store closing is chosen, see dbc_closedateKeyValueChanged().
    b_close_log->hide();
    deExportFileDir = edit("deExportFileDir");
    l_deExportFileDir = label(4000858, "Export könyvtár");
    e_export_filename = edit("e_export_filename");
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(chk_search_by_part);
    bottom->addWidget(b_sscload);
    bottom->addWidget(b_delete_crit);
    bottom->addWidget(b_close_log);
    bottom->addWidget(l_deExportFileDir);
    bottom->addWidget(deExportFileDir);
    bottom->addWidget(new QLabel(slText(0, "Export fájlnév"), this));
    bottom->addWidget(e_export_filename);
    bottom->addStretch();
    bottom->addWidget(Searchbtn);
    bottom->addWidget(b_close);

    auto *columns = new QHBoxLayout;
    columns->addWidget(gb_artdata);
    columns->addWidget(gb_place);
    columns->addWidget(gb_others);
    auto *critLayout = new QVBoxLayout(ts_crit);
    critLayout->addLayout(columns, 1);
    critLayout->addLayout(bottom);
}

// Sets up the grid, its query and the buttons of the second tab. The columns are not made here:
// setupColumns() creates them anew for each search, because they depend on the chosen fields.
void Tstorelist_frm::buildResultPage()
{
    datagrid = new TZcxGrid(ts_data);
    datagrid->setObjectName(QStringLiteral("datagrid"));
    m_sum = NewPartsQuery(this, m_sumSource);
    m_sum->Name = QStringLiteral("q_sum");
    m_grid_widhts = std::make_unique<TZMemTable>();
    dbgrid3 = datagrid->CreateView();
    dbgrid3->setObjectName(QStringLiteral("dbgrid3"));
    dbgrid3->OptionsCustomize.ColumnFiltering = false;
    dbgrid3->SetFooterVisible(true);
    dbgrid3->SetMultiSelect(true);
    dbgrid3->SetDataSource(m_sumSource.get());
    const auto button = [this](const char *name, int id, const char *text) {
        auto *b = new QPushButton(slText(id, text), this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    BitBtn1 = button("BitBtn1", 1000037, "Close");
    BitBtn2 = button("BitBtn2", 1000035, "Ok");
    // The Ok button stays hidden in the plain list. Its being hidden is also read as a state: a
    // double click and the default button after a search mean Ok when it is shown and the store
    // movements when it is not.
    BitBtn2->hide();
    btn_storemove = button("btn_storemove", 1003249, "Storemove");
    chk_all = new QCheckBox(slText(1003250, "Select all items"), this);
    chk_all->setObjectName(QStringLiteral("chk_all"));
    chk_all->hide();
    BitBtn3 = button("BitBtn3", 1001078, "<== &Back");
    b_print = button("b_print", 1000070, "Print");
    b_xls = button("b_xls", 1001140, "&XLS file");
    b_old_changes = button("b_old_changes", 1003801, "Régi készletérték változások");
    b_print_4 = button("b_print_4", 1011381, "4 oszlopos lista");
    chk_full_store = new QCheckBox(slText(1002247, "Teljes készlet"), this);
    chk_full_store->setObjectName(QStringLiteral("chk_full_store"));
    // Shown only together with the Ok button, and reported back to the caller of the chooser as
    // FullStock.
    chk_full_store->hide();
    b_set_statcode = button("b_set_statcode", 1012084, "Elfekvő státus beállít");
    btn_style_help = new QPushButton(QStringLiteral("?"), this);
    btn_style_help->setObjectName(QStringLiteral("btn_style_help"));
    b_sscsave = button("b_sscsave", 1002285, "feltetelsave");
    b_close_log_item = button("b_close_log_item", 1012960, "Záró készltek változásai");
    b_close_log_item->hide();
    auto *buttons = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{BitBtn3, btn_storemove, chk_all, b_print, b_xls,
                                                       b_sscsave, b_old_changes, b_print_4, b_set_statcode,
                                                       b_close_log_item, chk_full_store, btn_style_help})
        buttons->addWidget(w);
    buttons->addStretch();
    buttons->addWidget(BitBtn2);
    buttons->addWidget(BitBtn1);
    auto *l = new QVBoxLayout(ts_data);
    l->addWidget(datagrid, 1);
    l->addLayout(buttons);
    // Registered prices valid only by estimate, and the other dealers' dead stock.
    dbgrid3->OnCustomDrawCell = [this](int row, int column, bool selected, QColor &text, QColor &brush) {
        if (!m_sum->Active())
            return;
        // The view row is translated into a record position, as ValueAt counts records. Group rows
        // have no record and are left as they are.
        const int position = dbgrid3->RowPosition(row);
        if (position < 0)
            return;
        TZcxGridDBColumn *col = dbgrid3->GetColumn(column);
        const QString field = col ? col->FieldName().toUpper() : QString();
        if (field == QLatin1String("STOREPRICE") || field == QLatin1String("VALUE")) {
            const TField *valid = m_sum->FindField(QStringLiteral("price_valid"));
            // The price check comes first and returns, so in a row that also has h = 1 the two
            // price cells keep style 28 while the other cells get style 142.
            if (valid && m_sum->ValueAt(position, valid).toString() == QLatin1String("y")) {
                ApplyGridRowStyle(text, brush, 28, selected, false);
                return;
            }
        }
        Tdata_mod *dm = Tdata_mod::Instance();
        const bool hospiceInstallation =
            dm && dm->GetSysParamStr(QStringLiteral("SYSTEM_TYPE")) == QLatin1String("HOSPICE");
        const TField *h = m_sum->FindField(QStringLiteral("h"));
        // The column h is there only in some results, so it is looked up for each cell. An
        // exchange installation does not mark these rows at all.
        if (!hospiceInstallation && h && m_sum->ValueAt(position, h).toInt() == 1)
            ApplyGridRowStyle(text, brush, 142, selected, false);
    };
}

// Fills the lists that do not depend on other criteria, prepares the queries that do, and shows or
// hides criteria by system parameters and rights. A list that cannot be read leaves its own
// criterion empty and does not stop the window from opening.
void Tstorelist_frm::loadLists()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    Tbase_datas_modul *bd = Tbase_datas_modul::Instance();
    // Wraps each call that fetches a list. An exception becomes a null source, which attachList()
    // treats as no list, so one refused list does not keep the following ones from loading.
    const auto safe = [](const std::function<TDataSource *()> &f) -> TDataSource * {
        try {
            return f();
        } catch (const std::exception &) {
            // A list this server does not offer leaves its criterion empty.
            return nullptr;
        }
    };
    if (bd) {
        TDataSource *sites = safe([bd] { return bd->GetSiteDS(QString(), QString(), 0); });
        fillCombo(dbc_site, sites, "SITE_ID", "SITE_NAME");
        // The count includes the blank entry: one site gives 2 and the choice is hidden, two sites
        // give 3 and it is shown.
        const bool several = dbc_site->count() > 2;
        dbc_site->setVisible(several);
        l_site->setVisible(several);
        if (dm)
            setComboKey(dbc_site, dm->OwnSiteId());
        fillCombo(dbc_kshtype, safe([bd] { return bd->GetKshTypeDS(); }), "KSH_TYPE_ID", "DESCRIPTION");
        fillCombo(dbc_margin, safe([bd] { return bd->GetMarginDS(); }), "MARGIN_ID", "DESCRIPTION");
        fillCombo(dbc_searchtype, safe([bd] { return bd->GetSearchtypeDS(); }), "SEARCHTYPE_ID",
                  "DESCRIPTION");
        attachList(dcb_booking_group, safe([bd] { return bd->GetArtBookingGroupDS(); }),
                   "ART_BOOKING_GROUP_ID", "DESCRIPTION");
        attachList(dbc_brands, safe([bd] { return bd->GetSystemBrandsDS(0); }), "BRAND_ID", "BRAND");
        attachList(dbc_hospice, safe([bd] { return bd->GetHospiceStatcodeDS(); }), "STATCODE_ID",
                   "DESCRIPTION");
    }
    // Only the field names are set for the groups and the stores. Their rows depend on brand and
    // site, so the lists are attached in FormShow, dbc_brandsKeyValueChanged() and
    // get_site_stocks().
    dbc_artgroup->SetKeyField(QStringLiteral("ARTGROUP_ID"));
    dbc_artgroup->SetListField(QStringLiteral("DESCRIPTION"));
    dbc_stock->SetKeyField(QStringLiteral("STOCK_ID"));
    dbc_stock->SetListField(QStringLiteral("DESCRIPTION"));
    dbc_stock->SetUseMultipleText(true);
    for (TZDBCheckComboBox *c : {dbc_statcode, dbc_statcode_2}) {
        c->SetKeyField(QStringLiteral("STATCODE_ID"));
        c->SetListField(QStringLiteral("DESCRIPTION"));
    }
    // The statistical code types with their codes, which name the classification columns.
    m_types = NewPartsQuery(this, m_typesSource);
    // The code column is not shown in either box; Criteria() reads it from these rows to name the
    // classification in the query.
    m_types->SetSql(
        {QStringLiteral("select statcodetype_id, name description, code from statcode_type where deleted "
                        "is null order by name")});
    try {
        m_types->Open();
    } catch (const std::exception &) {
        // Without the list no classification can be chosen.
    }
    fillCombo(dbc_statcodetype, m_typesSource.get(), "STATCODETYPE_ID", "DESCRIPTION");
    fillCombo(dbc_statcodetype_2, m_typesSource.get(), "STATCODETYPE_ID", "DESCRIPTION");
    m_statcodes = NewPartsQuery(this, m_statcodesSource);
    m_statcodes2 = NewPartsQuery(this, m_statcodes2Source);
    // The two queries are attached while still closed and without a statement. fillStatcodes()
    // opens them once a type is chosen, so the code lists are empty until then.
    dbc_statcode->SetListSource(m_statcodesSource.get());
    dbc_statcode_2->SetListSource(m_statcodes2Source.get());

    // The own firm's contacts that work with stock, or still hold some.
    m_workers = NewPartsQuery(this, m_workersSource);
    // The link to a contact type with flag D is required in either case. A deleted contact stays
    // in the list only while the sum of its stock differs from 0, so stock left with it can still
    // be searched.
    m_workers->SetSql({QStringLiteral(
        "select l.cus_link_id, trim(nvl(l.cus_link_name, '') || ' ' || nvl(l.cus_link_drflag, '')) NAME, "
        "l.nls_name "
        "from cus_link l where l.cus_id = 2 and exists (select 1 from custype_link cl, custype ct where "
        "cl.cus_link_id = l.cus_link_id and cl.deleted is null and ct.custype_id = cl.custype_id and "
        "ct.standard_flag = 'D') and (l.deleted is null or (select nvl(sum(m.quantyty), 0) from store m "
        "where "
        "m.cus_link_id = l.cus_link_id) <> 0) order by nlssort(l.nls_name, 'nls_sort = binary')")});
    m_closedate = NewPartsQuery(this, m_closedateSource);
    m_closedate->SetSql(
        {QStringLiteral("select store_close_id, close_date from store_close_head order by close_date "
                        "desc, store_close_id desc")});
    for (TZRpcClientDBQuery *q : {m_workers.get(), m_closedate.get()}) {
        try {
            q->Open();
        } catch (const std::exception &) {
            // No list on this server: the criterion offers nothing.
        }
    }
    fillCombo(dbc_worker, m_workersSource.get(), "CUS_LINK_ID", "NAME");
    {
        // The signals are blocked while the box is emptied and filled, since each change of the
        // current entry would otherwise count as choosing a closing and reset other criteria. The
        // blank entry, key 0, stands for today's stock.
        const QSignalBlocker block(dbc_closedate);
        dbc_closedate->clear();
        dbc_closedate->addItem(QString(), 0);
        const TField *id =
            m_closedate->Active() ? m_closedate->FindField(QStringLiteral("store_close_id")) : nullptr;
        const TField *date =
            m_closedate->Active() ? m_closedate->FindField(QStringLiteral("close_date")) : nullptr;
        for (int i = 0; id && date && i < m_closedate->RecordCount(); ++i)
            dbc_closedate->addItem(
                qiro::ShortDateText(m_closedate->ValueAt(i, date).toDate()),
                m_closedate->ValueAt(i, id).toInt());
    }
    // The move types of the two dead-stock halves, named in the language.
    const auto moveTypes = [&](std::unique_ptr<TZRpcClientDBQuery> &q, std::unique_ptr<TDataSource> &source,
                               TZDBCheckComboBox *combo, const char *list) {
        // The query is only prepared here. Its language parameter is set and the rows are read in
        // loadMoveTypes(), when the half is ticked for the first time. The type numbers joined
        // into the statement are literals from the two calls below, not input.
        q = NewPartsQuery(this, source);
        q->SetSql({QStringLiteral("select movetype_id, nvl(paramsname('MOVETYPES', :langid, movetype_id), "
                                  "description) description from movetypes where movetype_id in (") +
                   QLatin1String(list) + QStringLiteral(") order by 2")});
        combo->SetKeyField(QStringLiteral("MOVETYPE_ID"));
        combo->SetListField(QStringLiteral("DESCRIPTION"));
        combo->SetListSource(source.get());
    };
    moveTypes(m_plusTypes, m_plusSource, dbcSupplyMoveTypes, "1,2,8,15,25,21");
    moveTypes(m_minusTypes, m_minusSource, dbcSaleMoveTypes, "4,5,7,11,16,26,19");

    if (dm) {
        // Typing that many characters into the customer opens its chooser by itself.
        ce_customer->SetAutoClickLength(
            std::max(0, dm->GetSysParamInt(QStringLiteral("auto_cussearch_char"))));
        // Without this parameter the whole KSH row disappears, label, kind, number and button
        // together.
        const bool ksh = dm->GetSysParamFlag(QStringLiteral("use_KSH"));
        for (QWidget *w : {static_cast<QWidget *>(l_ksh), static_cast<QWidget *>(dbc_kshtype),
                           static_cast<QWidget *>(ce_ksh), static_cast<QWidget *>(ce_kshButton)})
            w->setVisible(ksh);
        const bool hospice = dm->GetSysParamFlag(QStringLiteral("hospice"));
        gb_hospice_other->setVisible(hospice);
        e_hospice_customer->setVisible(hospice);
        if (auto *l = findChild<QLabel *>(QStringLiteral("l_hospice_customer")))
            l->setVisible(hospice);
        // A hidden group must not go on filtering, so the choice is put back to the one that adds
        // no condition, hospiceMode 0 in Criteria().
        if (!hospice)
            chk_not_hospice->setChecked(true);
        const bool hospiceInstallation =
            dm->GetSysParamStr(QStringLiteral("SYSTEM_TYPE")) == QLatin1String("HOSPICE");
        chk_deprecated_hospice->setVisible(hospiceInstallation);
        // An exchange installation lists only the dead stock, so the criteria about places,
        // owners, movements and article classes are hidden.
        if (hospiceInstallation) {
            for (QWidget *w : std::initializer_list<QWidget *>{
                     gb_storetype, gb_owner, gb_placetype, gb_empty, gb_special, gb_minmax, gb_deadstock,
                     dbc_site, l_site, dbc_stock, dbc_worker, e_locator, chk_inventory_loc, dbc_closedate,
                     chk_reserved, chk_sellvalue, chk_freestore, dbc_artgroup, dbc_kshtype, ce_ksh, ce_kshButton,
                     l_ksh,
                     dbc_statcodetype, dbc_statcode, e_statcode, chk_hand_statcode, dbc_statcodetype_2,
                     dbc_statcode_2, e_statcode_2, chk_hand_statcode_2, dbc_margin, dcb_booking_group,
                     Chk_replacement_too, chk_synonyms_too, chk_permanent, chk_not_permanent})
                w->hide();
            // The labels of what is hidden go with it.
            for (QLabel *l : findChildren<QLabel *>())
                if (l->objectName().startsWith(QLatin1String("l_artfilter")) ||
                    QStringList{QStringLiteral("l_stock"), QStringLiteral("l_worker"), QStringLiteral("l_locator"),
                                QStringLiteral("l_closedate")}
                        .contains(l->objectName()))
                    l->hide();
            // The group is locked on its second choice, which Criteria() passes on as hospiceMode
            // 2.
            gb_hospice_other->setEnabled(false);
            chk_only_hospice->setChecked(true);
            for (QCheckBox *c : {chk_reserved, chk_sellvalue, chk_suplvalue})
                c->setChecked(false);
        }
        // Without the right to see purchase prices the value column is neither offered nor ticked.
        // Criteria() tests the hidden state once more before it asks for the sum.
        const bool purchase = HasRight(QStringLiteral("can_view_beszerzar"), false);
        chk_value->setVisible(purchase);
        if (!purchase)
            chk_value->setChecked(false);
        chk_suplvalue->setVisible(purchase && !hospiceInstallation &&
                                  dm->GetSysParamInt(QStringLiteral("SYSTEM_TYPE")) == 4);
        if (!chk_suplvalue->isVisible())
            chk_suplvalue->setChecked(false);
    }
}

// Connects the rules between the criteria. Most of the check boxes use clicked, which setChecked
// does not emit, so they react to the user alone. currentIndexChanged and toggled also fire when
// code changes a widget; handlers on these either test initialising or are meant to run in both
// cases.
void Tstorelist_frm::connectHandlers()
{
    connect(Searchbtn, &QPushButton::clicked, this, [this] { SearchbtnClick(); });
    connect(b_close, &QPushButton::clicked, this, [this] { reject(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        // Must be set before reject(): done() reads it, and without it a rejection on the result
        // tab only leads back to the criteria.
        m_closing = true;
        reject();
    });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { accept(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { PageControl1->setCurrentWidget(ts_crit); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(true); });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
    connect(b_print, &QPushButton::clicked, this, [this] { b_printClick(); });
    connect(b_xls, &QPushButton::clicked, this, [this] { b_xlsClick(); });
    connect(b_close_log, &QPushButton::clicked, this, [this] {
        const int close = comboKey(dbc_closedate);
        if (close <= 0)
            return;
        QDate date;
        const TField *id =
            m_closedate->Active() ? m_closedate->FindField(QStringLiteral("store_close_id")) : nullptr;
        const TField *day =
            m_closedate->Active() ? m_closedate->FindField(QStringLiteral("close_date")) : nullptr;
        // The date is looked up in the rows of the closings by id, because the box itself holds
        // just the formatted text. It stays a null date if the id is not found.
        for (int i = 0; id && day && i < m_closedate->RecordCount(); ++i)
            if (m_closedate->ValueAt(i, id).toInt() == close)
                date = m_closedate->ValueAt(i, day).toDate();
        ShowStoreCloseHistory(close, 0, QString(), date, this);
    });
    connect(b_close_log_item, &QPushButton::clicked, this, [this] {
        const int close = comboKey(dbc_closedate);
        const TField *art = m_sum->Active() ? m_sum->FindField(QStringLiteral("art_id")) : nullptr;
        // Without a focused row the index is negative and the first row is taken. RowPosition may
        // still give a negative position, for a group row for instance, and then nothing is
        // opened.
        const int position = dbgrid3->RowPosition(std::max(0, dbgrid3->FocusedRowIndex()));
        if (close <= 0 || !art || position < 0)
            return;
        const auto text = [&](const char *field) {
            const TField *f = m_sum->FindField(QLatin1String(field));
            return f ? m_sum->ValueAt(position, f).toString().trimmed() : QString();
        };
        ShowStoreCloseHistory(close, m_sum->ValueAt(position, art).toInt(),
                              text("artnumber") + u' ' + text("artname"), QDate(), this);
    });
    connect(b_old_changes, &QPushButton::clicked, this, [this] {
        // With a result by article the changes of the focused row's article are shown. Otherwise
        // the typed number and name and the first ticked group become the criteria of the new
        // window, with article id 0.
        if (last.articleColumns && m_sum->Active() && m_sum->RecordCount() > 0) {
            const int position = dbgrid3->RowPosition(std::max(0, dbgrid3->FocusedRowIndex()));
            const auto value = [&](const char *field) {
                const TField *f = m_sum->FindField(QLatin1String(field));
                return f && position >= 0 ? m_sum->ValueAt(position, f) : QVariant();
            };
            ShowOldStoreValueChanges(value("art_id").toInt(), 0, value("artnumber").toString(),
                                     value("ARTNAME").toString(), this);
            return;
        }
        const QList<int> groups = comboKeys(dbc_artgroup);
        ShowOldStoreValueChanges(0, groups.isEmpty() ? 0 : groups.first(), e_artnumber->text(),
                                 ce_artname->text(), this);
    });
    connect(b_print_4, &QPushButton::clicked, this, [this] {
        if (m_sum->Active())
            PrintFourColumnStockList(this, m_sum.get());
    });
    connect(b_set_statcode, &QPushButton::clicked, this, [this] { b_set_statcodeClick(); });
    connect(btn_storemove, &QPushButton::clicked, this, [this] { btn_storemoveClick(); });
    connect(chk_all, &QCheckBox::clicked, this, [this] { chk_allClick(); });
    connect(btn_style_help, &QPushButton::clicked, this, [this] {
        TPartsServices::ShowStyleHelp(this, {28, 142}, {});
    });
    // In a chooser with an Ok button the double click accepts the row, in the plain list it opens
    // the store movements.
    connect(dbgrid3, &QAbstractItemView::doubleClicked, this, [this] {
        if (!BitBtn2->isHidden())
            accept();
        else
            btn_storemoveClick();
    });

    // The filter gives these boxes the Delete key, which puts them back on the blank entry, see
    // eventFilter().
    for (QComboBox *c : {dbc_site, dbc_worker, dbc_closedate, dbc_kshtype, dbc_statcodetype,
                         dbc_statcodetype_2, dbc_searchtype})
        c->installEventFilter(this);
    dbc_stock->installEventFilter(this);
    connect(dbc_brands, &TZCustomDBLookupComboBox::OnCloseUp, this, [this] {
        if (!initialising)
            dbc_brandsKeyValueChanged();
    });
    connect(dbc_site, &QComboBox::currentIndexChanged, this, [this] {
        if (!initialising)
            get_site_stocks();
    });
    connect(dbc_stock, &TZCustomDBLookupComboBox::OnCloseUp, this, [this] {
        if (initialising)
            return;
        // Choosing a place implies that places of the kind store are searched. The box is ticked
        // before minmaxchk(), which looks at it.
        if (!comboKeys(dbc_stock).isEmpty())
            chk_store->setChecked(true);
        minmaxchk();
        Searchbtn->setDefault(true);
        const QList<int> chosen = comboKeys(dbc_stock);
        const TDataSet *rows = dbc_stock->ListSource() ? dbc_stock->ListSource()->DataSet() : nullptr;
        if (!rows || !rows->Active() || chosen.isEmpty())
            return;
        const TField *key = rows->FindField(QStringLiteral("STOCK_ID"));
        const TField *own = rows->FindField(QStringLiteral("OWN"));
        const TField *free = rows->FindField(QStringLiteral("FREE"));
        // The place chosen last decides the owner: an empty OWN ticks own stock, anything else
        // foreign stock. The partner box is left as it is, so places of both owners can be
        // searched together. Availability follows FREE in the same way, but only while a single
        // place is chosen.
        for (int i = 0; key && i < rows->RecordCount(); ++i) {
            if (rows->ValueAt(i, key).toInt() != chosen.last())
                continue;
            if (own)
                (rows->ValueAt(i, own).toString().isEmpty() ? chk_own : chk_foreign)->setChecked(true);
            if (free && chosen.size() == 1)
                (rows->ValueAt(i, free).toString().isEmpty() ? chk_available : chk_not_available)
                    ->setChecked(true);
        }
    });
    // activated is emitted for a choice by the user and not for setComboKey(), so presets do not
    // tick the box.
    connect(dbc_worker, &QComboBox::activated, this, [this] {
        if (initialising)
            return;
        if (comboKey(dbc_worker) > 0)
            chk_worker->setChecked(true);
        minmaxchk();
        Searchbtn->setDefault(true);
    });
    for (QCheckBox *c : {chk_worker, chk_sitemove_worker})
        connect(c, &QCheckBox::clicked, this, [this, c] {
            if (initialising)
                return;
            // Restores the rule of at least one kind of place before the rest looks at the boxes.
            // A worker's stock is searched among the not available kind, which is why ticking sets
            // that box; unticking drops the chosen worker.
            Checkchk();
            if (c->isChecked())
                chk_not_available->setChecked(true);
            else
                setComboKey(dbc_worker, 0);
            minmaxchk();
        });
    connect(chk_store, &QCheckBox::clicked, this, [this] {
        if (initialising)
            return;
        Checkchk();
        // Box and list are kept in step: unticking the stores clears the chosen ones, ticking them
        // again with nothing chosen selects them all. Places already chosen stay.
        if (!chk_store->isChecked())
            clearChecked(dbc_stock);
        else if (comboKeys(dbc_stock).isEmpty())
            SelectAllCheckCombo(dbc_stock);
        minmaxchk();
    });
    for (QCheckBox *c : {chk_customer, chk_inventory_loc})
        connect(c, &QCheckBox::clicked, this, [this] {
            if (initialising)
                return;
            Checkchk();
            // Both the id and the text go, since the id is what reaches the query and the text is
            // what the description prints.
            if (!chk_customer->isChecked()) {
                customer_id = 0;
                ce_customer->clear();
            }
            minmaxchk();
        });
    // Joins two boxes through KeepCheckBoxPairChecked, which gets the clicked box first and its
    // partner second. The inner lambda copies the pointers, because the parameters no longer exist
    // when the click arrives.
    const auto pair = [this](QCheckBox *a, QCheckBox *b, bool runMinMax) {
        for (QCheckBox *c : {a, b})
            connect(c, &QCheckBox::clicked, this, [this, a, b, runMinMax, c] {
                Tdata_mod::KeepCheckBoxPairChecked(c, c == a ? b : a);
                if (runMinMax && !initialising)
                    minmaxchk();
            });
    };
    pair(chk_own, chk_foreign, true);
    pair(chk_available, chk_not_available, true);
    // Together with the next handler this keeps the two from being ticked at once. Unticking one
    // does not tick the other, so neither may be set.
    connect(chk_empty_not, &QCheckBox::clicked, this, [this] {
        if (chk_empty_not->isChecked())
            chk_only_empty->setChecked(false);
    });
    connect(chk_only_empty, &QCheckBox::clicked, this, [this] {
        if (chk_only_empty->isChecked())
            chk_empty_not->setChecked(false);
    });
    connect(chk_permanent, &QCheckBox::clicked, this, [this] {
        if (chk_permanent->isChecked() && chk_not_permanent->isChecked()) {
            chk_not_permanent->setChecked(false);
            gb_empty->setEnabled(true);
        }
    });
    connect(chk_not_permanent, &QCheckBox::clicked, this, [this] {
        // A search for not permanent articles drops both filters on empty stock and locks their
        // group; unticking unlocks it. The filters are not ticked again by that.
        if (chk_not_permanent->isChecked()) {
            chk_permanent->setChecked(false);
            chk_empty_not->setChecked(false);
            chk_only_empty->setChecked(false);
        }
        gb_empty->setEnabled(!chk_not_permanent->isChecked());
    });
    connect(chk_only_free, &QCheckBox::clicked, this, [this] {
        // Saleable stock is what remains after the allocated part, so the allocated quantity is
        // switched on with it.
        if (chk_only_free->isChecked())
            chk_reserved->setChecked(true);
    });
    for (QCheckBox *c : {chk_under_min, chk_under_service_min, chk_upper_max, chk_min_value, ch_max_value})
        connect(c, &QCheckBox::clicked, this, [this, c] { chk_under_minClick(c); });
    for (QCheckBox *c : {chk_freestore, chk_reserved, chk_suplvalue})
        connect(c, &QCheckBox::clicked, this, [this] { chk_freestoreClick(); });
    for (QCheckBox *c : {Chk_replacement_too, chk_synonyms_too})
        connect(c, &QCheckBox::clicked, this, [this] {
            if (Chk_replacement_too->isChecked() || chk_synonyms_too->isChecked())
                cbLastSale->setChecked(false);
            cbLastSupply->setChecked(false);
            for (QWidget *w :
                 {static_cast<QWidget *>(deLastSupplyDate), static_cast<QWidget *>(dbcSupplyMoveTypes),
                  static_cast<QWidget *>(deLastSaleDate), static_cast<QWidget *>(dbcSaleMoveTypes)})
                w->setEnabled(false);
        });
    // A day typed into one dead-stock half is the day of the other, ticked and still empty.
    const auto followDate = [this](TZDateEdit *changed, TZDateEdit *other, QCheckBox *otherBox) {
        // The copied day fires textChanged on the other edit as well. Its own handler then finds
        // this edit already holding a date and stops, so the two do not answer each other
        // endlessly.
        connect(changed, &QLineEdit::textChanged, this, [changed, other, otherBox] {
            TDateTime day = NoDate;
            // Only a whole day: a date half typed is no day yet.
            const QString typed = changed->MaskedText();
            if (!otherBox->isChecked() || other->HasDateText() || typed.contains(u' ') ||
                !TryDateFromText(changed->DateFormat(), typed, day))
                return;
            other->SetDate(day);
        });
    };
    followDate(deLastSupplyDate, deLastSaleDate, cbLastSale);
    followDate(deLastSaleDate, deLastSupplyDate, cbLastSupply);
    connect(cbLastSupply, &QCheckBox::clicked, this, [this] { cbLastClick(cbLastSupply); });
    connect(cbLastSale, &QCheckBox::clicked, this, [this] { cbLastClick(cbLastSale); });
    connect(dbc_closedate, &QComboBox::currentIndexChanged, this, [this] {
        if (!initialising)
            dbc_closedateKeyValueChanged();
    });
    // Not guarded by initialising: each change of the type, also one made by code, empties the
    // chosen codes. Whoever presets both must therefore set the type first and the codes after it.
    connect(dbc_statcodetype, &QComboBox::currentIndexChanged, this, [this] { statcode_init(1); });
    connect(dbc_statcodetype_2, &QComboBox::currentIndexChanged, this, [this] { statcode_init(2); });
    const auto manual = [this](QCheckBox *box, TZDBCheckComboBox *list, QLineEdit *edit) {
        // toggled also fires for setChecked, so a box set by code switches the two widgets as
        // well. The one being hidden is emptied, so it cannot go on filtering unseen.
        connect(box, &QCheckBox::toggled, this, [this, box, list, edit] {
            if (box->isChecked())
                clearChecked(list);
            else
                edit->clear();
            list->setVisible(!box->isChecked());
            edit->setVisible(box->isChecked());
        });
    };
    manual(chk_hand_statcode, dbc_statcode, e_statcode);
    manual(chk_hand_statcode_2, dbc_statcode_2, e_statcode_2);
    // Typing into the number or name edit forgets a preset article and clears the other.
    for (QLineEdit *e : {e_artnumber, ce_artname})
        connect(e, &QLineEdit::textEdited, this, [this, e] {
            // The preset id would outweigh what is being typed, so it is dropped at the first
            // keystroke. The other edit still shows that article's text and is cleared with it;
            // later keystrokes find no preset and leave the other edit alone.
            if (preset_art_id > 0) {
                preset_art_id = 0;
                (e == e_artnumber ? ce_artname : e_artnumber)->clear();
            }
        });
    connect(e_artnumberButton, &QToolButton::clicked, this, [this] {
        TArticleIntoEdit request;
        request.owner = this;
        request.edit = e_artnumber;
        request.articleId = preset_art_id;
        if (!TPartsServices::PickArticleIntoEdit(request) || request.articleId <= 0)
            return;
        // The edits are filled by setText, which does not emit textEdited, so the handlers for
        // typing do not drop the id again.
        preset_art_id = request.articleId;
        const QString text = e_artnumber->text();
        // The picker leaves number and name in one text, split here at the first blank: "AB12 Oil
        // filter" becomes number "AB12" and name "Oil filter". Without a blank the whole text
        // stays in the number edit.
        const qsizetype blank = text.indexOf(QLatin1Char(' '));
        if (blank >= 0) {
            e_artnumber->setText(text.left(blank));
            ce_artname->setText(text.mid(blank + 1));
        }
        // One exact article is chosen now, so the other article criteria are emptied; left in
        // place they could exclude it and give an empty result.
        e_searchvalue->clear();
        ce_ksh->clear();
        ksh_id = 0;
        for (QComboBox *c : {dbc_kshtype, dbc_statcodetype, dbc_margin, dbc_searchtype})
            setComboKey(c, 0);
        clearChecked(dbc_artgroup);
    });
    // The KSH number chosen in its register: the number, its kind and the id kept; typing
    // forgets the id.
    connect(ce_kshButton, &QToolButton::clicked, this, [this] {
        // The kind goes in as the present choice and comes back as that of the chosen number,
        // which is then set in the box. With no choice made, number, kind and id stay as they
        // were.
        int kind = comboKey(dbc_kshtype);
        QString kindName, number, description;
        const int chosen = ChooseKshNumber(ksh_id, false, false, false, kind, kindName, number, description);
        if (chosen <= 0)
            return;
        ksh_id = chosen;
        ce_ksh->setText(number);
        setComboKey(dbc_kshtype, kind);
    });
    connect(ce_ksh, &QLineEdit::textEdited, this, [this] { ksh_id = 0; });
    connect(ce_customer, &TZCustomComboEdit::OnButtonClick, this, [this] {
        int chosen = customer_id;
        // Works on a copy of the id, which is taken over only after a confirmed choice, so a
        // cancelled chooser keeps the customer chosen before.
        if (ChooseCustomer(chosen, ce_customer, nullptr, nullptr, false, false) && chosen > 0) {
            customer_id = chosen;
            chk_customer->setChecked(true);
        }
        minmaxchk();
    });
    connect(ce_customer, &QLineEdit::textEdited, this, [this] {
        // A typed name has no id yet. The id is dropped at once so that the text and the id cannot
        // mean two customers; eventFilter() opens the chooser when the edit is left in this state.
        customer_id = 0;
        if (!ce_customer->text().isEmpty())
            chk_customer->setChecked(true);
    });
    connect(ce_inv_partnumberButton, &QToolButton::clicked, this, [this] {
        TInvoicePartNumberChoice choice;
        choice.owner = this;
        choice.partNumber = ce_inv_partnumber->text();
        choice.searchName = e_inv_partname->text();
        if (!TPartsServices::ChooseInvoicePartNumber(choice))
            return;
        ce_inv_partnumber->setText(choice.chosenNumber);
        e_inv_partname->setText(choice.chosenDescription);
        // Remembers that the number came from the chooser. While it is empty, eventFilter() takes
        // the text for unconfirmed and opens the chooser when the focus leaves.
        m_invPartNumber = choice.chosenNumber;
    });
    connect(ce_inv_partnumber, &QLineEdit::textEdited, this, [this] {
        e_inv_partname->clear();
        m_invPartNumber.clear();
    });
    // Number and name are two ways to search for one part, so typing into one clears the other and
    // the confirmed choice.
    connect(e_inv_partname, &QLineEdit::textEdited, this, [this] {
        ce_inv_partnumber->clear();
        m_invPartNumber.clear();
    });
    for (QWidget *w : {static_cast<QWidget *>(ce_inv_partnumber), static_cast<QWidget *>(e_inv_partname),
                       static_cast<QWidget *>(ce_customer)})
        w->installEventFilter(this);
    connect(b_delete_crit, &QPushButton::clicked, this, [this] { b_delete_critClick(); });
    connect(b_sscsave, &QPushButton::clicked, this, [this] { b_sscsaveClick(); });
    connect(b_sscload, &QPushButton::clicked, this, [this] { b_sscloadClick(); });
}

void Tstorelist_frm::FormShow()
{
    // Runs once for each window, so a second showing does not overwrite the user's criteria with
    // the defaults.
    if (m_shown)
        return;
    m_shown = true;
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QStringLiteral("store_inf"))) {
        // The window is still being shown at this point. The rejection is queued for the event
        // loop and takes effect once the dialog runs.
        QTimer::singleShot(0, this, [this] {
            m_closing = true;
            reject();
        });
        return;
    }
    PageControl1->setCurrentWidget(ts_crit);
    // Held while the brand and the group list are preset, so the brand's handler does not reload
    // lists halfway through.
    initialising = true;
    // The brand filter is offered where the main window offers a brand (no main window:
    // a test or a tool, which sees it).
    const TMainForm *mainForm = TMainForm::Instance();
    const bool brandShown = !mainForm || !mainForm->e_brand || mainForm->e_brand->isVisibleTo(mainForm);
    dbc_brands->setVisible(brandShown);
    l_brands->setVisible(brandShown);
    const bool brandRight = HasRight(QStringLiteral("modify_system_brand"), false);
    // The brand can be changed only with the right for it. A chooser on a system that requires the
    // main brand locks it even then.
    dbc_brands->setEnabled(brandRight &&
                           !(chooser_mode && dm->GetSysParamFlag(QStringLiteral("main_brand_required"))));
    if (dm->CurrentBrandId() > 0)
        CheckComboSelectKeys(dbc_brands, QString::number(dm->CurrentBrandId()), QStringLiteral(","), true);
    if (Tbase_datas_modul *bd = Tbase_datas_modul::Instance()) {
        try {
            attachList(dbc_artgroup,
                       bd->GetArtgroupDS(
                           0, dm->CurrentBrandId() > 0 ? QString::number(dm->CurrentBrandId()) : QString(),
                           QString()),
                       "ARTGROUP_ID", "DESCRIPTION");
        } catch (const std::exception &) {
            // Without the list the group criterion offers nothing.
        }
    }
    initialising = false;
    if (dm->CurrentBrandId() <= 0)
        dbc_brandsKeyValueChanged();
    get_site_stocks();
    // The kind store with no place chosen would leave the search unclear to the user, so all
    // places are ticked visibly.
    if (chk_store->isChecked() && comboKeys(dbc_stock).isEmpty())
        SelectAllCheckCombo(dbc_stock);
    if (comboKey(dbc_kshtype) <= 0)
        setComboKey(dbc_kshtype, dm->GetSysParamInt(QStringLiteral("def_ksh_type")));
    // The user's default set is loaded in the plain list alone. In a chooser it would overwrite
    // the criteria the caller has preset.
    if (!chooser_mode) {
        QString guid, name;
        Tcrm_Data_Mod *crm = Tcrm_Data_Mod::Instance();
        if (crm && crm->GetDefaultSearchCriteria(103, guid, name) && !guid.isEmpty()) {
            default_ssc_guid = loaded_ssc_guid = guid;
            default_ssc_name = loaded_ssc_name = name;
            load_default_crit();
        }
    }
    // The click is queued, so the search starts after this method has finished and the dialog is
    // running. All presets and default criteria are in place by then.
    if (auto_search)
        QTimer::singleShot(0, Searchbtn, &QPushButton::click);
}

// Every way out passes here: accept, reject and Escape. Only the rejection on the result tab
// without m_closing is turned into a change of tab.
void Tstorelist_frm::done(int result)
{
    // Escape and "Close" on the result tab go back to the criteria; the result tab's own
    // "Close" ends the window.
    if (result == QDialog::Rejected && !m_closing && PageControl1->currentWidget() == ts_data) {
        PageControl1->setCurrentWidget(ts_crit);
        return;
    }
    // Reset so that the flag counts for one closing only; the size of the window is saved just on
    // a real closing, not on going back to the criteria.
    m_closing = false;
    if (Tcrm_Data_Mod *crm = Tcrm_Data_Mod::Instance())
        crm->SaveFormDimensions(this, QString(), true);
    TZForm::done(result);
}

// Turns the ticked keys into numbers. Keys that are 0 or not a number are left out, so an empty
// list reliably means that nothing usable is ticked.
QList<int> Tstorelist_frm::comboKeys(TZDBCheckComboBox *combo) const
{
    QList<int> out;
    for (const QString &k : CheckComboSelectedKeys(combo))
        if (k.toInt() != 0)
            out << k.toInt();
    return out;
}

void Tstorelist_frm::clearChecked(TZDBCheckComboBox *combo)
{
    qiro::CheckComboOf(combo).ClearChecked();
}

// Reloads the places for the chosen site and brand. It runs on a change of either, at the first
// showing and from ApplyChooserArgs, and may replace the list while places are ticked.
void Tstorelist_frm::get_site_stocks()
{
    Tbase_datas_modul *bd = Tbase_datas_modul::Instance();
    if (bd) {
        const QList<int> brands = comboKeys(dbc_brands);
        const int site = comboKey(dbc_site);
        // The places chosen before (a chooser's preset) stay chosen where the new list
        // still holds them.
        const QStringList chosen = CheckComboSelectedKeys(dbc_stock);
        try {
            // The brand narrows the list only if exactly one is ticked; with none or several, "0"
            // is passed. stock_filter comes from the chooser's arguments.
            attachList(
                dbc_stock,
                bd->GetStockDS(site > 0 ? QString::number(site) : QString(), QStringLiteral("y"),
                               brands.size() == 1 ? QString::number(brands.first()) : QStringLiteral("0"),
                               stock_filter),
                "STOCK_ID", "DESCRIPTION");
            // Ticked again by key once the new rows are attached; a key that the new list does not
            // hold drops out.
            if (!chosen.isEmpty() && dbc_stock->ListSource())
                CheckComboSelectKeys(dbc_stock, chosen.join(u','), QStringLiteral(","), true);
        } catch (const std::exception &) {
            dbc_stock->SetListSource(nullptr);
        }
    }
    // If none of the former places survived, or none was chosen, all places of the new list are
    // ticked. A caller wanting a single place must therefore clear the ticks after this call, as
    // ApplyChooserArgs does.
    if (comboKeys(dbc_stock).isEmpty() && dbc_stock->ListSource())
        SelectAllCheckCombo(dbc_stock);
    minmaxchk();
    Searchbtn->setDefault(true);
}

// Keeps at least one kind of place ticked, since without any the search would have no place to
// look in. The stores are the fallback.
void Tstorelist_frm::Checkchk()
{
    if (!chk_store->isChecked() && !chk_worker->isChecked() && !chk_customer->isChecked() &&
        !chk_sitemove_worker->isChecked())
        chk_store->setChecked(true);
}

void Tstorelist_frm::minmaxchk()
{
    // The minimum and maximum compare the whole own, available store stock only.
    const bool keep = comboKeys(dbc_stock).isEmpty() && customer_id <= 0 && chk_store->isChecked() &&
                      chk_customer->isChecked() && chk_own->isChecked() && chk_available->isChecked();
    if (keep)
        return;
    for (QCheckBox *c : {chk_under_min, chk_under_service_min, chk_upper_max})
        c->setChecked(false);
}

// Runs for any of the five limits. They exclude one another, so ticking one clears the other four;
// unticking the last one ends the method with the remaining criteria untouched.
void Tstorelist_frm::chk_under_minClick(QCheckBox *clicked)
{
    const QList<QCheckBox *> five = {chk_under_min, chk_under_service_min, chk_upper_max, chk_min_value,
                                     ch_max_value};
    if (clicked->isChecked())
        for (QCheckBox *c : five)
            if (c != clicked)
                c->setChecked(false);
    bool any = false;
    for (QCheckBox *c : five)
        any = any || c->isChecked();
    if (!any)
        return;
    // The limits are compared with the stock of an article as a whole, so choices of place are
    // cleared. The flag is a plain switch and not a counter: nothing called inside such a block
    // may reset it, or the rest runs with the handlers awake.
    initialising = true;
    clearChecked(dbc_stock);
    setComboKey(dbc_worker, 0);
    customer_id = 0;
    ce_customer->clear();
    chk_store->setChecked(true);
    chk_worker->setChecked(false);
    chk_customer->setChecked(false);
    chk_own->setChecked(true);
    chk_available->setChecked(true);
    chk_empty_not->setChecked(false);
    chk_only_empty->setChecked(false);
    chk_freestore->setChecked(true);
    initialising = false;
    // Called by hand because setChecked does not emit clicked. It finds a limit ticked, leaves the
    // filter on empty stock off, and locks the place criteria.
    chk_freestoreClick();
}

// Free and allocated quantities are asked for the stock as a whole. While either box is ticked the
// place criteria are emptied and locked; with both off they are unlocked, but the earlier choices
// do not come back.
void Tstorelist_frm::chk_freestoreClick()
{
    const QList<QWidget *> places = {dbc_stock, dbc_worker, ce_customer, e_locator};
    if (!chk_freestore->isChecked() && !chk_reserved->isChecked()) {
        for (QWidget *w : places)
            w->setEnabled(true);
        // The limits need the free stock that chk_under_minClick() switched on, so they go when it
        // does.
        for (QCheckBox *c :
             {chk_under_min, chk_under_service_min, chk_upper_max, chk_min_value, ch_max_value})
            c->setChecked(false);
        gb_hospice_other->setEnabled(true);
        return;
    }
    chk_only_empty->setChecked(false);
    bool minmax = false;
    for (QCheckBox *c : {chk_under_min, chk_under_service_min, chk_upper_max, chk_min_value, ch_max_value})
        minmax = minmax || c->isChecked();
    // With a limit active, empty articles have to stay in the search: an article with stock 0 and
    // a minimum of 5 is just what is looked for. Otherwise empty stock is left out.
    if (!minmax)
        chk_empty_not->setChecked(true);
    // Emptied before they are locked, since a locked criterion with a value would still be read by
    // Criteria() and the user could not remove it.
    clearChecked(dbc_stock);
    setComboKey(dbc_worker, 0);
    customer_id = 0;
    ce_customer->clear();
    e_locator->clear();
    for (QWidget *w : places)
        w->setEnabled(false);
    chk_own->setChecked(true);
    chk_foreign->setChecked(true);
    chk_available->setChecked(true);
    chk_not_available->setChecked(false);
    // The date halves, the values and the dead-stock choice do not go together with these sums and
    // are taken back to their neutral state.
    deLastSupplyDate->SetDate(NoDate);
    deLastSaleDate->SetDate(NoDate);
    cbLastSupply->setChecked(false);
    cbLastSale->setChecked(false);
    chk_has_minmax->setChecked(false);
    chk_value->setChecked(false);
    chk_sellvalue->setChecked(false);
    chk_not_hospice->setChecked(true);
    gb_hospice_other->setEnabled(false);
}

// Serves both halves; box tells which one was clicked and with it which widgets belong to the
// half. While initialising is set it just locks or unlocks them.
void Tstorelist_frm::cbLastClick(QCheckBox *box)
{
    const bool supply = box == cbLastSupply;
    TZDateEdit *date = supply ? deLastSupplyDate : deLastSaleDate;
    TZDateEdit *other = supply ? deLastSaleDate : deLastSupplyDate;
    TZDBCheckComboBox *types = supply ? dbcSupplyMoveTypes : dbcSaleMoveTypes;
    date->setEnabled(box->isChecked());
    types->setEnabled(box->isChecked());
    if (initialising)
        return;
    if (box->isChecked()) {
        loadMoveTypes(supply);
        // The other half's day is offered if this one has none: with sales since 1 March ticked,
        // ticking supply starts with 1 March too. A day already entered is kept.
        if (date->Date() == NoDate && other->Date() != NoDate)
            date->SetDate(other->Date());
        date->setFocus();
    } else {
        date->SetDate(NoDate);
    }
    if (cbLastSupply->isChecked() || cbLastSale->isChecked()) {
        // With the flag set, resetting the site does not run get_site_stocks(), which would reload
        // the places and tick them all. The search by last movement thus starts from the stores in
        // general, without a site, place, worker or customer kind.
        initialising = true;
        setComboKey(dbc_site, 0);
        clearChecked(dbc_stock);
        clearChecked(dbc_hospice);
        chk_customer->setChecked(false);
        chk_worker->setChecked(false);
        chk_store->setChecked(true);
        Chk_replacement_too->setChecked(false);
        chk_synonyms_too->setChecked(false);
        chk_not_hospice->setChecked(true);
        initialising = false;
    }
}

bool Tstorelist_frm::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving a typed invoice part number or customer that nothing was chosen for opens
    // its chooser, unless the user is on the way to "Close".
    if (event->type() == QEvent::FocusOut && !initialising) {
        // When FocusOut arrives, focusWidget() already names the widget that takes the focus, so
        // the way to the Close button can be recognised.
        const auto leavingFor = [this] { return QApplication::focusWidget() == b_close; };
        if ((watched == ce_inv_partnumber || watched == e_inv_partname) && m_invPartNumber.isEmpty() &&
            !static_cast<QLineEdit *>(watched)->text().trimmed().isEmpty() && !leavingFor() &&
            static_cast<QWidget *>(watched)->isEnabled())
            QTimer::singleShot(0, ce_inv_partnumberButton, &QToolButton::click);
        if (watched == ce_customer && customer_id <= 0 && !ce_customer->text().trimmed().isEmpty() &&
            !leavingFor() && ce_customer->isEnabled())
            QTimer::singleShot(0, ce_customer, [this] { emit ce_customer->OnButtonClick(); });
    }
    // Returning true keeps the key from the box itself. The multi-select box is tested first,
    // since it is no QComboBox and has ticks to clear in place of an index.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        if (watched == dbc_stock) {
            clearChecked(dbc_stock);
            return true;
        }
        if (auto *box = qobject_cast<QComboBox *>(watched)) {
            box->setCurrentIndex(0);
            return true;
        }
    }
    return TZForm::eventFilter(watched, event);
}

// Gives the number for the part search: the typed one on the criteria tab, that of the focused row
// on the result tab. It is empty if the result has no such column or the row is a group.
QString Tstorelist_frm::PartInfoNumber() const
{
    if (PageControl1->currentWidget() != ts_data)
        return e_artnumber->text();
    const TField *field = m_sum->Active() ? m_sum->FindField(QStringLiteral("ARTNUMBER")) : nullptr;
    const int position = dbgrid3->RowPosition(std::max(0, dbgrid3->FocusedRowIndex()));
    return field && position >= 0 ? m_sum->ValueAt(position, field).toString().trimmed() : QString();
}

void Tstorelist_frm::keyPressEvent(QKeyEvent *event)
{
    // The form is modal, so the main menu does not get its shortcut; it is recognised here and the
    // search is opened with the number at hand. Other keys go on to the base class.
    if (IsMainMenuShortcut(QStringLiteral("mi_partsearch"), event->keyCombination())) {
        event->accept();
        if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->ShowPartInfoSearch(PartInfoNumber());
        return;
    }
    TZForm::keyPressEvent(event);
}

// A change of brand touches the article groups, the places and the name of one field, in this
// order. It also runs at the first showing when no brand is preset.
void Tstorelist_frm::dbc_brandsKeyValueChanged()
{
    Searchbtn->setDefault(true);
    const QList<int> brands = comboKeys(dbc_brands);
    if (Tbase_datas_modul *bd = Tbase_datas_modul::Instance()) {
        try {
            // Groups are narrowed only for exactly one brand; none or several give the list for
            // all. If the call fails the old list is removed, as it belongs to another brand.
            attachList(dbc_artgroup,
                       bd->GetArtgroupDS(0, brands.size() == 1 ? QString::number(brands.first()) : QString(),
                                         QString()),
                       "ARTGROUP_ID", "DESCRIPTION");
        } catch (const std::exception &) {
            dbc_artgroup->SetListSource(nullptr);
        }
    }
    get_site_stocks();
    // The brand's own name of its factory groups, else the general one.
    QString caption;
    // The list may be detached, so rows is tested before each lookup. With several brands ticked
    // the first one gives the name.
    const TDataSet *rows = dbc_brands->ListSource() ? dbc_brands->ListSource()->DataSet() : nullptr;
    const TField *key = rows ? rows->FindField(QStringLiteral("BRAND_ID")) : nullptr;
    const TField *name = rows ? rows->FindField(QStringLiteral("factory_statcode")) : nullptr;
    for (int i = 0; !dbc_brands->isHidden() && key && name && !brands.isEmpty() && i < rows->RecordCount();
         ++i)
        if (rows->ValueAt(i, key).toInt() == brands.first())
            caption = rows->ValueAt(i, name).toString().trimmed();
    if (caption.isEmpty())
        caption = GetLangText(1012326, QStringLiteral("Gyári cikkcsoport"));
    // Kept as a member because setupColumns() uses the same name for the heading of the column
    // MLI.
    m_factoryCaption = caption;
    // The text in the field list is replaced too, so the list box, the field dialog and the grid
    // agree. showFields() has to follow, as ListBox1 holds copies of the texts.
    if (slfFactoryCode < m_fieldTexts.size())
        m_fieldTexts[slfFactoryCode] = caption;
    showFields();
}

void Tstorelist_frm::loadMoveTypes(bool supply)
{
    TZRpcClientDBQuery *q = supply ? m_plusTypes.get() : m_minusTypes.get();
    // Read once only. The default ticks below are set at that first reading, so what the user
    // ticks or unticks later survives switching the half off and on.
    if (q->Active())
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    qiro::masterdata::SetRegisterParam(*q, QStringLiteral("langid"), dm ? dm->GetDefLangIndex() + 1 : 1);
    try {
        q->Open();
        // Not everything offered is ticked: among the supply types 21 is left to the user, among
        // the sale types 11, 19 and 26.
        CheckComboSelectKeys(supply ? dbcSupplyMoveTypes : dbcSaleMoveTypes,
                             supply ? QStringLiteral("1,2,8,15,25") : QStringLiteral("4,5,7,16"),
                             QStringLiteral(","), true);
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
}

// The stock at a closing is kept in less detail than today's, so choosing one resets the criteria
// that do not apply and locks them. Going back to the blank entry unlocks them but does not
// restore their former values or the former field list.
void Tstorelist_frm::dbc_closedateKeyValueChanged()
{
    const bool closing = comboKey(dbc_closedate) > 0;
    initialising = true;
    if (closing) {
        // The field list is replaced as well, which drops columns such as the locator;
        // showFields() brings the list box in line.
        fields = {slfArticle, slfPlace, slfUnit};
        showFields();
        setComboKey(dbc_worker, 0);
        customer_id = 0;
        ce_customer->clear();
        e_locator->clear();
        chk_own->setChecked(true);
        chk_foreign->setChecked(false);
        chk_available->setChecked(true);
        chk_not_available->setChecked(true);
        chk_empty_not->setChecked(true);
        chk_only_empty->setChecked(false);
        chk_reserved->setChecked(false);
        for (QCheckBox *c : {chk_under_min, chk_under_service_min, chk_upper_max, chk_min_value, ch_max_value,
                             cbLastSupply, cbLastSale, chk_inventory_loc, chk_sellvalue, chk_has_minmax})
            c->setChecked(false);
        deLastSupplyDate->SetDate(NoDate);
        deLastSaleDate->SetDate(NoDate);
        chk_inventory_loc->hide();
        chk_not_hospice->setChecked(true);
    }
    // The same list serves both directions, so what a closing locks is exactly what its removal
    // unlocks.
    for (QWidget *w :
         std::initializer_list<QWidget *>{dbc_worker, ce_customer, gb_owner, gb_storetype, gb_empty,
                                          gb_minmax, gb_deadstock, gb_hospice_other, chk_reserved})
        w->setEnabled(!closing);
    if (!closing)
        gb_place->setEnabled(true);
    b_close_log->setVisible(closing);
    initialising = false;
}

// Empties the ticks and the typed code before the new list is read, since codes of the former type
// mean nothing under the new one. The number 1 stands for the first classification, any other for
// the second.
void Tstorelist_frm::statcode_init(int which)
{
    Searchbtn->setDefault(true);
    TZDBCheckComboBox *list = which == 1 ? dbc_statcode : dbc_statcode_2;
    QLineEdit *edit = which == 1 ? e_statcode : e_statcode_2;
    clearChecked(list);
    edit->clear();
    fillStatcodes(which);
}

void Tstorelist_frm::fillStatcodes(int which)
{
    TZRpcClientDBQuery *q = which == 1 ? m_statcodes.get() : m_statcodes2.get();
    const int type = comboKey(which == 1 ? dbc_statcodetype : dbc_statcodetype_2);
    // Closed before the type is tested, so that choosing the blank type leaves an empty list and
    // not the codes of the former one.
    q->Close();
    if (type <= 0)
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    q->SetSql({QStringLiteral(
        "select statcode_id, statcode code, statcode || ' ' || nvl(paramsname('user_statcode', "
        ":langid, statcode_id), '') description from user_statcode where statcodetype_id = "
        ":pstatcode and deleted is null order by statcode")});
    // The parameters belong to the statement set just above, so they are set after it and before
    // opening.
    qiro::masterdata::SetRegisterParam(*q, QStringLiteral("langid"), dm ? dm->GetDefLangIndex() + 1 : 1);
    qiro::masterdata::SetRegisterParam(*q, QStringLiteral("pstatcode"), type);
    try {
        q->Open();
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
}

// Rebuilds the list box from fields, which is the only record of the choice; every change of
// fields or of the texts has to be followed by this call. Numbers outside the texts are passed
// over.
void Tstorelist_frm::showFields()
{
    ListBox1->clear();
    for (int f : std::as_const(fields))
        if (f >= 0 && f < m_fieldTexts.size())
            ListBox1->addItem(m_fieldTexts.at(f));
}

// Lets the user choose the fields and then adapts the criteria that depend on them. With
// showDialog false just the second part runs, for a field list that was set in another way.
void Tstorelist_frm::Button1Click(bool showDialog)
{
    if (showDialog) {
        TZDualListDialog dialog(this);
        dialog.Title = slText(1003178, "Fields");
        QStringList chosen, available;
        for (int f : std::as_const(fields))
            chosen << m_fieldTexts.value(f);
        // Offers the fields not chosen yet. Texts beyond slfCount may come with a translation, but
        // have no field behind them.
        for (int i = 0; i < m_fieldTexts.size() && i < slfCount; ++i)
            if (!fields.contains(i))
                available << m_fieldTexts.at(i);
        dialog.SrcItems = available;
        dialog.DstItems = chosen;
        if (!dialog.Execute())
            return;
        QList<int> picked;
        for (const QString &text : std::as_const(dialog.DstItems)) {
            // The dialog returns texts, which are turned back into field numbers by their
            // position. This needs the texts to differ from one another, because indexOf gives the
            // first match.
            const int i = m_fieldTexts.indexOf(text);
            if (i >= 0 && i < slfCount)
                picked << i;
        }
        fields = picked;
    }
    // The per-article columns need the article.
    const bool perArticle = fields.contains(slfSellPrice) || fields.contains(slfMinStore) ||
                            fields.contains(slfMaxStore) || fields.contains(slfGrossSellPrice) ||
                            fields.contains(slfLastSupply) || fields.contains(slfLastSale);
    // Added at the end, so the order the user chose stays as it is.
    if (!fields.contains(slfArticle) && perArticle)
        fields << slfArticle;
    const bool article = fields.contains(slfArticle);
    const bool closing = comboKey(dbc_closedate) > 0;
    // Quantities are summed by article, so without the article field the sums and limits are
    // locked. A chosen closing keeps the allocated quantity and the limits locked even with the
    // article present.
    chk_quantity->setEnabled(article);
    chk_freestore->setEnabled(article);
    chk_reserved->setEnabled(article && !closing);
    gb_minmax->setEnabled(article && !closing);
    // Locked boxes are also unticked, because Criteria() reads the tick and not whether the box is
    // enabled.
    if (!article) {
        for (QCheckBox *c :
             {chk_reserved, chk_quantity, chk_freestore, chk_under_min, chk_under_service_min, chk_upper_max})
            c->setChecked(false);
    }
    showFields();
}

// Reads the widgets into a plain structure and changes none of them, so BuildStockQuery needs no
// window. A criterion that must not count has to be emptied or unticked beforehand, or be caught
// by one of the tests on hidden widgets.
TStockQueryCriteria Tstorelist_frm::Criteria() const
{
    Tdata_mod *dm = Tdata_mod::Instance();
    TStockQueryCriteria c;
    c.fields = fields;
    c.translatedEntryCount = m_fieldTexts.size();
    // The program counts languages from 0 and the statements from 1.
    c.languageId = dm ? dm->GetDefLangIndex() + 1 : 1;
    if (dm)
        c.sortName = dm->CurrentLanguageData().language_nls_sort;
    c.workerCaption = plainCaption(chk_worker);
    c.customerCaption = plainCaption(chk_customer);
    c.multiSite = dm && dm->IsMultiSite();
    c.siteId = comboKey(dbc_site);
    c.closeId = comboKey(dbc_closedate);
    c.stockIds = const_cast<Tstorelist_frm *>(this)->comboKeys(dbc_stock);
    // For a single chosen place its own site is looked up in the list and passed along beside the
    // site chosen in the box. With several places the field keeps its default.
    if (c.stockIds.size() == 1 && dbc_stock->ListSource() && dbc_stock->ListSource()->DataSet()) {
        const TDataSet *rows = dbc_stock->ListSource()->DataSet();
        const TField *key = rows->FindField(QStringLiteral("STOCK_ID"));
        const TField *site = rows->FindField(QStringLiteral("site_id"));
        for (int i = 0; key && site && i < rows->RecordCount(); ++i)
            if (rows->ValueAt(i, key).toInt() == c.stockIds.first())
                c.singleStockSiteId = rows->ValueAt(i, site).toInt();
    }
    c.workerId = comboKey(dbc_worker);
    c.customerId = customer_id;
    c.locator = e_locator->text();
    c.placeStore = chk_store->isChecked();
    c.placeWorker = chk_worker->isChecked();
    c.placeCustomer = chk_customer->isChecked();
    c.placeSiteMoveWorker = chk_sitemove_worker->isChecked();
    c.own = chk_own->isChecked();
    c.foreign = chk_foreign->isChecked();
    c.available = chk_available->isChecked();
    c.notAvailable = chk_not_available->isChecked();
    c.inventoryLocatorFilter = chk_inventory_loc->isChecked();
    c.excludeExchangeParts = exclude_exchange_parts;
    c.presetArtId = preset_art_id;
    c.artNumber = e_artnumber->text().trimmed();
    c.artName = ce_artname->text().trimmed();
    c.searchByPart = chk_search_by_part->isChecked();
    c.replacementToo = Chk_replacement_too->isChecked();
    c.synonymsToo = chk_synonyms_too->isChecked();
    c.permanent = chk_permanent->isChecked();
    c.notPermanent = chk_not_permanent->isChecked();
    c.invPartNumber = ce_inv_partnumber->text();
    auto *self = const_cast<Tstorelist_frm *>(this);
    c.artgroupIds = self->comboKeys(dbc_artgroup);
    c.bookingGroupIds = self->comboKeys(dcb_booking_group);
    c.kshTypeId = comboKey(dbc_kshtype);
    c.kshNumber = ce_ksh->isVisible() ? ce_ksh->text() : QString();
    // Used for both classifications. Ticked codes and typed code are both handed over, with manual
    // telling which one applies.
    const auto statcode = [&](QComboBox *type, TZDBCheckComboBox *codes, QCheckBox *hand, QLineEdit *edit) {
        TStatcodeCriterion s;
        s.typeId = comboKey(type);
        s.displayText = type->currentText();
        // The type's own code names its column; the display text only stands in.
        const TField *key =
            m_types->Active() ? m_types->FindField(QStringLiteral("statcodetype_id")) : nullptr;
        const TField *code = m_types->Active() ? m_types->FindField(QStringLiteral("code")) : nullptr;
        for (int i = 0; key && code && i < m_types->RecordCount(); ++i)
            if (m_types->ValueAt(i, key).toInt() == s.typeId)
                s.code = m_types->ValueAt(i, code).toString();
        s.manual = hand->isChecked();
        s.manualCode = edit->text();
        s.codeIds = self->comboKeys(codes);
        return s;
    };
    c.statcode1 = statcode(dbc_statcodetype, dbc_statcode, chk_hand_statcode, e_statcode);
    c.statcode2 = statcode(dbc_statcodetype_2, dbc_statcode_2, chk_hand_statcode_2, e_statcode_2);
    c.hospiceCodeIds = self->comboKeys(dbc_hospice);
    c.marginId = comboKey(dbc_margin);
    c.searchTypeId = comboKey(dbc_searchtype);
    c.searchValue = e_searchvalue->text();
    c.lastSupply = cbLastSupply->isChecked();
    c.lastSale = cbLastSale->isChecked();
    // Turns the program's mark for no date into a null QDate, so the query builder can ask isValid
    // or isNull and need not know NoDate.
    const auto date = [](TZDateEdit *e) {
        const TDateTime d = e->Date();
        return d == NoDate ? QDate() : qiro::ToQDate(d);
    };
    c.lastSupplyDate = date(deLastSupplyDate);
    c.lastSaleDate = date(deLastSaleDate);
    c.supplyMoveTypes = self->comboKeys(dbcSupplyMoveTypes);
    c.saleMoveTypes = self->comboKeys(dbcSaleMoveTypes);
    c.emptyNot = chk_empty_not->isChecked();
    c.onlyEmpty = chk_only_empty->isChecked();
    c.onlyFree = chk_only_free->isChecked();
    c.underMin = chk_under_min->isChecked();
    c.underServiceMin = chk_under_service_min->isChecked();
    c.upperMax = chk_upper_max->isChecked();
    c.hasMinMax = chk_has_minmax->isChecked();
    c.minValue = chk_min_value->isChecked();
    c.maxValue = ch_max_value->isChecked();
    c.sumQuantity = chk_quantity->isChecked();
    // The hidden state is tested with the tick, so a value that the user may not see is not asked
    // for even if the box got ticked by code.
    c.sumValue = chk_value->isChecked() && !chk_value->isHidden();
    c.sumReserved = chk_reserved->isChecked();
    c.sumSellValue = chk_sellvalue->isChecked();
    c.sumFree = chk_freestore->isChecked();
    c.sumSupplierValue = chk_suplvalue->isChecked() && !chk_suplvalue->isHidden();
    // 0 leaves the other dealers' dead stock out, 1 adds it, 2 shows nothing else. The three
    // buttons exclude one another, so the order of the tests does not matter.
    c.hospiceMode = chk_only_hospice->isChecked() ? 2 : chk_hospice->isChecked() ? 1 : 0;
    c.deprecatedHospice = chk_deprecated_hospice->isChecked();
    c.hospicePartner = e_hospice_customer->isHidden() ? QString() : e_hospice_customer->text();
    // A brand box that is not offered gives no brand condition, although FormShow may have ticked
    // the current brand in it.
    if (!dbc_brands->isHidden())
        c.brandIds = self->comboKeys(dbc_brands);
    c.canViewPurchasePrice = HasRight(QStringLiteral("can_view_beszerzar"), false);
    // The ids of single stock rows are needed only by a chooser that returns them; in the plain
    // list the flag stays off whatever was set.
    c.returnStoreIds = chooser_mode && return_store_ids;
    return c;
}

// Builds the grid's columns from last, so that must hold the new query before the call. The old
// ones are removed first, as each search may have other fields.
void Tstorelist_frm::setupColumns()
{
    while (dbgrid3->ColumnCount() > 0)
        dbgrid3->DeleteColumn(dbgrid3->GetColumn(0));
    int sortIndex = 0;
    for (const TStockQueryColumn &c : std::as_const(last.columns)) {
        TZcxGridDBColumn *column = dbgrid3->CreateColumn();
        column->setObjectName(QStringLiteral("dbgrid3") + c.field);
        column->SetFieldName(c.field);
        // The brand's own name wins for the column MLI; then a translated text if there is a
        // caption id, and the plain caption last.
        column->SetCaption(c.field == QLatin1String("MLI") && !m_factoryCaption.isEmpty() ? m_factoryCaption
                           : c.captionId > 0 ? GetLangText(c.captionId, c.caption)
                                             : c.caption);
        column->SetWidth(c.width);
        // A hidden column carries ids for the buttons, such as art_id, and is kept out of the
        // column chooser too. The loop goes on before the sorting below, so hidden columns do not
        // use up a sorting place.
        if (!c.visible) {
            column->SetVisible(false);
            column->SetVisibleForCustomization(false);
            continue;
        }
        if (c.right)
            column->SetHeaderAlignment(Qt::AlignRight);
        if (c.field == QLatin1String("ARTNUMBER"))
            column->ContentBold = true;
        if (!c.displayFormat.isEmpty())
            column->DisplayFormat = c.displayFormat;
        if (c.calculator)
            column->SetPropertiesClassName(QStringLiteral("TcxCalcEditProperties"));
        // The sum appears for each group and for the whole list, in the format of the column
        // itself. The format must therefore be set above, before it is copied here.
        if (c.sumSummary) {
            column->FooterKind = qiro::grid::skSum;
            column->GroupFooterKind = qiro::grid::skSum;
            column->FooterFormat = column->DisplayFormat;
            column->GroupFooterFormat = column->DisplayFormat;
        }
        // The first three visible columns sort the list ascending, with the indexes 0, 1 and 2.
        // With article, store and unit in front, rows are ordered by article, then store, then
        // unit.
        if (sortIndex < 3) {
            column->SetSortOrder(qiro::grid::SortOrder::Ascending);
            column->SetSortIndex(sortIndex++);
        }
    }
}

// Runs one search from the widgets to the filled grid. It gives false when the criteria are
// refused or the server fails, and the caller then stays on the criteria tab.
bool Tstorelist_frm::refresh()
{
    const TStockQueryCriteria criteria = Criteria();
    TStockQuery built = BuildStockQuery(criteria);
    // Refused criteria are reported before last and the columns are touched, so the buttons still
    // go by the former query. The focus goes to the date that has to be filled in.
    if (built.refusal == 2204784) {
        AppMessageDlg(
            GetLangText(2204784, QStringLiteral("Kérem állítsa be a dátumot is az \"Utolsó beszerzés\" / "
                                                "\"Utolsó fogyás\" mezőknél!")),
            mtWarning, mbOK);
        (built.refusalFocus == QLatin1String("supply") ? deLastSupplyDate : deLastSaleDate)->setFocus();
        return false;
    }
    if (built.refusal == 1011708) {
        m_sum->Close();
        AppMessageDlg(GetLangText(1011708, QStringLiteral("Válassza ki a statisztikai kód típusát!")),
                      mtWarning, mbOK);
        (built.refusalFocus == QLatin1String("statcode1") ? dbc_statcodetype : dbc_statcodetype_2)
            ->setFocus();
        return false;
    }
    if (built.purchasePriceRefused)
        Tdata_mod::Instance()->CheckRight(QStringLiteral("can_view_beszerzar"));
    chk_all->setChecked(false);
    // The query is closed before its columns are replaced, so the grid does not draw new columns
    // over old rows. After that last is exchanged, since setupColumns() reads it.
    m_sum->Close();
    last = built;
    setupColumns();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The guard gives the normal cursor back on every way out, also after an exception or in the
    // export branch. Override cursors are stacked, so each one set needs one restore.
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    // A search over the whole stock takes its time: the user sees that it runs.
    const std::unique_ptr<Tfrm_Connecting> wait =
        qiro::detail::ShowWaitWindow(GetLangText(1004876, QStringLiteral("Keresés...")));
    try {
        m_sum->SetSql(last.sql);
        // A branch left in a comment does not use its parameters.
        for (auto it = last.params.cbegin(); it != last.params.cend(); ++it) {
            // Caught for each parameter by itself, so that one name unknown to the statement does
            // not keep the following ones from being set.
            try {
                qiro::masterdata::SetRegisterParam(*m_sum, it.key(), it.value());
            } catch (const Exception &) {
                continue;
            }
        }
        // With a file name given, the list is written by the export and not loaded into the grid.
        // The method still reports success, so the result tab opens without rows.
        if (!e_export_filename->text().trimmed().isEmpty()) {
            Tdata_mod::Instance()->ExportListToServerFile(m_sum.get(), e_export_filename, deExportFileDir,
                                                          dbgrid3, l_deExportFileDir);
            // The list went into the file; the grid stays empty.
            m_sum->Close();
            return true;
        }
        dbgrid3->BeginUpdateWithCursor();
        // Lives inside the try block, so the grid is released as soon as the block is left, before
        // an error message is shown and before the arrangement is applied below.
        const auto endUpdate = qScopeGuard([this] { dbgrid3->EndUpdateWithCursor(); });
        m_sum->Open();
    } catch (const std::exception &e) {
        // Closed after a failure, so the buttons, which test Active(), do not work on a
        // half-opened result.
        m_sum->Close();
        qiro::masterdata::ShowRegisterError(this, e);
        return false;
    }
    dbgrid3->ApplyArrangement();
    // The layout of a loaded set is laid over every result.
    if (m_grid_widhts->Active() && !m_grid_widhts->IsEmpty())
        Tsscload_frm::ssc_apply_view_layout(dbgrid3, m_grid_widhts.get());
    if (dbgrid3->RowCount() > 0) {
        // Starts each result with its first row focused and nothing selected, because the
        // selection is what ChosenIds() hands back.
        dbgrid3->ClearSelection();
        dbgrid3->SetFocusedRowIndex(0);
    }
    return true;
}

// Switches to the result tab only after a successful search and sets its buttons by the columns
// the query really has.
void Tstorelist_frm::SearchbtnClick()
{
    if (!refresh())
        return;
    PageControl1->setCurrentWidget(ts_data);
    // Called by hand as well: if the result tab is already the current one, setCurrentWidget emits
    // no signal and the buttons would keep the state of the former result.
    PageControl1Change();
    dbgrid3->setFocus();
    // The store movements can be opened only from a row that says where the stock lies. The
    // default button is chosen after this, as it depends on which buttons are shown.
    btn_storemove->setVisible(last.placeColumn);
    if (!BitBtn2->isHidden())
        BitBtn2->setDefault(true);
    else if (!btn_storemove->isHidden())
        btn_storemove->setDefault(true);
}

// Sets the buttons of the result tab by the rows and columns at hand. For the criteria tab there
// is nothing to do.
void Tstorelist_frm::PageControl1Change()
{
    const bool result = PageControl1->currentWidget() == ts_data;
    if (!result)
        return;
    const bool rows = m_sum->Active() && m_sum->RecordCount() > 0;
    b_print->setEnabled(rows);
    b_xls->setEnabled(rows);
    b_set_statcode->setEnabled(rows);
    // The four-column list needs rows that begin with the article group and the columns for
    // number, sale price and free stock; if one of these is absent from the chosen fields the
    // button is locked.
    b_print_4->setEnabled(
        rows && last.orderBeginsWithArtgroup && m_sum->FindField(QStringLiteral("ARTNUMBER")) &&
        m_sum->FindField(QStringLiteral("sellprice")) && m_sum->FindField(QStringLiteral("FREE_STORE")));
    b_close_log_item->setVisible(rows && comboKey(dbc_closedate) > 0 &&
                                 m_sum->FindField(QStringLiteral("art_id")));
}

// Gives the ids of the selected rows as texts, either of the single stock rows or of the articles.
// It is empty when there is no open result or neither id is among its columns.
QStringList Tstorelist_frm::ChosenIds() const
{
    QStringList out;
    if (!m_sum->Active())
        return out;
    const TField *store = return_store_ids ? m_sum->FindField(QStringLiteral("store_id")) : nullptr;
    const TField *art = m_sum->FindField(QStringLiteral("art_id"));
    // A result without store ids falls back to the article ids, even if the caller asked for store
    // ids.
    const TField *field = store ? store : art;
    if (!field)
        return out;
    QList<int> rows = dbgrid3->SelectedRows();
    // The focused row stands in for a selection only where a single row can be chosen. With
    // multiple selection nothing selected means nothing chosen.
    if (rows.isEmpty() && dbgrid3->FocusedRowIndex() >= 0 && !dbgrid3->OptionsSelection.MultiSelect)
        rows << dbgrid3->FocusedRowIndex();
    for (int row : std::as_const(rows)) {
        // A selected group header has no record of its own and adds no id; the rows beneath it
        // count only if they are selected themselves.
        if (dbgrid3->IsGroupRow(row))
            continue;
        const int position = dbgrid3->RowPosition(row);
        if (position >= 0)
            out << QString::number(m_sum->ValueAt(position, field).toLongLong());
    }
    return out;
}

// Selecting everything also states that the full stock is meant, which the caller gets back.
// Taking it back returns that box to the value the caller passed in, not simply to off.
void Tstorelist_frm::chk_allClick()
{
    if (chk_all->isChecked()) {
        dbgrid3->SelectAll();
        b_set_statcode->setEnabled(m_sum->Active() && m_sum->RecordCount() > 0);
        chk_full_store->setChecked(true);
    } else {
        dbgrid3->ClearSelection();
        b_set_statcode->setEnabled(false);
        chk_full_store->setChecked(initial_full_stock);
    }
}

// Gives the chosen status code to the articles of the selected rows. The code is asked for first,
// and a cancelled choice ends the method with the selection kept.
void Tstorelist_frm::b_set_statcodeClick()
{
    try {
        m_hospiceTypeId = HospiceStatcodeTypeId();
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
        return;
    }
    TUserStatcodeChoice choice;
    choice.owner = this;
    choice.codeTypeId = m_hospiceTypeId;
    choice.newAllowed = choice.modifyAllowed = false;
    const int code = TPartsServices::ChooseUserStatcode(choice);
    if (code <= 0)
        return;
    const TField *art = m_sum->FindField(QStringLiteral("art_id"));
    if (!art)
        return;
    // Several rows may belong to one article, for instance in two stores; its id then stands in
    // the list more than once.
    QStringList ids;
    for (int row : dbgrid3->SelectedRows()) {
        if (dbgrid3->IsGroupRow(row))
            continue;
        const int position = dbgrid3->RowPosition(row);
        if (position >= 0)
            ids << QString::number(m_sum->ValueAt(position, art).toLongLong());
    }
    try {
        TZRpcClientDBStoredProc *sp = Tdata_mod::Instance()->stpCommon();
        // The ids are sent in portions made by ChunkIdLists, one call each. An exception leaves
        // the loop, so the portions after the failing one are not sent.
        for (const QString &list : ChunkIdLists(ids)) {
            sp->SetStoredProcName(QStringLiteral("write_article_statcodes"));
            // The procedure object comes from the data module, so its parameters are emptied
            // before each call and none of an earlier use goes along.
            sp->Params().clear();
            sp->ParamByName(QStringLiteral("partid_s")) = {QStringLiteral("partid_s"), ftString,
                                                           qiro::ParamType::Input, list};
            sp->ParamByName(QStringLiteral("pstatcodetype_id")) = {
                QStringLiteral("pstatcodetype_id"), ftInteger, qiro::ParamType::Input, QVariant()};
            sp->ParamByName(QStringLiteral("pstatcode_id")) = {QStringLiteral("pstatcode_id"), ftInteger,
                                                               qiro::ParamType::Input, code};
            sp->ExecProc();
        }
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
    dbgrid3->ClearSelection();
}

// Opens the movements behind the focused row. The double click also leads here, so the conditions
// are tested again although the button may be hidden.
void Tstorelist_frm::btn_storemoveClick()
{
    if (!last.placeColumn || !m_sum->Active() || m_sum->RecordCount() == 0)
        return;
    const int position = dbgrid3->RowPosition(std::max(0, dbgrid3->FocusedRowIndex()));
    if (position < 0)
        return;
    // A column that is absent from the result gives an empty value, which becomes 0 or an empty
    // text below; the field list decides which columns there are.
    const auto value = [&](const char *name) {
        const TField *f = m_sum->FindField(QLatin1String(name));
        return f ? m_sum->ValueAt(position, f) : QVariant();
    };
    TArticleStoreMovesRequest request;
    request.owner = this;
    // The row's own site is preferred, as a search over all sites mixes them; without that column
    // the chosen site counts.
    request.siteId =
        m_sum->FindField(QStringLiteral("site_id")) ? value("site_id").toInt() : comboKey(dbc_site);
    if (m_sum->FindField(QStringLiteral("stock_id"))) {
        request.stockId = value("stock_id").toInt();
        request.workerId = value("cus_link_id").toInt();
        request.customerId = value("cus_id").toInt();
    }
    request.articleId = value("art_id").toInt();
    request.partNumber = value("ARTNUMBER").toString().trimmed();
    request.partName = value("ARTNAME").toString().trimmed();
    // When the result is not by article, the typed number and name take the place of the row's.
    if (request.partNumber.isEmpty()) {
        request.partNumber = e_artnumber->text();
        request.partName = ce_artname->text();
    }
    // The kind of place is set when the ids point to one kind: stock 5 without worker and customer
    // gives "store", worker 7 alone gives "worker". With no id at all the first test holds and
    // gives "store"; with two kinds at once the field keeps its default.
    if (request.workerId <= 0 && request.customerId <= 0)
        request.placeTypes = QStringLiteral("store");
    else if (request.stockId <= 0 && request.customerId <= 0)
        request.placeTypes = QStringLiteral("worker");
    else if (request.stockId <= 0 && request.workerId <= 0)
        request.placeTypes = QStringLiteral("customer");
    request.fieldList = {17, 16, 18, 2, 4, 0};
    // At least an article or a place must be known, otherwise the window would ask for the
    // movements of the whole stock.
    if (request.articleId > 0 || !request.partNumber.isEmpty() || !request.partName.isEmpty() ||
        request.stockId > 0 || request.workerId > 0 || request.customerId > 0)
        TPartsServices::ShowArticleStoreMoves(request);
}

// Puts the criteria into one line for the head of the printout. Only criteria that are set appear,
// and the text follows the widgets as they are now, not as they were at the time of the search.
QString Tstorelist_frm::CriteriaDescription() const
{
    QString d;
    if (!loaded_ssc_name.isEmpty())
        d += loaded_ssc_name + QStringLiteral("; ");
    // Adds "caption: value; " and nothing for an empty value, so callers need not test it. Number
    // AB12 gives "Art number: AB12; " with the English caption.
    const auto part = [&d](const QString &caption, const QString &value) {
        if (!value.trimmed().isEmpty())
            d += QString(caption).remove(QLatin1Char('&')) + QStringLiteral(": ") + value.trimmed() +
                 QStringLiteral("; ");
    };
    part(slText(1010435, "Zárás dátuma"),
         comboKey(dbc_closedate) > 0 ? dbc_closedate->currentText() : QString());
    part(slText(1002005, "Art number"), e_artnumber->text());
    part(slText(1002007, "Name"), ce_artname->text());
    if (!const_cast<Tstorelist_frm *>(this)->comboKeys(dbc_artgroup).isEmpty())
        part(slText(1002006, "Artgroup"), dbc_artgroup->DisplayText());
    if (!ce_ksh->text().trimmed().isEmpty())
        d += slText(1002008, "KSH ").trimmed() + QStringLiteral(":  ") + dbc_kshtype->currentText() + u' ' +
             ce_ksh->text().trimmed() + QStringLiteral("; ");
    // The user statistical code: the type with the codes ticked, or with the code typed.
    if (comboKey(dbc_statcodetype) > 0) {
        // With the box for typed codes on, the edit counts, otherwise the ticked codes.
        // DisplayText() is asked only when something is ticked, and a type without any code is not
        // mentioned.
        const QString codes = chk_hand_statcode->isChecked()
                                  ? e_statcode->text().trimmed()
                                  : (const_cast<Tstorelist_frm *>(this)->comboKeys(dbc_statcode).isEmpty()
                                         ? QString()
                                         : dbc_statcode->DisplayText());
        if (!codes.isEmpty())
            d += slText(1002009, "User stat code").trimmed() + QStringLiteral(":  ") +
                 dbc_statcodetype->currentText() + u' ' + codes + QStringLiteral("; ");
    }
    if (comboKey(dbc_margin) > 0)
        part(slText(1002245, "Margin"), dbc_margin->currentText());
    if (!e_searchvalue->text().trimmed().isEmpty())
        d += slText(1002018, "Special search") + QStringLiteral(":  ") + dbc_searchtype->currentText() +
             u' ' + e_searchvalue->text().trimmed() + QStringLiteral("; ");
    for (QCheckBox *c : {Chk_replacement_too, chk_synonyms_too, chk_permanent, chk_not_permanent})
        if (c->isChecked())
            d += plainCaption(c) + QStringLiteral("; ");
    d += gb_place->title().remove(QLatin1Char('&')) + QStringLiteral(": ");
    if (comboKey(dbc_site) > 0)
        part(l_site->text(), dbc_site->currentText());
    // The chosen places are named one by one if there are any; otherwise the caption of the kind
    // stands for all of them. Worker and customer follow the same pattern.
    if (!const_cast<Tstorelist_frm *>(this)->comboKeys(dbc_stock).isEmpty())
        d += dbc_stock->DisplayText() + u' ';
    else if (chk_store->isChecked())
        d += plainCaption(chk_store) + u' ';
    if (comboKey(dbc_worker) > 0)
        d += u' ' + dbc_worker->currentText() + u',';
    else if (chk_worker->isChecked())
        d += plainCaption(chk_worker) + u' ';
    if (!ce_customer->text().isEmpty())
        d += u' ' + ce_customer->text() + u',';
    else if (chk_customer->isChecked())
        d += plainCaption(chk_customer) + u' ';
    if (chk_customer->isChecked() && !chk_store->isChecked() && !chk_worker->isChecked())
        d += slText(0, "Mindegy") + u' ';
    // Own and foreign together do not restrict anything, so the owner is printed only when one of
    // them is off.
    if (!(chk_own->isChecked() && chk_foreign->isChecked()))
        for (QCheckBox *c : {chk_own, chk_foreign})
            if (c->isChecked())
                d += plainCaption(c) + u' ';
    for (QCheckBox *c : {chk_under_min, chk_under_service_min, chk_upper_max})
        if (c->isChecked())
            d += plainCaption(c) + u' ';
    // The box alone says nothing without its day, so both are needed; the date goes through
    // ToQDate because the edit holds the program's own date type.
    if (cbLastSupply->isChecked() && deLastSupplyDate->Date() != NoDate)
        d += plainCaption(cbLastSupply) + u' ' +
             qiro::ShortDateText(qiro::ToQDate(deLastSupplyDate->Date())) + u' ';
    if (cbLastSale->isChecked() && deLastSaleDate->Date() != NoDate)
        d += plainCaption(cbLastSale) + u' ' +
             qiro::ShortDateText(qiro::ToQDate(deLastSaleDate->Date())) + u' ';
    return d.trimmed();
}

void Tstorelist_frm::b_printClick()
{
    // Prints the grid with the description of the criteria beneath the title, while the export to
    // a file below passes no description.
    ShowGridExportPrint(this, datagrid, windowTitle(), CriteriaDescription(), true, false);
}

void Tstorelist_frm::b_xlsClick()
{
    ShowGridExportPrint(this, datagrid, windowTitle(), QString(), false, true);
}

// Presets the window for a caller, before it is shown. The order counts: the site comes before the
// places, the kinds of place before a customer, and the return flags before the buttons that
// depend on them.
void Tstorelist_frm::ApplyChooserArgs(const TStoreListChooserArgs &a)
{
    initialising = true;
    chooser_mode = true;
    stock_filter = a.StockFilter;
    exclude_exchange_parts = a.ExcludeExchangeParts;
    // An id below 1 means that no article is given; the number and the name are then ordinary
    // search texts.
    preset_art_id = a.ArtId >= 1 ? a.ArtId : 0;
    e_artnumber->setText(a.ArtNumber.trimmed());
    ce_artname->setText(a.ArtName.trimmed());
    // A given article locks its criteria unless the caller leaves them open. The options for
    // replacements, synonyms and permanent articles are taken over only in a search without a
    // given article.
    if (a.ArtId >= 1) {
        gb_basedata->setEnabled(a.EnableArtData);
        gb_special->setEnabled(a.EnableArtData);
    } else {
        Chk_replacement_too->setChecked(a.ReplacementToo);
        chk_synonyms_too->setChecked(a.SynonymsToo);
        chk_permanent->setChecked(a.PermanentOnly);
    }
    if (a.ArtgroupId > 0)
        CheckComboSelectKeys(dbc_artgroup, QString::number(a.ArtgroupId), QStringLiteral(","), true);
    Tdata_mod *dm = Tdata_mod::Instance();
    // A site of 1 or more is taken as it is, 0 means the own site where the choice is shown, and a
    // negative one means all sites.
    if (a.SiteId >= 1)
        setComboKey(dbc_site, a.SiteId);
    else if (a.SiteId == 0 && dm && !dbc_site->isHidden())
        setComboKey(dbc_site, dm->OwnSiteId());
    else
        setComboKey(dbc_site, 0);
    // Called directly, since the handler of the site box is silent while initialising is set and
    // the places would still be those of the former site.
    get_site_stocks();
    if (a.StockId > 0) {
        // get_site_stocks() ticks every place when none was chosen, so the ticks are cleared
        // before the one given place is set.
        clearChecked(dbc_stock);
        CheckComboSelectKeys(dbc_stock, QString::number(a.StockId), QStringLiteral(","), true);
    }
    if (a.WorkerId > 0)
        setComboKey(dbc_worker, a.WorkerId);
    // The kinds are bits: 1 store, 2 worker, 4 customer. A value of 5 ticks store and customer,
    // while worker is off and also locked, so the user cannot widen the search to it.
    chk_store->setChecked(a.PlaceTypes & 1);
    chk_worker->setChecked(a.PlaceTypes & 2);
    chk_customer->setChecked(a.PlaceTypes & 4);
    chk_worker->setEnabled(a.PlaceTypes & 2);
    chk_customer->setEnabled(a.PlaceTypes & 4);
    // A customer counts only if no store is given. It comes after the bits, so the customer kind
    // is ticked whatever they say, and the store and worker choices are emptied.
    if (a.CustomerId > 0 && a.StockId <= 0) {
        customer_id = a.CustomerId;
        DisplayCustomer(a.CustomerId, 0, ce_customer);
        chk_customer->setChecked(true);
        clearChecked(dbc_stock);
        setComboKey(dbc_worker, 0);
    }
    chk_own->setChecked(a.OwnerTypes & 1);
    chk_foreign->setChecked(a.OwnerTypes & 2);
    // Bit 1 is own and bit 2 foreign stock. With exactly one of them given the owner is fixed;
    // with 3 the user may still change it.
    gb_owner->setEnabled(a.OwnerTypes != 1 && a.OwnerTypes != 2);
    chk_available->setChecked(a.AvailabilityTypes & 1);
    chk_not_available->setChecked(a.AvailabilityTypes & 2);
    chk_under_min->setChecked(a.MinMaxFlags & 1);
    chk_under_service_min->setChecked(a.MinMaxFlags & 2);
    chk_upper_max->setChecked(a.MinMaxFlags & 4);
    chk_has_minmax->setChecked(a.MinMaxFlags & 8);
    chk_empty_not->setChecked(a.EmptyFlags & 1);
    // A filter demanded by the caller is ticked and locked: bit 1 leaves out empty stock, bit 4
    // leaves only saleable stock. Bit 2, only empty stock, is ticked but stays open to change.
    chk_empty_not->setEnabled(!(a.EmptyFlags & 1));
    chk_only_empty->setChecked(a.EmptyFlags & 2);
    chk_only_free->setChecked(a.EmptyFlags & 4);
    chk_only_free->setEnabled(!(a.EmptyFlags & 4));
    // Any given place locks the whole group, so the chooser cannot leave the store, worker or
    // customer it was opened for.
    if (a.StockId != 0 || a.WorkerId != 0 || a.CustomerId != 0)
        gb_place->setEnabled(false);
    chk_inventory_loc->setVisible(a.InventoryLocatorFilter);
    chk_inventory_loc->setChecked(a.InventoryLocatorFilter);
    e_locator->setText(a.Locator);
    const QList<int> preset = entriesOf(a.FieldList);
    // A preset field list replaces the default one and may no longer be changed. One without a
    // single valid number is ignored, and the button stays usable.
    if (!a.FieldList.trimmed().isEmpty() && !preset.isEmpty()) {
        fields = preset;
        showFields();
        Button1->setEnabled(false);
    }
    return_store_ids = a.ReturnStoreIds;
    return_art_ids = a.ReturnArtIds;
    auto_search = a.AutoSearch;
    initial_full_stock = a.FullStock;
    chk_full_store->setChecked(a.FullStock);
    // Ok and the box for selecting all make sense only if ids go back to the caller; without a
    // return flag they stay hidden and the window behaves like the plain list.
    const bool returns = a.ReturnArtIds || a.ReturnStoreIds;
    chk_all->setVisible(a.MultiSelect && returns);
    BitBtn2->setVisible(a.ShowOk && returns);
    // isHidden() is asked and not isVisible(), because before the window is shown isVisible() is
    // false for every widget in it.
    if (!BitBtn2->isHidden())
        BitBtn2->setDefault(true);
    chk_full_store->setVisible(!BitBtn2->isHidden());
    dbgrid3->SetMultiSelect(a.MultiSelect);
    initialising = false;
}

void ShowStoreList(QWidget *owner)
{
    Tstorelist_frm w(owner ? owner : QApplication::activeWindow());
    w.exec();
}

// Opens the window as a chooser and waits for it. It gives true only if Ok was pressed and at
// least one id came back, so the return value and not Result tells whether something was chosen:
// after a cancel Result still holds what the caller had put in.
bool OpenStoreListChooser(TStoreListChooserArgs &args)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QStringLiteral("store_inf")))
        return false;
    Tstorelist_frm w(args.owner ? args.owner : QApplication::activeWindow());
    w.ApplyChooserArgs(args);
    bool chosen = false;
    // The ids are read while the window and its query still exist. The query may be closed if Ok
    // came without a search, and then there is nothing to read.
    if (w.exec() == QDialog::Accepted && w.q_sum()->Active()) {
        args.Result = w.ChosenIds();
        chosen = !args.Result.isEmpty();
    }
    // Written after a cancel too. isHidden() still answers rightly after the dialog has closed,
    // while isVisible() would be false by then; a box that was not offered gives false.
    args.FullStock = !w.chk_full_store->isHidden() && w.chk_full_store->isChecked();
    w.q_sum()->Close();
    return chosen;
}

// A narrower chooser for picking items that are in stock. It works on a copy, so the arguments
// fixed here do not reach the caller, and only Result is handed back.
bool ChooseStoreItems(TStoreListChooserArgs &args)
{
    TStoreListChooserArgs a = args;
    // Leaves out empty stock and, through ApplyChooserArgs, locks that filter, so an item without
    // stock cannot be picked.
    a.EmptyFlags = 1;
    a.InventoryLocatorFilter = false;
    a.FullStock = false;
    a.ExcludeExchangeParts = false;
    a.StockFilter.clear();
    const bool chosen = OpenStoreListChooser(a);
    args.Result = a.Result;
    return chosen;
}
