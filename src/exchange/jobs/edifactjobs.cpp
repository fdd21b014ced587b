/*
 * Shows the server's EDIFACT import jobs in a modal window, filtered by file kind, date interval
 * and state, with the log of the current job below the list. A bit mask ties the parts together:
 * openers pass one for the usable kinds and one for the ticked kinds, and the window builds masks
 * again for a new import and for the user's profile. Search() fills the list and disables the
 * search button; a changed filter goes through SearchClear(), which empties the list and enables
 * it again. Moving to another row loads that job's log from the server.
 */
#include "exchange/jobs/edifactjobs.h"
#include "base/datetext.h"

#include "base/langtext.h"
#include "controls/lookuphelpers.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdateintervaledit.h"
#include "controls/zdbchecklist.h"
#include "controls/zgrid.h"
#include "exchange/common/exchangeservices.h"
#include "exchange/core/edifactjobtext.h"
#include "exchange/jobs/jobshelpers.h"
#include "framework/appevents.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/basedatasmodul.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "vehiclesales/common/vhcsalesservices.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>

using qiro::exchange::RowText;

namespace {

const QString Section = QStringLiteral("EDIFACT");
// Name of the calculated column holding the job description; it is filled in OnCalcFields and is
// not part of the server's reply.
const QString ShownField = QStringLiteral("options_shown");
// Adds up to 125. Bit 2 is left out because it is no kind of its own: it marks a full rather than
// an amending parts import and has no check box.
constexpr int AllKinds = 1 | 4 | 8 | 16 | 32 | 64;

TZCheckBox *kindBox(QWidget *parent, const char *name, const QString &caption)
{
    auto *box = new TZCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// The job query takes ticks as text: "Y" for a ticked box, an empty string otherwise.
QString flag(const TZCheckBox *box)
{
    return box->isChecked() ? QStringLiteral("Y") : QString();
}

} // namespace

// enabledKinds decides which kind boxes can be used, checkedKinds which start ticked; for example
// 96 (32 | 64) ticks VISTA and vehicle billing. A checkedKinds of 0 means no preset: the ticks
// then come from the user's profile. The original argument is kept in m_checkedArgument because
// done() stores the ticks only for windows opened without a preset.
Tserver_jobs_frm::Tserver_jobs_frm(QWidget *owner, int enabledKinds, int checkedKinds)
    : TZForm(owner), m_checkedArgument(checkedKinds)
{
    SetName(QStringLiteral("server_jobs_frm"));
    setWindowTitle(GetLangText(1010888, QStringLiteral("edifact importok log")));
    m_list = std::make_unique<TZRpcClientDBDataset>();
    m_list->SetOwner(this);
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_list.get());

    de_interval = new TZDateIntervalEdit(this);
    de_interval->setObjectName(QStringLiteral("de_interval"));
    cb_parts = kindBox(this, "cb_parts", GetLangText(0, QStringLiteral("PARTS( cikkszámok )")));
    rg_parts = new TZRadioGroup(this);
    rg_parts->setObjectName(QStringLiteral("rg_parts"));
    rg_parts->setTitle(GetLangText(0, QStringLiteral("Cikkszám import")));
    // The order matters: index 0 is read as the full import and index 1 as the amendment, in the
    // masks, the job query and the description captions.
    rg_parts->SetItems({QStringLiteral("Teljes"), QStringLiteral("Módosítás")});
    rg_parts->SetItemIndex(1);
    cb_labour = kindBox(this, "cb_labour", GetLangText(0, QStringLiteral("LABOUR( Munkaszámok )")));
    cb_fcj = kindBox(this, "cb_fcj", GetLangText(0, QStringLiteral("FCJ ( szerviz menük )")));
    cb_parts_billing = kindBox(this, "cb_parts_billing", GetLangText(0, QStringLiteral("Alkatrész számlázási adatok")));
    cb_vista = kindBox(this, "cb_vista", GetLangText(0, QStringLiteral("VISTA( Jármű rendelés információk )")));
    cb_vehicle_billing =
        kindBox(this, "cb_vehicle_billing", GetLangText(0, QStringLiteral("VEHICLE BILLING( Jármű számlák ) ")));
    cb_ecommerce = kindBox(this, "cb_ecommerce", GetLangText(0, QStringLiteral("Jármű rendelési adatok (eCommerce)")));
    dbc_state = new TZDBCheckComboBox(this);
    dbc_state->SetName(QStringLiteral("dbc_state"));
    dbc_state->SetKeyField(QStringLiteral("status"));
    dbc_state->SetListField(QStringLiteral("DESCRIPTION"));
    cb_all_state = kindBox(this, "cb_all_state", GetLangText(0, QStringLiteral("Összes státus")));
    b_search = new TZButton(GetLangText(1000038, QStringLiteral("Keres")), this);
    b_search->setObjectName(QStringLiteral("b_search"));
    b_search->setDefault(true);
    b_view = new TZButton(GetLangText(1003057, QStringLiteral("View")), this);
    b_view->setObjectName(QStringLiteral("b_view"));
    b_new_import = new TZButton(GetLangText(1012600, QStringLiteral("Új import")), this);
    b_new_import->setObjectName(QStringLiteral("b_new_import"));
    b_import_status = new TZButton(GetLangText(1010887, QStringLiteral("import status")), this);
    b_import_status->setObjectName(QStringLiteral("b_import_status"));
    b_close = new TZButton(GetLangText(1000037, QStringLiteral("Close")), this);
    b_close->setObjectName(QStringLiteral("b_close"));
    // Buttons in a dialog are auto-default unless told otherwise, so one with the focus would take
    // over Enter. Switching that off keeps Enter on b_search.
    for (TZButton *b : {b_view, b_new_import, b_import_status, b_close})
        b->setAutoDefault(false);
    // There is no job to view until Search() has found one.
    b_view->setEnabled(false);

    // The description of each job is made on the client, in the window's own captions.
    m_list->AddField(ShownField, ftString, 2000, TField::fkCalculated);
    // Runs for each record whose calculated fields are needed. The captions are read from the
    // controls at that moment, so the description uses the same words as the filter boxes above
    // the list.
    m_list->OnCalcFields = [this](TDataSet *ds) {
        qiro::exchange::TEdifactJobCaptions captions;
        captions.parts = rg_parts->title();
        captions.full = rg_parts->Items().value(0);
        // These captions carry no keys, so their order alone tells them apart: labour, FCJ, parts
        // billing, VISTA, vehicle billing.
        captions.amendment = rg_parts->Items().value(1);
        captions.kinds = {cb_labour->text(), cb_fcj->text(), cb_parts_billing->text(), cb_vista->text(),
                          cb_vehicle_billing->text()};
        auto value = [ds](const char *name) {
            // A column missing from the reply gives an empty text instead of an exception, so the
            // description can still be built.
            const TField *f = ds->FindField(QString::fromLatin1(name));
            return f ? f->AsString() : QString();
        };
        ds->FieldByName(ShownField)
            ->SetValue(qiro::exchange::EdifactJobDescription(value("options"), value("edi_versions"),
                                                              value("format_head_id"), value("file_format_name"),
                                                              captions));
    };

    tv = new TZcxGridDBTableView(this);
    tv->setObjectName(QStringLiteral("tv"));
    tv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const struct
    {
        QString field;
        QString caption;
    } columns[] = {
        {ShownField, GetLangText(0, QStringLiteral("Fájl típusok"))},
        {QStringLiteral("start_date"), GetLangText(0, QStringLiteral("Import Kezdete"))},
        {QStringLiteral("end_date"), GetLangText(0, QStringLiteral("Import vége"))},
        {QStringLiteral("state"), GetLangText(1000803, QStringLiteral("Állapot"))},
        {QStringLiteral("computer"), GetLangText(1000893, QStringLiteral("Terminál"))},
        {QStringLiteral("username"), GetLangText(0, QStringLiteral("Felhasználó"))},
    };
    for (const auto &c : columns) {
        TZcxGridDBColumn *column = tv->CreateColumn();
        column->SetFieldName(c.field);
        column->SetCaption(c.caption);
        if (c.field == QLatin1String("start_date")) {
            // Sorts by start date, the latest job at the bottom.
            column->SetSortIndex(0);
            column->SetSortOrder(qiro::grid::SortOrder::Ascending);
        }
    }
    tv->SetDataSource(m_source.get());
    m_log = new QPlainTextEdit(this);
    m_log->setObjectName(QStringLiteral("m_log"));
    m_log->setReadOnly(true);

    auto *kinds = new QGridLayout;
    kinds->addWidget(cb_parts, 0, 0);
    kinds->addWidget(rg_parts, 0, 1, 3, 1);
    kinds->addWidget(cb_labour, 1, 0);
    kinds->addWidget(cb_fcj, 2, 0);
    kinds->addWidget(cb_parts_billing, 0, 2);
    kinds->addWidget(cb_vista, 1, 2);
    kinds->addWidget(cb_vehicle_billing, 2, 2);
    kinds->addWidget(cb_ecommerce, 3, 2);
    auto *filters = new QHBoxLayout;
    filters->addWidget(de_interval);
    filters->addWidget(dbc_state, 1);
    filters->addWidget(cb_all_state);
    filters->addWidget(b_search);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(b_view);
    buttons->addWidget(b_new_import);
    buttons->addWidget(b_import_status);
    buttons->addStretch(1);
    buttons->addWidget(b_close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(kinds);
    layout->addLayout(filters);
    layout->addWidget(tv, 3);
    layout->addWidget(m_log, 1);
    layout->addLayout(buttons);
    resize(1050, 660);

    // Opening: the boxes by the masks, the remembered interval and states.
    const QList<QPair<TZCheckBox *, int>> boxes = {{cb_parts, 1},         {cb_labour, 4}, {cb_fcj, 8},
                                                   {cb_parts_billing, 16}, {cb_vista, 32}, {cb_vehicle_billing, 64}};
    for (const auto &[box, bit] : boxes)
        box->setEnabled((enabledKinds & bit) != 0);
    rg_parts->setEnabled(cb_parts->isEnabled());
    Tdata_mod *dm = Tdata_mod::Instance();
    // Depends on a system parameter and not on the kind masks; without the data module the box
    // stays disabled.
    cb_ecommerce->setEnabled(dm && dm->GetSysParamFlag(QStringLiteral("ford_emp_active")));
    // A preset wins over the profile. The stored mask has the layout made by RememberedKinds(), in
    // which a full parts import sets bits 1 and 2 together.
    int checked = checkedKinds;
    if (checked == 0 && dm)
        checked = dm->ProfileReadInteger(Section, QStringLiteral("default_import"), 0);
    // Bit 1 ticks the parts box and bit 2 then picks the full import. So 3 gives a full parts
    // import, while 5 gives an amending one plus labour; bit 2 without bit 1 has no effect here.
    cb_parts->setChecked((checked & 1) != 0);
    if (cb_parts->isChecked())
        rg_parts->SetItemIndex((checked & 2) != 0 ? 0 : 1);
    // Skips the first pair, the parts box, which was set above together with its radio group.
    for (const auto &[box, bit] : boxes.mid(1))
        box->setChecked((checked & bit) != 0);
    de_interval->SetIntervalType(
        TIntervalType(dm ? dm->ProfileReadInteger(Section, QStringLiteral("intervaltype"), int(itPrev30Day))
                         : int(itPrev30Day)));
    // An exception while the states are loaded or restored is reported here, so the window still
    // opens.
    try {
        if (Tbase_datas_modul *lists = Tbase_datas_modul::Instance())
            dbc_state->SetListSource(lists->GetServerJobStateDS());
        const QString states = dm ? dm->ProfileReadString(Section, QStringLiteral("status"), QString()) : QString();
        // Nothing stored means all states. Since done() writes the selected keys, closing with no
        // state selected also leads to all of them being ticked next time.
        if (states.isEmpty()) {
            cb_all_state->setChecked(true);
            SelectAllCheckCombo(dbc_state);
        } else {
            CheckComboSelectKeys(dbc_state, states, QStringLiteral(","), false);
        }
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }

    // Attached only now, after the opening values are set, like the filter handlers below;
    // restoring the filters therefore does not run SearchClear().
    m_list->AfterScroll = [this](TDataSet *) { showLog(); };
    connect(b_search, &QPushButton::clicked, this, [this] { Search(); });
    connect(b_view, &QPushButton::clicked, this, [this] {
        TExchangeServices::ShowEdifactServerJob(this, RowText(m_list.get(), QStringLiteral("jid")));
        // Reloads the list, since the job may have changed while its window was open.
        Search();
    });
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] {
        // Goes through the button so that a double click does the same as View, and nothing while
        // no job is listed.
        if (b_view->isEnabled())
            Tdata_mod::SimulateButtonClick(b_view);
    });
    connect(b_new_import, &QPushButton::clicked, this, [this] {
        TEdifactServerImport request;
        request.owner = this;
        // Both masks are taken at the click, so the import window starts with the kinds as they
        // stand here now.
        request.enabledKinds = EnabledKinds();
        request.checkedKinds = CheckedKinds();
        request.vehicleOrderInfo = cb_ecommerce->isChecked();
        TExchangeServices::ShowEdifactServerImport(request);
        Search();
    });
    connect(b_import_status, &QPushButton::clicked, this, [this] {
        TModuleOpeners::Call(this, QStringLiteral("ShowEdifactImportStatus"), {}, QStringLiteral("interfaces"));
    });
    connect(b_close, &QPushButton::clicked, this, [this] { accept(); });
    connect(cb_ecommerce, &QCheckBox::clicked, this, [this] { ecommerceClicked(); });
    // clicked is emitted for the user's clicks but not for setChecked(), so the unticking in
    // ecommerceClicked() does not come back through this handler.
    for (TZCheckBox *box : {cb_parts, cb_labour, cb_fcj, cb_parts_billing, cb_vista, cb_vehicle_billing})
        connect(box, &QCheckBox::clicked, this, [this] {
            rg_parts->setEnabled(cb_parts->isEnabled());
            SearchClear();
        });
    connect(rg_parts, &TZRadioGroup::OnChange, this, [this] { SearchClear(); });
    connect(de_interval, &TZDateIntervalEdit::OnChange, this, [this] { SearchClear(); });
    connect(dbc_state, &TZDBLookupControl::OnKeyValueChanged, this, [this] { SearchClear(); });
    // Ticking selects all states; unticking leaves the selection alone. Either way the listed
    // result no longer counts and is cleared.
    connect(cb_all_state, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            SelectAllCheckCombo(dbc_state);
        SearchClear();
    });

    // The key SERVER_JOBS must match the one used in done(), or the saved size and columns are not
    // found again.
    if (Tcrm_Data_Mod *crm = Tcrm_Data_Mod::Instance()) {
        crm->LoadFormDimensions(this, false, QStringLiteral("SERVER_JOBS"));
        crm->LoadGridLayout(QStringLiteral("SERVER_JOBS"), tv);
    }
    FinishCreate();
}

// The callbacks capture this window and use its child widgets, so they are removed before the
// dataset is destroyed, which happens after this body. The state list belongs to the shared data
// module and outlives the combo box, hence the explicit detaching.
Tserver_jobs_frm::~Tserver_jobs_frm()
{
    m_list->AfterScroll = nullptr;
    m_list->OnCalcFields = nullptr;
    dbc_state->SetListSource(nullptr);
}

// Built from the boxes' current enabled state, not from the constructor argument. Parts count as 1
// whatever the radio group shows, so bit 2 does not occur.
int Tserver_jobs_frm::EnabledKinds() const
{
    int mask = 0;
    for (const auto &[box, bit] : {std::pair{cb_parts, 1}, {cb_labour, 4}, {cb_fcj, 8}, {cb_vista, 32},
                                   {cb_parts_billing, 16}, {cb_vehicle_billing, 64}})
        if (box->isEnabled())
            mask |= bit;
    return mask;
}

// Gives parts as one bit of two: 2 for a full import, 1 for an amendment. Full parts with VISTA
// make 34, amending parts with labour make 5. The profile needs the other layout, see
// RememberedKinds().
int Tserver_jobs_frm::CheckedKinds() const
{
    int mask = 0;
    if (cb_parts->isChecked())
        mask |= rg_parts->ItemIndex() == 0 ? 2 : 1;
    for (const auto &[box, bit] :
         {std::pair{cb_labour, 4}, {cb_fcj, 8}, {cb_vista, 32}, {cb_parts_billing, 16}, {cb_vehicle_billing, 64}})
        if (box->isChecked())
            mask |= bit;
    return mask;
}

// Turns the ticks into the mask the constructor can read back, where bit 1 must be set for parts
// to be ticked at all. Full parts with labour are 6 in CheckedKinds(); clearing the two parts bits
// leaves 4, and adding 3 gives 7.
int Tserver_jobs_frm::RememberedKinds() const
{
    int mask = CheckedKinds() & ~3;
    if (cb_parts->isChecked())
        mask |= rg_parts->ItemIndex() == 0 ? 3 : 1;
    return mask;
}

// Asks the server for the jobs matching the filters and loads them into the list. Without a
// session it returns silently; on an exception it reports the error and leaves the buttons as they
// were.
void Tserver_jobs_frm::Search()
{
    QString from = qiro::exchange::JobDateText(de_interval->FromDate());
    QString to = qiro::exchange::JobDateText(de_interval->ToDate());
    // An open end goes as the zero date, formatted like the others.
    const QString zero = QStringLiteral("1899.12.30 00:00:00");
    try {
        TZRpcClientDBSession *session = qiro::exchange::MainSession();
        if (!session)
            return;
        // The arguments are positional, so their order must stay. Parts take two of them: "Y" and
        // "Y" for a full import, "Y" and empty for an amendment. The states go as one
        // comma-separated text.
        const QVariant reply = session->Call(
            QStringLiteral("XLATE.xlate_jobs"),
            {from.isEmpty() ? zero : from, to.isEmpty() ? zero : to, flag(cb_parts),
             cb_parts->isChecked() && rg_parts->ItemIndex() == 0 ? QStringLiteral("Y") : QString(), flag(cb_labour),
             flag(cb_fcj), flag(cb_parts_billing), flag(cb_vista), flag(cb_vehicle_billing),
             CheckComboSelectedKeys(dbc_state).join(u','), qiro::ShortDateQtFormat(),
             cb_ecommerce->isChecked() ? QStringLiteral("ford_vista_empdata_import") : QString()});
        m_list->LoadJsonResult(reply);
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
        return;
    }
    if (!m_list->IsEmpty()) {
        m_list->Last();
        if (QItemSelectionModel *selection = tv->selectionModel(); selection && tv->model())
            selection->select(tv->model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Needed for an empty result too: Last() is not called then, and this clears the log text of
    // the job shown before.
    showLog();
    // The list now matches the filters; SearchClear() enables the button again once one of them
    // changes.
    b_search->setEnabled(false);
    b_view->setEnabled(!m_list->IsEmpty());
}

// Drops a result that no longer fits the filters, so that old rows are not taken for the answer to
// the new ones. Undoes the button states set by Search().
void Tserver_jobs_frm::SearchClear()
{
    m_list->Close();
    m_log->clear();
    b_search->setEnabled(true);
    b_view->setEnabled(false);
}

// Fetches the log of the current row with one server call, so each row change costs a round trip.
// The text is cleared first: with no current job, or after a failed call, the pane stays empty
// instead of showing another job's log.
void Tserver_jobs_frm::showLog()
{
    m_log->clear();
    const QString jid = RowText(m_list.get(), QStringLiteral("jid"));
    if (jid.isEmpty())
        return;
    try {
        if (TZRpcClientDBSession *session = qiro::exchange::MainSession())
            m_log->setPlainText(session->Call(QStringLiteral("ClientSupportInterface.get_job_log"), {jid}).toString());
        // Scrolls to the end, where the last lines of the log are.
        m_log->verticalScrollBar()->setValue(m_log->verticalScrollBar()->maximum());
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
}

void Tserver_jobs_frm::ecommerceClicked()
{
    SearchClear();
    const bool on = cb_ecommerce->isChecked();
    for (TZCheckBox *box : {cb_parts, cb_labour, cb_fcj, cb_parts_billing, cb_vista, cb_vehicle_billing}) {
        // The eCommerce import excludes the other kinds, so turning it on unticks them and the
        // query sends empty flags for them.
        if (on)
            box->setChecked(false);
        box->setEnabled(!on);
    }
    rg_parts->setEnabled(!on);
}

void Tserver_jobs_frm::done(int result)
{
    // The exchange returns the old flag and sets it in one step, so the settings are written at
    // most once even if done() runs again.
    if (!std::exchange(m_saved, true)) {
        if (Tdata_mod *dm = Tdata_mod::Instance()) {
            try {
                // A preset, such as 32 from ShowVistaImportJobs(), is the caller's choice and must
                // not replace the kinds the user had remembered.
                if (m_checkedArgument == 0)
                    dm->ProfileWriteInteger(Section, QStringLiteral("default_import"), RememberedKinds());
                dm->ProfileWriteInteger(Section, QStringLiteral("intervaltype"), int(de_interval->IntervalType()));
                dm->ProfileWriteString(Section, QStringLiteral("status"),
                                       CheckComboSelectedKeys(dbc_state).join(u','));
            } catch (const Exception &e) {
                TZAppEventsList::HandleException(this, e);
            }
        }
        // Has its own try block, so a failed profile write above does not keep the layout from
        // being saved.
        if (Tcrm_Data_Mod *crm = Tcrm_Data_Mod::Instance()) {
            try {
                crm->SaveFormDimensions(this, QStringLiteral("SERVER_JOBS"), true);
                crm->SaveGridLayout(QStringLiteral("SERVER_JOBS"), tv);
            } catch (const Exception &) {
                // A layout that cannot be stored is not worth a message at closing.
            }
        }
    }
    TZForm::done(result);
}

// Searches before exec(), so the window appears with its list already filled. The call returns
// when the user closes it; without an owner the active window becomes the parent.
void ShowEdifactImportJobs(QWidget *owner, int enabledKinds, int checkedKinds)
{
    Tserver_jobs_frm form(owner ? owner : QApplication::activeWindow(), enabledKinds, checkedKinds);
    form.Search();
    form.exec();
}

void ShowEdifactImportLog(QWidget *owner)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // For Romania the window opens with 96, VISTA and vehicle billing ticked. Any other country
    // passes 0, so the user's remembered kinds are used and stored again at closing.
    const bool romania =
        dm && dm->DefaultCountryData().country_code_iso_code.compare(QLatin1String("RO"), Qt::CaseInsensitive) == 0;
    ShowEdifactImportJobs(owner, AllKinds, romania ? 32 | 64 : 0);
}

// Returns false, without opening anything, when the user lacks the right or there is no data
// module to ask.
bool ShowVistaImportJobs(QWidget *owner)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QStringLiteral("VISTA_importing")))
        return false;
    ShowEdifactImportJobs(owner, 32, 32);
    return true;
}

bool ShowVehicleBillingImportJobs(QWidget *owner)
{
    ShowEdifactImportJobs(owner, 64, 64);
    return true;
}

void RegisterEdifactImportJobs()
{
    TModuleOpeners::Register(QStringLiteral("Open_ford_edifact_server_jobs_log_1"),
                             [](QWidget *owner, const QVariantList &) {
                                 ShowEdifactImportLog(owner);
                                 return true;
                             });
    TModuleOpeners::Register(QStringLiteral("Open_ford_edifact_server_jobs_log_2"),
                             [](QWidget *owner, const QVariantList &) { return ShowVistaImportJobs(owner); });
    TModuleOpeners::Register(QStringLiteral("Open_ford_edifact_server_jobs_log_3"),
                             [](QWidget *owner, const QVariantList &) { return ShowVehicleBillingImportJobs(owner); });
    // The vehicle billing window's import: this log with its kinds enabled and ticked.
    TVehicleSalesServices::ShowEdifactImportLogSlot() = [](QWidget *owner, int enabledKinds, int tickedKinds) {
        ShowEdifactImportJobs(owner, enabledKinds, tickedKinds);
    };
    // The earlier areas' import windows: the enabled and the preset kinds.
    TModuleOpeners::Register(QStringLiteral("ShowEdifactImportJobs"), [](QWidget *owner, const QVariantList &args) {
        // An argument left out reads as 0: for the first that disables the six kind boxes, for the
        // second it brings back the remembered ticks.
        ShowEdifactImportJobs(owner, args.value(0).toInt(), args.value(1).toInt());
        return true;
    });
}
