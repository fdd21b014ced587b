/*
 * Lets the user set criteria for repair orders, their jobs and their items, and shows the matching
 * rows or sums in a grid built for that search. A search runs from btn_searchClick into refresh,
 * which has gather copy the controls into a TWfItemSearchInput, BuildWfItemStatement turn that
 * into SQL and a column list, and m_query fetch the rows for the result page. Between searches a
 * set of rule methods, wired to the controls' signals, unticks, empties or locks criteria that
 * don't go together. They share m_loading, raised with std::exchange while code changes controls
 * and put back to its earlier value, so nested raises don't end an outer one. A picked record
 * lives in a member beside its box, and typing into the box forgets it.
 */
#include "serviceadmin/search/wfitemsearch.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/scrollpage.h"
#include "controls/captionedgrid.h"
#include "controls/dateinterval.h"
#include "controls/lookuphelpers.h"
#include "controls/namedcontrol.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbchecklist.h"
#include "controls/zdbctrls.h"
#include "controls/zduallist.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "documents/output/bigquestion.h"
#include "framework/gridengine.h"
#include "framework/sqlbuilders.h"
#include "masterdata/register/masterregister.h"
#include "masterdata/sites/brands.h"
#include "partners/customerselect.h"
#include "parts/common/partsservices.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "service/workshopservices.h"
#include "serviceadmin/common/safieldlist.h"
#include "serviceadmin/common/salookups.h"
#include "serviceadmin/core/wfitemcore.h"
#include "shell/basedatasmodul.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/mainform.h"
#include "shell/neighbourservices.h"
#include "shell/savedsearch.h"
#include "vehicles/basictypes/basictypes.h"
#include "workshop/laboursearch.h"
#include "workshop/wsdata.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScopeGuard>
#include <QTabWidget>
#include <QVBoxLayout>

#include <functional>
#include <initializer_list>
#include <utility>

using namespace qiro::serviceadmin;
using namespace qiro::workshop;

namespace {

// Makes a look-up of the wanted class, with the key and list columns most of the lists here use.
// Callers whose list has other columns must set them afterwards, as dbc_site does with SITE_ID and
// SITE_NAME, and this has to happen before bindLookups hands the list its rows.
template <typename T> T *wfLookup(QWidget *parent, const char *name)
{
    auto *l = new T(parent);
    l->setObjectName(QLatin1String(name));
    l->SetName(QLatin1String(name));
    l->SetKeyField(QStringLiteral("ID"));
    l->SetListField(QStringLiteral("DESCRIPTION"));
    return l;
}

// The caption goes through fromUtf8 because many of the captions hold accented Hungarian letters,
// which QLatin1String would garble; the object name is plain ASCII, so Latin-1 is enough for it.
QCheckBox *wfCheck(QWidget *parent, const char *name, int id, const char *caption)
{
    auto *c = new QCheckBox(GetLangText(id, QString::fromUtf8(caption)), parent);
    c->setObjectName(QLatin1String(name));
    return c;
}

// The list texts of the checked rows (or of the chosen key), joined by ",".
QString wfListText(TZDBLookupControl *box, const QStringList &keys)
{
    // A box without a list source, or one whose rows are not open, yields an empty text instead of
    // an error, so callers may ask before the list is filled.
    TDataSet *rows = box->ListSource() ? box->ListSource()->DataSet() : nullptr;
    if (!rows || !rows->Active())
        return QString();
    // Both columns are looked up once, before the loop. The loop condition tests them as well, so
    // a list lacking ID or DESCRIPTION is not walked and the result stays empty.
    const TField *id = rows->FindField(QStringLiteral("ID"));
    const TField *text = rows->FindField(QStringLiteral("DESCRIPTION"));
    QStringList out;
    // Keys are compared as text, and the result follows the order of the list's rows, not that of
    // the keys. With rows 1, 2, 3 and keys "3","1" the text of row 1 comes first, then that of row
    // 3.
    for (int r = 0; id && text && r < rows->RecordCount(); ++r)
        if (keys.contains(rows->ValueAt(r, id).toString()))
            out << rows->ValueAt(r, text).toString();
    return out.join(u',');
}

// Turns the edit's NoDate into a null QDate, so that callers can test isValid() and the statement
// input carries "no limit" as an invalid date.
QDate wfDateOf(TZDateEdit *edit)
{
    const TDateTime d = edit->Date();
    return d == NoDate ? QDate() : qiro::ToQDate(d);
}

// A date range with its "&---" button on one row.
QWidget *wfRange(QWidget *parent, QWidget *from, QWidget *to, TZButton *button)
{
    // The dates and the button arrive with another parent; adding them to this layout makes the
    // new box their parent. The two dates share the spare width through their stretch of 1, the
    // button keeps its own size.
    auto *box = new QWidget(parent);
    auto *h = new QHBoxLayout(box);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(from, 1);
    h->addWidget(to, 1);
    h->addWidget(button);
    return box;
}

} // namespace

// The order of the steps matters. The data source must exist before createResult ties the grid to
// it, the controls before the connections and before rangeFrom and rangeTo can return them, and
// the lists must be bound before itemTypeRule reads what is ticked.
TWorkform_item_search_frm::TWorkform_item_search_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("Workform_item_search_frm"));
    setWindowTitle(GetLangText(1000117, QStringLiteral("Work statements")));
    m_query = std::make_unique<TZRpcClientDBQuery>();
    m_query->Name = QStringLiteral("q_sum");
    m_query->SetSession(qiro::masterdata::RegisterSession());
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_query.get());
    m_layout = std::make_unique<TZMemTable>();
    dld_fields = new TZDualListDialog(this);
    dld_fields->SetName(QStringLiteral("dld_fields"));

    auto *layout = new QVBoxLayout(this);
    pg_main = new QTabWidget(this);
    pg_main->setObjectName(QStringLiteral("pg_main"));
    layout->addWidget(pg_main);
    createCriteria();
    createResult();
    // The id of a picked make, model, type, design or engine is kept as the box's custom value. Qt
    // raises textEdited for the user's typing but not for setText, so chooseVehicleText can write
    // the name without losing the id, while one typed letter drops it.
    for (TZComboEdit *e : {ce_brand, ce_Model, ce_Type, ce_Design, ce_motorcode}) {
        connect(e, &TZCustomComboEdit::OnButtonClick, this, [this, e] { chooseVehicleText(e); });
        connect(e, &QLineEdit::textEdited, this, [e] { e->SetCustomValue(QVariant()); });
    }
    connect(e_labour, &TZCustomComboEdit::OnButtonClick, this, [this] { chooseLabour(); });
    connect(e_labour, &QLineEdit::textEdited, this, [this] {
        // Code and id go together: with m_labourCode empty, gather takes the typed text as the
        // labour filter. If the old code stayed, the search would still use the earlier pick
        // although the box shows something else.
        m_labourCode.clear();
        m_labourId = 0;
        // A claim is made for a whole job, never for one labour code.
        if (!m_loading && !e_labour->text().isEmpty())
            chk_claim->setChecked(false);
    });
    connect(ce_fcj, &TZCustomComboEdit::OnButtonClick, this, [this] { chooseFcj(); });
    connect(ce_fcj, &QLineEdit::textEdited, this, [this] {
        // Typing makes the text itself the filter, since gather uses m_fcjCode while it is filled
        // and the box text otherwise.
        m_fcjCode.clear();
        m_fcjId = 0;
    });
    // A box left with typed text but nothing picked opens its chooser.
    for (TZComboEdit *e : {ce_brand, ce_Model, ce_Type, ce_Design, ce_motorcode, e_labour, ce_fcj, ce_payer, ce_owner,
                           ce_part, ce_alv, ce_alv_inv})
        e->installEventFilter(this);
    // Delete empties a look-up; the vehicle class then means none (-1).
    for (TZDBLookupComboBox *l : {dbc_foreman, dbc_fcjmodel, dbc_artgroup, dbc_skill, dbc_worker_group,
                                  dbc_service_worker, dblcmbVehicleClass})
        l->installEventFilter(this);
    dbc_itemtype->installEventFilter(this);
    // SaCheckLinkedStatuses may change the ticks of the very list that raised the signal. The
    // raised flag makes such a nested call return at once instead of running the linking again.
    connect(dbc_wkfstatus, &TZDBLookupControl::OnKeyValueChanged, this, [this] {
        if (m_loading)
            return;
        const bool wasLoading = std::exchange(m_loading, true);
        SaCheckLinkedStatuses(dbc_wkfstatus);
        m_loading = wasLoading;
    });
    // Connected before splitRule is connected to the same signal below. Qt calls slots in the
    // order of connection, so a changed item type first settles the worker look-ups here and
    // splitRule then judges what is left.
    connect(dbc_itemtype, &TZDBLookupControl::OnKeyValueChanged, this, [this] {
        if (!m_loading)
            itemTypeRule();
    });
    for (TZDBLookupControl *l :
         std::initializer_list<TZDBLookupControl *>{dbc_itemtype, dbc_artgroup, dbc_oradij, dbc_invbook,
                                                    dbc_worker_group, dbc_service_worker, dbc_skill})
        connect(l, &TZDBLookupControl::OnKeyValueChanged, this, [this] {
            if (!m_loading)
                splitRule();
        });
    // The cast gives both pointers one type, without which the list of the loop could not be
    // deduced. textEdited limits the rule to the user's typing; where code empties these boxes it
    // has to care for the dependent ticks itself.
    for (QLineEdit *e : {e_item_desc, static_cast<QLineEdit *>(e_labour)})
        connect(e, &QLineEdit::textEdited, this, [this] { splitRule(); });
    connect(chk_part_labour, &QCheckBox::clicked, this, [this] { splitRule(); });
    connect(dbc_ows_status, &TZDBLookupControl::OnKeyValueChanged, this, [this] { warrantyRule(); });
    // While pay type 3 is ticked the warranty boxes stay as they are; otherwise they are unticked.
    // The m_loading test matters because warrantyRule empties this list before it ticks 3 and 5:
    // in between, 3 is missing, and without the test the box that started the rule would be
    // unticked.
    connect(dbc_job_paytype, &TZDBLookupControl::OnKeyValueChanged, this, [this] {
        // Warranty values only for warranty jobs.
        if (m_loading || SaCheckedIds(dbc_job_paytype).contains(3))
            return;
        for (QCheckBox *c : {chk_accepted, chk_gar_margin, chk_only_accepted})
            c->setChecked(false);
    });
    // The slots are fixed numbers shared by rangeButtons, m_presets, rangeFrom and rangeTo. Slots
    // 0 to 3 are the ranges of the repair order page, 4 and 6 those of the item page; 5 and 7 have
    // no button and no dates, hence the test.
    for (int range = 0; range < 8; ++range) {
        if (!rangeButtons[range])
            continue;
        connect(rangeButtons[range], &QPushButton::clicked, this, [this, range] { dateButton(range); });
        // A date typed by hand forgets the range's preset.
        for (TZDateEdit *d : {rangeFrom(range), rangeTo(range)})
            connect(d, &QLineEdit::textChanged, this, [this, range] {
                if (!m_loading)
                    m_presets[range] = -1;
            });
    }
    pg_main->addTab(ts_criteries, GetLangText(1003200, QStringLiteral("Search criteries")));
    // Its own wording: the language store holds another text under the id named for it.
    pg_main->addTab(ts_datas, GetLangText(0, QStringLiteral("Munkalap adatok")));
    // Connected after the pages are added, because adding the first page already changes the
    // current one. The constructor calls pageRule itself once everything is in place.
    connect(pg_main, &QTabWidget::currentChanged, this, [this] { pageRule(); });

    // The catalogue's texts: entry 0 chosen, the rest offered.
    QStringList texts;
    // The position in the catalogue is the number of the field, and its text is how a chosen field
    // is found again: WfItemFieldByText turns the text back into the number in verify_fields and
    // gather.
    for (int i = 0; i < int(WfItemFields().size()); ++i)
        texts << WfItemFieldText(i);
    dld_fields->Language()->SetDefaultItems(texts);
    dld_fields->Language()->SetLangItems(texts);
    // Takes the first text without a test, so the catalogue must hold at least one entry.
    SetChosenFields({texts.first()});
    bindLookups();
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->LoadArtSearchByName(chk_by_name);
    resize(1000, 700);
    // No signal has announced the starting state, so the rules are run by hand. With no item type
    // ticked, the store movement dates and the parts value are disabled, while the worker look-ups
    // are enabled and empty.
    itemTypeRule();
    pageRule();
    // Comes after resize, so that dimensions kept from an earlier use can replace the 1000 by 700
    // start size.
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->LoadFormDimensions(this);
}

TWorkform_item_search_frm::~TWorkform_item_search_frm() = default;

// Builds the three criteria pages and the button row below them. Signals are connected right where
// a control is made if the rule concerns that control alone; those that span several controls are
// connected in the constructor, after this has returned. Handlers capture this and read the
// members when they run, so they may name controls that are created further down.
void TWorkform_item_search_frm::createCriteria()
{
    ts_criteries = new QWidget(this);
    auto *v = new QVBoxLayout(ts_criteries);
    pg_felt = new QTabWidget(ts_criteries);
    pg_felt->setObjectName(QStringLiteral("pg_felt"));
    v->addWidget(pg_felt, 1);

    ts_wkf = new QWidget(pg_felt);
    {
        TCaptionedGrid g(ts_wkf);
        e_licplate = NamedControl<QLineEdit>(ts_wkf, "e_licplate");
        g.add(1004064, "Regist.num", e_licplate);
        e_ownorder = NamedControl<QLineEdit>(ts_wkf, "e_ownorder");
        g.add(1004565, "Own order no.", e_ownorder);
        eb_vin = NamedControl<QLineEdit>(ts_wkf, "eb_vin");
        g.add(1004068, "Vin number", eb_vin);
        e_model = NamedControl<QLineEdit>(ts_wkf, "e_model");
        g.add(1004065, "Modell", e_model);
        e_wkfnum_from = NamedControl<QLineEdit>(ts_wkf, "e_wkfnum_from");
        e_wkfnum_to = NamedControl<QLineEdit>(ts_wkf, "e_wkfnum_to");
        g.add(1004187, "Wkf number", e_wkfnum_from, e_wkfnum_to);
        // Typing the first number copies it into the second, so a search for one repair order
        // needs one entry. The second box can then be changed to make a range, but the next edit
        // of the first overwrites it again.
        connect(e_wkfnum_from, &QLineEdit::textEdited, this,
                [this](const QString &t) { e_wkfnum_to->setText(t); });
        dbc_wkfstatus = wfLookup<TZDBCheckComboBox>(ts_wkf, "dbc_wkfstatus");
        g.add(1004186, "Status", dbc_wkfstatus);
        dbc_foreman = wfLookup<TZDBLookupComboBox>(ts_wkf, "dbc_foreman");
        g.add(1004188, "Foreman", dbc_foreman);
        e_damage = NamedControl<QLineEdit>(ts_wkf, "e_damage");
        g.add(1004566, "Damage_no", e_damage);
        e_guarrequest = NamedControl<QLineEdit>(ts_wkf, "e_guarrequest");
        g.add(1004576, "Gar. igényszám", e_guarrequest);
        // Makes one range and stores its controls in the members passed by reference. The index
        // must be the slot under which rangeFrom and rangeTo return the same two dates, or the
        // button would fill another range. The tooltip is more than a hint: dateButton uses it as
        // the title of the interval dialog.
        const auto range = [&](int index, const char *button, int id, const char *caption, TZDateEdit *&from,
                               const char *fromName, TZDateEdit *&to, const char *toName) {
            from = NamedControl<TZDateEdit>(ts_wkf, fromName);
            to = NamedControl<TZDateEdit>(ts_wkf, toName);
            rangeButtons[index] = WsButton(ts_wkf, button, 0, QStringLiteral("&---"));
            rangeButtons[index]->setToolTip(GetLangText(id, QString::fromUtf8(caption)));
            g.add(id, caption, wfRange(ts_wkf, from, to, rangeButtons[index]));
        };
        range(0, "rb_date_choi", 1004774, "Cre date", de_from_note, "de_from_note", de_to_note, "de_to_note");
        range(1, "ZButton1", 1004193, "Car arrived", de_from_arrived, "de_from_arrived", de_to_arrived,
              "de_to_arrived");
        range(2, "ZButton2", 1004194, "Close date", de_from_close, "de_from_close", de_to_close,
              "de_to_close");
        range(3, "ZButton3", 1004855, "Határidő", de_from_limit, "de_from_limit", de_to_limit, "de_to_limit");
        // The vehicle's make, model, type, design and engine: typed, or picked from their
        // registers.
        ce_brand = NamedControl<TZComboEdit>(ts_wkf, "ce_brand");
        g.add(1010194, "&Márka", ce_brand);
        ce_Model = NamedControl<TZComboEdit>(ts_wkf, "ce_Model");
        g.add(1010190, "Mode&ll", ce_Model);
        ce_Type = NamedControl<TZComboEdit>(ts_wkf, "ce_Type");
        g.add(1010193, "&Felszereltség", ce_Type);
        ce_Design = NamedControl<TZComboEdit>(ts_wkf, "ce_Design");
        g.add(1010202, "&Kivitel", ce_Design);
        ce_motorcode = NamedControl<TZComboEdit>(ts_wkf, "ce_motorcode");
        g.add(1004067, "Motor code", ce_motorcode);
        e_productyear = NamedControl<QLineEdit>(ts_wkf, "e_productyear");
        g.add(1004071, "Year of prod.", e_productyear);
        dblcmbVehicleClass = wfLookup<TZDBLookupComboBox>(ts_wkf, "dblcmbVehicleClass");
        g.add(1010213, "Fajta", dblcmbVehicleClass);
        // This list is keyed by CARTYPE_ID. Its key narrows the search criteria and is also handed
        // to the labour and FCJ choosers as the car type.
        dbc_fcjmodel = wfLookup<TZDBLookupComboBox>(ts_wkf, "dbc_fcjmodel");
        dbc_fcjmodel->SetKeyField(QStringLiteral("CARTYPE_ID"));
        dbc_fcjmodel->SetListField(QStringLiteral("CARTYPENAME"));
        g.add(1004858, "FCJ gk.tipus", dbc_fcjmodel);
        e_invnumber = NamedControl<QLineEdit>(ts_wkf, "e_invnumber");
        g.add(1003381, "szlaszam", e_invnumber);
        // The payer and owner of the vehicle: a chosen partner, else partner groups.
        ce_payer = new TZComboEdit(ts_wkf);
        ce_payer->setObjectName(QStringLiteral("ce_payer"));
        dbc_payer_type = wfLookup<TZDBCheckComboBox>(ts_wkf, "dbc_payer_type");
        g.add(1004189, "Payer", dbc_payer_type, ce_payer);
        ce_owner = new TZComboEdit(ts_wkf);
        ce_owner->setObjectName(QStringLiteral("ce_owner"));
        dbc_owner_type = wfLookup<TZDBCheckComboBox>(ts_wkf, "dbc_owner_type");
        g.add(1004191, "Owner", dbc_owner_type, ce_owner);
        // Payer and owner share one set of handlers, each working on its own id through a pointer
        // to the member. The pointers stay valid because the boxes are children of the form and
        // don't outlive its members.
        for (const auto &[edit, id] : {std::pair{ce_payer, &m_payerId}, std::pair{ce_owner, &m_ownerId}}) {
            connect(edit, &TZCustomComboEdit::OnButtonClick, this,
                    [this, edit, id] { chooseCustomer(edit, *id); });
            connect(edit, &QLineEdit::textEdited, this, [this, edit, id] {
                if (m_loading)
                    return;
                *id = 0;
                // The setting gives the text length from which the partner chooser opens by
                // itself; 0 or less turns this off. With 3, the third letter opens it, and so does
                // each later edit that leaves three or more letters. The id has been zeroed
                // before, so a cancelled chooser leaves no earlier partner behind the new text.
                const int autoChars = WsInt(QStringLiteral("auto_cussearch_char"));
                if (autoChars > 0 && edit->text().size() >= autoChars)
                    chooseCustomer(edit, *id);
            });
        }
        dbc_site = wfLookup<TZDBLookupComboBox>(ts_wkf, "dbc_site");
        dbc_site->SetKeyField(QStringLiteral("SITE_ID"));
        dbc_site->SetListField(QStringLiteral("SITE_NAME"));
        g.add(1003214, "Site", dbc_site);
        grp_waiter_indicator = new TZRadioGroup(ts_wkf);
        grp_waiter_indicator->setObjectName(QStringLiteral("grp_waiter_indicator"));
        grp_waiter_indicator->setTitle(GetLangText(1013090, QStringLiteral("Ügyfél várakozik")));
        // The four choices come as one text split at the commas, so a translation must keep
        // exactly three commas and the order: gather passes on the bare index, and index 3, the
        // last one, is the choice for everyone.
        grp_waiter_indicator->SetItems(
            GetLangText(1013164, QStringLiteral("Igen,Nem,Nem nyilatk.,Mind")).split(u','));
        grp_waiter_indicator->SetColumns(4);
        grp_waiter_indicator->SetItemIndex(3);
        g.wide(grp_waiter_indicator);
        g.finish();
    }
    pg_felt->addTab(ts_wkf, GetLangText(1004247, QStringLiteral("Munkalap")));

    ts_job = new QWidget(pg_felt);
    {
        TCaptionedGrid g(ts_job);
        dbc_jobtype = wfLookup<TZDBCheckComboBox>(ts_job, "dbc_jobtype");
        g.add(1011478, "Szerviz kategória", dbc_jobtype);
        dbc_job_paytype = wfLookup<TZDBCheckComboBox>(ts_job, "dbc_job_paytype");
        g.add(1004266, "Job pay type", dbc_job_paytype);
        dbc_jobstatus = wfLookup<TZDBCheckComboBox>(ts_job, "dbc_jobstatus");
        g.add(1004267, "Status", dbc_jobstatus);
        dbc_job_origin = wfLookup<TZDBCheckComboBox>(ts_job, "dbc_job_origin");
        g.add(1004268, "Orign", dbc_job_origin);
        dbc_ows_status = wfLookup<TZDBCheckComboBox>(ts_job, "dbc_ows_status");
        g.add(1005960, "OWS Status", dbc_ows_status);
        dbc_gwetype = wfLookup<TZDBCheckComboBox>(ts_job, "dbc_gwetype");
        g.add(2102458, "GWE javítás típus", dbc_gwetype);
        dbc_bmi_type = wfLookup<TZDBCheckComboBox>(ts_job, "dbc_bmi_type");
        g.add(2102459, "BMI kategória", dbc_bmi_type);
        dbc_job_type = wfLookup<TZDBCheckComboBox>(ts_job, "dbc_job_type");
        g.add(1004243, "Munka típusa", dbc_job_type);
        cdb_campaign = wfLookup<TZDBCheckComboBox>(ts_job, "cdb_campaign");
        cdb_campaign->SetKeyField(QStringLiteral("CAMPAIGN_CODE"));
        cdb_campaign->SetListField(QStringLiteral("CAMPAIGN_TEXT"));
        g.add(1009000, "Kampány", cdb_campaign);
        e_job_desc = NamedControl<QLineEdit>(ts_job, "e_job_desc");
        g.add(1004269, "Job description", e_job_desc);
        ce_fcj = NamedControl<TZComboEdit>(ts_job, "ce_fcj");
        g.add(1011289, "FCJ kód", ce_fcj);
        chk_only_accepted =
            wfCheck(ts_job, "chk_only_accepted", 1012464, "Csak elfogadott garanciális munkák");
        g.wide(chk_only_accepted);
        connect(chk_only_accepted, &QCheckBox::clicked, this, [this] { warrantyRule(); });
        g.finish();
    }
    pg_felt->addTab(ts_job, GetLangText(1004264, QStringLiteral("Job")));

    ts_item = new QWidget(pg_felt);
    {
        TCaptionedGrid g(ts_item);
        dbc_itemtype = wfLookup<TZDBCheckComboBox>(ts_item, "dbc_itemtype");
        g.add(1004271, "Item type", dbc_itemtype);
        dbc_itemstatus = wfLookup<TZDBCheckComboBox>(ts_item, "dbc_itemstatus");
        g.add(1004272, "Status", dbc_itemstatus);
        dbc_worker_group = wfLookup<TZDBLookupComboBox>(ts_item, "dbc_worker_group");
        dbc_worker_group->SetKeyField(QStringLiteral("CUSTYPE_ID"));
        g.add(1000538, "Dolgozó &csoport", dbc_worker_group);
        dbc_service_worker = wfLookup<TZDBLookupComboBox>(ts_item, "dbc_service_worker");
        dbc_service_worker->SetKeyField(QStringLiteral("CUS_LINK_ID"));
        dbc_service_worker->SetListField(QStringLiteral("NAME"));
        g.add(1004117, "Worker", dbc_service_worker);
        ce_part = new TZComboEdit(ts_item);
        ce_part->setObjectName(QStringLiteral("ce_part"));
        chk_by_name = wfCheck(ts_item, "chk_by_name", 1001039, "Név szerint");
        g.add(1004020, "Part", ce_part, chk_by_name);
        connect(ce_part, &TZCustomComboEdit::OnButtonClick, this, [this] { choosePart(); });
        // Typing forgets the picked article and also takes back the four sums that don't go with a
        // part filter. setChecked raises no clicked signal, so the rules hanging on those boxes
        // don't run from here.
        connect(ce_part, &QLineEdit::textEdited, this, [this] {
            if (m_loading)
                return;
            m_partId = 0;
            for (QCheckBox *c : {chk_part_labour, chk_accepted, chk_gar_margin, chk_claim})
                c->setChecked(false);
        });
        // The subcontractor and the text of its invoice.
        ce_alv = new TZComboEdit(ts_item);
        ce_alv->setObjectName(QStringLiteral("ce_alv"));
        ce_alv_inv = NamedControl<TZComboEdit>(ts_item, "ce_alv_inv");
        connect(ce_alv_inv, &TZCustomComboEdit::OnButtonClick, this, [this] { chooseAlvInvoice(); });
        // The id decides whether gather uses the invoice number or the typed text, so both members
        // are emptied together. Unlike the part and subcontractor handlers, this one leaves the
        // claim value ticked.
        connect(ce_alv_inv, &QLineEdit::textEdited, this, [this] {
            m_alvInvoiceId = 0;
            m_alvInvoiceNumber.clear();
            for (QCheckBox *c : {chk_part_labour, chk_accepted, chk_gar_margin})
                c->setChecked(false);
        });
        g.add(1010871, "Alvállalkozó", ce_alv, ce_alv_inv);
        connect(ce_alv, &TZCustomComboEdit::OnButtonClick, this, [this] { chooseCustomer(ce_alv, m_alvId); });
        connect(ce_alv, &QLineEdit::textEdited, this, [this] {
            if (m_loading)
                return;
            m_alvId = 0;
            // An emptied box is no filter, so the sums are unticked only when some text is left.
            if (!ce_alv->text().isEmpty())
                for (QCheckBox *c : {chk_part_labour, chk_accepted, chk_gar_margin, chk_claim})
                    c->setChecked(false);
        });
        dbc_artgroup = wfLookup<TZDBLookupComboBox>(ts_item, "dbc_artgroup");
        dbc_artgroup->SetKeyField(QStringLiteral("ARTGROUP_ID"));
        g.add(1004273, "Artgroup", dbc_artgroup);
        ce_inv_partnumber = NamedControl<QLineEdit>(ts_item, "ce_inv_partnumber");
        g.add(1013169, "Számlázási cikkszám", ce_inv_partnumber);
        dbc_oradij = wfLookup<TZDBCheckComboBox>(ts_item, "dbc_oradij");
        g.add(1004017, "Category", dbc_oradij);
        dbc_invbook = wfLookup<TZDBCheckComboBox>(ts_item, "dbc_invbook");
        g.add(1003116, "Item type", dbc_invbook);
        dbc_skill = wfLookup<TZDBLookupComboBox>(ts_item, "dbc_skill");
        g.add(1004320, "Skill", dbc_skill);
        e_labour = NamedControl<TZComboEdit>(ts_item, "e_labour");
        g.add(1011288, "Munkanorma", e_labour);
        e_item_desc = NamedControl<QLineEdit>(ts_item, "e_item_desc");
        g.add(1004274, "Item descripton", e_item_desc);
        // Two ranges on this page carry the same caption. This one is passed on as the voucher
        // dates, slot 6; the next, slot 4, as the invoice dates, to which the choice between
        // fulfilment and issue date belongs. Both take part in valueRule.
        de_form_inv = NamedControl<TZDateEdit>(ts_item, "de_form_inv");
        de_to_inv = NamedControl<TZDateEdit>(ts_item, "de_to_inv");
        rangeButtons[6] = WsButton(ts_item, "ZButton6", 0, QStringLiteral("&---"));
        g.add(1004195, "Bill date", wfRange(ts_item, de_form_inv, de_to_inv, rangeButtons[6]));
        de_from_invoice = NamedControl<TZDateEdit>(ts_item, "de_from_invoice");
        de_to_invoice = NamedControl<TZDateEdit>(ts_item, "de_to_invoice");
        rangeButtons[4] = WsButton(ts_item, "ZButton4", 0, QStringLiteral("&---"));
        g.add(1011681, "Bill date", wfRange(ts_item, de_from_invoice, de_to_invoice, rangeButtons[4]));
        // The two dates sit in a panel of their own so that itemTypeRule can enable or disable
        // them, label included, in one call. The range has no interval button and no slot among
        // the range numbers.
        p_movedate = new QWidget(ts_item);
        p_movedate->setObjectName(QStringLiteral("p_movedate"));
        {
            auto *h = new QHBoxLayout(p_movedate);
            h->setContentsMargins(0, 0, 0, 0);
            de_from_storemove = NamedControl<TZDateEdit>(p_movedate, "de_from_storemove");
            de_to_storemove = NamedControl<TZDateEdit>(p_movedate, "de_to_storemove");
            h->addWidget(new QLabel(GetLangText(1011622, QStringLiteral("Raktárforg. dát.")), p_movedate));
            h->addWidget(de_from_storemove, 1);
            h->addWidget(de_to_storemove, 1);
        }
        g.wide(p_movedate);
        // A panel again, so that the whole range can be hidden by bindLookups and enabled or
        // disabled by warrantyRule.
        p_guarreq_date = new QWidget(ts_item);
        p_guarreq_date->setObjectName(QStringLiteral("p_guarreq_date"));
        {
            auto *h = new QHBoxLayout(p_guarreq_date);
            h->setContentsMargins(0, 0, 0, 0);
            de_from_guarreq = NamedControl<TZDateEdit>(p_guarreq_date, "de_from_guarreq");
            de_to_guarreq = NamedControl<TZDateEdit>(p_guarreq_date, "de_to_guarreq");
            h->addWidget(new QLabel(GetLangText(1012508, QStringLiteral("Gar.igény dátum")), p_guarreq_date));
            h->addWidget(de_from_guarreq, 1);
            h->addWidget(de_to_guarreq, 1);
        }
        g.wide(p_guarreq_date);
        dbc_brands = wfLookup<TZDBCheckComboBox>(ts_item, "dbc_brands");
        dbc_brands->SetKeyField(QStringLiteral("BRAND_ID"));
        dbc_brands->SetListField(QStringLiteral("BRAND"));
        dbc_brands->SetExclusiveSelect(false);
        g.add(2102554, "Márka", dbc_brands);

        auto *other = new QGroupBox(GetLangText(1004277, QStringLiteral("Other")), ts_item);
        auto *og = new QGridLayout(other);
        lb_fields = new QListWidget(other);
        lb_fields->setObjectName(QStringLiteral("lb_fields"));
        og->addWidget(new QLabel(GetLangText(1003178, QStringLiteral("Fields")), other), 0, 0);
        og->addWidget(lb_fields, 1, 0, 3, 1);
        btn_define_fields = WsButton(other, "btn_define_fields", 1003197, QStringLiteral("Define"));
        og->addWidget(btn_define_fields, 4, 0);
        connect(btn_define_fields, &QPushButton::clicked, this, [this] { btn_define_fieldsClick(); });

        auto *sums = new QGroupBox(GetLangText(1003237, QStringLiteral("Sums")), other);
        sums->setObjectName(QStringLiteral("grp_sums"));
        auto *sg = new QVBoxLayout(sums);
        chk_quantity = wfCheck(sums, "chk_quantity", 1004278, "Quantity");
        chk_complete = wfCheck(sums, "chk_complete", 1004211, "Kiadott");
        chk_prodtime = wfCheck(sums, "chk_prodtime", 1004593, "Prod.idő");
        chk_parts_value = wfCheck(sums, "chk_parts_value", 1011623, "Kiadott alk.nyilv.áron");
        chk_wkf_value = wfCheck(sums, "chk_wkf_value", 1011284, "Munkalap érték");
        chk_invvalue = wfCheck(sums, "chk_invvalue", 1011285, "Bizonylat érték");
        chk_arbevetel = wfCheck(sums, "chk_arbevetel", 1003735, "Árbevétel");
        chk_suppl_val = wfCheck(sums, "chk_suppl_val", 1003587, "Netto.Besz.érték");
        chk_rabbat = wfCheck(sums, "chk_rabbat", 1003512, "Akt. rabbat");
        chk_part_labour = wfCheck(sums, "chk_part_labour", 1011680, "Alktrész/munkadíj");
        for (QCheckBox *c : {chk_quantity, chk_complete, chk_prodtime, chk_parts_value, chk_wkf_value,
                             chk_invvalue, chk_arbevetel, chk_suppl_val, chk_rabbat, chk_part_labour}) {
            sg->addWidget(c);
            // Connected before valueRule below, and the order counts. A click on chk_rabbat first
            // makes sumsRule tick purchase value and revenue, and valueRule, called next for the
            // same click, already finds them ticked.
            connect(c, &QCheckBox::clicked, this, [this, c] { sumsRule(c); });
        }
        for (QCheckBox *c : {chk_invvalue, chk_arbevetel, chk_suppl_val, chk_rabbat})
            connect(c, &QCheckBox::clicked, this, [this] { valueRule(); });
        // textChanged is raised by changes made in code too, and valueRule doesn't look at
        // m_loading. Dates set or emptied by another method therefore lock or release the item
        // filters as typed ones do.
        for (TZDateEdit *d : {de_form_inv, de_to_inv, de_from_invoice, de_to_invoice})
            connect(d, &QLineEdit::textChanged, this, [this] { valueRule(); });
        og->addWidget(sums, 0, 1, 5, 1);
        auto *guar = new QGroupBox(GetLangText(1008595, QStringLiteral("garancia")), other);
        guar->setObjectName(QStringLiteral("grp_guar"));
        grp_guar = guar;
        auto *gg = new QVBoxLayout(guar);
        chk_claim = wfCheck(guar, "chk_claim", 1004177, "Igényelt érték");
        chk_accepted = wfCheck(guar, "chk_accepted", 1012510, "Elfogadott gar.");
        chk_gar_margin = wfCheck(guar, "chk_gar_margin", 2001424, "Nyereség gar.");
        for (QCheckBox *c : {chk_claim, chk_accepted, chk_gar_margin})
            gg->addWidget(c);
        // The accepted value and the margin are job sums: an item-level filter drops them first.
        for (QCheckBox *c : {chk_accepted, chk_gar_margin})
            connect(c, &QCheckBox::clicked, this, [this] { splitRule(); });
        // Runs after splitRule for the accepted value and the margin. If an item filter is set,
        // splitRule has already taken the tick back, and warrantyRule then doesn't change the pay
        // types for a tick that no longer stands.
        for (QCheckBox *c : {chk_claim, chk_accepted, chk_gar_margin})
            connect(c, &QCheckBox::clicked, this, [this] { warrantyRule(); });
        og->addWidget(guar, 5, 1, 2, 1);
        // Hidden until brandRule has judged the make, which happens at the first show and on each
        // later brand change.
        grp_guar->setVisible(false);
        grp_counts = new TZRadioGroup(other);
        grp_counts->setObjectName(QStringLiteral("grp_counts"));
        grp_counts->setTitle(GetLangText(1011287, QStringLiteral("Tételszámok")));
        // The index is the meaning here: 0 to 2 ask for a count, 3 for none. sumsRule, countsRule
        // and gather rely on this order, so a new choice can't be put in between without changing
        // them.
        grp_counts->SetItems({QStringLiteral("Munkalapok száma"), QStringLiteral("Munkák száma"),
                              QStringLiteral("Tételek száma"), QStringLiteral("Egyik sem")});
        grp_counts->SetItemIndex(3);
        connect(grp_counts, &TZRadioGroup::OnChange, this, [this] { countsRule(); });
        og->addWidget(grp_counts, 0, 2, 3, 1);
        grp_invoice_date_type = new TZRadioGroup(other);
        grp_invoice_date_type->setObjectName(QStringLiteral("grp_invoice_date_type"));
        grp_invoice_date_type->setTitle(GetLangText(2060381, QStringLiteral("Számla esetén dátum")));
        grp_invoice_date_type->SetItems(
            {QStringLiteral("Teljesítés dátum"), QStringLiteral("Kiálítás dátum")});
        // Index 0 is the fulfilment date and index 1 the issue date; gather turns index 1 into
        // invoiceByIssueDate.
        grp_invoice_date_type->SetItemIndex(0);
        og->addWidget(grp_invoice_date_type, 3, 2, 2, 1);
        g.wide(other);
        g.finish();
    }
    // The item criteria are the tallest page: on a small screen they scroll.
    ScrollPageContent(ts_item);
    pg_felt->addTab(ts_item, GetLangText(1004270, QStringLiteral("item")));

    auto *panel = new QWidget(ts_criteries);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto *h = new QHBoxLayout(panel);
    b_sscload = WsButton(panel, "b_sscload", 1002286, QStringLiteral("Feltétel betöltése"));
    b_delete_crit = WsButton(panel, "b_delete_crit", 1008404, QStringLiteral("Feltétel &törlés"));
    h->addWidget(b_sscload);
    connect(b_sscload, &QPushButton::clicked, this, [this] { b_sscloadClick(); });
    lbExportFileDir = new QLabel(GetLangText(4000858, QStringLiteral("Export könyvtár")), panel);
    deExportFileDir = NamedControl<QLineEdit>(panel, "deExportFileDir");
    e_export_filename = NamedControl<QLineEdit>(panel, "e_export_filename");
    btn_search = WsButton(panel, "btn_search", 1000038, QStringLiteral("Search"));
    btn_close = WsButton(panel, "btn_close", 1000037, QStringLiteral("Close"));
    h->addWidget(b_delete_crit);
    h->addWidget(lbExportFileDir);
    h->addWidget(deExportFileDir, 1);
    h->addWidget(new QLabel(QStringLiteral("Export fájlnév"), panel));
    h->addWidget(e_export_filename, 1);
    h->addWidget(btn_search);
    h->addWidget(btn_close);
    v->addWidget(panel);
    // Enter starts the search from the criteria pages. A successful search that can open repair
    // orders makes the View button the default instead, and refresh takes that back at the start
    // of the next search.
    btn_search->setDefault(true);
    connect(b_delete_crit, &QPushButton::clicked, this, [this] { b_delete_critClick(); });
    connect(btn_search, &QPushButton::clicked, this, [this] { btn_searchClick(); });
    connect(btn_close, &QPushButton::clicked, this, [this] { reject(); });
}

// Builds the result page with an empty grid. Columns are not made here: refresh creates them for
// each search from the statement's own list, as they depend on the chosen fields and sums.
void TWorkform_item_search_frm::createResult()
{
    ts_datas = new QWidget(this);
    auto *v = new QVBoxLayout(ts_datas);
    datagrid = new TZcxGrid(ts_datas);
    datagrid->setObjectName(QStringLiteral("datagrid"));
    data_grid = datagrid->CreateView();
    data_grid->setObjectName(QStringLiteral("data_grid"));
    data_grid->SetDataSource(m_source.get());
    data_grid->SetFooterVisible(true);
    data_grid->SetGroupFootersVisible(true);
    data_grid->OptionsView.SetCellAutoHeight(true);
    v->addWidget(datagrid, 1);
    // A double click does what the View button does, and only while that button is enabled, so a
    // result without repair order rows doesn't react.
    connect(data_grid, &QAbstractItemView::doubleClicked, this, [this] {
        if (btn_view->isEnabled())
            btn_viewClick();
    });
    auto *panel = new QWidget(ts_datas);
    panel->setObjectName(QStringLiteral("Panel4"));
    auto *h = new QHBoxLayout(panel);
    b_back = WsButton(panel, "b_back", 1001078, QStringLiteral("<== &Back"));
    btn_view = WsButton(panel, "btn_view", 1003057, QStringLiteral("View"));
    b_print = WsButton(panel, "b_print", 1000070, QStringLiteral("Print"));
    b_xls = WsButton(panel, "b_xls", 1001140, QStringLiteral("&XLS file"));
    b_sscsave = WsButton(panel, "b_sscsave", 1002285, QStringLiteral("Feltétel mentése"));
    BitBtn1 = WsButton(panel, "BitBtn1", 1000037, QStringLiteral("Close"));
    connect(b_sscsave, &QPushButton::clicked, this, [this] { b_sscsaveClick(); });
    for (TZButton *b : {b_back, btn_view, b_print, b_xls, b_sscsave})
        h->addWidget(b);
    h->addStretch();
    h->addWidget(BitBtn1);
    v->addWidget(panel);
    btn_view->setEnabled(false);
    // Changing the page is enough: the tab signal runs pageRule. The rows stay in the query, so
    // the user can return to them by the tab until the next search closes it.
    connect(b_back, &QPushButton::clicked, this, [this] { pg_main->setCurrentWidget(ts_criteries); });
    connect(btn_view, &QPushButton::clicked, this, [this] { btn_viewClick(); });
    connect(b_print, &QPushButton::clicked, this, [this] { b_printClick(); });
    connect(b_xls, &QPushButton::clicked, this, [this] { b_xlsClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { reject(); });
}

// Fills the look-ups through SaBindLookup, which gets a function that delivers the data source of
// the list. Without the base data module nothing is bound and the method leaves early, so the
// start values and visibilities set further down are skipped as well.
void TWorkform_item_search_frm::bindLookups()
{
    Tbase_datas_modul *base = Tbase_datas_modul::Instance();
    if (!base)
        return;
    const auto bind = &SaBindLookup;
    // The three status lists come from one call that is told by the position of the "y" which
    // statuses are wanted: first for repair orders, second for jobs, third for items.
    bind(dbc_wkfstatus, [base] { return base->GetWorkStatusDS(QStringLiteral("y"), {}, {}, {}); });
    bind(dbc_jobstatus, [base] { return base->GetWorkStatusDS({}, QStringLiteral("y"), {}, {}); });
    bind(dbc_itemstatus, [base] { return base->GetWorkStatusDS({}, {}, QStringLiteral("y"), {}); });
    bind(dbc_jobtype, [base] { return base->GetWorkTypeDS(); });
    bind(dbc_job_paytype, [base] { return base->GetWorkformPaytypeDS(); });
    bind(dbc_job_origin, [base] { return base->GetOrignDS(QString()); });
    bind(dbc_itemtype, [base] { return base->GetWorkitemTypeDS(QString(), 0); });
    bind(dbc_foreman, [base] { return base->GetForemenDS(QString(), WsSiteId()); });
    bind(dbc_worker_group, [base] { return base->GetCustypeWorkersDS(0, 0, 0); });
    bind(dbc_service_worker,
         [base] { return base->GetWorkersDS(QStringLiteral("y"), WsSiteId(), 0, QString()); });
    bind(dbc_payer_type, [base] { return base->GetCustypeDS(QString(), QString()); });
    bind(dbc_owner_type, [base] { return base->GetCustypeDS(QString(), QString()); });
    bind(dbc_oradij, [base] { return base->GetLabourCategoryDS(0, QString(), 0); });
    bind(dbc_invbook, [base] { return base->GetInvbookDS(2, QStringLiteral("3,4,7"), 1, 0); });
    bind(dbc_skill, [base] { return base->GetLabourSkillDS(); });
    bind(dbc_site, [base] { return base->GetSiteDS(QString(), QString(), 0); });
    bind(dblcmbVehicleClass, [base] { return base->GetVehicleClassDS(); });
    bind(dbc_gwetype, [base] { return base->GetGuarClaimTypeDS(); });
    // The campaigns: code and description.
    q_campaign = std::make_unique<TZRpcClientDBQuery>();
    q_campaign->Name = QStringLiteral("q_campaign");
    q_campaign->SetSession(qiro::masterdata::RegisterSession());
    // coalesce keeps campaigns without a description in the list with a usable text: joined with a
    // null, the whole campaign_text could become null. Code "A12" without a description gives
    // "A12" and a trailing blank. Deleted campaigns are left out.
    q_campaign->SetSql({QStringLiteral("select h.*, h.campaign_code || ' ' || coalesce(h.description, '') "
                                       "campaign_text from callback_campaign_head h where h.deleted is null "
                                       "order by h.campaign_code")});
    ds_campaign = std::make_unique<TDataSource>();
    ds_campaign->SetDataSet(q_campaign.get());
    // The query and its source are members because the list goes on reading from them after this
    // method has returned.
    bind(cdb_campaign, [this] {
        q_campaign->Open();
        return ds_campaign.get();
    });
    bind(dbc_artgroup, [base] { return base->GetArtgroupDS(WsBrandId(), QString(), QString()); });
    // The look-up starts without a key, so the article group doesn't filter until the user picks
    // one.
    dbc_artgroup->SetKeyValue(QVariant());
    // The invoicing part number where part numbers are unique per site and supplier.
    ce_inv_partnumber->setVisible(WsFlag(QStringLiteral("partnumber_unique_site_supplier")));
    bind(dbc_bmi_type, [base] { return base->GetBmiCategoryDS(); });
    bind(dbc_job_type, [base] { return base->GetJobTypeDS(0); });
    // The OWS statuses only where OWS is on.
    dbc_ows_status->setVisible(WsFlag(QStringLiteral("ows_enabled")));
    p_guarreq_date->setVisible(WsFlag(QStringLiteral("ows_enabled")));
    p_guarreq_date->setEnabled(false);
    if (dbc_ows_status->isVisibleTo(this))
        bind(dbc_ows_status, [base] { return base->GetOwsStatusDS(); });
    bind(dbc_fcjmodel, [base] { return base->GetCarTypeDS(); });
    bind(dbc_brands, [base] { return base->GetSystemBrandsDS(WsSiteId()); });
    dblcmbVehicleClass->SetKeyValue(QVariant());
    dbc_fcjmodel->SetKeyValue(QVariant());
    for (TZDBLookupComboBox *l : {dbc_foreman, dbc_worker_group, dbc_service_worker, dbc_skill})
        l->SetKeyValue(QVariant());
    // The site filter starts on the session's site; it is offered where the main window
    // shows its site.
    dbc_site->SetKeyValue(WsSiteId());
    TMainForm *main = TMainForm::Instance();
    // isHidden tells whether the field itself was hidden, whatever the state of the windows around
    // it. Without a main window the site look-up is hidden, but it keeps the session's site as its
    // key.
    dbc_site->setVisible(main && main->e_site && !main->e_site->isHidden());
    // A brand change offers that brand's article groups.
    const auto brandChanged = [this, base] {
        // The first show ticks the session's brand with the flag raised and calls brandRule
        // itself, so this handler must stay out of it.
        if (m_loading)
            return;
        btn_search->setDefault(true);
        const int brand = dbc_brands->KeyValue().toInt();
        // Binds the article group list again, with a function that holds the new brand by value.
        // The earlier function would go on delivering the groups of the session's brand.
        SaBindLookup(dbc_artgroup, [base, brand] { return base->GetArtgroupDS(brand, QString(), QString()); });
        brandRule();
    };
    // Closing the list and a changed key both lead here, and one choice may raise both. That does
    // no harm, since a second run with the same brand binds the same groups and shows or hides the
    // same box.
    connect(dbc_brands, &TZDBCheckComboBox::OnCloseUp, this, brandChanged);
    connect(dbc_brands, &TZDBLookupControl::OnKeyValueChanged, this, brandChanged);
}

QList<int> TWorkform_item_search_frm::checkedIds(TZDBCheckComboBox *list) const
{
    return SaCheckedIds(list);
}

QStringList TWorkform_item_search_frm::ChosenFields() const
{
    return SaChosenFields(lb_fields);
}

void TWorkform_item_search_frm::SetChosenFields(const QStringList &texts)
{
    SaSetChosenFields(lb_fields, dld_fields, texts);
}

// The table is built from the members at each call, so it gives useful pointers only once
// createCriteria has run. Null comes back for the unused slots 5 and 7 as well as for a number
// outside 0 to 7; callers that may meet those must test.
TZDateEdit *TWorkform_item_search_frm::rangeFrom(int range) const
{
    TZDateEdit *const from[] = {de_from_note,    de_from_arrived, de_from_close, de_from_limit,
                                de_from_invoice, nullptr,         de_form_inv,   nullptr};
    return range >= 0 && range < 8 ? from[range] : nullptr;
}

// The slots must pair with those in rangeFrom. If one table is changed alone, a button would fill
// the start of one range and the end of another.
TZDateEdit *TWorkform_item_search_frm::rangeTo(int range) const
{
    TZDateEdit *const to[] = {de_to_note,    de_to_arrived, de_to_close, de_to_limit,
                              de_to_invoice, nullptr,       de_to_inv,   nullptr};
    return range >= 0 && range < 8 ? to[range] : nullptr;
}

// Lets the user pick an interval for one range. The dialog works on a copy of the preset, which is
// stored only when an interval was chosen, so a cancel keeps the earlier one. The flag is raised
// because the dialog writes into the date boxes, and their handler would otherwise set the preset
// back to -1.
void TWorkform_item_search_frm::dateButton(int range)
{
    int preset = m_presets[range];
    const bool wasLoading = std::exchange(m_loading, true);
    // The repair order's own ranges carry their caption as title; the deadline offers the
    // coming days too.
    const bool chosen = ShowDateIntervalDialog(range <= 3 ? rangeButtons[range]->toolTip() : QString(),
                                               rangeFrom(range), rangeTo(range), preset, false, range == 3);
    m_loading = wasLoading;
    if (chosen)
        m_presets[range] = preset;
    // Slots 4 and 6 are the invoice and voucher dates, which can lock the item filters. The rule
    // is run once more here, after the dialog has finished with both dates and m_loading has its
    // former value.
    if (range == 4 || range == 6)
        valueRule();
}

// Opens the register that belongs to the box, starting from the text typed. The choosers are
// narrowed by the texts of the other boxes, not by their ids: make for the model, make and model
// for type and engine, the model alone for the design. A make that was typed and not picked
// therefore narrows too.
void TWorkform_item_search_frm::chooseVehicleText(TZComboEdit *edit)
{
    QString name = edit->text();
    int id = 0;
    if (edit == ce_brand)
        id = SearchBrand(0, name, false, false, false, true, false, QString(), false);
    else if (edit == ce_Model)
        id = LookupNcarModel(0, name, false, false, false, true, false, true, ce_brand->text());
    else if (edit == ce_Type)
        id = LookupNcarType(0, name, false, false, true, false, true, ce_brand->text(), ce_Model->text(),
                            QString());
    else if (edit == ce_Design)
        id = LookupNcarDesign(0, name, false, false, true, false, true, ce_Model->text(), QString());
    else if (edit == ce_motorcode)
        id = LookupNcarMotorType(0, name, false, false, true, false, true, ce_brand->text(), ce_Model->text(),
                                 QString());
    // A cancelled chooser returns no id, and box and custom value stay as they were. The id is
    // stored after the text and survives, because setText raises no textEdited.
    if (id > 0) {
        edit->setText(name);
        edit->SetCustomValue(id);
    }
}

void TWorkform_item_search_frm::chooseLabour()
{
    // A make with a labour catalogue of its own picks from the catalogue's tree; a make
    // whose labours are a flat list, or a system without makes, searches that list.
    const QString linear = WsRow(QStringLiteral("select linear_search from ncar_brand where brand_id = :b"),
                                 {{QStringLiteral("b"), WsBrandId()}})
                               .value(QStringLiteral("LINEAR_SEARCH"))
                               .toString();
    // The tree is used when the system has makes and the session's make has nothing in
    // linear_search. A make without a row in ncar_brand also gives an empty text here and so leads
    // to the tree. In the other cases the flat list is searched.
    QString code, name;
    int labourId = 0;
    if (WsSystemHasBrands() && linear.isEmpty()) {
        TLabourCodeRequest request;
        request.code = e_labour->text();
        if (!TWorkshopServices::ChooseLabourCode(request))
            return;
        code = request.code;
        name = request.description;
        labourId = request.labourId;
    } else {
        code = e_labour->text();
        labourId = m_labourId;
        // The flat list can be narrowed by the car type; 0 stands for none chosen. The request for
        // the tree above carries just the typed code.
        const int carType = LookupValueIsEmpty(dbc_fcjmodel) ? 0 : dbc_fcjmodel->KeyValue().toInt();
        if (!SearchLabourCode(code, name, carType, false, labourId, false, false, false))
            return;
    }
    // Nothing has been stored up to here, so leaving without a code keeps the earlier choice and
    // the box text.
    if (code.isEmpty())
        return;
    // The code must be kept apart because the box shows more than the code. After a pick of code
    // "5410" named "Oil change" the box reads "5410 Oil change", while gather filters by "5410".
    m_labourCode = code;
    m_labourId = labourId;
    e_labour->setText((code + u' ' + name).trimmed());
}

// Asks for a menu job, narrowed by the chosen car type and the VIN typed on the repair order page.
// A cancel or a result without an id leaves the earlier choice alone.
void TWorkform_item_search_frm::chooseFcj()
{
    TFcjMenuJobRequest request;
    request.carTypeId = LookupValueIsEmpty(dbc_fcjmodel) ? 0 : dbc_fcjmodel->KeyValue().toInt();
    request.vin = eb_vin->text();
    if (!TWorkshopServices::ChooseFcjMenuJob(request) || request.fcjId <= 0)
        return;
    m_fcjCode = request.code;
    m_fcjId = request.fcjId;
    // The box shows the menu's code and its name in the active language.
    QString name;
    // The name is there for display, so a failed query must not cost the user the choice: the code
    // from the chooser is already stored and is then shown without a name. When the row is found,
    // the code from the table replaces the chooser's.
    try {
        const QVariantMap row = WsRow(QStringLiteral("select code, fcjname(:plang, fcj_id) fcjname from fcj_head where "
                                                     "fcj_id = :pid"),
                                      {{QStringLiteral("plang"), WsLangId()}, {QStringLiteral("pid"), request.fcjId}});
        if (!row.isEmpty()) {
            m_fcjCode = row.value(QStringLiteral("CODE")).toString();
            name = row.value(QStringLiteral("FCJNAME")).toString();
        }
    } catch (const std::exception &) {
        name.clear();
    }
    ce_fcj->setText((m_fcjCode + u' ' + name).trimmed());
}

// Picks the subcontractor's invoice, starting from the partner already chosen. The number is read
// back from the invoice row, and if the invoice can't be found there, nothing on the form changes.
void TWorkform_item_search_frm::chooseAlvInvoice()
{
    TInvoiceSearchRequest request;
    request.owner = this;
    request.partnerId = m_alvId;
    request.invoiceTypes = {12, 8, 5, 13, 7};
    if (Tdata_mod *dm = Tdata_mod::Instance())
        request.currencyId = dm->DefaultCurrencyData().currency_id;
    const QString text = ce_alv_inv->text();
    // A picked invoice is shown as filing prefix, " - " and number. For a new search the part
    // before the first " - " is used, so "K12 - 2020/5" searches for "K12"; a text without the
    // separator gives -1 and is used whole.
    const qsizetype dash = text.indexOf(QStringLiteral(" - "));
    request.searchText = dash < 0 ? text : text.left(dash);
    if (!TNeighbourServices::ShowInvoiceHeaderSearch(request) || request.chosen.isEmpty())
        return;
    const QVariantMap row =
        WsRow(QStringLiteral("select filing_prefix || ' - ' || prefix_str(inv_prefix, inv_year, "
                             "inv_serial) invserial, prefix_str(inv_prefix, inv_year, "
                             "inv_serial) invnumber, cus_id from invoice where inv_id = :pid"),
              {{QStringLiteral("pid"), request.chosen.first()}});
    if (row.isEmpty())
        return;
    const bool wasLoading = std::exchange(m_loading, true);
    m_alvInvoiceId = request.chosen.first();
    // The number is kept without the filing prefix the box shows, since gather passes this member
    // on for a picked invoice and the box text for a typed one.
    m_alvInvoiceNumber = row.value(QStringLiteral("INVNUMBER")).toString().trimmed();
    ce_alv_inv->setText(row.value(QStringLiteral("INVSERIAL")).toString().trimmed());
    // An invoice of another partner changes the subcontractor to its own, so the two filters can't
    // contradict each other. The flag is raised meanwhile, because the handler of ce_alv would
    // otherwise set the new id back to 0 if the display counts as an edit.
    const int customer = row.value(QStringLiteral("CUS_ID")).toInt();
    if (customer > 0 && customer != m_alvId) {
        m_alvId = customer;
        DisplayCustomer(customer, 0, ce_alv);
    }
    m_loading = wasLoading;
}

void TWorkform_item_search_frm::choosePart()
{
    TArticleIntoEdit request;
    request.owner = this;
    request.edit = ce_part;
    request.articleId = m_partId;
    request.articleGroupId = LookupValueIsEmpty(dbc_artgroup) ? 0 : dbc_artgroup->KeyValue().toInt();
    request.byName = chk_by_name->isChecked();
    // The search works directly on the box. With the flag raised, the box's own handler returns
    // before it zeroes m_partId and unticks sums, whatever signals the search causes.
    const bool wasLoading = std::exchange(m_loading, true);
    if (TPartsServices::SearchArticleIntoEdit(request) && request.articleId > 0)
        m_partId = request.articleId;
    m_loading = wasLoading;
}

// Serves payer, owner and subcontractor alike: the id passed by reference is both the starting
// partner and the place for the result. Without a choice, id and text stay as they were. It may be
// called from within the box's textEdited handler, when the automatic search opens it.
void TWorkform_item_search_frm::chooseCustomer(TZComboEdit *edit, int &id)
{
    QString text = edit->text();
    const bool wasLoading = std::exchange(m_loading, true);
    const int chosen = TNeighbourServices::ChooseCustomer(this, id, text, 0);
    if (chosen > 0) {
        id = chosen;
        edit->setText(text);
        edit->SetCustomValue(chosen);
    }
    m_loading = wasLoading;
}

// The fields are checked only after the dialog reports a change of the list; a cancel leaves them
// as they were checked before.
void TWorkform_item_search_frm::btn_define_fieldsClick()
{
    if (SaDefineFields(lb_fields, dld_fields))
        verify_fields();
}

// Settles which criteria can stand beside the bill dates and value sums. It ignores m_loading, so
// it also runs when code changes a date, and it calls verify_fields, which ends in warrantyRule;
// ticks can therefore change while it runs, and later tests read the boxes afresh.
void TWorkform_item_search_frm::valueRule()
{
    const bool values = chk_invvalue->isChecked() || chk_arbevetel->isChecked() || chk_suppl_val->isChecked();
    const bool warrantyValues = chk_accepted->isChecked() || chk_gar_margin->isChecked();
    // The start of the voucher range locks the item filters only together with a value or warranty
    // sum; its end, and both invoice dates, lock by themselves. With Quantity ticked, a start date
    // alone leaves the filters open; ticking the voucher value, or adding an end date, locks them.
    m_itemFiltersLocked = ((values || warrantyValues) && wfDateOf(de_form_inv).isValid()) ||
                          wfDateOf(de_to_inv).isValid() || wfDateOf(de_from_invoice).isValid() ||
                          wfDateOf(de_to_invoice).isValid();
    // The bill dates count vouchers, not items: the item filters are emptied and locked.
    if (m_itemFiltersLocked) {
        // Emptying the lists and look-ups raises their change signals. The flag keeps itemTypeRule
        // and splitRule from running on a state that is half emptied.
        const bool wasLoading = std::exchange(m_loading, true);
        for (TZDBCheckComboBox *l : {dbc_itemtype, dbc_itemstatus, dbc_oradij, dbc_invbook})
            l->GetCheckedList()->Clear();
        for (TZDBLookupComboBox *l : {dbc_artgroup, dbc_skill})
            l->SetKeyValue(QVariant());
        for (QLineEdit *e : {static_cast<QLineEdit *>(e_labour), e_item_desc, static_cast<QLineEdit *>(ce_part)})
            e->clear();
        // clear() raises no textEdited, so the handlers that forget a picked labour or part don't
        // run. Left alone, the members would still hold a choice the box no longer shows.
        m_labourCode.clear();
        m_labourId = 0;
        m_partId = 0;
        for (QCheckBox *c : {chk_wkf_value, chk_quantity, chk_complete, chk_accepted, chk_gar_margin})
            c->setChecked(false);
        m_loading = wasLoading;
    }
    // The same call locks and releases: once the dates are gone the controls are enabled again,
    // but what was emptied does not come back.
    for (QWidget *w : std::initializer_list<QWidget *>{dbc_itemtype, dbc_itemstatus, dbc_artgroup, ce_part,
                                                       ce_inv_partnumber, dbc_oradij, dbc_invbook, dbc_skill,
                                                       e_labour, e_item_desc, chk_wkf_value, chk_quantity,
                                                       chk_complete, chk_accepted, chk_gar_margin})
        w->setEnabled(!m_itemFiltersLocked);
    // Must follow the new value of m_itemFiltersLocked, because the check of the chosen fields
    // depends on it.
    verify_fields();
    // A count and a value sum exclude each other, and here the sum wins by setting the count to
    // none. "values" was taken before verify_fields ran, so the count goes even if warrantyRule
    // has meanwhile unticked the sum.
    if (values || chk_wkf_value->isChecked()) {
        const bool wasLoading = std::exchange(m_loading, true);
        grp_counts->SetItemIndex(3);
        m_loading = wasLoading;
    }
    // With the accepted value ticked, warrantyRule has already unticked revenue and purchase value
    // by way of verify_fields, and this finds nothing to do. With the margin alone ticked no such
    // rule applies, so a click on revenue arrives here and unticks the margin.
    if (chk_arbevetel->isChecked() || chk_suppl_val->isChecked())
        for (QCheckBox *c : {chk_accepted, chk_gar_margin})
            c->setChecked(false);
}

// Adjusts the form when the search asks for warranty data, and gives the claim dates back when it
// doesn't. It overwrites the pay types each time the condition holds, so a different choice there
// lasts until the rule next runs.
void TWorkform_item_search_frm::warrantyRule()
{
    const bool warranty =
        chk_only_accepted->isChecked() || chk_accepted->isChecked() || m_owsFieldChosen ||
        (dbc_ows_status->isVisibleTo(this) && !CheckComboSelectedKeys(dbc_ows_status).isEmpty());
    if (!warranty) {
        // The dates are emptied as well as disabled, because gather reads them without asking
        // whether the panel is enabled. A date left in a grey box would go on filtering.
        p_guarreq_date->setEnabled(false);
        de_from_guarreq->SetDate(NoDate);
        de_to_guarreq->SetDate(NoDate);
        return;
    }
    // The flag has to be up before the pay types are emptied. Their handler unticks the warranty
    // boxes as soon as 3 is missing, and that is the state between the two next steps.
    const bool wasLoading = std::exchange(m_loading, true);
    for (QCheckBox *c : {chk_arbevetel, chk_suppl_val, chk_rabbat})
        c->setChecked(false);
    dbc_job_paytype->GetCheckedList()->Clear();
    CheckComboSelectKeys(dbc_job_paytype, QStringLiteral("3,5"), QStringLiteral(","), true);
    // The voucher dates are emptied in a warranty search; the claim dates enabled below offer a
    // range of their own instead.
    de_form_inv->SetDate(NoDate);
    de_to_inv->SetDate(NoDate);
    p_guarreq_date->setEnabled(true);
    m_loading = wasLoading;
}

// Enables what fits the ticked item types, where 1 is a part and 2 is labour. With none ticked the
// worker look-ups are open but emptied; with 2 alone they are open and keep their choice; with 1
// and 2 together they are emptied and closed, since a worker filter needs one kind.
void TWorkform_item_search_frm::itemTypeRule()
{
    const QList<int> types = checkedIds(dbc_itemtype);
    // Store movements belong to part items alone.
    const bool parts = types == QList<int>{1};
    // The list must be exactly the one type: parts ticked together with labour switches these off
    // too. The parts value is also unticked, so that it doesn't return by itself when the box is
    // enabled again.
    p_movedate->setEnabled(parts);
    chk_parts_value->setEnabled(parts);
    if (!parts)
        chk_parts_value->setChecked(false);
    const bool workers = types.isEmpty() || (types.size() == 1 && (types.first() == 1 || types.first() == 2));
    for (TZDBLookupComboBox *l : {dbc_worker_group, dbc_service_worker}) {
        l->setEnabled(workers);
        if (!workers || types.isEmpty())
            l->SetKeyValue(QVariant());
    }
}

// One criterion that reaches down to single items is enough to drop the three sums below, which
// are not offered on that level. It takes ticks away and gives none back, so emptying the
// criterion later doesn't restore them. It reads the box texts, so a typed but unpicked part
// counts as well.
void TWorkform_item_search_frm::splitRule()
{
    const bool itemLevel = !checkedIds(dbc_itemtype).isEmpty() || !LookupValueIsEmpty(dbc_artgroup) ||
                           !checkedIds(dbc_oradij).isEmpty() || !checkedIds(dbc_invbook).isEmpty() ||
                           !LookupValueIsEmpty(dbc_worker_group) || !LookupValueIsEmpty(dbc_service_worker) ||
                           !LookupValueIsEmpty(dbc_skill) || !e_item_desc->text().isEmpty() ||
                           !e_labour->text().isEmpty() || !ce_part->text().isEmpty() ||
                           !ce_alv->text().isEmpty() || !ce_alv_inv->text().isEmpty();
    if (!itemLevel)
        return;
    for (QCheckBox *c : {chk_part_labour, chk_accepted, chk_gar_margin})
        c->setChecked(false);
}

void TWorkform_item_search_frm::brandRule()
{
    // The names are put in upper case so that the spelling in the brand list doesn't matter. One
    // of the two makes shows the box by itself, the other needs the ows_enabled setting too.
    const QString make = wfListText(dbc_brands, CheckComboSelectedKeys(dbc_brands)).toUpper();
    grp_guar->setVisible(make.contains(QLatin1String("MERCEDES")) ||
                         (make.contains(QLatin1String("FORD")) && WsFlag(QStringLiteral("ows_enabled"))));
}

// Brings the chosen output fields in line with the filters. Conflicting productive time fields are
// removed and the user is told which field they need; the sum of productive time and the warranty
// rule are then judged by the fields that are left, not by those first chosen.
void TWorkform_item_search_frm::verify_fields()
{
    // A text the catalogue doesn't know gives a negative number and is passed over here. It stays
    // in the list box unless a conflict makes the list be written anew.
    QList<int> fields;
    for (const QString &text : ChosenFields())
        if (const int entry = WfItemFieldByText(text); entry >= 0)
            fields << entry;
    const QList<int> kept = WfItemFieldsWithoutProdtimeConflict(fields, m_itemFiltersLocked);
    if (kept != fields) {
        QStringList texts;
        for (int entry : kept)
            texts << WfItemFieldText(entry);
        SetChosenFields(texts);
        WsMessage(
            0, FormatB(GetLangText(1013197, QStringLiteral("Produktív idő adatok kiválasztásához válassza ki "
                                                           "a %s mezőt is!")),
                       {WfItemFieldText(22)}));
    }
    const bool prodtime = WfItemProdtimeSumAllowed(kept);
    chk_prodtime->setEnabled(prodtime);
    if (!prodtime)
        chk_prodtime->setChecked(false);
    // An OWS status column only means something for warranty jobs.
    m_owsFieldChosen = std::any_of(kept.begin(), kept.end(), [](int e) { return e >= 47 && e <= 49; });
    // Reads m_owsFieldChosen, so it has to come after that has been set. Choosing a status column
    // thereby limits the pay types as if a warranty box had been ticked.
    warrantyRule();
}

// A count and the quantity and value sums exclude each other.
void TWorkform_item_search_frm::countsRule()
{
    // Index 3 is "none" and excludes nothing. This is also the way the other rules set the count
    // back without losing the sums they have just accepted.
    if (m_loading || grp_counts->ItemIndex() == 3)
        return;
    for (QCheckBox *c :
         {chk_quantity, chk_complete, chk_wkf_value, chk_invvalue, chk_arbevetel, chk_suppl_val})
        c->setChecked(false);
}

void TWorkform_item_search_frm::sumsRule(QCheckBox *box)
{
    if (m_loading)
        return;
    // The rebate is worked out beside purchase value and revenue, so ticking it ticks both.
    // Unticking it leaves them ticked. As setChecked raises no clicked signal, this doesn't call
    // the method again.
    if (box == chk_rabbat && chk_rabbat->isChecked()) {
        chk_suppl_val->setChecked(true);
        chk_arbevetel->setChecked(true);
    }
    // The first ticked box of the six settles the matter, hence the break. Productive time, parts
    // value and the part and labour split are not among them: ticking one of those alone leaves a
    // chosen count standing.
    for (QCheckBox *c :
         {chk_quantity, chk_complete, chk_wkf_value, chk_invvalue, chk_arbevetel, chk_suppl_val})
        if (c->isChecked()) {
            const bool wasLoading = std::exchange(m_loading, true);
            grp_counts->SetItemIndex(3);
            m_loading = wasLoading;
            break;
        }
}

// Makes the user settle on one kind of item when a worker filter or the statement needs it.
// Earlier ticks are dropped before the question, so they are gone after a cancel too. True means
// that exactly the chosen kind was asked to be ticked and the caller should gather again.
bool TWorkform_item_search_frm::set_itemtype()
{
    dbc_itemtype->GetCheckedList()->Clear();
    const int answer = BigQuestionText(
        this,
        GetLangText(1004950,
                    QStringLiteral("A dolgozó szerinti szűréshez egy tétel típust kell választani.")),
        GetLangText(1004951, QStringLiteral("Alkatrész vagy munkadíj tételek dolgozóit keresi?")), QString(),
        true, false, false, GetLangText(1004101, QStringLiteral("Alkatrész")),
        GetLangText(1004015, QStringLiteral("Munkadíj")), GetLangText(-103, QStringLiteral("Cancel")), 6, 7,
        2, 2);
    // 6 and 7 are the results handed to the question above for its part and labour buttons;
    // anything else counts as cancel. The worker filters are then emptied, as they can't work
    // without a single kind and would bring up the question at the next search.
    if (answer != 6 && answer != 7) {
        dbc_worker_group->SetKeyValue(QVariant());
        dbc_service_worker->SetKeyValue(QVariant());
        return false;
    }
    // Answer 6 ticks item type 1, parts; 7 ticks type 2, labour. These are the two types refresh
    // accepts beside a worker filter.
    CheckComboSelectKeys(dbc_itemtype, answer == 6 ? QStringLiteral("1") : QStringLiteral("2"),
                         QStringLiteral(","), true);
    return true;
}

// Copies the form into the input of the statement without changing a control, so refresh can call
// it again after each question. False means that a number could not be split; the input is then
// half filled and must not be used.
bool TWorkform_item_search_frm::gather(TWfItemSearchInput &in)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    in.plate = e_licplate->text();
    in.ownOrder = e_ownorder->text();
    in.vin = eb_vin->text();
    in.modelText = e_model->text();
    in.brandName = ce_brand->text();
    in.model = ce_Model->text();
    in.type = ce_Type->text();
    in.design = ce_Design->text();
    in.motor = ce_motorcode->text();
    in.productYear = e_productyear->text();
    // Class 0 is the passenger car: a key of 0 or more is a class, -1 (Delete) or none is every class.
    const QVariant vehicleClass = dblcmbVehicleClass->KeyValue();
    // Here "none" is -1, while most other look-ups below use 0 for it. An empty key gives -1, a
    // key of 0 stays 0 and filters by that class.
    in.vehicleClass =
        vehicleClass.isNull() || vehicleClass.toString().trimmed().isEmpty() ? -1 : vehicleClass.toInt();
    in.fcjCarType = LookupValueIsEmpty(dbc_fcjmodel) ? 0 : dbc_fcjmodel->KeyValue().toInt();
    // The makes of the brand list, while it is offered.
    if (dbc_brands->isVisibleTo(this)) {
        QStringList terms;
        for (int id : checkedIds(dbc_brands))
            terms << QStringLiteral("is_brand_brand(w.brand_id, %1) is not null").arg(id);
        // Several makes are joined by "or" inside brackets, so that the "or" can't reach over to
        // conditions placed beside it. Ids 3 and 5 give "(is_brand_brand(w.brand_id, 3) is not
        // null or is_brand_brand(w.brand_id, 5) is not null)"; a single make needs no brackets.
        in.brandCondition = terms.size() == 1 ? terms.first()
                            : terms.isEmpty() ? QString()
                                              : u'(' + terms.join(QStringLiteral(" or ")) + u')';
    }
    in.statuses = checkedIds(dbc_wkfstatus);
    in.foreman = LookupValueIsEmpty(dbc_foreman) ? 0 : dbc_foreman->KeyValue().toInt();
    in.damage = e_damage->text();
    in.guarRequest = e_guarrequest->text();
    in.creFrom = wfDateOf(de_from_note);
    in.creTo = wfDateOf(de_to_note);
    in.arrivedFrom = wfDateOf(de_from_arrived);
    in.arrivedTo = wfDateOf(de_to_arrived);
    in.closeFrom = wfDateOf(de_from_close);
    in.closeTo = wfDateOf(de_to_close);
    in.limitFrom = wfDateOf(de_from_limit);
    in.limitTo = wfDateOf(de_to_limit);
    in.waiter = grp_waiter_indicator->ItemIndex();
    in.sessionSite = WsSiteId();
    in.siteShown = dbc_site->isVisibleTo(this);
    in.siteKey = LookupValueIsEmpty(dbc_site) ? 0 : dbc_site->KeyValue().toInt();
    in.payerId = m_payerId;
    in.ownerId = m_ownerId;
    in.payerGroups = checkedIds(dbc_payer_type);
    in.ownerGroups = checkedIds(dbc_owner_type);
    // A number the server cannot split ends the search ("Bad prefix!").
    const auto split = [dm](const QString &text, TWfNumber &n) {
        // An empty box is no error: the number keeps its default and the search goes on. A filled
        // one needs the data module, and without it the split fails and the search ends.
        if (text.trimmed().isEmpty())
            return true;
        return dm && dm->SplitVoucherNumber(text.trimmed(), n.prefix, n.year, n.serial, true);
    };
    // One filled box is enough to switch the number filter on; the other end then stays at its
    // default value.
    in.hasNumber = !e_wkfnum_from->text().trimmed().isEmpty() || !e_wkfnum_to->text().trimmed().isEmpty();
    if (!split(e_wkfnum_from->text(), in.numberFrom) || !split(e_wkfnum_to->text(), in.numberTo))
        return false;
    in.hasVoucherNumber = !e_invnumber->text().trimmed().isEmpty();
    if (!split(e_invnumber->text(), in.voucherNumber))
        return false;

    in.workTypes = checkedIds(dbc_jobtype);
    in.payTypes = checkedIds(dbc_job_paytype);
    in.jobStatuses = checkedIds(dbc_jobstatus);
    in.origins = checkedIds(dbc_job_origin);
    in.jobDesc = e_job_desc->text();
    // A picked code counts as picked; a typed text as typed.
    in.fcjCode = ce_fcj->text().isEmpty() ? QString() : (m_fcjCode.isEmpty() ? ce_fcj->text() : m_fcjCode);
    if (dbc_ows_status->isVisibleTo(this))
        in.owsStatuses = checkedIds(dbc_ows_status);
    in.bmiCategories = checkedIds(dbc_bmi_type);
    in.jobKinds = checkedIds(dbc_job_type);
    in.gweTypes = CheckComboSelectedKeys(dbc_gwetype);
    in.campaigns = CheckComboSelectedKeys(cdb_campaign);

    in.itemTypes = checkedIds(dbc_itemtype);
    in.itemStatuses = checkedIds(dbc_itemstatus);
    in.workerGroupId = LookupValueIsEmpty(dbc_worker_group) ? 0 : dbc_worker_group->KeyValue().toInt();
    in.workerId = LookupValueIsEmpty(dbc_service_worker) ? 0 : dbc_service_worker->KeyValue().toInt();
    in.artgroupId = LookupValueIsEmpty(dbc_artgroup) ? 0 : dbc_artgroup->KeyValue().toInt();
    // The box text decides whether the remembered article counts. An emptied box gives 0 whatever
    // the member still holds.
    in.partId = ce_part->text().trimmed().isEmpty() ? 0 : m_partId;
    in.alvId = ce_alv->text().trimmed().isEmpty() ? 0 : m_alvId;
    // A picked invoice is matched by its voucher number, a typed text as typed.
    in.alvInvoiceText = ce_alv_inv->text().trimmed().isEmpty()
                            ? QString()
                            : (m_alvInvoiceId > 0 ? m_alvInvoiceNumber : ce_alv_inv->text());
    in.invPartShown = ce_inv_partnumber->isVisibleTo(this);
    in.invPartnumber = ce_inv_partnumber->text();
    in.categories = checkedIds(dbc_oradij);
    in.books = checkedIds(dbc_invbook);
    in.skillId = LookupValueIsEmpty(dbc_skill) ? 0 : dbc_skill->KeyValue().toInt();
    in.labourCode =
        e_labour->text().isEmpty() ? QString() : (m_labourCode.isEmpty() ? e_labour->text() : m_labourCode);
    in.itemDesc = e_item_desc->text();
    in.voucherFrom = wfDateOf(de_form_inv);
    in.voucherTo = wfDateOf(de_to_inv);
    in.invoiceFrom = wfDateOf(de_from_invoice);
    in.invoiceTo = wfDateOf(de_to_invoice);
    in.invoiceByIssueDate = grp_invoice_date_type->ItemIndex() == 1;
    in.moveFrom = wfDateOf(de_from_storemove);
    in.moveTo = wfDateOf(de_to_storemove);
    // The codes of the checked item types, one after the other.
    if (TDataSet *types = dbc_itemtype->ListSource() ? dbc_itemtype->ListSource()->DataSet() : nullptr;
        types && types->Active()) {
        const TField *id = types->FindField(QStringLiteral("ID"));
        const TField *code = types->FindField(QStringLiteral("CODE"));
        // Collects the codes in the order of the list's rows, without a separator. If the ticked
        // rows carry the codes "A" and "M", the result is "AM". A list without an ID or CODE
        // column leaves it empty.
        for (int r = 0; id && code && r < types->RecordCount(); ++r)
            if (in.itemTypes.contains(types->ValueAt(r, id).toInt()))
                in.itemTypeCodes += types->ValueAt(r, code).toString();
    }

    // The order of the list box is kept, so the fields reach the statement in the order the user
    // gave them.
    for (const QString &text : ChosenFields())
        if (const int entry = WfItemFieldByText(text); entry >= 0)
            in.fields << entry;
    in.quantity = chk_quantity->isChecked();
    in.complete = chk_complete->isChecked();
    // These two sums count only while their boxes are enabled as well as ticked, because
    // itemTypeRule and verify_fields switch them off by disabling them.
    in.stmValue = chk_parts_value->isChecked() && chk_parts_value->isEnabled();
    in.prodtime = chk_prodtime->isChecked() && chk_prodtime->isEnabled();
    in.wkfValue = chk_wkf_value->isChecked();
    in.invValue = chk_invvalue->isChecked();
    in.revenue = chk_arbevetel->isChecked();
    in.purchase = chk_suppl_val->isChecked();
    in.rabbat = chk_rabbat->isChecked();
    in.split = chk_part_labour->isChecked();
    if (grp_guar->isVisibleTo(this)) {
        in.claim = chk_claim->isChecked();
        in.accepted = chk_accepted->isChecked();
        in.margin = chk_gar_margin->isChecked();
    }
    in.onlyAccepted = chk_only_accepted->isChecked();
    in.guarFrom = wfDateOf(de_from_guarreq);
    in.guarTo = wfDateOf(de_to_guarreq);
    in.mercedes = dbc_brands->isVisibleTo(this) && wfListText(dbc_brands, CheckComboSelectedKeys(dbc_brands))
                                                       .toUpper()
                                                       .contains(QLatin1String("MERCEDES"));
    in.counts = grp_counts->ItemIndex();
    in.itemFiltersLocked = m_itemFiltersLocked;
    in.currencyDecimals = WsHomeDecimals();
    in.languageId = WsLangId();
    return true;
}

// Runs one search and tells whether there are rows to show. The former result is given up first,
// so after a failure the result page is empty instead of showing rows that don't belong to the
// present criteria. False also covers an export to a file, where the criteria page stays in front.
bool TWorkform_item_search_frm::refresh()
{
    m_query->Close();
    // The columns belong to the last statement and its fields. Taking the first one until none is
    // left avoids counting positions that shift with every deletion.
    while (data_grid->ColumnCount() > 0)
        data_grid->DeleteColumn(data_grid->GetColumn(0));
    btn_view->setEnabled(false);
    btn_view->setDefault(false);
    TWfItemStatement st;
    // Repeats until the item type is settled. Each answer changes the ticks on the form, so the
    // input is gathered afresh instead of being patched.
    for (;;) {
        TWfItemSearchInput in;
        if (!gather(in))
            return false;
        const bool oneKind =
            in.itemTypes.size() == 1 && (in.itemTypes.first() == 1 || in.itemTypes.first() == 2);
        // Filtering by worker needs parts alone or labour alone. With worker 12 and no type ticked
        // the question comes up; after "labour" the next round finds the types {2}, passes this
        // test and builds the statement.
        if ((in.workerId > 0 || in.workerGroupId > 0) && !oneKind) {
            if (!set_itemtype())
                return false;
            continue;
        }
        st = BuildWfItemStatement(in);
        // The builder can ask for an item type for reasons of its own, even when the test above
        // has passed. Any other result leaves the loop and is judged below.
        if (st.result != TWfItemStatement::NeedItemType)
            break;
        if (!set_itemtype())
            return false;
    }
    if (st.result == TWfItemStatement::NoOutput) {
        WsMessage(1004928, QStringLiteral("Nem választott ki sem mezőt, sem összesítést!"));
        return false;
    }
    // The question is whether the user wants to add more criteria, so yes ends the search and no
    // lets it run without a condition.
    if (!st.hasCondition &&
        WsAsk(1001093,
              QStringLiteral("Kevés szűrő feltételt adott, a keresés nagyon lassú lesz! Ad még szűrő "
                             "feltételt?")))
        return false;
    int sortIndex = 0;
    for (const TWfItemColumn &c : st.columns) {
        // The first three columns are sorted, in the order 0, 1, 2; from the fourth on the sort
        // position is -1, meaning unsorted. The order in which the statement lists its columns
        // thus decides how the rows are arranged.
        const bool sorted = sortIndex < 3;
        // The field name is put in upper case, the form in which this file asks the query for its
        // fields, such as WKF_ID. Counts get a footer format without decimals, other sums one with
        // two.
        SetupBandedColumn(data_grid->CreateColumn(), c.field.toUpper(), c.caption, c.captionId,
                          c.right ? 1 : 0, c.width, c.sum ? int(qiro::grid::skSum) : 0,
                          c.count ? QStringLiteral(",##0;-,##0") : QStringLiteral(",##0.00;-,##0.00"), true,
                          false, QString(), c.number ? QStringLiteral(",##0.00;-,##0.00") : QString(),
                          QString(), 0, sorted ? sortIndex : -1);
        ++sortIndex;
    }
    btn_view->setEnabled(st.view);
    btn_view->setDefault(st.view);
    // Kept before the query runs, so that the statement is at hand even when opening it fails.
    m_lastSql = st.sql();
    m_query->SetSql(st.lines);
    // With an export file name the rows go to a file through the data module, which gets the grid
    // with its columns already made. The query isn't opened here and the result page is not
    // brought forward.
    if (!e_export_filename->text().trimmed().isEmpty()) {
        if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->ExportListToServerFile(m_query.get(), e_export_filename, deExportFileDir, data_grid,
                                       lbExportFileDir);
        return false;
    }
    try {
        m_query->Open();
    } catch (const std::exception &e) {
        WsShowError(this, e);
        // The saved layout is applied after a failure too, since the columns have been created by
        // then. On both ways it must follow their creation, as it has nothing to work on before.
        Tsscload_frm::ssc_apply_view_layout(data_grid, m_layout.get());
        return false;
    }
    Tsscload_frm::ssc_apply_view_layout(data_grid, m_layout.get());
    return m_query->Active();
}

// pageRule is called by hand because a failed search doesn't change the page and so raises no tab
// signal, yet refresh has closed the query and the export and print buttons must follow.
void TWorkform_item_search_frm::btn_searchClick()
{
    if (refresh())
        pg_main->setCurrentWidget(ts_datas);
    pageRule();
}

void TWorkform_item_search_frm::pageRule()
{
    // The row count is asked only of an open query; the order of the two tests keeps a closed one
    // from being asked.
    const bool rows = m_query->Active() && m_query->RecordCount() > 0;
    b_xls->setEnabled(rows);
    b_print->setEnabled(rows);
    btn_close->setVisible(true);
}

// Opens the repair order of the focused row for viewing. The focused grid row is turned into a
// position in the query first, because the grid's order can differ from that of the query. No
// WKF_ID column or a position below 0 means there is nothing to open.
void TWorkform_item_search_frm::btn_viewClick()
{
    if (!m_query->Active() || m_query->IsEmpty())
        return;
    const TField *id = m_query->FindField(QStringLiteral("WKF_ID"));
    const int row = data_grid->RowPosition(data_grid->FocusedRowIndex());
    if (!id || row < 0)
        return;
    TWorkformOpenRequest request;
    request.owner = this;
    request.workOrderId = m_query->ValueAt(row, id).toInt();
    request.modify = false;
    if (request.workOrderId > 0)
        TNeighbourServices::OpenWorkform(request);
    // Puts the focus back on the grid after the repair order is closed, so the user can go on with
    // the arrow keys.
    data_grid->setFocus();
}

// Describes the criteria as one line of text for the print. It reads the controls as they are now,
// not as they were when the search ran, so criteria changed since then show up in it. The small
// functions below differ in how they get the value; the order of the calls is the order in the
// text.
QString TWorkform_item_search_frm::FilterDescription() const
{
    QString d;
    if (!m_loadedSetName.isEmpty())
        d += m_loadedSetName + QStringLiteral("; ");
    const auto text = [&d](int id, const char *caption, const QString &value) {
        // Captions are shared with the form's labels, where "&" marks the access key; in running
        // text the sign has to go.
        AppendFilterDesc(d, GetLangText(id, QString::fromUtf8(caption)).remove(u'&'), value.trimmed());
    };
    const auto dates = [&d](int id, const char *caption, TZDateEdit *from, TZDateEdit *to) {
        const QDate a = wfDateOf(from), b = wfDateOf(to);
        if (a.isValid() || b.isValid())
            AppendFilterDesc(d, GetLangText(id, QString::fromUtf8(caption)), DateRangeText(a, b));
    };
    const auto list = [&d](int id, const char *caption, TZDBCheckComboBox *box) {
        if (const QStringList keys = CheckComboSelectedKeys(box); !keys.isEmpty())
            AppendFilterDesc(d, GetLangText(id, QString::fromUtf8(caption)), wfListText(box, keys));
    };
    // A look-up has one key, so it is passed to wfListText as a list of one to get the text shown
    // for it.
    const auto lookup = [&text](int id, const char *caption, TZDBLookupComboBox *box) {
        if (!LookupValueIsEmpty(box))
            text(id, caption, wfListText(box, {box->KeyValue().toString()}));
    };
    // A customer filter: the group caption, then the partner, else its partner groups.
    const auto customer = [&d](int groupId, const char *group, TZComboEdit *edit, int id,
                               TZDBCheckComboBox *groups) {
        // A picked partner goes before the partner groups, and groups that are ticked beside it
        // are not mentioned. With neither, nothing is added, not even the group caption.
        const QStringList keys = CheckComboSelectedKeys(groups);
        if (id <= 0 && keys.isEmpty())
            return;
        d += GetLangText(groupId, QString::fromUtf8(group)).remove(u'&') + QStringLiteral(": ");
        if (id > 0)
            AppendFilterDesc(d, GetLangText(1002261, QStringLiteral("Partner")), edit->text().trimmed());
        else
            AppendFilterDesc(d, GetLangText(1002115, QStringLiteral("Partnercsoport")),
                             wfListText(groups, keys));
    };
    if (dbc_site->isVisibleTo(this))
        lookup(1003214, "Site", dbc_site);
    text(1004064, "Regist.num", e_licplate->text());
    text(1004565, "Own order no.", e_ownorder->text());
    text(1004068, "Vin number", eb_vin->text());
    text(1004065, "Modell", e_model->text());
    text(1010194, "&Márka", ce_brand->text());
    text(1010190, "Mode&ll", ce_Model->text());
    text(1010193, "&Felszereltség", ce_Type->text());
    text(1010202, "&Kivitel", ce_Design->text());
    lookup(1004858, "FCJ gk.tipus", dbc_fcjmodel);
    text(1004067, "Motor code", ce_motorcode->text());
    text(1004071, "Year of prod.", e_productyear->text());
    // As soon as one end of the number range is filled both are written, joined by "-", so an open
    // range can be recognised.
    if (!e_wkfnum_from->text().trimmed().isEmpty() || !e_wkfnum_to->text().trimmed().isEmpty()) {
        text(1004187, "Wkf number", e_wkfnum_from->text());
        AppendFilterDesc(d, QStringLiteral("-"), e_wkfnum_to->text().trimmed());
    }
    list(1004186, "Status", dbc_wkfstatus);
    lookup(1004188, "Foreman", dbc_foreman);
    text(1004566, "Damage_no", e_damage->text());
    customer(1004189, "Payer", ce_payer, m_payerId, dbc_payer_type);
    customer(1004191, "Owner", ce_owner, m_ownerId, dbc_owner_type);
    dates(1004774, "Cre date", de_from_note, de_to_note);
    dates(1004193, "Car arrived", de_from_arrived, de_to_arrived);
    dates(1004194, "Close date", de_from_close, de_to_close);
    dates(1004855, "Határidő", de_from_limit, de_to_limit);
    text(1003381, "szlaszam", e_invnumber->text());
    list(1011478, "Szerviz kategória", dbc_jobtype);
    list(1004266, "Job pay type", dbc_job_paytype);
    list(1004267, "Status", dbc_jobstatus);
    list(1004268, "Orign", dbc_job_origin);
    text(1011289, "FCJ kód", ce_fcj->text());
    text(1004269, "Job description", e_job_desc->text());
    list(2102458, "GWE javítás típus", dbc_gwetype);
    list(2102459, "BMI kategória", dbc_bmi_type);
    list(1004271, "Item type", dbc_itemtype);
    list(1004272, "Status", dbc_itemstatus);
    lookup(1004273, "Artgroup", dbc_artgroup);
    list(1004017, "Category", dbc_oradij);
    list(1003116, "Item type", dbc_invbook);
    text(1004020, "Part", ce_part->text());
    lookup(1004320, "Skill", dbc_skill);
    text(1011288, "Munkanorma", e_labour->text());
    text(1004274, "Item descripton", e_item_desc->text());
    lookup(1000538, "Dolgozó &csoport", dbc_worker_group);
    lookup(1004117, "Worker", dbc_service_worker);
    // Written once a partner or an invoice has been picked. A text that was merely typed has no id
    // and doesn't bring up this part.
    if (m_alvId > 0 || m_alvInvoiceId > 0) {
        d += GetLangText(1010871, QStringLiteral("Alvállalkozó")) + QStringLiteral(": ");
        AppendFilterDesc(d, GetLangText(1004059, QStringLiteral("Name")), ce_alv->text().trimmed());
        AppendFilterDesc(d, GetLangText(1004346, QStringLiteral("invoice")), ce_alv_inv->text().trimmed());
    }
    dates(1011681, "Bill date", de_from_invoice, de_to_invoice);
    return d;
}

// The print gets the description of the criteria; the XLS export below passes an empty one. The
// two last arguments tell the shared dialog which of the two is wanted.
void TWorkform_item_search_frm::b_printClick()
{
    ShowGridExportPrint(this, data_grid, GetLangText(1000117, QString()), FilterDescription(), true, false);
}

void TWorkform_item_search_frm::b_xlsClick()
{
    ShowGridExportPrint(this, data_grid, GetLangText(1000117, QString()), QString(), false, true);
}

void TWorkform_item_search_frm::b_delete_critClick()
{
    clearCriteria(true);
}

// Empties the criteria with the flag raised, so the handlers don't react to each step. Since
// valueRule ignores the flag, emptying the bill dates still lets it release the item filters. With
// reloadDefault set, a saved default is loaded at the end in place of the bare form.
void TWorkform_item_search_frm::clearCriteria(bool reloadDefault)
{
    const bool wasLoading = std::exchange(m_loading, true);
    for (QLineEdit *e : {e_licplate,
                         e_ownorder,
                         eb_vin,
                         e_model,
                         e_wkfnum_from,
                         e_wkfnum_to,
                         e_damage,
                         e_invnumber,
                         e_job_desc,
                         static_cast<QLineEdit *>(e_labour),
                         e_item_desc,
                         static_cast<QLineEdit *>(ce_payer),
                         static_cast<QLineEdit *>(ce_owner),
                         static_cast<QLineEdit *>(ce_brand),
                         static_cast<QLineEdit *>(ce_Model),
                         static_cast<QLineEdit *>(ce_Type),
                         static_cast<QLineEdit *>(ce_Design),
                         static_cast<QLineEdit *>(ce_motorcode),
                         e_productyear,
                         static_cast<QLineEdit *>(ce_fcj),
                         static_cast<QLineEdit *>(ce_part),
                         static_cast<QLineEdit *>(ce_alv)})
        e->clear();
    // clear() raises no textEdited, so the handlers that forget a picked record don't run and the
    // members have to be emptied here. Otherwise an empty box could still carry a code or an id.
    m_labourCode.clear();
    m_fcjCode.clear();
    m_labourId = m_fcjId = 0;
    // The ids of the vehicle boxes are held in the boxes themselves and survive clear(), so they
    // are taken out one by one.
    for (TZComboEdit *e : {ce_brand, ce_Model, ce_Type, ce_Design, ce_motorcode})
        e->SetCustomValue(QVariant());
    for (int &preset : m_presets)
        preset = -1;
    dbc_fcjmodel->SetKeyValue(QVariant());
    // The subcontractor invoice's box keeps its text, and so the invoice picked there.
    m_payerId = m_ownerId = m_alvId = m_partId = 0;
    // The site goes back to the session's own and not to empty, as in bindLookups.
    dbc_site->SetKeyValue(WsSiteId());
    for (TZDateEdit *e : {de_from_note, de_to_note, de_from_arrived, de_to_arrived, de_from_close,
                          de_to_close, de_from_limit, de_to_limit, de_from_invoice, de_to_invoice,
                          de_form_inv, de_to_inv, de_from_storemove, de_to_storemove})
        e->SetDate(NoDate);
    // The other check lists (repair-order statuses, jobs, pay types...) keep what is ticked.
    for (TZDBCheckComboBox *l : {dbc_itemtype, dbc_itemstatus, dbc_oradij, dbc_invbook})
        l->GetCheckedList()->Clear();
    for (TZDBLookupComboBox *l : {dbc_foreman, dbc_worker_group, dbc_service_worker, dbc_skill, dbc_artgroup})
        l->SetKeyValue(QVariant());
    for (QCheckBox *c : {chk_quantity, chk_complete, chk_parts_value, chk_wkf_value, chk_invvalue,
                         chk_arbevetel, chk_suppl_val, chk_rabbat, chk_part_labour, chk_accepted, chk_gar_margin})
        c->setChecked(false);
    grp_counts->SetItemIndex(2);
    grp_invoice_date_type->SetItemIndex(0);
    grp_waiter_indicator->SetItemIndex(3);
    SetChosenFields({WfItemFieldText(0)});
    // With the name gone, FilterDescription no longer opens with a set whose criteria have just
    // been emptied.
    m_loadedSetId.clear();
    m_loadedSetName.clear();
    data_grid->SetFilterConditions({});
    data_grid->OptionsView.SetGroupByBox(false);
    // The layout came with the loaded set. Closed here, it isn't carried over to the columns of a
    // search that has nothing to do with that set.
    m_layout->Close();
    // Given back before the default is loaded, so the loading starts from the same state as it
    // does when the form is first shown.
    m_loading = wasLoading;
    if (reloadDefault && !m_defaultSetId.isEmpty())
        loadDefaultSet();
}

void TWorkform_item_search_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // exchange returns the earlier value, so the first show goes on and later ones, such as after
    // minimising, stop here. Without this the user's criteria would be overwritten each time the
    // window reappears.
    if (std::exchange(m_shownOnce, true))
        return;
    pg_main->setCurrentWidget(ts_criteries);
    pg_felt->setCurrentWidget(ts_wkf);
    {
        // The brand list starts on the session's brand, offered where the main window
        // shows its brand.
        const bool wasLoading = std::exchange(m_loading, true);
        // Ticked with the flag raised, so the change handler doesn't bind the article groups
        // again; bindLookups has already done this for the session's brand. brandRule is therefore
        // called by hand below.
        if (WsBrandId() > 0)
            CheckComboSelectKeys(dbc_brands, QString::number(WsBrandId()), QStringLiteral(","), true);
        TMainForm *main = TMainForm::Instance();
        dbc_brands->setVisible(main && main->e_brand && !main->e_brand->isHidden());
        dbc_brands->setEnabled(WsRight(QStringLiteral("modify_system_brand"), false));
        m_loading = wasLoading;
        brandRule();
    }
    loadDefaultSet();
    // A saved default brings its own criteria, so the dates below must not be laid over them.
    if (!m_defaultSetId.isEmpty())
        return;
    // Without a saved default the creation dates cover the last 30 days up to the
    // server's day, rounded to the nearest day.
    Tdata_mod *dm = Tdata_mod::Instance();
    // The server's clock is preferred so that all workstations count from the same day; the local
    // one steps in without a data module or when the server gives no valid time.
    QDateTime now = dm ? dm->GetServerDateTime() : qiro::ClockNow();
    if (!now.isValid())
        now = qiro::ClockNow();
    // From noon on the next day is taken. On 10 May at 14:00 the range runs from 11 April to 11
    // May, at 9:00 from 10 April to 10 May.
    const QDate to = now.time().hour() >= 12 ? now.date().addDays(1) : now.date();
    // The raised flag keeps the handler of the date boxes from treating this as typing and
    // touching the range's preset.
    const bool wasLoading = std::exchange(m_loading, true);
    de_to_note->SetDate(qiro::ToDateTime(to));
    de_from_note->SetDate(qiro::ToDateTime(to.addDays(-30)));
    m_loading = wasLoading;
}

void TWorkform_item_search_frm::closeEvent(QCloseEvent *event)
{
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->SaveArtSearchByName(chk_by_name);
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->SaveFormDimensions(this, QString(), true);
    // The query is closed before its columns are removed, the same order as in refresh, so the
    // grid doesn't draw open rows while it loses its columns.
    m_query->Close();
    while (data_grid->ColumnCount() > 0)
        data_grid->DeleteColumn(data_grid->GetColumn(0));
    TZForm::closeEvent(event);
}

void TWorkform_item_search_frm::keyPressEvent(QKeyEvent *event)
{
    // "Close" cancels only on the criteria page; on the result page Escape goes back.
    if (event->matches(QKeySequence::Cancel) && pg_main->currentWidget() == ts_datas) {
        // The event is accepted and not passed on; the base form would otherwise get the Escape
        // key, which closes a dialog.
        b_back->click();
        event->accept();
        return;
    }
    // The main menu's part search key: the part of the current result row.
    if (event->key() == Qt::Key_F12 && event->modifiers() == Qt::NoModifier) {
        // Stays empty when the row has no part number column or no part is picked. The part search
        // is opened even then, just without a starting number.
        QString number;
        if (pg_main->currentWidget() == ts_datas && m_query->Active() && !m_query->IsEmpty()) {
            if (const TField *f = m_query->FindField(QStringLiteral("ART_NUMBER"))) {
                const int row = data_grid->RowPosition(data_grid->FocusedRowIndex());
                // The focused row is turned into a query position, as in btn_viewClick, and a
                // position below 0 leaves the number empty.
                if (row >= 0)
                    number = m_query->ValueAt(row, f).toString();
            }
        } else if (pg_main->currentWidget() == ts_criteries && pg_felt->currentWidget() == ts_item &&
                   !m_itemFiltersLocked && m_partId > 0) {
            // The picked part's box shows its number first, then its name.
            number = ce_part->text().section(u' ', 0, 0);
        }
        if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->ShowPartInfoSearch(number);
        event->accept();
        return;
    }
    TZForm::keyPressEvent(event);
}

bool TWorkform_item_search_frm::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving for the Close button is let through, since the user wants to go and should not be
    // held up by a chooser. When the focus-out event arrives, focusWidget already names the
    // control that gets the focus.
    if (event->type() == QEvent::FocusOut && QApplication::focusWidget() != btn_close) {
        if (auto *box = qobject_cast<TZComboEdit *>(watched); box && !box->text().isEmpty()) {
            // Each box remembers a pick in its own way: partners, part and invoice by an id,
            // labour and FCJ by a code, the vehicle boxes by their custom value. A new box on the
            // filter list needs a branch here unless it uses the custom value, or its chooser
            // would open at each leaving.
            bool picked = true;
            if (box == ce_payer)
                picked = m_payerId > 0;
            else if (box == ce_owner)
                picked = m_ownerId > 0;
            else if (box == ce_alv)
                picked = m_alvId > 0;
            else if (box == ce_part)
                picked = m_partId > 0;
            else if (box == e_labour)
                picked = !m_labourCode.isEmpty();
            else if (box == ce_fcj)
                picked = !m_fcjCode.isEmpty();
            else if (box == ce_alv_inv)
                picked = m_alvInvoiceId > 0;
            else
                picked = box->CustomValue().toInt() > 0;
            // Raising the box's own button signal takes the same path as a click on the button. If
            // the user cancels, the text stays unpicked and the chooser opens again the next time
            // the box is left.
            if (!picked)
                emit box->OnButtonClick();
        }
    }
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete &&
        static_cast<QKeyEvent *>(event)->modifiers() == Qt::NoModifier) {
        // The rules are called directly after the list is emptied, so they don't depend on the
        // list announcing the change. Returning true uses the key up, and the list doesn't see it.
        if (watched == dbc_itemtype) {
            dbc_itemtype->GetCheckedList()->Clear();
            itemTypeRule();
            splitRule();
            return true;
        }
        // One branch serves the look-ups that were given this filter. Their change signals start
        // the rules that depend on them, so none is called here.
        if (auto *lookup = qobject_cast<TZDBLookupComboBox *>(watched)) {
            lookup->SetKeyValue(lookup == dblcmbVehicleClass ? QVariant(-1) : QVariant());
            return true;
        }
    }
    return TZForm::eventFilter(watched, event);
}

// Runs the search as a modal window and returns when it is closed. The form lives on the stack, so
// query, grid and criteria go with it, and the next call starts afresh. Without an owner the
// active window is taken, which keeps the form in front of it.
void ShowWorkformItemSearch(QWidget *owner)
{
    TWorkform_item_search_frm window(owner ? owner : QApplication::activeWindow());
    window.exec();
}
