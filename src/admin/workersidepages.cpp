/*
 * Builds the tabs beside a worker's record that list the worker's groups, contacts, discounts,
 * brands, sites, codes and Mercedes functions, and runs their buttons. Open stores the worker and
 * the edit flag and then fills the lists, and Close empties them again. A button's handler tests
 * that state, writes through a stored procedure or an interface call, and reloads its list so that
 * the grid shows what the server now holds. Reloads and row changes end in updateButtons, whose
 * result the handlers rely on as a precondition. The small dialogs and the generic row chooser
 * used by those handlers follow at the end.
 */
#include "admin/workersidepages.h"

#include "admin/adminhelpers.h"
#include "admin/mixedlog.h"
#include "admin/worker.h"
#include "admin/workerrecord.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/languagesource.h"
#include "controls/zbuttons.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "framework/appevents.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/shareddatamod.h"

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Any answer but Yes counts as a refusal. Contacts, brands and sites ask this before they are
// deleted; groups, discounts and Mercedes functions go without the question.
bool wspConfirmDelete()
{
    return AppMessageDlgByID(1001099, mtConfirmation, mbYes | mbNo, QStringLiteral("Biztos, hogy törli a kapcsolatot?")) ==
           mrYes;
}

// Shown when the server reports an existing link: through pduplicated for contacts and through
// result for brands and sites.
void wspDuplicate()
{
    AppMessageDlgByID(4000616, mtWarning, mbOK, QStringLiteral("Ez a hozzárendelés már létezik, nem vihető fel újra!"));
}

// A number typed with a decimal comma or point.
double wspNumber(const QString &text, bool *ok = nullptr)
{
    QString t = text.trimmed();
    t.replace(u',', u'.');
    return t.toDouble(ok);
}

// A document of the mobility-services module's calls.
QVariant wspDocument(const QList<QPair<QString, QVariant>> &values)
{
    QVariant doc;
    JsonNewObject(doc);
    for (const auto &[key, value] : values)
        JsonPut(doc, key, value);
    return doc;
}

// A side page: its list, its buttons beside it.
void wspPageLayout(QWidget *page, QWidget *grid, std::initializer_list<TZButton *> pageButtons)
{
    auto *buttons = new QVBoxLayout;
    // Null entries are skipped, so the caller can pass the same five buttons for a page that has
    // just some of them. The order given is the order on screen.
    for (TZButton *button : pageButtons)
        if (button)
            buttons->addWidget(button);
    // The stretch takes up the spare height and keeps the buttons at the top beside the grid.
    buttons->addStretch(1);
    auto *layout = new QHBoxLayout(page);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
}

// A maxLength of 0 leaves the edit's own default limit in place.
TZEdit *wspEdit(QWidget *parent, const char *name, int maxLength = 0)
{
    auto *e = new TZEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

} // namespace

// Creates a query, source, grid and tab for each entry of pageDefs, then the buttons and their
// connections, and last the separate Mercedes page. Nothing is read here; the lists stay empty
// until Open.
TworkerSidePages::TworkerSidePages(TworkerRecordPage *record, QTabWidget *pages)
    : QObject(record), m_record(record), m_pages(pages)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    struct PageDef
    {
        int textId;
        const char *caption, *grid;
        QList<QPair<const char *, const char *>> columns;
    };
    // Read by the same index as lists and as the sql table in Reload, so the entries must stay in
    // the order of the Page enum. A swapped entry would put one page's columns over another page's
    // rows.
    const PageDef pageDefs[PageCount] = {
        {2102197, "Dolgozócsoportok", "tv_groups", {{"NAME", "Megnevezés"}}},
        {1001019,
         "Kapcsolatok",
         "tv_contacts",
         {{"PRIORITY", "Sorrend"},
          {"NAME", "Név"},
          {"ADDRESS", "Cím"},
          {"PHONE", "Telefon"},
          {"DELETED", "Törölt"}}},
        {1011928,
         "Cikkcsoportonként max.engedmény",
         "tv_discounts",
         {{"ARTGROUP_CODE", "Kód"},
          {"NAME", "Megnevezés"},
          {"MAXDISCOUNT", "MAx.eng"}}},
        {2102554, "Márka", "tv_brands", {{"BRAND", "Márka"}}},
        {1000101,
         "Telephely",
         "tv_sites",
         {{"SITE_NAME", "Telephely"}, {"DEF_SITE", "Alapértelmezett"}}},
        {2102474,
         "Ügyintéző és dolgozó kódok",
         "tv_codes",
         {{"BRAND", "Márka"},
          {"ADVISOR_CODE", "Munkafelvevő kód"},
          {"WORKER_CODE", "Szerelő kód"},
          {"CDS_CODE", "CDS ügyintéző kód"},
          {"COUNTER_CODE", "Pulti eladó kód"}}},
    };
    for (int i = 0; i < PageCount; ++i) {
        TWorkerSideList &l = lists[i];
        l.query = std::make_unique<TZRpcClientDBQuery>();
        l.query->SetSession(dm ? dm->GetAppSession() : nullptr);
        l.source = std::make_unique<TDataSource>();
        l.source->SetDataSet(l.query.get());
        l.page = new QWidget(pages);
        // Adding 3 to the grid's name skips its "tv_" prefix, so "tv_groups" gives the page name
        // "ts_groups". A grid name without a three-character prefix would lose real letters.
        l.page->setObjectName(QStringLiteral("ts_") + QString::fromLatin1(pageDefs[i].grid + 3));
        l.grid = AdminGrid(l.page, pageDefs[i].grid, l.source.get(), pageDefs[i].columns);
        // Delete and modify depend on the focused row, so their state is worked out again whenever
        // the focus moves.
        connect(l.grid, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { updateButtons(); });
        pages->addTab(l.page, GetLangText(pageDefs[i].textId, QString::fromUtf8(pageDefs[i].caption)));
    }
    auto &g = lists[Groups];
    g.b_new = NamedButton(g.page, "b_group_new", 1001026, "Új csoport");
    g.b_delete = NamedButton(g.page, "b_group_delete", 1000047, "Töröl");
    g.b_log = NamedButton(g.page, "b_group_log", 1000352, "Napló");
    auto &c = lists[Contacts];
    c.b_new = NamedButton(c.page, "b_contact_new", 1000045, "Új");
    c.b_modify = NamedButton(c.page, "b_contact_modify", 1000046, "Módosít");
    c.b_delete = NamedButton(c.page, "b_contact_delete", 1000047, "Töröl");
    c.b_log = NamedButton(c.page, "b_contact_log", 1000352, "Napló");
    auto &d = lists[Discounts];
    d.b_new = NamedButton(d.page, "b_discount_new", 1001026, "Új csoport");
    d.b_modify = NamedButton(d.page, "b_discount_modify", 1000046, "Módosít");
    d.b_delete = NamedButton(d.page, "b_discount_delete", 1000047, "Töröl");
    d.b_log = NamedButton(d.page, "b_discount_log", 1000352, "Napló");
    auto &b = lists[Brands];
    b.b_new = NamedButton(b.page, "b_brand_new", 1000045, "Új");
    b.b_delete = NamedButton(b.page, "b_brand_delete", 1000047, "Töröl");
    auto &s = lists[Sites];
    s.b_new = NamedButton(s.page, "b_site_new", 1000045, "Új");
    s.b_delete = NamedButton(s.page, "b_site_delete", 1000047, "Töröl");
    s.b_default = NamedButton(s.page, "b_site_default", 1000168, "Alapértelmezett");
    auto &k = lists[Codes];
    k.b_new = NamedButton(k.page, "b_codes_new", 1001026, "Új ");
    k.b_modify = NamedButton(k.page, "b_codes_modify", 1000033, "Módosít");
    k.b_log = NamedButton(k.page, "b_codes_log", 1000352, "Napló");
    // Must come after the buttons are made, since the pointers are copied into the list at this
    // moment. A button created later would be missing from its page's layout.
    for (TWorkerSideList &l : lists)
        wspPageLayout(l.page, l.grid, {l.b_new, l.b_modify, l.b_delete, l.b_default, l.b_log});
    connect(g.b_new, &QPushButton::clicked, this, [this] { NewGroup(); });
    connect(g.b_delete, &QPushButton::clicked, this, [this] { DeleteGroup(); });
    connect(c.b_new, &QPushButton::clicked, this, [this] { NewContact(); });
    connect(c.b_modify, &QPushButton::clicked, this, [this] { ModifyContact(); });
    connect(c.b_delete, &QPushButton::clicked, this, [this] { DeleteContact(); });
    connect(d.b_new, &QPushButton::clicked, this, [this] { EditDiscount(false); });
    connect(d.b_modify, &QPushButton::clicked, this, [this] { EditDiscount(true); });
    connect(d.b_delete, &QPushButton::clicked, this, [this] { DeleteDiscount(); });
    connect(b.b_new, &QPushButton::clicked, this, [this] { NewBrand(); });
    connect(b.b_delete, &QPushButton::clicked, this, [this] { DeleteBrand(); });
    connect(s.b_new, &QPushButton::clicked, this, [this] { NewSite(); });
    connect(s.b_delete, &QPushButton::clicked, this, [this] { DeleteSite(); });
    connect(s.b_default, &QPushButton::clicked, this, [this] { DefaultSite(); });
    connect(k.b_new, &QPushButton::clicked, this, [this] { EditCodes(false); });
    connect(k.b_modify, &QPushButton::clicked, this, [this] { EditCodes(true); });
    // Brands and Sites are left out because they are given no log button.
    for (Page p : {Groups, Contacts, Discounts, Codes})
        connect(lists[p].b_log, &QPushButton::clicked, this, [this, p] { ShowLog(p); });

    // This list comes from an interface call that returns a document, not from SQL, so it has its
    // own dataset and stands outside lists. Loops over lists do not reach it and it is closed,
    // reloaded and detached separately.
    m_volm = std::make_unique<TZRpcClientDBDataset>();
    m_volmSource = std::make_unique<TDataSource>();
    m_volmSource->SetDataSet(m_volm.get());
    ts_volm = new QWidget(pages);
    ts_volm->setObjectName(QStringLiteral("ts_volm"));
    tv_volm = AdminGrid(ts_volm, "tv_volm", m_volmSource.get(), {{"CODE", "kód"}});
    connect(tv_volm, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { updateButtons(); });
    b_volm_new = NamedButton(ts_volm, "b_volm_new", 1000045, "Új");
    b_volm_delete = NamedButton(ts_volm, "b_volm_delete", 1000047, "Töröl");
    wspPageLayout(ts_volm, tv_volm, {b_volm_new, b_volm_delete});
    pages->addTab(ts_volm, QStringLiteral("Mercedes paraméterek"));
    // The tab starts hidden and appears when SetVolmPageVisible(true) is called.
    pages->setTabVisible(pages->indexOf(ts_volm), false);
    connect(b_volm_new, &QPushButton::clicked, this, [this] { NewVolm(); });
    connect(b_volm_delete, &QPushButton::clicked, this, [this] { DeleteVolm(); });
    // The Mercedes list is fetched when its tab is opened, which spares the remote call for
    // workers whose tab nobody looks at. The connection is made after the addTab calls, so
    // building the tabs does not trigger it.
    connect(pages, &QTabWidget::currentChanged, this, [this] {
        if (m_pages->currentWidget() == ts_volm)
            ReloadVolm();
    });
    updateButtons();
}

// The grids sit on the tab pages, while the data sources belong to this object and are destroyed
// right after this body. Unlinking them first keeps a grid from holding a pointer to a source that
// is gone.
TworkerSidePages::~TworkerSidePages()
{
    for (TWorkerSideList &l : lists)
        l.grid->SetDataSource(nullptr);
    tv_volm->SetDataSource(nullptr);
}

// The three members are set before the first Reload, because the query takes its parameter from
// m_workerId and updateButtons reads the edit flag. A workerId of 0 leaves the lists empty.
void TworkerSidePages::Open(int workerId, const QString &workerName, bool editing)
{
    m_workerId = workerId;
    m_workerName = workerName;
    m_editing = editing;
    for (int p = 0; p < PageCount; ++p)
        Reload(Page(p));
    // Shown again for the next worker: the page's own activation reads it only on a change.
    if (m_pages->currentWidget() == ts_volm)
        ReloadVolm();
}

// With the id back at 0 and editing off, mayChange is false, so the change buttons and the log
// buttons go grey until the next Open.
void TworkerSidePages::Close()
{
    for (TWorkerSideList &l : lists)
        l.query->Close();
    m_volm->Close();
    m_workerId = 0;
    m_editing = false;
    updateButtons();
}

// Closes the page's query, runs it again for the current worker and focuses the first row whose
// locateField equals locateValue. Without a locateField, or with no match, the focus stays where
// the grid puts it. A failing query is reported and the rest still runs, so the buttons fit the
// list that is left.
void TworkerSidePages::Reload(Page page, const QString &locateField, const QVariant &locateValue)
{
    // The names selected here are the ones the grids and Current ask for, such as CUSTYPE_LINK_ID
    // in ShowLog, so a renamed alias breaks them. Where paramsname yields no name, coalesce falls
    // back to the description. In the contacts query the deleted filter is on the link, not on the
    // person: a deleted person with a live link still appears, marked in the column for it.
    static const char *const sql[PageCount] = {
        "select cl.custype_link_id, cl.custype_id, coalesce(paramsname('CUSTYPE', :langid, c.custype_id), "
        "c.description) name, c.code from custype_link cl, custype c "
        "where c.custype_id = cl.custype_id and cl.deleted is null and cl.cus_link_id = :cuslinkid order by name",
        "select t.cus_link_tree_id, t.priority, l.cus_link_id, l.cus_link_name name, "
        "trim(nvl(l.cus_link_postcode, '')||' '||nvl(l.cus_link_city, '')||' '||nvl(l.cus_link_address, '')) address, "
        "l.deleted, l.phone from cus_link_tree t, cus_link l where l.cus_link_id = t.cus_link_2 and t.deleted is null "
        "and t.cus_link_1 = :cuslinkid order by t.priority",
        "select d.artgroup_id, a.code artgroup_code, coalesce(paramsname('ARTGROUP', :langid, a.artgroup_id), "
        "a.description) name, d.maxdiscount from usr_maxdiscount d, artgroup a "
        "where a.artgroup_id = d.artgroup_id and d.usr_id = :cuslinkid order by a.code",
        "select b.brand_id, n.brand from cus_link_brand b, ncar_brand n where n.brand_id = b.brand_id "
        "and b.cus_link_id = :cuslinkid order by n.brand",
        "select s.site_id, t.site_name, case when s.def_site is not null then 'y' else 'n' end def_site "
        "from cus_link_site s, site t where t.site_id = s.site_id and s.cus_link_id = :cuslinkid order by t.site_name",
        "select n.brand, w.brand_id, w.advisor_code, w.worker_code, w.cds_code, w.counter_code, w.vhc_code "
        "from worker_codes w, ncar_brand n where n.brand_id = w.brand_id and w.cus_link_id = :cuslinkid order by n.brand",
    };
    TWorkerSideList &l = lists[page];
    // Closed before the test on the worker, so with no worker the previous one's rows do not stay
    // on screen.
    l.query->Close();
    if (m_workerId != 0) {
        try {
            l.query->SetSql({QString::fromLatin1(sql[page])});
            SetQueryParam(l.query.get(), QStringLiteral("cuslinkid"), ftInteger, m_workerId);
            // The names of groups in the session's language.
            if (page == Groups || page == Discounts) {
                // The parameter is the active language's index plus one: index 0 is sent as 1,
                // index 2 as 3. Without a language source 1 is used. The other queries have no
                // :langid, hence the test on the page.
                const TZLanguageSource *source = GetLanguageSource();
                SetQueryParam(l.query.get(), QStringLiteral("langid"), ftInteger,
                              source ? source->ActiveLanguage() + 1 : 1);
            }
            l.query->Open();
        } catch (const Exception &e) {
            TZAppEventsList::HandleException(m_record, e);
        }
    }
    if (page == Contacts) {
        // Collects the highest priority in the list so that NewContact can append after it. Rows
        // with 10, 20 and 15 give 20, and the next contact gets 21; an empty list gives 0, and the
        // first contact gets 1. It starts from 0 each time so that the former worker's value is
        // not carried over.
        m_maxPriority = 0;
        for (int row = 0; row < l.grid->RowCount(); ++row)
            m_maxPriority = std::max(m_maxPriority, AdminGridValue(l.grid, row, QStringLiteral("PRIORITY")).toInt());
    }
    // The test for an empty field name sits in the loop condition, so a plain reload compares
    // nothing. The search stops at the first match.
    for (int row = 0; !locateField.isEmpty() && row < l.grid->RowCount(); ++row)
        if (AdminGridValue(l.grid, row, locateField) == locateValue) {
            l.grid->SetFocusedRowIndex(row);
            break;
        }
    // Called outright, because a reload may change the number of rows without a signal that the
    // focused row changed.
    updateButtons();
}

int TworkerSidePages::RowCount(Page page) const
{
    return lists[page].grid->RowCount();
}

// Reads the focused row of the grid, so it makes sense only while the page has rows. Its callers
// first test the row count or a button whose state depends on it.
QVariant TworkerSidePages::Current(Page page, const QString &field) const
{
    return AdminGridValue(lists[page].grid, lists[page].grid->FocusedRowIndex(), field);
}

// Editing alone is not enough: without a worker id there is nothing to attach a new link to.
bool TworkerSidePages::mayChange() const
{
    return m_editing && m_workerId != 0;
}

// Taken from the record page's field at the moment of the call, so a write carries what stands
// there now and not what stood there when the worker was opened.
QString TworkerSidePages::quickCode() const
{
    return m_record->e_quick_loginname->text();
}

// The one place that decides which actions are open. Most handlers start by testing isEnabled on
// their button, so a condition loosened here also loosens what a handler will do, not just how the
// page looks.
void TworkerSidePages::updateButtons()
{
    const bool change = mayChange();
    for (Page p : {Groups, Contacts, Discounts, Brands, Sites}) {
        TWorkerSideList &l = lists[p];
        const bool current = l.grid->FocusedRowIndex() >= 0 && l.grid->RowCount() > 0;
        l.b_new->setEnabled(change);
        // A discount row must also have a nonzero article group, as its delete and modify are
        // addressed by that id. For the other pages a focused row is enough.
        l.b_delete->setEnabled(change && current &&
                               (p != Discounts || Current(Discounts, QStringLiteral("ARTGROUP_ID")).toInt() != 0));
        // Modify needs the same conditions as delete, so it copies the result. The pages without a
        // modify button have a null pointer here.
        if (l.b_modify)
            l.b_modify->setEnabled(l.b_delete->isEnabled());
    }
    lists[Sites].b_default->setEnabled(change && RowCount(Sites) > 0);
    lists[Codes].b_new->setEnabled(change);
    lists[Codes].b_modify->setEnabled(change && RowCount(Codes) > 0);
    // These two logs are kept under the worker's id, so they open even when the list is empty, for
    // example to see entries about removed rows.
    for (Page p : {Discounts, Codes})
        lists[p].b_log->setEnabled(m_workerId != 0);
    // These two logs belong to a single link row, so without a row there is no id to open them by.
    for (Page p : {Groups, Contacts})
        lists[p].b_log->setEnabled(m_workerId != 0 && RowCount(p) > 0);
    b_volm_new->setEnabled(change);
    b_volm_delete->setEnabled(change && tv_volm->RowCount() > 0 && tv_volm->FocusedRowIndex() >= 0);
}

void TworkerSidePages::SetVolmPageVisible(bool visible)
{
    m_pages->setTabVisible(m_pages->indexOf(ts_volm), visible);
}

bool TworkerSidePages::VolmPageVisible() const
{
    return m_pages->isTabVisible(m_pages->indexOf(ts_volm));
}

// Comes from the record page's field, trimmed. An empty result makes ReloadVolm skip the remote
// call.
QString TworkerSidePages::workerGuid() const
{
    return m_record->e_USR_GUID->text().trimmed();
}

// Refills the Mercedes list from the interface call. Without a worker, a GUID, the data module or
// the interface the list just stays closed and empty, with no message.
void TworkerSidePages::ReloadVolm()
{
    m_volm->Close();
    Tdata_mod *dm = Tdata_mod::Instance();
    // The order matters: dm is tested before CheckInterface is called on it, and the interface is
    // confirmed before the call below uses it.
    if (m_workerId != 0 && !workerGuid().isEmpty() && dm && dm->CheckInterface(QStringLiteral("VolmInterface"))) {
        try {
            m_volm->LoadJsonResult(dm->GetAppSession()->Call(QStringLiteral("VolmInterface.get_advisor_volm"),
                                                             {wspDocument({{QStringLiteral("cus_link_guid"), workerGuid()}})}));
        } catch (const Exception &e) {
            TZAppEventsList::HandleException(m_record, e);
        }
    }
    updateButtons();
}

// The caller names the key because the two methods expect the worker's GUID under different ones:
// the insert under cus_link_id, the delete under cus_link_guid. The value is the GUID in both
// cases. A failure is reported here and not passed on, so the callers reload either way and show
// the true state.
void TworkerSidePages::volmCall(const QString &method, const QString &guidKey, const QString &code)
{
    try {
        Tdata_mod::Instance()->GetAppSession()->Call(QStringLiteral("VolmInterface.") + method,
                                                     {wspDocument({{guidKey, workerGuid()}, {QStringLiteral("code"), code}})});
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(m_record, e);
    }
}

void TworkerSidePages::NewVolm()
{
    if (!b_volm_new->isEnabled())
        return;
    Tbase_datas_modul *lookups = Tbase_datas_modul::Instance();
    TDataSource *categories = nullptr;
    // Fetching the categories can throw, so it is caught here and ends the action before the
    // chooser opens. A null list also ends it, as ChooseListRow then returns an empty value and
    // the code below comes out blank.
    try {
        categories = lookups ? lookups->GetVolmServiceCategoryDS() : nullptr;
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(m_record, e);
        return;
    }
    const QVariant chosen = ChooseListRow(m_record, GetLangText(1000281, QStringLiteral("Funkció")), categories,
                                          QStringLiteral("CODE"),
                                          {{QStringLiteral("CODE"), QStringLiteral("Kód")},
                                           {QStringLiteral("DESCRIPTION"), QStringLiteral("Megnevezés")}},
                                          true);
    const QString code = chosen.toString().trimmed();
    if (code.isEmpty())
        return;
    // The worker's functions as they are now, not as the list last showed them.
    ReloadVolm();
    // The duplicate test is made here against the freshly read rows. Both sides are trimmed, so a
    // code padded with blanks by the database still matches the chosen one.
    bool held = false;
    for (int row = 0; row < tv_volm->RowCount(); ++row)
        held = held || AdminGridValue(tv_volm, row, QStringLiteral("CODE")).toString().trimmed() == code;
    if (held)
        AppMessageDlg(QStringLiteral("Van már ilyen kódu funkciója a dolgozónak!"), mtWarning, mbOK);
    else
        volmCall(QStringLiteral("insert_worker_volm"), QStringLiteral("cus_link_id"), code);
    // Runs after the warning as well as after the insert, so the list ends up current in both
    // cases.
    ReloadVolm();
}

void TworkerSidePages::DeleteVolm()
{
    if (!b_volm_delete->isEnabled())
        return;
    volmCall(QStringLiteral("delete_worker_volm"), QStringLiteral("cus_link_guid"),
             AdminGridValue(tv_volm, tv_volm->FocusedRowIndex(), QStringLiteral("CODE")).toString());
    ReloadVolm();
}

// Runs a stored procedure with the given inputs and returns false once an error has been reported.
// The keys of outputs name the output parameters wanted; their values are filled in after the call
// and stay untouched on failure. Callers must therefore test the return value before they read
// outputs.
bool TworkerSidePages::runProc(const QString &name, const QList<QPair<QString, QVariant>> &params,
                               QVariantMap *outputs)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    try {
        TZRpcClientDBStoredProc sp;
        sp.SetSession(dm->GetAppSession());
        sp.SetStoredProcName(name);
        for (const auto &[param, value] : params) {
            // The parameter type follows from the type held in the variant: int goes as integer,
            // double as float, and the rest as string, including an empty variant. Ids must
            // therefore be passed as int, which is why the callers use toInt. Another numeric
            // type, such as qlonglong, would go as a string.
            const TFieldType type = value.typeId() == QMetaType::Int      ? ftInteger
                                    : value.typeId() == QMetaType::Double ? ftFloat
                                                                          : ftString;
            sp.ParamByName(param) = {param, type, qiro::ParamType::Input, value};
        }
        // Output parameters must be declared before ExecProc. They are declared as strings
        // whatever they hold, and the callers convert them.
        if (outputs)
            for (auto it = outputs->begin(); it != outputs->end(); ++it)
                sp.ParamByName(it.key()) = {it.key(), ftString, qiro::ParamType::Output, {}};
        sp.ExecProc();
        if (outputs)
            for (auto it = outputs->begin(); it != outputs->end(); ++it)
                it.value() = sp.ParamByName(it.key()).value;
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(m_record, e);
        return false;
    }
    return true;
}

// The same procedure adds and removes: pdelete is "y" to remove the link and empty to add it.
bool TworkerSidePages::writeGroup(int groupId, bool removing)
{
    return runProc(QStringLiteral("WRITE_CUSTYPE_LINK"),
                   {{QStringLiteral("pCUS_LINK_ID"), m_workerId},
                    {QStringLiteral("pCUSTYPE_ID"), groupId},
                    {QStringLiteral("pquickcode"), quickCode()},
                    {QStringLiteral("pdelete"), removing ? QVariant(QStringLiteral("y")) : QVariant()},
                    {QStringLiteral("pCOMMIT"), QStringLiteral("y")}});
}

// An empty rowId stands for a new link, and an existing CUS_LINK_TREE_ID for a change or removal.
// The current worker is the superior side, pcus_link_1, and the contact the subordinate one.
// Deleting passes an empty priority. Just NewContact asks for outputs.
bool TworkerSidePages::writeContact(const QVariant &rowId, int subordinate, const QVariant &priority, bool removing,
                                    QVariantMap *outputs)
{
    return runProc(QStringLiteral("write_cus_link_tree"),
                   {{QStringLiteral("pCUS_LINK_TREE_ID"), rowId},
                    {QStringLiteral("pcus_link_1"), m_workerId},
                    {QStringLiteral("pcus_link_2"), subordinate},
                    {QStringLiteral("pPRIORITY"), priority},
                    {QStringLiteral("pdelete"), removing ? QVariant(QStringLiteral("y")) : QVariant()},
                    {QStringLiteral("pquickcode"), quickCode()}},
                   outputs);
}

void TworkerSidePages::NewGroup()
{
    if (!mayChange() || !HasRight(QStringLiteral("employers"), true))
        return;
    Tbase_datas_modul *lookups = Tbase_datas_modul::Instance();
    const QVariant group =
        ChooseListRow(m_record, GetLangText(2102197, QStringLiteral("Dolgozócsoportok")),
                      lookups ? lookups->GetCustypeWorkersDS(0, 0, 0) : nullptr, QStringLiteral("CUSTYPE_ID"),
                      {{QStringLiteral("DESCRIPTION"), QStringLiteral("Megnevezés")}});
    // An invalid value means the chooser was cancelled or had no list or row to offer.
    if (!group.isValid())
        return;
    // Reloads by the group type's id, since the id of the new link row is not returned here.
    if (writeGroup(group.toInt(), false))
        Reload(Groups, QStringLiteral("CUSTYPE_ID"), group.toInt());
}

void TworkerSidePages::DeleteGroup()
{
    if (!lists[Groups].b_delete->isEnabled() || !HasRight(QStringLiteral("employers"), true))
        return;
    if (writeGroup(Current(Groups, QStringLiteral("CUSTYPE_ID")).toInt(), true))
        Reload(Groups);
}

void TworkerSidePages::NewContact()
{
    if (!mayChange() || !HasRight(QStringLiteral("employers"), true))
        return;
    QString name;
    // The chooser returns 0 when nobody was picked, and no link is written then.
    const int chosen = ChooseWorker(0, QString(), true, true, &name, nullptr, nullptr, false, true, 0, QString());
    if (chosen == 0)
        return;
    // The key must be in the map before the call, because runProc fetches just the outputs named
    // there.
    QVariantMap out{{QStringLiteral("pduplicated"), QVariant()}};
    // One above the highest priority seen by the last reload puts the new contact at the end of
    // the list.
    if (!writeContact(QVariant(), chosen, m_maxPriority + 1, false, &out))
        return;
    // The procedure itself succeeded here; a non-empty pduplicated says the pair was already
    // linked, so the list has not changed and needs no reload.
    if (!out.value(QStringLiteral("pduplicated")).toString().isEmpty()) {
        wspDuplicate();
        return;
    }
    Reload(Contacts, QStringLiteral("CUS_LINK_ID"), chosen);
    // A foreman's subordinates feed the foremen list.
    if (Tbase_datas_modul *lookups = Tbase_datas_modul::Instance(); lookups && RowCount(Groups) >= 0) {
        // The groups are looked up in the rows already loaded on the Groups page, with no further
        // query.
        TZcxGridDBTableView *groups = lists[Groups].grid;
        for (int row = 0; row < groups->RowCount(); ++row)
            if (AdminGridValue(groups, row, QStringLiteral("CODE")).toString() == QLatin1String("3")) {
                // One matching group is enough, so the loop ends after the first.
                lookups->InvalidateLookupDSAll(QStringLiteral("get_foremen"));
                break;
            }
    }
}

void TworkerSidePages::ModifyContact()
{
    if (!lists[Contacts].b_modify->isEnabled() || !HasRight(QStringLiteral("employers"), true))
        return;
    // Kept in a variable because it is needed twice: for the write, and to find the same row again
    // after the reload, when its position may have moved with the new priority.
    const QVariant subordinate = Current(Contacts, QStringLiteral("CUS_LINK_ID"));
    Tcus_link_contact_frm dialog(m_record, m_workerName, Current(Contacts, QStringLiteral("NAME")).toString(),
                                 Current(Contacts, QStringLiteral("PRIORITY")).toInt());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Only the priority can change in the dialog; the link id and both ends are sent again as they
    // were. An emptied field converts to 0.
    if (writeContact(Current(Contacts, QStringLiteral("CUS_LINK_TREE_ID")).toInt(), subordinate.toInt(),
                     dialog.e_priority->text().trimmed().toInt(), false))
        Reload(Contacts, QStringLiteral("CUS_LINK_ID"), subordinate);
}

void TworkerSidePages::DeleteContact()
{
    // The question comes last, so a user who may not delete is not asked to confirm first.
    if (!lists[Contacts].b_delete->isEnabled() || !HasRight(QStringLiteral("employers"), true) || !wspConfirmDelete())
        return;
    if (writeContact(Current(Contacts, QStringLiteral("CUS_LINK_TREE_ID")).toInt(),
                     Current(Contacts, QStringLiteral("CUS_LINK_ID")).toInt(), QVariant(), true))
        Reload(Contacts);
}

// The dialog does the write itself, so all that is left here is the reload. An article group of 0
// opens it for a new row with a free choice of group; modify hands over the focused row's group
// and value.
void TworkerSidePages::EditDiscount(bool modify)
{
    TWorkerSideList &l = lists[Discounts];
    if (!(modify ? l.b_modify : l.b_new)->isEnabled() || !HasRight(QStringLiteral("employers"), true))
        return;
    Tmaxdiscount_frm dialog(m_record, m_workerId, modify ? Current(Discounts, QStringLiteral("ARTGROUP_ID")).toInt() : 0,
                            modify ? Current(Discounts, QStringLiteral("MAXDISCOUNT")).toDouble() : 0, quickCode());
    if (dialog.exec() != QDialog::Accepted)
        return;
    Reload(Discounts, QStringLiteral("ARTGROUP_ID"), dialog.ArtgroupId());
}

void TworkerSidePages::DeleteDiscount()
{
    if (!lists[Discounts].b_delete->isEnabled() || !HasRight(QStringLiteral("employers"), true))
        return;
    // The same procedure that the discount dialog writes with; here pdelete is "y" and the
    // discount is left empty. The row is identified by worker and article group together.
    if (runProc(QStringLiteral("write_usr_maxdiscount"),
                {{QStringLiteral("pusr_id"), m_workerId},
                 {QStringLiteral("partgroup_id"), Current(Discounts, QStringLiteral("ARTGROUP_ID")).toInt()},
                 {QStringLiteral("pmaxdiscount"), QVariant()},
                 {QStringLiteral("pquickcode"), quickCode()},
                 {QStringLiteral("pdelete"), QStringLiteral("y")}}))
        Reload(Discounts);
}

// Shared by brands and sites, which differ in procedure, parameter, list and field names. keyField
// is used both on the chooser's list and on the page's grid after the reload, so the two must have
// a column of that name.
void TworkerSidePages::newAssignment(Page page, const QString &proc, const QString &param, TDataSource *list,
                                     const QString &caption, const QString &keyField, const QString &listField)
{
    if (!mayChange() || !HasRight(QStringLiteral("employers"), true))
        return;
    const QVariant key = ChooseListRow(m_record, caption, list, keyField, {{listField, caption}});
    // Zero and negative keys are refused as well as a cancelled chooser, since they stand for no
    // real row.
    if (!key.isValid() || key.toInt() <= 0)
        return;
    QVariantMap out{{QStringLiteral("result"), QVariant()}};
    if (!runProc(proc, {{QStringLiteral("pCUS_LINK_ID"), m_workerId},
                        {param, key.toInt()},
                        {QStringLiteral("pquickcode"), quickCode()},
                        {QStringLiteral("pdelete"), QVariant()}},
                 &out))
        return;
    // A nonzero result means the assignment already exists. An empty result converts to 0 and
    // counts as success.
    if (out.value(QStringLiteral("result")).toInt() != 0)
        wspDuplicate();
    else
        Reload(page, keyField, key.toInt());
}

// The counterpart of newAssignment. The key is read from the focused row, and the checks run from
// the button through the right to the question, so a refused action shows no question.
void TworkerSidePages::deleteAssignment(Page page, const QString &proc, const QString &param, const QString &keyField)
{
    if (!lists[page].b_delete->isEnabled() || !HasRight(QStringLiteral("employers"), true) || !wspConfirmDelete())
        return;
    if (runProc(proc, {{QStringLiteral("pCUS_LINK_ID"), m_workerId},
                       {param, Current(page, keyField).toInt()},
                       {QStringLiteral("pquickcode"), quickCode()},
                       {QStringLiteral("pdelete"), QStringLiteral("y")}}))
        Reload(page);
}

void TworkerSidePages::NewBrand()
{
    Tbase_datas_modul *lookups = Tbase_datas_modul::Instance();
    newAssignment(Brands, QStringLiteral("write_cus_link_brand"), QStringLiteral("pBRAND_ID"),
                  lookups ? lookups->GetBrandDS() : nullptr, GetLangText(2102554, QStringLiteral("Márka")),
                  QStringLiteral("BRAND_ID"), QStringLiteral("BRAND"));
}

void TworkerSidePages::DeleteBrand()
{
    deleteAssignment(Brands, QStringLiteral("write_cus_link_brand"), QStringLiteral("pBRAND_ID"), QStringLiteral("BRAND_ID"));
}

void TworkerSidePages::NewSite()
{
    Tbase_datas_modul *lookups = Tbase_datas_modul::Instance();
    newAssignment(Sites, QStringLiteral("write_cus_link_site"), QStringLiteral("psite_id"),
                  lookups ? lookups->GetSiteDS(QString(), QString(), 0) : nullptr,
                  GetLangText(1000101, QStringLiteral("Telephely")), QStringLiteral("SITE_ID"), QStringLiteral("SITE_NAME"));
}

void TworkerSidePages::DeleteSite()
{
    deleteAssignment(Sites, QStringLiteral("write_cus_link_site"), QStringLiteral("pSITE_ID"), QStringLiteral("SITE_ID"));
}

void TworkerSidePages::DefaultSite()
{
    if (!lists[Sites].b_default->isEnabled() || !HasRight(QStringLiteral("employers"), true))
        return;
    const QVariant site = Current(Sites, QStringLiteral("SITE_ID"));
    // The site is kept in a variable so that the reload can focus it again, now marked as the
    // default.
    if (runProc(QStringLiteral("set_default_cus_link_site"),
                {{QStringLiteral("pCUS_LINK_ID"), m_workerId}, {QStringLiteral("pSITE_ID"), site.toInt()}}))
        Reload(Sites, QStringLiteral("SITE_ID"), site);
}

// Mode 0 opens the dialog for a new row and mode 1 for an existing one. A brand found below turns
// a request for a new row into mode 1, so the stored codes come up for editing.
void TworkerSidePages::EditCodes(bool modify)
{
    TWorkerSideList &l = lists[Codes];
    if (!(modify ? l.b_modify : l.b_new)->isEnabled())
        return;
    int brand = modify ? Current(Codes, QStringLiteral("BRAND_ID")).toInt() : 0;
    int mode = modify ? 1 : 0;
    // With no session brand the loop does not run, and with no row for it nothing matches. In both
    // cases brand stays 0 and the dialog opens with no brand handed to it.
    if (!modify) {
        // A row for the session's brand already there is changed rather than doubled.
        const int sessionBrand = Tdata_mod::Instance() ? Tdata_mod::Instance()->CurrentBrandId() : 0;
        for (int row = 0; sessionBrand > 0 && row < l.grid->RowCount(); ++row)
            if (AdminGridValue(l.grid, row, QStringLiteral("BRAND_ID")).toInt() == sessionBrand) {
                brand = sessionBrand;
                mode = 1;
            }
    }
    Tworker_codes_insupd_frm dialog(m_record, m_workerId, brand, quickCode(), mode);
    dialog.exec();
    // Reloads whatever the dialog returned. After a cancel this merely reads the same rows again.
    Reload(Codes, QStringLiteral("BRAND_ID"), brand);
}

// Groups and contacts open the log of the focused link row, with the row's name added to the
// title; discounts and codes open one log for the whole worker. The row count is tested again here
// because Current needs a focused row.
void TworkerSidePages::ShowLog(Page page)
{
    if (m_workerId == 0)
        return;
    switch (page) {
    case Groups:
        // Each group link keeps its own change log.
        if (RowCount(Groups) > 0)
            ShowMixedLog(QStringLiteral("CUSTYPE_LINK"), Current(Groups, QStringLiteral("CUSTYPE_LINK_ID")).toInt(),
                         m_workerName + QStringLiteral(" - ") + Current(Groups, QStringLiteral("NAME")).toString());
        break;
    case Contacts:
        if (RowCount(Contacts) > 0)
            ShowMixedLog(QStringLiteral("CUS_LINK_TREE"), Current(Contacts, QStringLiteral("CUS_LINK_TREE_ID")).toInt(),
                         m_workerName + QStringLiteral(" - ") + Current(Contacts, QStringLiteral("NAME")).toString());
        break;
    case Discounts:
        ShowMixedLog(QStringLiteral("USR_MAXDISCOUNT"), m_workerId, m_workerName);
        break;
    case Codes:
        ShowMixedLog(QStringLiteral("WORKER_CODES"), m_workerId, m_workerName);
        break;
    // Brands and Sites have no log button and end up here.
    default:
        break;
    }
}

// --- Dialogs ---

Tcus_link_contact_frm::Tcus_link_contact_frm(QWidget *owner, const QString &superior, const QString &worker,
                                             int priority)
    : TZForm(owner)
{
    SetName(QStringLiteral("cus_link_contact_frm"));
    setWindowTitle(GetLangText(1011520, QStringLiteral("Dolgozó kapcsolat")));
    e_superior = wspEdit(this, "e_superior");
    e_superior->setText(superior);
    e_superior->setReadOnly(true);
    e_worker = wspEdit(this, "e_worker");
    e_worker->setText(worker);
    e_worker->setReadOnly(true);
    // Six characters match the validator's upper bound of 999999, so the two limits have to be
    // changed together.
    e_priority = wspEdit(this, "e_priority", 6);
    e_priority->setValidator(new QIntValidator(0, 999999, e_priority));
    e_priority->setText(QString::number(priority));
    b_ok = NamedButton(this, "b_ok", 1000035, "Ok");
    b_cancel = NamedButton(this, "b_cancel", 1000036, "Mégsem");
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Felettes"), e_superior);
    form->addRow(QStringLiteral("Dolgozó"), e_worker);
    form->addRow(QStringLiteral("Sorrend"), e_priority);
    AdminDialogLayout(this, form, b_ok, b_cancel);
    connect(b_ok, &QPushButton::clicked, this, [this] { accept(); });
    FinishCreate();
    // The priority is the one field that can be edited; the two names are there for reading.
    e_priority->setFocus();
}

// An artgroupId of 0 means a new discount. The dialog saves by itself in b_okClick, so the caller
// needs just the result and ArtgroupId.
Tmaxdiscount_frm::Tmaxdiscount_frm(QWidget *owner, int workerId, int artgroupId, double discount,
                                   const QString &quickCode)
    : TZForm(owner), m_workerId(workerId), m_quickCode(quickCode)
{
    SetName(QStringLiteral("maxdiscount_frm"));
    setWindowTitle(GetLangText(1011928, QStringLiteral("Cikkcsoportonként max.engedmény")));
    dbc_artgroup = new TZDBLookupComboBox(this);
    dbc_artgroup->SetName(QStringLiteral("dbc_artgroup"));
    dbc_artgroup->SetKeyField(QStringLiteral("ARTGROUP_ID"));
    dbc_artgroup->SetListField(QStringLiteral("DESCRIPTION"));
    // Makes 0 the key for "nothing chosen", which is what b_okClick tests with its check for keys
    // of 0 or less.
    dbc_artgroup->SetNullValue(0);
    if (Tbase_datas_modul *lookups = Tbase_datas_modul::Instance()) {
        // If the list cannot be fetched, the error is reported and the dialog still opens, with no
        // list behind the combo box.
        try {
            dbc_artgroup->SetListSource(lookups->GetArtgroupDS(0, QString(), QString()));
        } catch (const Exception &e) {
            TZAppEventsList::HandleException(this, e);
        }
    }
    dbc_artgroup->SetKeyValue(artgroupId);
    // A row being changed keeps its article group.
    dbc_artgroup->SetEnabled(artgroupId == 0);
    // Six characters just fit the largest value in the form used below, "100.00".
    ce_maxdiscount = wspEdit(this, "ce_maxdiscount", 6);
    ce_maxdiscount->setText(QString::number(discount, 'f', 2));
    b_ok = NamedButton(this, "b_ok", 0, "&Rendben");
    b_cancel = NamedButton(this, "b_cancel", 0, "&Mégsem");
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Cikkcsoport"), dbc_artgroup);
    form->addRow(QStringLiteral("Max. engedmény"), ce_maxdiscount);
    AdminDialogLayout(this, form, b_ok, b_cancel);
    connect(b_ok, &QPushButton::clicked, this, [this] { b_okClick(); });
    FinishCreate();
}

// The list source comes from the shared lookup module and is not owned here, so the combo box lets
// go of it before it is destroyed.
Tmaxdiscount_frm::~Tmaxdiscount_frm()
{
    dbc_artgroup->SetListSource(nullptr);
}

// Gives -1 unless the dialog was accepted, so an unsaved choice cannot be taken for a stored one.
int Tmaxdiscount_frm::ArtgroupId() const
{
    return result() == QDialog::Accepted ? dbc_artgroup->KeyValue().toInt() : -1;
}

void Tmaxdiscount_frm::b_okClick()
{
    bool number = false;
    const double discount = wspNumber(ce_maxdiscount->text(), &number);
    // Pairs each check with its field, so the first one that fails gets the message and the focus.
    // The limits 0 and 100 are themselves allowed: "12,5" passes as 12.5, while "100,5" and an
    // empty field are refused.
    const struct
    {
        bool missing;
        QWidget *field;
    } required[] = {{dbc_artgroup->KeyValue().toInt() <= 0, dbc_artgroup},
                    {!number || discount < 0 || discount > 100, ce_maxdiscount}};
    for (const auto &r : required)
        if (r.missing) {
            AppMessageDlgByID(1004548, mtWarning, mbOK, QStringLiteral("Kérem, töltse ki a kötelező mezőket!"));
            r.field->setFocus();
            return;
        }
    TZRpcClientDBStoredProc sp;
    try {
        sp.SetSession(Tdata_mod::Instance()->GetAppSession());
        sp.SetStoredProcName(QStringLiteral("write_usr_maxdiscount"));
        const QList<std::tuple<const char *, TFieldType, QVariant>> params{
            {"pusr_id", ftInteger, m_workerId},
            {"partgroup_id", ftInteger, dbc_artgroup->KeyValue().toInt()},
            {"pmaxdiscount", ftFloat, discount},
            {"pquickcode", ftString, m_quickCode},
            {"pdelete", ftString, QVariant()}};
        for (const auto &[name, type, value] : params)
            sp.ParamByName(QString::fromLatin1(name)) = {QString::fromLatin1(name), type, qiro::ParamType::Input, value};
        sp.ExecProc();
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
        // Leaving without accept keeps the dialog open, with the input still there for another
        // try.
        return;
    }
    accept();
}

namespace {

// The index ties together e_codes, the form rows and the params array in b_okClick, which must
// keep this order. Index 0 is also used directly for the advisor code and index 2 for the CDS
// code, so an entry inserted in front would shift those rules to the wrong field.
const struct
{
    const char *name, *caption, *column;
} wspCodeFields[5] = {{"e_advisor_code", "Munkafelvevő kód", "ADVISOR_CODE"},
                      {"e_worker_code", "Szerelő kód", "WORKER_CODE"},
                      {"e_cds_code", "CDS ügyintéző kód", "CDS_CODE"},
                      {"e_counter_code", "Pulti eladó kód", "COUNTER_CODE"},
                      {"e_vhc_code", "Jármű ügyintéző kód", "VHC_CODE"}};

} // namespace

// Mode 0 is for a new row, mode 1 for a change with the brand fixed, and mode 2 for reading only.
// The stored codes are not passed in; brandChanged reads them for the brand that is set.
Tworker_codes_insupd_frm::Tworker_codes_insupd_frm(QWidget *owner, int workerId, int brandId,
                                                   const QString &quickCode, int mode)
    : TZForm(owner), m_workerId(workerId), m_quickCode(quickCode)
{
    SetName(QStringLiteral("worker_codes_insupd_frm"));
    setWindowTitle(GetLangText(2102474, QStringLiteral("Ügyintéző és dolgozó kódok")));
    dbc_brand = new TZDBLookupComboBox(this);
    dbc_brand->SetName(QStringLiteral("dbc_brand"));
    dbc_brand->SetKeyField(QStringLiteral("BRAND_ID"));
    dbc_brand->SetListField(QStringLiteral("BRAND"));
    dbc_brand->SetNullValue(0);
    if (Tbase_datas_modul *lookups = Tbase_datas_modul::Instance())
        dbc_brand->SetListSource(lookups->GetBrandDS());
    auto *form = new QFormLayout;
    // Kept because showBrandFields shows and hides whole rows, label included, through the form
    // layout.
    m_form = form;
    form->addRow(QStringLiteral("Márka"), dbc_brand);
    for (int i = 0; i < 5; ++i) {
        e_codes[i] = wspEdit(this, wspCodeFields[i].name, 20);
        form->addRow(QString::fromUtf8(wspCodeFields[i].caption), e_codes[i]);
        if (i == 0) {
            l_xfi = new QLabel(QStringLiteral("alkatrész értékesítő/használt autó értékesítő"), this);
            l_xfi->setObjectName(QStringLiteral("l_xfi"));
            form->addRow(QString(), l_xfi);
        }
    }
    b_ok = NamedButton(this, "b_ok", 1000148, "&Rendben");
    b_cancel = NamedButton(this, "b_cancel", 0, "&Mégsem");
    AdminDialogLayout(this, form, b_ok, b_cancel);
    // Connected before SetKeyValue below, so that the change it signals already reaches
    // brandChanged and loads the stored codes. Connected later, a dialog opened for a change would
    // miss that signal.
    connect(dbc_brand, &TZDBLookupControl::OnKeyValueChanged, this, [this] { brandChanged(); });
    connect(b_ok, &QPushButton::clicked, this, [this] { b_okClick(); });
    // An existing row keeps its brand, since brand and worker together identify it. In mode 0 a
    // brand given by the caller can be changed just by users with the right; with brandId 0 the
    // choice is open.
    const bool brandFixed =
        mode != 0 || (brandId > 0 && !HasRight(QStringLiteral("modify_system_brand"), false));
    // Where the main window keeps the brand out of sight, the codes are the session brand's.
    const TMainForm *main = TMainForm::Instance();
    // A missing main window or brand field counts as shown. isVisibleTo asks whether the field
    // would be visible if the main window were, so a minimised window does not count as hiding it.
    const bool brandShown = !main || !main->e_brand || main->e_brand->isVisibleTo(main);
    form->setRowVisible(dbc_brand, brandShown);
    Tdata_mod *dm = Tdata_mod::Instance();
    dbc_brand->SetKeyValue(brandShown || !dm ? brandId : dm->CurrentBrandId());
    dbc_brand->SetSoftDisabled(brandFixed);
    // Called outright as well, for the case where the key set above equals the one already there
    // and no change is signalled.
    showBrandFields();
    if (mode == 2) {
        for (TZEdit *e : e_codes)
            e->setReadOnly(true);
        b_ok->setEnabled(false);
    }
    FinishCreate();
}

Tworker_codes_insupd_frm::~Tworker_codes_insupd_frm()
{
    dbc_brand->SetListSource(nullptr);
}

// Sets the rows that depend on the chosen brand. It hides them without clearing: the text of a
// hidden field stays and is still sent when b_okClick saves.
void Tworker_codes_insupd_frm::showBrandFields()
{
    // The CDS advisor code belongs to FORD alone.
    const bool ford = dbc_brand->KeyValue().toInt() > 0 && dbc_brand->Text().trimmed().toUpper() == QLatin1String("FORD");
    m_form->setRowVisible(e_codes[2], ford);
    Tdata_mod *dm = Tdata_mod::Instance();
    // The hint needs the brand, the system flag and the interface together. dm is tested before it
    // is used.
    m_form->setRowVisible(l_xfi, ford && dm && dm->GetSysParamFlag(QStringLiteral("ford_xfi_active")) &&
                                     dm->CheckInterface(QStringLiteral("ford_xfi_interface")));
}

void Tworker_codes_insupd_frm::brandChanged()
{
    // Cleared first, so the former brand's codes do not remain under a brand that has no row yet.
    // Codes typed but not saved are lost when the brand changes.
    for (TZEdit *e : e_codes)
        e->clear();
    showBrandFields();
    const int brand = dbc_brand->KeyValue().toInt();
    if (brand <= 0 || !Tdata_mod::Instance())
        return;
    try {
        TZRpcClientDBQuery q;
        q.SetSession(Tdata_mod::Instance()->GetAppSession());
        q.SetSql({QStringLiteral("select * from worker_codes where cus_link_id = :pcuslink and brand_id = :pbrand")});
        SetQueryParam(&q, QStringLiteral("pcuslink"), ftInteger, m_workerId);
        SetQueryParam(&q, QStringLiteral("pbrand"), ftInteger, brand);
        q.Open();
        // With no row for this worker and brand the loop does not start and the fields stay blank,
        // ready for new codes.
        for (int i = 0; !q.IsEmpty() && i < 5; ++i)
            e_codes[i]->setText(q.FieldByName(QString::fromLatin1(wspCodeFields[i].column))->AsString());
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
}

// Checks the brand, then the advisor code's length, then that no other worker has the codes, and
// writes only when these pass. Each failed check puts the focus on its field and leaves the dialog
// open.
void Tworker_codes_insupd_frm::b_okClick()
{
    const int brand = dbc_brand->KeyValue().toInt();
    if (brand <= 0) {
        // Also where the brand is not shown: no codes are kept without one.
        AppMessageDlg(FormatB(GetLangText(2205198, QStringLiteral("%s kötelező!")), {QStringLiteral("Márka")}),
                      mtWarning, mbOK);
        dbc_brand->setFocus();
        return;
    }
    const bool ford = dbc_brand->Text().toUpper() == QLatin1String("FORD");
    const QString advisor = e_codes[0]->text().trimmed();
    // For FORD the advisor code may be left empty, but if given it must have exactly 6 characters:
    // "AB123" with its 5 is refused. Other brands have no length rule here beyond the edit's limit
    // of 20.
    if (ford && !advisor.isEmpty() && advisor.size() != 6) {
        AppMessageDlg(FormatB(GetLangText(2102475, QStringLiteral("GWE azononosító kód %d karakter kell legyen !")), {6}),
                      mtWarning, mbOK);
        e_codes[0]->setFocus();
        return;
    }
    Tdata_mod *dm = Tdata_mod::Instance();
    try {
        // Looks for another worker with the same code in the same column under the same brand; the
        // worker's own row is excluded by :pid. If worker 9 has "A1" as WORKER_CODE for brand 2,
        // worker 7 cannot take it there, but may under brand 3 or as COUNTER_CODE. The loop ends
        // before the write begins, so a clash in the last field leaves nothing half saved.
        for (int i = 0; i < 5; ++i) {
            const QString code = e_codes[i]->text().trimmed();
            // Blank codes may repeat between workers, so they are not checked.
            if (code.isEmpty())
                continue;
            TZRpcClientDBQuery q;
            q.SetSession(dm->GetAppSession());
            // A column name cannot be a bound parameter, so it is filled in from the fixed
            // wspCodeFields table, while the typed code goes in as a parameter.
            q.SetSql({QStringLiteral("select l.cus_link_name from worker_codes w, cus_link l where l.cus_link_id = "
                                     "w.cus_link_id and w.brand_id = :pbrand_id and w.%1 = :pCODE and w.cus_link_id <> :pid")
                          .arg(QString::fromLatin1(wspCodeFields[i].column).toLower())});
            SetQueryParam(&q, QStringLiteral("pbrand_id"), ftInteger, brand);
            SetQueryParam(&q, QStringLiteral("pCODE"), ftString, code);
            SetQueryParam(&q, QStringLiteral("pid"), ftInteger, m_workerId);
            q.Open();
            if (!q.IsEmpty()) {
                AppMessageDlg(FormatB(GetLangText(-30107, QStringLiteral("Van már ilyen adat: %s - %s!")),
                                      {QString::fromUtf8(wspCodeFields[i].caption),
                                       q.FieldByName(QStringLiteral("cus_link_name"))->AsString()}),
                              mtWarning, mbOK);
                e_codes[i]->setFocus();
                return;
            }
        }
        TZRpcClientDBStoredProc sp;
        sp.SetSession(dm->GetAppSession());
        sp.SetStoredProcName(QStringLiteral("write_worker_codes"));
        // Same order as wspCodeFields, as both are read by the same index below.
        const char *params[] = {"pADVISOR_CODE", "pWORKER_CODE", "pCDS_CODE", "pCOUNTER_CODE", "pVHC_CODE"};
        sp.ParamByName(QStringLiteral("pCUS_LINK_ID")) = {QStringLiteral("pCUS_LINK_ID"), ftInteger,
                                                          qiro::ParamType::Input, m_workerId};
        sp.ParamByName(QStringLiteral("pBRAND_ID")) = {QStringLiteral("pBRAND_ID"), ftInteger, qiro::ParamType::Input,
                                                       brand};
        // All five codes are sent, blank and hidden ones included, so the call carries the full
        // set and not just the changed ones.
        for (int i = 0; i < 5; ++i)
            sp.ParamByName(QString::fromLatin1(params[i])) = {QString::fromLatin1(params[i]), ftString,
                                                              qiro::ParamType::Input, e_codes[i]->text().trimmed()};
        sp.ParamByName(QStringLiteral("pquickcode")) = {QStringLiteral("pquickcode"), ftString, qiro::ParamType::Input,
                                                        m_quickCode};
        sp.ExecProc();
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
        return;
    }
    accept();
}

// Shows a modal list of the given columns and returns keyField of the focused row. An invalid
// QVariant means there was no list, the dialog was cancelled or no row had the focus, so callers
// must test for it before using the key. The list stays the caller's.
QVariant ChooseListRow(QWidget *owner, const QString &caption, TDataSource *list, const QString &keyField,
                       const QList<QPair<QString, QString>> &columns, bool sortFirst)
{
    if (!list || !list->DataSet())
        return QVariant();
    TZForm dialog(owner);
    dialog.SetName(QStringLiteral("list_chooser_frm"));
    dialog.setWindowTitle(caption);
    auto *grid = new TZcxGridDBTableView(&dialog);
    grid->setObjectName(QStringLiteral("tv_list"));
    // Cells are not editable here, which leaves the double click free to accept the row.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (const auto &[field, title] : columns) {
        TZcxGridDBColumn *c = grid->CreateColumn();
        c->SetFieldName(field);
        c->SetCaption(title);
        if (sortFirst && c->Index() == 0)
            c->SetSortOrder(qiro::grid::SortOrder::Ascending);
    }
    grid->SetDataSource(list);
    auto *ok = NamedButton(&dialog, "b_ok", GetLangText(1000035, QStringLiteral("Ok")));
    auto *cancel = NamedButton(&dialog, "b_cancel", GetLangText(1000036, QStringLiteral("Mégsem")));
    auto *body = new QVBoxLayout;
    body->addWidget(grid);
    AdminDialogLayout(&dialog, body, ok, cancel);
    QObject::connect(ok, &QPushButton::clicked, &dialog, [&dialog] { dialog.accept(); });
    QObject::connect(grid, &QAbstractItemView::doubleClicked, &dialog, [&dialog] { dialog.accept(); });
    dialog.resize(360, 320);
    dialog.FinishCreate();
    const bool chosen = dialog.exec() == QDialog::Accepted && grid->FocusedRowIndex() >= 0;
    // The key has to be read before the grid is detached, as the rows are gone from it afterwards.
    const QVariant key = chosen ? AdminGridValue(grid, grid->FocusedRowIndex(), keyField) : QVariant();
    // The list outlives this local dialog, so the grid is unlinked from it before both are
    // destroyed on return.
    grid->SetDataSource(nullptr);
    return key;
}
