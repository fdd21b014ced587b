/*
 * Searches the worker records of the own company, lists them in a grid and opens one on a second
 * tab; the same form also works as a chooser that hands one worker back. The filter controls feed
 * ReFresh, which builds and runs the query, and qrySearchAfterScroll then copies the row into the
 * m_current members and sets the buttons. A changed filter closes the query and enables
 * btn_search, whose enabled state tells the other methods that the list is stale. m_suppress holds
 * back both handlers while code fills the filters or reloads. ShowWorkerRegister and ChooseWorker
 * create and run the form.
 */
#include "admin/worker.h"

#include "shell/neighbourservices.h"

#include "admin/userhistory.h"
#include "admin/workerabridgement.h"
#include "admin/workerrecord.h"
#include "admin/workersidepages.h"
#include "base/format.h"
#include "base/langtext.h"
#include "controls/controlhelpers.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zcaptionctrls.h"
#include "controls/lookuphelpers.h"
#include "controls/zdbchecklist.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "framework/appevents.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/filterbuilders.h"
#include "shell/gridexportprint.h"
#include "shell/lookupadapters.h"
#include "shell/mainform.h"
#include "rpc/memtable.h"
#include "shell/savedsearch.h"
#include "shell/moduleopeners.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Placeholder logins of accounts still being set up begin with this.
const QString WorkerTempLogin = QStringLiteral("TEMP_USERNAME");

// One grid column: the query alias it shows and its caption.
struct WorkerColumn
{
    const char *field;
    const char *caption;
    // True for an alias that gives 'Y' or 'N', shown as a check box instead of text.
    bool check;
};

// Each field must be an alias or column of the select list in ReFresh, so a new column here needs
// its counterpart there. The grid's columns are created in this order.
const WorkerColumn workerColumns[] = {
    {"NAME", "Név", false},
    {"ADDR", "Cím", false},
    {"PHONE", "Telefon", false},
    {"LOGIN_NAME", "Felhasználói név", false},
    {"POSITION", "Beosztás", false},
    {"enabled_indicator", "Eng.", true},
    {"deleted_indicator", "Törölt", true},
    {"BEGIN_STATE", "Státusz kezdete", false},
    {"END_STATE", "Státusz vége", false},
    {"CUS_LINK_POSTCODE", "Irányítószám", false},
    {"CUS_LINK_CITY", "Város", false},
    {"CUS_LINK_ADDRESS", "Cím", false},
    {"CUS_LINK_PHONE", "Telefon", false},
    {"CUS_LINK_MOBILE", "Mobil", false},
    {"CUS_LINK_FAX", "Fax", false},
    {"CUS_LINK_EMAIL", "E-mail", false},
    {"SERIAL_CARDCODE", "Kártya kód", false},
    {"USR_GUID", "Egyedi azonosító(GUID)", false},
};

// Hands a caught exception to the application's handler, so that a failed database call is
// reported and the form stays usable.
void workerShowError(QObject *sender, const Exception &e)
{
    TZAppEventsList::HandleException(sender, e);
}

// A maxLength of 0 leaves the control's own limit in place.
TZEdit *workerEdit(QWidget *parent, const char *name, int maxLength = 0)
{
    auto *e = new TZEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

TZButton *workerButton(QWidget *parent, const char *name, int textId, const char *caption)
{
    auto *b = new TZButton(GetLangText(textId, QString::fromUtf8(caption)), parent);
    b->setObjectName(QString::fromLatin1(name));
    // Push buttons in a dialog are auto-default, so Enter could press whichever has the focus.
    // Switching that off leaves Enter to the button made default explicitly, btn_search or b_ok.
    b->setAutoDefault(false);
    return b;
}

} // namespace

// The order matters: the query and its data source come first because the grid is bound to them,
// then the tab widget, the two pages and the bottom buttons, and last the reset of the filters,
// which touches controls from all of these.
Tworker_frm::Tworker_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("worker_frm"));
    setWindowTitle(GetLangText(1002136, QStringLiteral("Dolgozók / Felhasználók")));
    m_qrySearch = std::make_unique<TZRpcClientDBQuery>();
    if (Tdata_mod *dm = Tdata_mod::Instance())
        m_qrySearch->SetSession(dm->GetAppSession());
    m_dsSearch = std::make_unique<TDataSource>();
    m_dsSearch->SetDataSet(m_qrySearch.get());
    m_qrySearch->AfterScroll = [this](TDataSet *) { qrySearchAfterScroll(); };

    // Created before the search page, because buildSearchPage installs this form as the grid's
    // event filter and eventFilter reads pc_main on every call.
    pc_main = new QTabWidget(this);
    pc_main->setObjectName(QStringLiteral("pc_main"));
    buildSearchPage();
    ts_worker_data = new TworkerRecordPage(this);
    showMobilityPage();
    pc_main->addTab(ts_worker_search, GetLangText(1002137, QStringLiteral("Dolgozó keresés")));
    pc_main->addTab(ts_worker_data, GetLangText(1002138, QStringLiteral("Dolgozó adatok")));
    // The record page is reached only through New, Modify or a double click.
    pc_main->tabBar()->installEventFilter(this);
    pc_main->installEventFilter(this);
    // Connected only after both tabs were added: adding the first tab already emits
    // currentChanged, and backToSearch is meant for a return from the record page.
    connect(pc_main, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 0)
            backToSearch();
    });

    b_ok = workerButton(this, "b_ok", 1000035, "Ok");
    b_ok->setVisible(false);
    b_close = workerButton(this, "b_close", 1000037, "Close");
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(b_ok);
    bottom->addWidget(b_close);
    connect(b_ok, &QPushButton::clicked, this, [this] {
        if (b_ok->isEnabled())
            done(QDialog::Accepted);
    });
    connect(b_close, &QPushButton::clicked, this, [this] {
        // The CRM's user lists are read again on their next use: they follow what was changed here.
        if (Tcrm_Data_Mod *crm = Tcrm_Data_Mod::Instance())
            for (TDataSet *list : {static_cast<TDataSet *>(crm->m_users), static_cast<TDataSet *>(crm->m_all_user)})
                if (list)
                    list->Close();
        reject();
    });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pc_main, 1);
    layout->addLayout(bottom);
    resize(1000, 620);
    // Also brings the buttons to their starting state: the call ends in e_searchnameChange, which
    // enables the search and disables everything that needs a row. It must follow the creation of
    // b_ok, which is among the disabled buttons.
    b_criteria_deleteClick();
    FinishCreate();
}

Tworker_frm::~Tworker_frm()
{
    // The handler captures this form. Without the reset, a scroll raised while the members are
    // being destroyed could call into a form that is already partly gone.
    m_qrySearch->AfterScroll = nullptr;
}

// Fills the combo boxes before their signals are connected, so that loading the lists does not
// count as a change of the filters.
void Tworker_frm::buildSearchPage()
{
    ts_worker_search = new QWidget(this);
    ts_worker_search->setObjectName(QStringLiteral("ts_worker_search"));
    QWidget *p = ts_worker_search;
    e_searchname = workerEdit(p, "e_searchname");
    e_principal = workerEdit(p, "e_principal");
    dbcmb_search_custype = new QComboBox(p);
    dbcmb_search_custype->setObjectName(QStringLiteral("dbcmb_search_custype"));
    sme_search_postcode = workerEdit(p, "sme_search_postcode", 10);
    sme_search_domiciliation = workerEdit(p, "sme_search_domiciliation");
    e_search_address = workerEdit(p, "e_search_address", 50);
    e_position = workerEdit(p, "e_position");
    dbc_site = new TZDBCheckComboBox(p);
    dbc_site->setObjectName(QStringLiteral("dbc_site"));
    dbc_site->SetKeyField(QStringLiteral("SITE_ID"));
    dbc_site->SetListField(QStringLiteral("SITE_NAME"));
    dbc_site->SetExclusiveSelect(false);
    cb_onlyuser = new TZCheckBox(GetLangText(1002139, QStringLiteral("Csak felhasználók")), p);
    cb_onlyuser->setObjectName(QStringLiteral("cb_onlyuser"));
    cb_partname = new TZCheckBox(GetLangText(1002140, QStringLiteral("Résznév szerint")), p);
    cb_partname->setObjectName(QStringLiteral("cb_partname"));
    cb_deleted = new TZCheckBox(GetLangText(1002120, QStringLiteral("Töröltek is")), p);
    cb_deleted->setObjectName(QStringLiteral("cb_deleted"));
    btn_search = workerButton(p, "btn_search", 1000038, "Keres");
    b_criteria_delete = workerButton(p, "b_criteria_delete", 2102015, "Feltételek törlése");
    b_criteria = workerButton(p, "b_criteria", 1002286, "Feltételek...");
    b_criteria_save = workerButton(p, "b_criteria_save", 2102014, "Feltételek mentése");
    b_criteria_save->setEnabled(false);
    b_customer_list = workerButton(p, "b_customer_list", 1000934, "Listáz");
    b_customer_list->setEnabled(false);
    connect(b_customer_list, &QPushButton::clicked, this,
            [this] { ShowGridExportPrint(this, tv_worker, windowTitle(), QString(), true, true); });
    B_new_rec = workerButton(p, "B_new_rec", 1000032, "New");
    b_mod_rec = workerButton(p, "b_mod_rec", 1000033, "Modify");
    b_del_rec = workerButton(p, "b_del_rec", 1000141, "Töröl");
    btn_abridgement = workerButton(p, "btn_abridgement", 1010616, "Összevezetés");
    btnHistory = workerButton(p, "btnHistory", 4000297, "Eseménynapló");
    // The barcode cards of the workers the search shows.
    btn_barcode = workerButton(p, "btn_barcode", 6300002, "Vonalkód lista");
    // The barcode list is offered only where the installation prints barcodes for workers.
    {
        Tdata_mod *dm = Tdata_mod::Instance();
        btn_barcode->setVisible(dm && dm->GetSysParamFlag(QStringLiteral("workform_print_barcode")));
    }
    connect(btn_barcode, &TZButton::clicked, this,
            [this] { TNeighbourServices::PrintWorkerBarcodeList(this, m_qrySearch.get()); });
    // The entries read m_currentId and m_currentName when they are picked, not when the menu is
    // built, so they follow the focused row. With no current worker they do nothing.
    auto *histories = new QMenu(btnHistory);
    histories->addAction(GetLangText(4000298, QStringLiteral("Dolgozók / Felhasználók változás naplója")), this, [this] {
        if (m_currentId != 0)
            ShowUserHistory(this, m_currentId, m_currentName);
    });
    histories->addAction(GetLangText(4000299, QStringLiteral("Dolgozók / Felhasználók összevezetés naplója")), this,
                         [this] {
                             if (m_currentId != 0)
                                 ShowUserHistoryConcatenation(this, m_currentId, m_currentName);
                         });
    histories->addAction(GetLangText(4000302, QStringLiteral("Dolgozók / Felhasználók bejelentkezés napló")), this,
                         [this] {
                             if (m_currentId != 0)
                                 ShowUserHistoryLogins(this, m_currentId, m_currentName);
                         });
    // The worker's event log is the CRM area's.
    histories->addAction(GetLangText(1000298, QStringLiteral("Dolgozók / Felhasználók bizonylatai")), this, [this] {
        if (m_currentId != 0)
            TModuleOpeners::Call(this, QStringLiteral("ShowWorkerEvents"), {m_currentId, m_currentName},
                                 QStringLiteral("crm"));
    });
    btnHistory->setMenu(histories);

    // The worker groups of the cached list, "none" first.
    dbcmb_search_custype->addItem(QString(), QVariantList{0, 0});
    if (Tbase_datas_modul *lookups = Tbase_datas_modul::Instance()) {
        try {
            if (TDataSource *groups = lookups->GetCustypeWorkersDS(0, 0, 0); groups && groups->DataSet()) {
                TDataSet *ds = groups->DataSet();
                // If one of the three fields is missing, the loop below does not run and the list
                // keeps only its empty entry. Each entry carries the pair of id and code that
                // SelectedGroupId and SelectedGroupCode read back.
                const TField *id = ds->FindField(QStringLiteral("CUSTYPE_ID"));
                const TField *code = ds->FindField(QStringLiteral("CODE"));
                const TField *text = ds->FindField(QStringLiteral("DESCRIPTION"));
                for (int row = 0; id && code && text && row < ds->RecordCount(); ++row)
                    dbcmb_search_custype->addItem(ds->ValueAt(row, text).toString(),
                                                  QVariantList{ds->ValueAt(row, id).toInt(),
                                                               ds->ValueAt(row, code).toInt()});
            }
        } catch (const Exception &e) {
            workerShowError(this, e);
        }
    }

    auto label = [p](int id, const char *text, QWidget *buddy) {
        auto *l = new TZLabel(GetLangText(id, QString::fromUtf8(text)), p);
        l->setBuddy(buddy);
        return l;
    };
    auto *filters = new QGridLayout;
    filters->addWidget(label(1001037, "Név", e_searchname), 0, 0);
    filters->addWidget(e_searchname, 0, 1);
    filters->addWidget(label(1001032, "Felettes", e_principal), 0, 2);
    filters->addWidget(e_principal, 0, 3);
    filters->addWidget(label(1002201, "Dolgozó csop.", dbcmb_search_custype), 0, 4);
    filters->addWidget(dbcmb_search_custype, 0, 5);
    filters->addWidget(label(1005104, "Irányítószám", sme_search_postcode), 1, 0);
    btn_search_postcode = workerButton(p, "btn_search_postcode", 0, "...");
    btn_search_city = workerButton(p, "btn_search_city", 0, "...");
    const auto withButton = [p](QWidget *edit, QWidget *button) {
        auto *box = new QWidget(p);
        auto *row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        // The chooser button takes its room beside the field, not out of the field's text.
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00000000")) + 12);
        row->addWidget(edit, 1);
        row->addWidget(button);
        return box;
    };
    filters->addWidget(withButton(sme_search_postcode, btn_search_postcode), 1, 1);
    filters->addWidget(label(1000164, "Város", sme_search_domiciliation), 1, 2);
    filters->addWidget(withButton(sme_search_domiciliation, btn_search_city), 1, 3);
    filters->addWidget(label(1000160, "Cím", e_search_address), 1, 4);
    filters->addWidget(e_search_address, 1, 5);
    filters->addWidget(label(1001031, "Position", e_position), 2, 0);
    filters->addWidget(e_position, 2, 1);
    auto *siteLabel = label(1000101, "Telephely", dbc_site);
    filters->addWidget(siteLabel, 3, 0);
    filters->addWidget(dbc_site, 3, 1);
    {
        TMainForm *main = TMainForm::Instance();
        const bool siteShown = main && main->e_site && !main->e_site->isHidden();
        // Hiding the control also switches the site filter off, as ReFresh skips it when it is
        // hidden.
        dbc_site->setVisible(siteShown);
        siteLabel->setVisible(siteShown);
        Tbase_datas_modul *lookups = Tbase_datas_modul::Instance();
        Tdata_mod *dm = Tdata_mod::Instance();
        if (siteShown && lookups && dm) {
            try {
                dbc_site->SetListSource(lookups->GetSiteDS(QString(), QString(), 0));
                OpenLookupListQuiet(dbc_site);
                // The search starts out limited to the current site; the user can tick others.
                CheckComboSelectKeys(dbc_site, QString::number(dm->CurrentSiteId()), QStringLiteral(","), true);
            } catch (const Exception &e) {
                workerShowError(this, e);
            }
        }
    }
    auto *checks = new QHBoxLayout;
    checks->addWidget(cb_onlyuser);
    checks->addWidget(cb_partname);
    checks->addWidget(cb_deleted);
    checks->addStretch(1);
    checks->addWidget(b_criteria);
    checks->addWidget(b_criteria_save);
    checks->addWidget(b_criteria_delete);
    checks->addWidget(btn_search);
    filters->addLayout(checks, 2, 2, 1, 4);

    tv_worker = new TZcxGridDBTableView(p);
    tv_worker->setObjectName(QStringLiteral("tv_worker"));
    tv_worker->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (const WorkerColumn &c : workerColumns) {
        TZcxGridDBColumn *column = tv_worker->CreateColumn();
        column->SetFieldName(QString::fromLatin1(c.field));
        column->SetCaption(QString::fromUtf8(c.caption));
        if (c.check)
            column->SetPropertiesClassName(QStringLiteral("TcxCheckBoxProperties"));
    }
    tv_worker->SetDataSource(m_dsSearch.get());
    tv_worker->installEventFilter(this);
    // In choose mode a double click accepts the row, otherwise it opens the row for editing. A row
    // marked as deleted has b_mod_rec disabled and so does not open.
    connect(tv_worker, &QAbstractItemView::doubleClicked, this, [this] {
        if (m_chooseMode) {
            if (b_ok->isEnabled())
                done(QDialog::Accepted);
        } else if (b_mod_rec->isEnabled()) {
            B_new_recClick(true);
        }
    });

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(B_new_rec);
    buttons->addWidget(b_mod_rec);
    buttons->addWidget(b_del_rec);
    buttons->addWidget(btn_abridgement);
    buttons->addWidget(btnHistory);
    buttons->addWidget(btn_barcode);
    buttons->addWidget(b_customer_list);
    buttons->addStretch(1);

    auto *layout = new QVBoxLayout(p);
    layout->addLayout(filters);
    layout->addWidget(tv_worker, 1);
    layout->addLayout(buttons);

    // textChanged also fires when code sets the text, which is why such code raises m_suppress
    // first. The postcode and superior fields below use textEdited, which fires for the user's
    // typing only.
    for (TZEdit *e : {e_searchname, sme_search_domiciliation, e_search_address, e_position})
        connect(e, &QLineEdit::textChanged, this, [this] { e_searchnameChange(); });
    connect(sme_search_postcode, &QLineEdit::textEdited, this, [this] { postcodeEdited(); });
    connect(e_principal, &QLineEdit::textEdited, this, [this] {
        // A typed superior replaces the one the picker was given.
        m_superiorId = 0;
        e_searchnameChange();
    });
    for (TZCheckBox *c : {cb_onlyuser, cb_partname, cb_deleted})
        connect(c, &QCheckBox::toggled, this, [this] { e_searchnameChange(); });
    ClearOnDelete(this, {dbcmb_search_custype});
    connect(dbc_site, &TZCustomDBLookupComboBox::OnCloseUp, this, [this] { e_searchnameChange(); });
    connect(dbcmb_search_custype, &QComboBox::currentIndexChanged, this, [this] {
        // The group of code 190 is no site's: every site is unticked.
        if (SelectedGroupCode() == 190)
            qiro::CheckComboOf(dbc_site).ClearChecked();
        // Runs even while m_suppress is set, so a group selected by a saved set or by
        // SetChooseMode updates the page too.
        showMobilityPage();
        if (!m_suppress)
            e_searchnameChange();
    });
    connect(btn_search, &QPushButton::clicked, this, [this] { btn_searchClick(); });
    connect(b_criteria_delete, &QPushButton::clicked, this, [this] { b_criteria_deleteClick(); });
    // The chosen postcode, or city, goes into its filter.
    for (const bool byPostcode : {true, false})
        connect(byPostcode ? btn_search_postcode : btn_search_city, &QPushButton::clicked, this, [this, byPostcode] {
            QString postcode = sme_search_postcode->text().trimmed(), city = sme_search_domiciliation->text().trimmed();
            if (!ChooseFromPostcodeRegister(this, postcode, city, byPostcode))
                return;
            (byPostcode ? sme_search_postcode : sme_search_domiciliation)->setText(byPostcode ? postcode : city);
            // Needed for the postcode: setText does not emit textEdited, the one signal that field
            // is connected to, so the old result would otherwise stay open beside a new filter.
            e_searchnameChange();
        });
    connect(b_criteria, &QPushButton::clicked, this, [this] { b_criteriaClick(); });
    connect(b_criteria_save, &QPushButton::clicked, this, [this] { b_criteria_saveClick(); });
    connect(B_new_rec, &QPushButton::clicked, this, [this] { B_new_recClick(false); });
    connect(b_mod_rec, &QPushButton::clicked, this, [this] { B_new_recClick(true); });
    connect(b_del_rec, &QPushButton::clicked, this, [this] { b_del_recClick(); });
    connect(btn_abridgement, &QPushButton::clicked, this, [this] { btn_abridgementClick(); });
}

// Empty without a data module; postcodeEdited then follows the same rule as for HU.
QString Tworker_frm::LocalityVersion() const
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->LocalityVersion() : QString();
}

// Item data is the list {id, code}. With nothing selected the list is empty and value(0) converts
// to 0, the same result as the empty first entry gives.
int Tworker_frm::SelectedGroupId() const
{
    return dbcmb_search_custype->currentData().toList().value(0).toInt();
}

// The code is what the program's rules compare with (3, 190 or a preset group), while the id is
// what the query binds and a saved set stores.
int Tworker_frm::SelectedGroupCode() const
{
    return dbcmb_search_custype->currentData().toList().value(1).toInt();
}

// Starts at 1 to pass over the empty entry, whose code is 0. A code that is not in the list leaves
// the selection as it was; updateOk then keeps b_ok disabled in choose mode, since the selected
// code differs from the preset one.
void Tworker_frm::SelectGroupByCode(int code)
{
    for (int i = 1; i < dbcmb_search_custype->count(); ++i)
        if (dbcmb_search_custype->itemData(i).toList().value(1).toInt() == code) {
            dbcmb_search_custype->setCurrentIndex(i);
            return;
        }
}

// Turns the form into a chooser; called before the form is shown. A preset group or search text is
// searched for at once, so that NeedsShowing can judge the result. With neither, the user starts
// the search, even if a superior was given.
void Tworker_frm::SetChooseMode(int groupCode, const QString &searchText, bool allowInsert, bool allowModify,
                                bool onlyUsers, int superiorId, const QString &superiorName)
{
    m_chooseMode = true;
    b_ok->setVisible(true);
    // Setting the fields would otherwise run e_searchnameChange for each of them.
    m_suppress = true;
    // setText does not emit textEdited, so the handler that zeroes m_superiorId on typing is not
    // triggered here.
    e_principal->setText(superiorName);
    m_superiorId = superiorId;
    e_principal->setEnabled(superiorId <= 0);
    if (superiorId == 0)
        e_searchname->setText(searchText);
    if (onlyUsers) {
        cb_onlyuser->setChecked(true);
        // Disabling the box fixes the condition: applyCriteria and b_criteria_deleteClick change
        // it only while it is enabled.
        cb_onlyuser->setEnabled(false);
    }
    // The caller's permission is not enough by itself: the user also needs the "employers" right
    // to insert or modify.
    const bool employers = HasRight(QStringLiteral("employers"), false);
    m_mayInsert = allowInsert && employers;
    m_mayModify = allowModify && employers;
    B_new_rec->setEnabled(m_mayInsert);
    m_presetGroupCode = groupCode;
    if (groupCode != 0)
        SelectGroupByCode(groupCode);
    m_suppress = false;
    const bool given = groupCode != 0 || !searchText.isEmpty();
    btn_search->setEnabled(!given);
    btn_search->setDefault(!given);
    if (given) {
        // Remembers that the search came from a given text. A preset group alone leaves it false,
        // so the form is then shown even if just one worker is found.
        m_searchedByText = !searchText.isEmpty();
        ReFresh();
    }
}

// Decides whether ChooseWorker can skip the dialog. It can when the given text found exactly one
// worker: one row is returned without asking, while no row or two rows bring up the form. A search
// that failed left the query closed, so the form is shown then as well.
bool Tworker_frm::NeedsShowing(bool alwaysShow) const
{
    if (alwaysShow)
        return true;
    return !(m_searched && m_searchedByText && m_qrySearch->Active() && m_qrySearch->RecordCount() == 1);
}

// Collects tables, conditions and bind values side by side, one group for each filter in use,
// joins them into one statement and runs it. Afterwards it returns to the worker that was current
// before, if that one is still listed, and refreshes the buttons.
void Tworker_frm::ReFresh()
{
    QStringList tables{QStringLiteral("usr u"), QStringLiteral("cus_link l")};
    QStringList conditions;
    qiro::Params params;
    // Creates a parameter at its first use and overwrites its value afterwards, so psort stays one
    // parameter even if several filters bind it. Bind a name only together with SQL that contains
    // it, because the copying loop below looks each one up in the query.
    auto bind = [&params](const QString &name, const QVariant &value, TFieldType type = ftString) {
        qiro::Param *p = params.findParam(name);
        if (!p)
            p = &params.createParam(name, type, qiro::ParamType::Input);
        p->value = value;
    };
    const bool part = cb_partname->isChecked();
    // Put in front of a pattern when part of a name is enough. With "pest" as the city, the
    // pattern is '%'||...||'%' and finds Budapest; without the lead, the value must begin with the
    // text.
    const QString lead = part ? QStringLiteral("'%'||") : QString();
    // This also drops workers without a usr row: the outer join gives them a null login_name, and
    // a comparison with null is not true. The 13 is the length of TEMP_USERNAME.
    if (cb_onlyuser->isChecked())
        conditions << QStringLiteral("substr(u.login_name, 1, 13) <> 'TEMP_USERNAME'");
    // isHidden rather than isVisible: SetChooseMode searches before the form is shown, when no
    // child counts as visible yet, and the site filter must apply then too.
    if (!dbc_site->isHidden()) {
        QString sites;
        const qiro::CheckComboOfUnhidden siteChecks(dbc_site);
        BuildLookupFunctionFilter(QStringLiteral("is_cus_link_site"), sites, QStringLiteral("l.cus_link_id"), nullptr,
                                  &siteChecks, 0);
        if (!sites.isEmpty())
            conditions << sites;
    }
    if (!cb_deleted->isChecked())
        conditions << QStringLiteral("l.deleted is null");
    if (!e_searchname->text().isEmpty()) {
        conditions << QStringLiteral("l.nls_name like %1hungstr(:pname)||'%'").arg(lead);
        bind(QStringLiteral("pname"), e_searchname->text());
    }
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString sort = dm ? dm->CurrentLanguageData().language_nls_sort : QString();
    const struct
    {
        TZEdit *edit;
        const char *column;
        const char *param;
    } likes[] = {{sme_search_postcode, "l.cus_link_postcode", "ppostcode"},
                 {sme_search_domiciliation, "l.cus_link_city", "pcity"},
                 {e_search_address, "l.cus_link_address", "paddress"},
                 {e_position, "l.position", "pposition"}};
    for (const auto &l : likes) {
        if (l.edit->text().isEmpty())
            continue;
        // Both sides go through nls_upper with the sort of the current language, so case does not
        // matter and accented letters are treated by that language's rules.
        conditions << QStringLiteral("nls_upper(%1, 'nls_sort = '||:psort) like %2nls_upper(:%3, 'nls_sort = '||:psort)||'%'")
                          .arg(QString::fromLatin1(l.column), lead, QString::fromLatin1(l.param));
        bind(QString::fromLatin1(l.param), l.edit->text());
        bind(QStringLiteral("psort"), sort);
    }
    // With a superior given by id, the worker is found by that id and the superior is listed too,
    // provided at least one undeleted tree row starts from them. A typed name goes to the other
    // branch, which matches superiors by name and lists only the workers linked below them.
    if (m_superiorId > 0) {
        tables << QStringLiteral("cus_link_tree ct");
        conditions << QStringLiteral("( l.cus_link_id = ct.cus_link_2 or l.cus_link_id = :psuperior ) and "
                                     "ct.cus_link_1 = :psuperior and ct.deleted is null");
        bind(QStringLiteral("psuperior"), m_superiorId, ftInteger);
    } else if (!e_principal->text().isEmpty()) {
        tables << QStringLiteral("cus_link_tree ct") << QStringLiteral("cus_link l1");
        // Starts as the typed text, so the filter still has a value when there is no data module
        // to convert it.
        QString converted = e_principal->text();
        if (dm)
            dm->ConvertNlsText(e_principal->text(), converted);
        conditions << QStringLiteral("l.cus_link_id = ct.cus_link_2 and ct.cus_link_1 = l1.cus_link_id and "
                                     "ct.deleted is null and l1.nls_name like %1hungstr(:pprincipal)||'%'")
                          .arg(lead);
        bind(QStringLiteral("pprincipal"), converted);
    }
    // The empty entry has id 0 and adds no condition. Links that are marked as deleted do not
    // count as membership.
    if (const int group = SelectedGroupId(); group > 0) {
        tables << QStringLiteral("custype_link ctl");
        conditions << QStringLiteral("ctl.deleted is null and ctl.custype_id = :pcustype and "
                                     "l.cus_link_id = ctl.cus_link_id");
        bind(QStringLiteral("pcustype"), group, ftInteger);
    }
    // Only the own company's people are workers.
    bind(QStringLiteral("pdolg_cus"), dm ? dm->DolgCus() : 0, ftInteger);

    // distinct is needed because the tree tables can repeat a worker: a superior with three links
    // would appear three times. The outer join keeps workers without a usr row, and a placeholder
    // login is shown as empty. Workers found in quick_user are left out, and members of the group
    // tested by is_user_member_of_sp_lev_1_grp are listed only if the user given by get_aktusr_id
    // is a member as well.
    QStringList sql{
        QStringLiteral("select distinct l.cus_link_id, l.begin_state, l.end_state, l.signature_id, "
                       "l.cus_link_name name, l.cus_title_id, l.position,"),
        QStringLiteral("  decode(l.deleted, null, 'N', 'Y') deleted_indicator, "
                       "decode(l.enabled, null, 'N', 'Y') enabled_indicator,"),
        QStringLiteral("  trim(l.cus_link_postcode||' '||l.cus_link_city) city, l.cus_link_address address,"),
        QStringLiteral("  trim(l.cus_link_postcode||' '||l.cus_link_city||' '||l.cus_link_address) addr, l.deleted,"),
        QStringLiteral("  decode(substr(u.login_name, 1, 13), 'TEMP_USERNAME', null, u.login_name) login_name, "
                       "l.enabled,"),
        QStringLiteral("  l.phone||l.pmobil phone, l.cus_link_postcode, l.cus_link_city, l.cus_link_address,"),
        QStringLiteral("  l.phone cus_link_phone, l.pmobil cus_link_mobile, l.pfax cus_link_fax, "
                       "l.e_mail cus_link_email, l.gwe_user_id,"),
        QStringLiteral("  l.serial_cardcode, l.cus_link_guid usr_guid"),
        QStringLiteral("from ") + tables.join(QStringLiteral(", ")),
        QStringLiteral("where u.usr_id(+) = l.cus_link_id and l.cus_id = :pdolg_cus"),
        QStringLiteral("  and not exists (select 1 from quick_user q where q.quick_usr_id = l.cus_link_id)"),
        QStringLiteral("  and (zsm_qiro.is_user_member_of_sp_lev_1_grp(get_aktusr_id) > 0 or "
                       "zsm_qiro.is_user_member_of_sp_lev_1_grp(l.cus_link_id) = 0)"),
    };
    for (const QString &c : conditions)
        sql << QStringLiteral("  and ") + c;
    sql << QStringLiteral("order by name");

    // Closing and opening can raise AfterScroll. The handler would then overwrite m_currentId with
    // the first row's worker, and the Locate below could no longer return to the earlier one.
    m_suppress = true;
    try {
        m_qrySearch->Close();
        m_qrySearch->SetSql(sql);
        for (const qiro::Param &p : params) {
            qiro::Param *target = m_qrySearch->ParamByName(p.name);
            target->dataType = p.dataType;
            target->value = p.value;
        }
        m_qrySearch->Open();
    } catch (const Exception &e) {
        m_suppress = false;
        workerShowError(this, e);
        return;
    }
    m_searched = true;
    // The earlier worker may have dropped out of the result, for example after being marked as
    // deleted while deleted ones are not listed. The list then starts at its first row.
    if (m_currentId != 0 &&
        !m_qrySearch->Locate(QStringLiteral("CUS_LINK_ID"), m_currentId, 0))
        m_currentId = 0;
    if (m_currentId == 0)
        m_qrySearch->First();
    // A grid without a focused row reports a negative index, which becomes row 0; a valid focus is
    // kept.
    tv_worker->SetFocusedRowIndex(std::max(0, tv_worker->FocusedRowIndex()));
    m_suppress = false;
    btn_search->setEnabled(false);
    btn_search->setDefault(false);
    // The scrolls during loading were suppressed, so the current worker and the buttons are
    // brought up to date here. m_suppress must already be false, or the call returns at once.
    qrySearchAfterScroll();
}

// The one place that fills the m_current members from the query. An empty result sets the id to 0
// and clears the texts, so values of an earlier row never remain beside it.
void Tworker_frm::qrySearchAfterScroll()
{
    if (m_suppress || !m_qrySearch->Active())
        return;
    const bool empty = m_qrySearch->IsEmpty();
    const int id = empty ? 0 : m_qrySearch->FieldByName(QStringLiteral("CUS_LINK_ID"))->AsInteger();
    const bool deleted =
        !empty && !m_qrySearch->FieldByName(QStringLiteral("DELETED"))->AsString().isEmpty();
    // A worker marked as deleted cannot be modified but can be restored: b_del_rec stays enabled
    // for such a row and changes its caption below.
    b_mod_rec->setEnabled(m_mayModify && id != 0 && !deleted);
    b_del_rec->setEnabled(m_mayModify && id != 0);
    btnHistory->setEnabled(!empty);
    btn_barcode->setEnabled(!empty);
    b_customer_list->setEnabled(!empty);
    btn_abridgement->setEnabled(m_mayModify && id != 0);
    b_del_rec->setText(deleted ? GetLangText(1000143, QStringLiteral("Visszaállít"))
                               : GetLangText(1000141, QStringLiteral("Töröl")));
    m_currentId = id;
    m_currentName = empty ? QString() : m_qrySearch->FieldByName(QStringLiteral("NAME"))->AsString();
    m_currentPostcodeCity = empty ? QString() : m_qrySearch->FieldByName(QStringLiteral("CITY"))->AsString();
    m_currentAddress = empty ? QString() : m_qrySearch->FieldByName(QStringLiteral("ADDRESS"))->AsString();
    m_currentGuid = empty ? QString() : m_qrySearch->FieldByName(QStringLiteral("USR_GUID"))->AsString();
    updateOk();
}

// b_ok needs choose mode, a current worker and an open result. If the caller preset a group, that
// group must also still be selected: after switching to another one the user can browse but not
// accept.
void Tworker_frm::updateOk()
{
    const bool ok = m_chooseMode && m_currentId != 0 && m_qrySearch->Active() &&
                    (m_presetGroupCode == 0 || SelectedGroupCode() == m_presetGroupCode);
    b_ok->setEnabled(ok);
    b_ok->setDefault(ok);
}

// Run on each change of a filter. The result no longer matches the filters, so it is closed and
// every button that acts on a row is disabled until the next search. m_currentId is kept, so that
// ReFresh can return to the same worker.
void Tworker_frm::e_searchnameChange()
{
    if (m_suppress)
        return;
    // An enabled btn_search is read elsewhere as "the list is stale", by B_new_recClick,
    // viewRecord, backToSearch and keyPressEvent, so it must not be enabled for other reasons.
    btn_search->setEnabled(true);
    btn_search->setDefault(true);
    B_new_rec->setEnabled(m_mayInsert);
    for (TZButton *b : {b_mod_rec, b_del_rec, btn_abridgement, btnHistory, btn_barcode, b_customer_list,
                        b_criteria_save, b_ok})
        b->setEnabled(false);
    m_qrySearch->Close();
    m_searched = false;
}

// Keeps digits only and moves on to the city once the postcode is complete.
void Tworker_frm::postcodeEdited()
{
    QString text = sme_search_postcode->text();
    QString digits;
    for (const QChar c : text)
        if (c.isDigit())
            digits += c;
    // Typing "10a5" leaves "105". setText does not emit textEdited, so this does not call the
    // method again.
    if (digits != text)
        sme_search_postcode->setText(digits);
    const QString locality = LocalityVersion();
    // Five digits for CZ and SK, four otherwise. "11000" moves the focus in CZ, "1052" in HU or
    // with no known locality; for any other locality the length is not taken as a sign of
    // completeness and the focus stays.
    const int full = locality == QLatin1String("CZ") || locality == QLatin1String("SK") ? 5 : 4;
    if (digits.size() == full && (locality.isEmpty() || locality == QLatin1String("HU") || full == 5))
        sme_search_domiciliation->setFocus();
    e_searchnameChange();
}

// The one place that enables b_criteria_save: a set can be saved after a search the user started,
// until a filter is changed.
void Tworker_frm::btn_searchClick()
{
    m_searchedByText = false;
    ReFresh();
    b_criteria_save->setEnabled(true);
    tv_worker->setFocus();
}

namespace {
// Identifies this window's sets. Saving, loading and the default set must use the same number, or
// they no longer find each other's data.
constexpr int WorkerCriteriaForm = 110;
} // namespace

// A set keeps the name (10), postcode (20), city (30), address (40), superior (50), the
// three check boxes (60 deleted too, 70 part of the name, 80 users only), the worker
// group (90, -1 for none) and the grid's layout (500).
void Tworker_frm::b_criteria_saveClick()
{
    Tssc_saveform form(this);
    form.Set_formid(WorkerCriteriaForm, QString());
    // The numbers are the keys by which applyCriteria reads the values back. Giving one a new
    // meaning would misread sets that are already saved.
    form.add_str(10, e_searchname->text());
    form.add_str(20, sme_search_postcode->text());
    form.add_str(30, sme_search_domiciliation->text());
    form.add_str(40, e_search_address->text());
    form.add_str(50, e_principal->text());
    form.add_checkbox(60, cb_deleted->isChecked(), false);
    form.add_checkbox(70, cb_partname->isChecked(), false);
    form.add_checkbox(80, cb_onlyuser->isChecked(), false);
    // Stores the group's id, not its position in the list, so the set still fits when the list
    // changes.
    form.add_int(90, SelectedGroupId() > 0 ? SelectedGroupId() : -1);
    form.add_grid_layout(500, tv_worker);
    form.exec();
}

// Fills the filters from a loaded set but does not search. Values the caller of the chooser fixed,
// a superior's id or the locked "users only" box, are left alone.
void Tworker_frm::applyCriteria(Tsscload_frm *form)
{
    // Held until all fields are set, so the one e_searchnameChange at the end replaces a call for
    // each field.
    m_suppress = true;
    e_searchname->setText(form->get_str(10));
    sme_search_postcode->setText(form->get_str(20));
    sme_search_domiciliation->setText(form->get_str(30));
    e_search_address->setText(form->get_str(40));
    // A superior the picker was given stays.
    if (m_superiorId <= 0)
        e_principal->setText(form->get_str(50));
    cb_deleted->setChecked(form->get_bool(60, false));
    cb_partname->setChecked(form->get_bool(70, false));
    if (cb_onlyuser->isEnabled())
        cb_onlyuser->setChecked(form->get_bool(80, false));
    const int group = form->get_int(90, -1);
    // Stays 0, the empty entry, when the set has no group (-1) or its group is no longer in the
    // list.
    int index = 0;
    for (int i = 1; group > 0 && i < dbcmb_search_custype->count(); ++i)
        if (dbcmb_search_custype->itemData(i).toList().value(0).toInt() == group)
            index = i;
    dbcmb_search_custype->setCurrentIndex(index);
    TZMemTable layout;
    form->load_layout_table(500, &layout);
    // A set without a stored layout leaves the grid's columns as they are.
    if (!layout.IsEmpty())
        Tsscload_frm::ssc_apply_view_layout(tv_worker, &layout);
    m_suppress = false;
    e_searchnameChange();
}

void Tworker_frm::b_criteriaClick()
{
    Tsscload_frm form(this);
    form.Set_formid(WorkerCriteriaForm);
    if (form.exec() == QDialog::Accepted)
        applyCriteria(&form);
}

// Called by ShowWorkerRegister only; the chooser starts from its caller's criteria instead.
void Tworker_frm::LoadDefaultCriteria()
{
    LoadDefaultSavedSearchSet(this, WorkerCriteriaForm, [this](Tsscload_frm &form) { applyCriteria(&form); });
}

// Empties the filters but keeps what a chooser's caller fixed: a superior given by id and a locked
// cb_onlyuser. The constructor also uses it to set the starting state.
void Tworker_frm::b_criteria_deleteClick()
{
    m_suppress = true;
    for (TZEdit *e : {e_searchname, sme_search_postcode, sme_search_domiciliation, e_search_address, e_position})
        e->clear();
    if (m_superiorId <= 0)
        e_principal->clear();
    dbcmb_search_custype->setCurrentIndex(0);
    cb_partname->setChecked(false);
    cb_deleted->setChecked(false);
    if (cb_onlyuser->isEnabled())
        cb_onlyuser->setChecked(false);
    m_suppress = false;
    e_searchnameChange();
}

// Switches the deleted mark instead of removing the row: an unmarked worker is marked, a marked
// one is restored. The record lock is taken after the confirmation, so it is not held while the
// question is open, and it is released on both the success and the error path.
void Tworker_frm::b_del_recClick()
{
    if (!b_del_rec->isEnabled() || m_currentId == 0)
        return;
    if (!HasRight(QStringLiteral("employers"), true))
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool deleted = !m_qrySearch->FieldByName(QStringLiteral("DELETED"))->AsString().isEmpty();
    const int answer =
        deleted ? AppMessageDlgByID(1001095, mtConfirmation, mbYes | mbNo,
                                    QStringLiteral("Biztos, hogy visszavonja a rekord törlését?"))
                : AppMessageDlgByID(1001094, mtConfirmation, mbYes | mbNo,
                                    QStringLiteral("Biztos, hogy törlésre jelöli a rekordot?"));
    if (answer != mrYes || !dm)
        return;
    // A copy, because ReFresh can change m_currentId, and lock, update and unlock must all concern
    // the same record.
    const int id = m_currentId;
    if (!dm->LockRecord(QStringLiteral("CUS_LINK"), id, QStringLiteral("%1 (%2)").arg(m_currentName).arg(id),
                        GetLangText(1011093, QStringLiteral("The record is locked by another user!"))))
        return;
    try {
        TZRpcClientDBQuery q;
        q.SetSession(dm->GetAppSession());
        q.SetSql({QStringLiteral("update cus_link set deleted = :pDELETED, "
                                 "record_modify_user_name = :pRECORD_MODIFY_USER_NAME,"),
                  QStringLiteral("  record_modify_date = sysdate, record_modify_site_code = self_sitecode()"),
                  QStringLiteral("where cus_link_id = :pCUS_LINK_ID")});
        // 'y' marks the worker as deleted and a null value restores it, matching the "l.deleted is
        // null" condition in ReFresh.
        q.ParamByName(QStringLiteral("pDELETED"))->value = deleted ? QVariant() : QVariant(QStringLiteral("y"));
        // Set explicitly because a null value carries no type of its own.
        q.ParamByName(QStringLiteral("pDELETED"))->dataType = ftString;
        q.ParamByName(QStringLiteral("pRECORD_MODIFY_USER_NAME"))->value = dm->LoggedUserData().displayname;
        q.ParamByName(QStringLiteral("pRECORD_MODIFY_USER_NAME"))->dataType = ftString;
        q.ParamByName(QStringLiteral("pCUS_LINK_ID"))->value = id;
        q.ParamByName(QStringLiteral("pCUS_LINK_ID"))->dataType = ftInteger;
        q.ExecSQL();
    } catch (const Exception &e) {
        // Released before the message is shown, so the record does not stay locked while the
        // message waits for the user.
        dm->UnlockRecord(QStringLiteral("CUS_LINK"), id);
        workerShowError(this, e);
        ReFresh();
        return;
    }
    dm->UnlockRecord(QStringLiteral("CUS_LINK"), id);
    ReFresh();
}

// Opens the record page for a new worker or for editing the current one. For editing it checks the
// state of the list but not that of b_mod_rec; the double click and Ctrl+Enter test the button
// themselves, which is what keeps deleted rows out.
void Tworker_frm::B_new_recClick(bool modify)
{
    if (!HasRight(QStringLiteral("employers"), true))
        return;
    if (!modify && !B_new_rec->isEnabled())
        return;
    // An enabled btn_search means the filters changed since the last search, so the current worker
    // may no longer belong to them.
    if (modify && (btn_search->isEnabled() || !m_qrySearch->Active() || m_qrySearch->IsEmpty()))
        return;
    // Id 0 with false starts a new record, an id with true edits it; viewRecord passes an id with
    // false to show it only.
    ts_worker_data->Enter(modify ? m_currentId : 0, modify);
    pc_main->setCurrentWidget(ts_worker_data);
}

// Runs whenever the search tab becomes current and drops an edit still open on the record page.
// The focus goes to the name filter if a search is due, otherwise to the grid.
void Tworker_frm::backToSearch()
{
    ts_worker_data->CancelEdit(false);
    if (btn_search->isEnabled())
        e_searchname->setFocus();
    else
        tv_worker->setFocus();
}

// Shows the current worker without editing. With a stale or empty list it does nothing, so the
// search page stays in front.
void Tworker_frm::viewRecord()
{
    if (btn_search->isEnabled() || !m_qrySearch->Active() || m_qrySearch->IsEmpty() || m_currentId == 0)
        return;
    ts_worker_data->Enter(m_currentId, false);
    pc_main->setCurrentWidget(ts_worker_data);
}

// The list is read again only if the merge reports success, since the merge can change which
// workers are listed.
void Tworker_frm::btn_abridgementClick()
{
    if (m_currentId == 0 || !btn_abridgement->isEnabled())
        return;
    if (ShowWorkerAbridgement(this, m_currentId))
        ReFresh();
}

bool Tworker_frm::eventFilter(QObject *watched, QEvent *event)
{
    // The record tab shows the current worker for viewing, and only over a fresh list
    // with rows (a stale list is no longer what the search page says).
    if (watched == pc_main->tabBar() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (pc_main->tabBar()->tabAt(mouse->pos()) == 1 && pc_main->currentIndex() != 1) {
            // viewRecord may refuse, so the press is swallowed in either case; passed on, it would
            // let the tab bar switch the page by itself. A press on the search tab is not caught
            // and reaches backToSearch through currentChanged.
            viewRecord();
            return true;
        }
    }
    // The tab widget's own keys for the next and the previous page take the same way.
    if (watched == pc_main && event->type() == QEvent::KeyPress && pc_main->currentIndex() == 0) {
        auto *key = static_cast<QKeyEvent *>(event);
        // There are just two pages, so the keys for forward and backward both lead to the record
        // page from here.
        if ((key->modifiers() & Qt::ControlModifier) &&
            (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_PageDown ||
             key->key() == Qt::Key_PageUp)) {
            viewRecord();
            return true;
        }
    }
    // Each shortcut tests the enabled state of its button, so the keyboard cannot do more than the
    // mouse could.
    if (watched == tv_worker && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Insert && B_new_rec->isEnabled()) {
            B_new_recClick(false);
            return true;
        }
        if (key->key() == Qt::Key_Delete && b_del_rec->isEnabled()) {
            b_del_recClick();
            return true;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            // Tested before the plain Enter below, so that Ctrl+Enter edits the row in choose mode
            // as well instead of accepting it.
            if ((key->modifiers() & Qt::ControlModifier) && b_mod_rec->isEnabled()) {
                B_new_recClick(true);
                return true;
            }
            if (m_chooseMode && b_ok->isEnabled()) {
                done(QDialog::Accepted);
                return true;
            }
        }
    }
    return TZForm::eventFilter(watched, event);
}

void Tworker_frm::keyPressEvent(QKeyEvent *event)
{
    // On the record page, Page Down goes to the next worker and Page Up to the previous one.
    if (pc_main->currentWidget() == ts_worker_data &&
        (event->key() == Qt::Key_PageDown || event->key() == Qt::Key_PageUp)) {
        ts_worker_data->Step(event->key() == Qt::Key_PageDown ? 1 : -1);
        return;
    }
    // Returns before the base class, so the dialog's own handling of Enter does not press a
    // default button as well. When the list is up to date, the key is passed on.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && btn_search->isEnabled() &&
        pc_main->currentWidget() == ts_worker_search) {
        btn_searchClick();
        return;
    }
    TZForm::keyPressEvent(event);
}

void Tworker_frm::showMobilityPage()
{
    // The mobility-services functions are kept where the server has the module; with the
    // XENTRY interface alone, for the group of code 3.
    Tdata_mod *dm = Tdata_mod::Instance();
    // Without a record page or data module there is nothing to set, so an early call is harmless.
    if (!ts_worker_data || !dm)
        return;
    ts_worker_data->sidePages->SetVolmPageVisible(
        dm->CheckInterface(QStringLiteral("VolmInterface")) ||
        (dm->CheckInterface(QStringLiteral("MercedesXentryDmsInterface")) && SelectedGroupCode() == 3));
}

// Drops an open edit and closes the card reader before the base class handles the close.
void Tworker_frm::closeEvent(QCloseEvent *event)
{
    ts_worker_data->CancelEdit(false);
    ts_worker_data->CloseCardReader();
    TZForm::closeEvent(event);
}

// Opens the form for maintaining the workers, without choose mode. Without an owner the active
// window becomes the parent.
void ShowWorkerRegister(QWidget *owner)
{
    Tworker_frm form(owner ? owner : QApplication::activeWindow());
    form.LoadDefaultCriteria();
    form.ShowModal();
    // Runs however the dialog ended, so no edit is open when the form is destroyed.
    form.ts_worker_data->CancelEdit(false);
}

// Returns the chosen worker's id, or 0 if the user lacks the rights, cancels or has no current
// worker. If the search text finds exactly one worker and alwaysShow is false, that one is
// returned without showing the form.
int ChooseWorker(int groupCode, const QString &searchText, bool allowInsert, bool allowModify, QString *name,
                 QString *postcodeCity, QString *address, bool onlyUsers, bool alwaysShow, int superiorId,
                 const QString &superiorName)
{
    // Cleared first, so that each return of 0 leaves them empty. Any of the three pointers may be
    // null.
    for (QString *out : {name, postcodeCity, address})
        if (out)
            out->clear();
    // One of the four rights is enough to choose; inserting and modifying are decided separately
    // in SetChooseMode.
    if (!HasAnyRight({QStringLiteral("customer_view"), QStringLiteral("customer_editing"),
                      QStringLiteral("employers_view"), QStringLiteral("employers")})) {
        HasRight(QStringLiteral("customer_view"), true);
        return 0;
    }
    Tworker_frm form(QApplication::activeWindow());
    form.SetChooseMode(groupCode, searchText, allowInsert, allowModify, onlyUsers, superiorId, superiorName);
    // Stays true when the form is not shown: the single worker found then counts as chosen.
    bool chosen = true;
    if (form.NeedsShowing(alwaysShow))
        chosen = form.ShowModal() == QDialog::Accepted;
    // The edit is dropped first; the m_current members survive the closing of the dialog, so the
    // result is read from the form afterwards.
    form.ts_worker_data->CancelEdit(false);
    if (!chosen || form.CurrentWorkerId() == 0)
        return 0;
    if (name)
        *name = form.CurrentName();
    if (postcodeCity)
        *postcodeCity = form.CurrentPostcodeCity();
    if (address)
        *address = form.CurrentAddress();
    return form.CurrentWorkerId();
}
