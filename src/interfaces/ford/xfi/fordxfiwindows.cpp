/*
 * Shows the xFI queue as a filtered list and one entry of it in a dialog. SearchDocument packs the
 * filter fields into a document, Search sends it and loads the reply into qQueue, and the row
 * buttons and actions read the current row from there through Field. A changed filter closes
 * qQueue, so rows do not outlive the filters they were found with; m_loading mutes this while code
 * sets the fields itself. Blocking and resending end in a new Search. SaveCriteria and
 * LoadCriteria exchange saved sets by item number and must agree on these numbers.
 */
#include "interfaces/ford/xfi/fordxfiwindows.h"

#include "base/exception.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/lookuphelpers.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbchecklist.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "admin/worker.h"
#include "framework/appevents.h"
#include "interfaces/ford/common/fordrunwindow.h"
#include "interfaces/ford/core/fordxfirules.h"
#include "interfaces/ford/xfi/fordxfi.h"
#include "invoicing/sell/sellform.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/basedatasmodul.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/neighbourservices.h"
#include "shell/savedsearch.h"
#include "vehiclesales/common/vhcsalesservices.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScopeGuard>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QString xfiText(int id, const char *text)
{
    // Id 0 marks a text without a translation entry, such as "&---" or "DSR"; it is shown as
    // written here.
    return id ? GetLangText(id, QString::fromUtf8(text)) : QString::fromUtf8(text);
}

TZButton *xfiButton(QWidget *parent, const char *name, int id, const char *caption)
{
    return NamedButton(parent, name, xfiText(id, caption));
}

TZCheckBox *xfiCheck(QWidget *parent, const char *name, int id, const char *caption, bool threeState)
{
    auto *box = new TZCheckBox(xfiText(id, caption), parent);
    box->setObjectName(QLatin1String(name));
    box->setTristate(threeState);
    // A three-state box starts in the middle state, which the filters read as "either", so a new
    // window does not narrow the list by it.
    if (threeState)
        box->setCheckState(Qt::PartiallyChecked);
    return box;
}

int xfiTriState(const QCheckBox *box)
{
    // Maps the middle state to -1, checked to 1 and unchecked to 0. These numbers go into the
    // saved sets, and xfiSetTriState is the reverse.
    return box->checkState() == Qt::PartiallyChecked ? -1 : box->isChecked() ? 1 : 0;
}

void xfiSetTriState(QCheckBox *box, int state)
{
    // A number other than 0 or 1 gives the middle state, so the default -1 of a set without this
    // item means "either".
    box->setCheckState(state == 1 ? Qt::Checked : state == 0 ? Qt::Unchecked : Qt::PartiallyChecked);
}

QString xfiDay(TZDateEdit *edit)
{
    const TDateTime d = edit->Date();
    // The whole part of the value counts days, so a value below 1.0, for example 0.5, holds no day
    // and gives an empty text. The time of day is dropped from the others.
    return d < 1.0 ? QString() : qiro::ToQDateTime(d).date().toString(QStringLiteral("yyyy-MM-dd"));
}

TZDBCheckComboBox *xfiCheckCombo(QWidget *parent, const char *name, const char *key, const char *list)
{
    auto *box = new TZDBCheckComboBox(parent);
    box->SetName(QLatin1String(name));
    box->setObjectName(QLatin1String(name));
    box->SetKeyField(QLatin1String(key));
    box->SetListField(QLatin1String(list));
    box->SetExclusiveSelect(false);
    return box;
}

TZRpcClientDBSession *queueSession()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->GetAppSession() : nullptr;
}

} // namespace

// --- Queue window ------------------------------------------------------------------------

Tfrm_ford_xfi_queue::Tfrm_ford_xfi_queue(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("frm_ford_xfi_queue"));
    setWindowTitle(xfiText(1013088, "Ford XFI queue"));
    qQueue = std::make_unique<TZRpcClientDBDataset>();
    qStatus = std::make_unique<TZRpcClientDBDataset>();
    qType = std::make_unique<TZRpcClientDBDataset>();
    dsQueue = std::make_unique<TDataSource>();
    // The data sources point at datasets held by this window's unique_ptr members; they do not own
    // them. The destructor therefore detaches the controls before these members go.
    dsQueue->SetDataSet(qQueue.get());
    dsStatus = std::make_unique<TDataSource>();
    dsStatus->SetDataSet(qStatus.get());
    dsType = std::make_unique<TDataSource>();
    dsType->SetDataSet(qType.get());

    dbc_sites = xfiCheckCombo(this, "dbc_sites", "SITE_ID", "SITE_NAME");
    dbc_status = xfiCheckCombo(this, "dbc_status", "QUEUE_STATUS_CODE", "QUEUE_STATUS_NAME");
    dbc_type = xfiCheckCombo(this, "dbc_type", "QUEUE_TYPE_CODE", "QUEUE_TYPE_NAME");
    cmbe_record_create_user = new TZComboEdit(this);
    cmbe_record_create_user->setObjectName(QStringLiteral("cmbe_record_create_user"));
    // The custom value carries the worker's id beside the visible name; 0 means that no worker is
    // chosen. The search uses the id, not the text.
    cmbe_record_create_user->SetCustomValue(0);
    e_document_number = new TZEdit(this);
    e_document_number->setObjectName(QStringLiteral("e_document_number"));
    e_queue_id = new TZEdit(this);
    e_queue_id->setObjectName(QStringLiteral("e_queue_id"));
    // The upper bound of nine digits keeps the number within an int, which is how SearchDocument
    // reads it.
    e_queue_id->setValidator(new QIntValidator(0, 999999999, e_queue_id));
    const auto dateEdit = [this](const char *name) {
        auto *edit = new TZDateEdit(this);
        edit->setObjectName(QLatin1String(name));
        return edit;
    };
    de_queue_from = dateEdit("de_queue_from");
    de_queue_to = dateEdit("de_queue_to");
    de_sent_from = dateEdit("de_sent_from");
    de_sent_to = dateEdit("de_sent_to");
    b_queue_dates = xfiButton(this, "b_queue_dates", 0, "&---");
    b_sent_dates = xfiButton(this, "b_sent_dates", 0, "&---");
    cb_open_only = xfiCheck(this, "cb_open_only", 9930010, "Csak a nem lezártak listázása (sorban álló, hibás, stb.)",
                            false);
    cb_blocked = xfiCheck(this, "cb_blocked", 4300689, "Blokkolt", true);
    cb_warning = xfiCheck(this, "cb_warning", 4300692, "Figyelmeztetés", true);
    cb_auto_refresh = xfiCheck(this, "cb_auto_refresh", 1004704, "Automata frissítés", false);
    b_search = xfiButton(this, "b_search", 1000038, "Keres");
    b_criteria = xfiButton(this, "b_criteria", 1002286, "Feltetelek");
    b_criteria_save = xfiButton(this, "b_criteria_save", 1002285, "Feltetel mentese");
    b_criteria_clear = xfiButton(this, "b_criteria_clear", 1008404, "Feltétel &törlés");
    b_start_processor = xfiButton(this, "b_start_processor", 9930011, "Automata indítása");
    b_resend = xfiButton(this, "b_resend", 4300318, "Újraküldés");
    b_block = xfiButton(this, "b_block", 1013079, "Blokkolás");
    b_prepare = xfiButton(this, "b_prepare", 9930012, "Előkészítés");
    b_item = xfiButton(this, "b_item", 4300687, "Tétel megtekintés");
    b_document = xfiButton(this, "b_document", 4000880, "Bizonylat megtekintés");
    b_request_file = xfiButton(this, "b_request_file", 4300685, "Kérés XML fájl beolvasása");
    b_response_file = xfiButton(this, "b_response_file", 4300686, "Válasz fájl beolvasása");
    b_close = xfiButton(this, "b_close", 2204780, "Kilépés");
    pb_refresh = new QProgressBar(this);
    pb_refresh->setObjectName(QStringLiteral("pb_refresh"));
    pb_refresh->setRange(0, 100);
    pb_refresh->hide();
    // With 100 steps of 100 ms on the progress bar, the automatic refresh comes about every ten
    // seconds.
    t_refresh = new QTimer(this);
    t_refresh->setInterval(100);

    grid = new TZcxGrid(this);
    using Column = qiro::masterdata::TRegisterColumn;
    // The columns find their values by field name in the reply of get_ford_xfi_queue. The handlers
    // also read fields that have no column here, such as QUEUE_STATUS, QUEUE_TYPE, DSR_FLAG,
    // INVOICE_ID, REPAIR_ORDER_ID, CUSTOMER_ID and UVS_GUID, so the server's reply must keep those
    // too.
    tv = qiro::masterdata::CreateRegisterView(
        grid,
        {Column{QStringLiteral("XFI_QUEUE_ID"), 0, QStringLiteral("ID"), true},
         Column{QStringLiteral("RECORD_CREATE_DATE"), 9930013, QStringLiteral("Queue dátum")},
         Column{QStringLiteral("QUEUE_STATUS_NAME"), 9930014, QStringLiteral("Queue státusz")},
         Column{QStringLiteral("QUEUE_TYPE_NAME"), 9930015, QStringLiteral("Queue típus")},
         Column{QStringLiteral("DOCUMENT_NUMBER"), 1003354, QStringLiteral("Bizonylatszám")},
         Column{QStringLiteral("XFI_REASON"), 4300683, QStringLiteral("XFI Munkalap állapot")},
         Column{QStringLiteral("LAST_RESULT_MESSAGE"), 2002754, QStringLiteral("Figyelmeztetés")},
         Column{QStringLiteral("LAST_ERROR_MESSAGE"), 1014026, QStringLiteral("Hibaüzenet")},
         Column{QStringLiteral("SENT_DATE"), 4300693, QStringLiteral("Beküldés dátuma")},
         Column{QStringLiteral("LAST_MODIFIED"), 1103042, QStringLiteral("Utolsó módosítás")},
         Column{QStringLiteral("RECORD_CREATE_USER_NAME"), 1005509, QStringLiteral("Kiállította")},
         Column{QStringLiteral("BLOCKED_FLAG"), 1013076, QStringLiteral("Blokkolt")},
         Column{QStringLiteral("XML_FILE_NAME"), 1013089, QStringLiteral("XML fájlnév")},
         Column{QStringLiteral("RESPONSE_FILE_NAME"), 4300681, QStringLiteral("Válasz fájlnév")},
         Column{QStringLiteral("TEST_CASE_ID"), 4300682, QStringLiteral("Teszt eset azonosító")}},
        dsQueue.get());
    // Several rows can be marked for blocking; the other row actions work on the focused row
    // alone.
    tv->SetMultiSelect(true);
    tv->setSelectionBehavior(QAbstractItemView::SelectRows);
    tv->OptionsView.CellAutoHeight = true;

    auto *filters = new QGridLayout;
    const auto label = [this](int id, const char *text) { return new QLabel(xfiText(id, text), this); };
    filters->addWidget(label(4300248, "Telephely"), 0, 0);
    filters->addWidget(dbc_sites, 0, 1, 1, 3);
    filters->addWidget(label(9930014, "Queue státusz"), 1, 0);
    filters->addWidget(dbc_status, 1, 1, 1, 3);
    filters->addWidget(label(9930015, "Queue típus"), 2, 0);
    filters->addWidget(dbc_type, 2, 1, 1, 3);
    filters->addWidget(label(1005509, "Kiállította"), 3, 0);
    filters->addWidget(cmbe_record_create_user, 3, 1, 1, 3);
    filters->addWidget(label(1003354, "Bizonylatszám"), 0, 4);
    filters->addWidget(e_document_number, 0, 5, 1, 3);
    filters->addWidget(label(9930016, "Queue ID"), 1, 4);
    filters->addWidget(e_queue_id, 1, 5, 1, 3);
    filters->addWidget(label(9930013, "Queue dátum"), 2, 4);
    filters->addWidget(de_queue_from, 2, 5);
    filters->addWidget(de_queue_to, 2, 6);
    filters->addWidget(b_queue_dates, 2, 7);
    filters->addWidget(label(4300693, "Beküldés dátuma"), 3, 4);
    filters->addWidget(de_sent_from, 3, 5);
    filters->addWidget(de_sent_to, 3, 6);
    filters->addWidget(b_sent_dates, 3, 7);
    auto *boxes = new QHBoxLayout;
    boxes->addWidget(cb_open_only);
    boxes->addWidget(cb_blocked);
    boxes->addWidget(cb_warning);
    boxes->addStretch(1);
    filters->addLayout(boxes, 4, 0, 1, 8);
    auto *sets = new QVBoxLayout;
    for (QWidget *w : {static_cast<QWidget *>(b_search), static_cast<QWidget *>(b_criteria),
                       static_cast<QWidget *>(b_criteria_save), static_cast<QWidget *>(b_criteria_clear)})
        sets->addWidget(w);
    sets->addStretch(1);
    filters->addLayout(sets, 0, 8, 5, 1);
    filters->setColumnStretch(3, 1);
    auto *run = new QHBoxLayout;
    for (QWidget *w : {static_cast<QWidget *>(b_start_processor), static_cast<QWidget *>(cb_auto_refresh),
                       static_cast<QWidget *>(pb_refresh)})
        run->addWidget(w);
    run->addStretch(1);
    auto *rowButtons = new QHBoxLayout;
    for (QWidget *w : {b_resend, b_block, b_prepare, b_item, b_document})
        rowButtons->addWidget(w);
    rowButtons->addStretch(1);
    auto *fileButtons = new QHBoxLayout;
    fileButtons->addWidget(b_request_file);
    fileButtons->addWidget(b_response_file);
    fileButtons->addStretch(1);
    fileButtons->addWidget(b_close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addLayout(run);
    layout->addWidget(grid, 1);
    layout->addLayout(rowButtons);
    layout->addLayout(fileButtons);
    resize(1280, 680);

    // The lists of the filters; a list the server does not give leaves its filter empty.
    try {
        // The site list comes from the shared base data module, whereas the status and type lists
        // are loaded into this window's own datasets.
        if (Tbase_datas_modul *base = Tbase_datas_modul::Instance())
            dbc_sites->SetListSource(base->GetSiteDS(QString(), QString(), 0));
        if (TZRpcClientDBSession *s = queueSession()) {
            qStatus->LoadJsonResult(s->Call(QStringLiteral("ford_xfi_interface.get_ford_xfi_queue_status")));
            qType->LoadJsonResult(s->Call(QStringLiteral("ford_xfi_interface.get_ford_xfi_queue_type")));
        }
        // The sources are attached after both lists are loaded. If a call throws, these two lines
        // are skipped and the window still opens.
        dbc_status->SetListSource(dsStatus.get());
        dbc_type->SetListSource(dsType.get());
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }

    const auto chooseUser = [this] {
        QString name;
        // A result of 0 or less means that no worker was picked; name and id then stay as they
        // were.
        const int id = ChooseWorker(0, cmbe_record_create_user->text(), false, false, &name, nullptr, nullptr, true,
                                    false, 0, QString());
        if (id > 0) {
            cmbe_record_create_user->setText(name);
            cmbe_record_create_user->SetCustomValue(id);
            FilterChanged();
        }
    };
    connect(cmbe_record_create_user, &TZCustomComboEdit::OnButtonClick, this, chooseUser);
    // textEdited comes only from the user's typing, not from setText, so the name written by
    // chooseUser does not wipe the id stored with it. Typing does: the old id no longer belongs to
    // the changed text.
    connect(cmbe_record_create_user, &QLineEdit::textEdited, this, [this] {
        cmbe_record_create_user->SetCustomValue(0);
        FilterChanged();
    });
    connect(cmbe_record_create_user, &QLineEdit::editingFinished, this, [this, chooseUser] {
        // Not when the user leaves the window.
        if (QApplication::focusWidget() == b_close)
            return;
        // A typed name without an id opens the chooser with that text as its start. An empty field
        // needs no worker, and a name already chosen has an id above 0, so neither brings the
        // chooser up.
        if (!cmbe_record_create_user->text().trimmed().isEmpty() &&
            cmbe_record_create_user->CustomValue().toInt() <= 0)
            chooseUser();
    });
    connect(e_document_number, &QLineEdit::textEdited, this, [this](const QString &text) {
        // Document numbers are searched in capitals: "ab12" becomes "AB12" while typing. setText
        // does not emit textEdited, so this does not call itself again.
        if (text != text.toUpper())
            e_document_number->setText(text.toUpper());
        FilterChanged();
    });
    connect(e_queue_id, &QLineEdit::textEdited, this, [this] { FilterChanged(); });
    for (TZDateEdit *d : {de_queue_from, de_queue_to, de_sent_from, de_sent_to})
        connect(d, &TZDateEdit::OnChange, this, [this] { FilterChanged(); });
    for (QCheckBox *box : {static_cast<QCheckBox *>(cb_open_only), static_cast<QCheckBox *>(cb_blocked),
                           static_cast<QCheckBox *>(cb_warning)})
        connect(box, &QCheckBox::stateChanged, this, [this] { FilterChanged(); });
    for (TZDBCheckComboBox *c : {dbc_sites, dbc_status, dbc_type})
        connect(c->CheckList(), &TZDBCheckListBox::OnCheckedChanged, this, [this] { FilterChanged(); });
    connect(b_queue_dates, &QPushButton::clicked, this, [this] {
        if (ShowDateIntervalDialog(xfiText(9930013, "Queue dátum"), de_queue_from, de_queue_to, QueueDatePreset,
                                   false, false))
            FilterChanged();
    });
    connect(b_sent_dates, &QPushButton::clicked, this, [this] {
        if (ShowDateIntervalDialog(xfiText(4300693, "Beküldés dátuma"), de_sent_from, de_sent_to, SentDatePreset,
                                   false, false))
            FilterChanged();
    });
    // Wraps a button's or the timer's action so that an Exception is passed to the program's
    // handler with this window as its source. Exceptions must not travel out of a slot through
    // Qt's event loop.
    const auto guarded = [this](auto action) {
        return [this, action] {
            try {
                action();
            } catch (const Exception &e) {
                TZAppEventsList::HandleException(this, e);
            }
        };
    };
    connect(b_search, &QPushButton::clicked, this, guarded([this] { Search(); }));
    connect(b_criteria, &QPushButton::clicked, this, guarded([this] {
                // Closed by hand before the dialog, because LoadCriteria mutes FilterChanged,
                // which would otherwise drop the rows found with the old filters.
                qQueue->Close();
                Tsscload_frm form(this);
                form.Set_formid(FormId);
                if (form.exec() == QDialog::Accepted)
                    LoadCriteria(&form, true);
            }));
    connect(b_criteria_save, &QPushButton::clicked, this, guarded([this] { SaveCriteria(); }));
    connect(b_criteria_clear, &QPushButton::clicked, this, guarded([this] {
                qQueue->Close();
                ResetFilters();
                // After the reset the user's default set gives back only its view options and
                // column layout. Its filters are left out by the false below, so the fields stay
                // in their reset state.
                const QString setId = DefaultSavedSearchSetId(FormId);
                if (!setId.isEmpty()) {
                    Tsscload_frm form(this);
                    form.Set_formid(FormId);
                    if (form.open_ssc(setId))
                        LoadCriteria(&form, false);
                }
                // The reset ran with FilterChanged muted, so it is called here once to enable the
                // search button and bring the row buttons up to date.
                FilterChanged();
            }));
    connect(b_start_processor, &QPushButton::clicked, this, guarded([] {
                // The check also fails when there is no session, so queueSession() is not null in
                // the next line.
                if (qiro::ford::CheckFordXfiSettings())
                    queueSession()->Call(QStringLiteral("ford_xfi_interface.process_ford_xfi_queue"));
            }));
    connect(b_resend, &QPushButton::clicked, this, guarded([this] { Resend(); }));
    // Preparing runs the blocking's handling: the server's other value ("S") belongs to
    // the resending, which has its own handling.
    connect(b_block, &QPushButton::clicked, this, guarded([this] { BlockSelected(); }));
    connect(b_prepare, &QPushButton::clicked, this, guarded([this] { BlockSelected(); }));
    connect(b_item, &QPushButton::clicked, this, guarded([this] { OpenItem(); }));
    connect(b_document, &QPushButton::clicked, this, guarded([this] { OpenDocument(); }));
    connect(b_request_file, &QPushButton::clicked, this, guarded([this] { OpenFile(false); }));
    connect(b_response_file, &QPushButton::clicked, this, guarded([this] { OpenFile(true); }));
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
    // Moving to another row changes which actions are allowed, since they depend on that row's
    // status and file names.
    connect(tv, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { UpdateButtons(); });
    connect(cb_auto_refresh, &QCheckBox::toggled, this, [this](bool on) {
        // Each switch starts the countdown from zero, and the bar is visible only while the
        // refresh is on.
        pb_refresh->setValue(0);
        pb_refresh->setVisible(on);
        if (on)
            t_refresh->start();
        else
            t_refresh->stop();
    });
    connect(t_refresh, &QTimer::timeout, this, guarded([this] {
                // Each tick moves the bar one step. From 0 it takes 100 ticks to reach the maximum
                // of 100, and the tick after that searches; Search sets the bar back to 0 and a
                // new round begins.
                if (pb_refresh->value() >= pb_refresh->maximum())
                    Search();
                else
                    pb_refresh->setValue(pb_refresh->value() + 1);
            }));
    // The user's size of the window and the columns as the user left them.
    if (Tcrm_Data_Mod *crm = crm_Data_Mod()) {
        crm->LoadFormDimensions(this);
        // The layout is stored under this name when the window finishes, so loading and saving
        // must use the same one.
        crm->LoadGridLayout(QStringLiteral("XFI_EXPORT"), tv);
    }
    connect(this, &QDialog::finished, this, [this] {
        if (Tcrm_Data_Mod *crm = crm_Data_Mod()) {
            crm->SaveFormDimensions(this, QString(), true);
            crm->SaveGridLayout(QStringLiteral("XFI_EXPORT"), tv);
        }
    });
    // From here on a changed filter closes the list. This comes last, when the controls, lists and
    // connections are in place.
    m_loading = false;
    UpdateButtons();
}

Tfrm_ford_xfi_queue::~Tfrm_ford_xfi_queue()
{
    // The members are destroyed before the child widgets, which the base class deletes later.
    // Without detaching them first, the grid and the combo boxes would still point at datasets and
    // data sources that are gone. The timer is stopped so that no refresh starts meanwhile.
    t_refresh->stop();
    tv->SetDataSource(nullptr);
    for (TZDBCheckComboBox *c : {dbc_sites, dbc_status, dbc_type})
        c->SetListSource(nullptr);
}

QString Tfrm_ford_xfi_queue::Field(const char *name) const
{
    // A closed or empty list, or a field the reply does not have, gives an empty text. Callers
    // rely on this: toInt() then yields 0, which they take as "no id".
    if (!qQueue->Active() || qQueue->IsEmpty())
        return QString();
    TField *f = qQueue->FindField(QLatin1String(name));
    return f ? f->AsString() : QString();
}

bool Tfrm_ford_xfi_queue::CurrentOpen() const
{
    // Open means any status except SENT, so entries that are waiting or have failed can still be
    // resent or blocked. The row checks come first, because Field would give an empty text for a
    // missing row and that also differs from SENT.
    return qQueue->Active() && !qQueue->IsEmpty() && Field("QUEUE_STATUS") != u"SENT";
}

void Tfrm_ford_xfi_queue::FilterChanged()
{
    // While a set is loaded or the filters are reset, many fields change one after another; none
    // of these changes should act as a user's edit.
    if (m_loading)
        return;
    // The rows no longer fit the filters, so they are dropped at once and the user has to search
    // again. UpdateButtons then finds no row and disables the row actions.
    qQueue->Close();
    b_search->setEnabled(true);
    b_search->setDefault(true);
    UpdateButtons();
}

void Tfrm_ford_xfi_queue::UpdateButtons()
{
    const bool rows = qQueue->Active() && !qQueue->IsEmpty();
    b_item->setEnabled(rows);
    b_document->setEnabled(rows);
    for (TZButton *b : {b_prepare, b_resend, b_block})
        b->setEnabled(CurrentOpen());
    // A file button needs both a row and a file name in it; an entry without a response yet leaves
    // its response button disabled.
    b_request_file->setEnabled(rows && !Field("XML_FILE_NAME").isEmpty());
    b_response_file->setEnabled(rows && !Field("RESPONSE_FILE_NAME").isEmpty());
}

QVariant Tfrm_ford_xfi_queue::SearchDocument() const
{
    // A filter left empty is omitted from the document instead of being sent as an empty value;
    // only list_only_not_sended is present in each request. For example, queue ID 512 with the
    // other filters empty gives list_only_not_sended "N" and xfi_queue_id 512.
    qiro::NamedValueDocument doc;
    doc.put(QStringLiteral("list_only_not_sended"), cb_open_only->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"));
    // The middle state means blocked and unblocked entries alike, so the member is left out; the
    // other two states send "Y" or "N".
    if (cb_blocked->checkState() != Qt::PartiallyChecked)
        doc.put(QStringLiteral("blocked_flag"), cb_blocked->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"));
    const auto selection = [&doc](TZDBCheckComboBox *combo, const char *member) {
        // With nothing ticked the member is left out, so an empty selection does not restrict the
        // search.
        if (CheckComboSelectedKeys(combo).isEmpty())
            return;
        QVariant value;
        LookupSelectionToVariant(combo, value);
        doc.put(QLatin1String(member), value);
    };
    selection(dbc_status, "queue_status");
    selection(dbc_type, "queue_type");
    if (!e_document_number->text().trimmed().isEmpty())
        doc.put(QStringLiteral("document_number"), e_document_number->text().trimmed());
    // Only a worker chosen from the list filters the search; a typed name on its own has id 0 and
    // is not sent.
    if (cmbe_record_create_user->CustomValue().toInt() > 0)
        doc.put(QStringLiteral("record_create_user_id"), cmbe_record_create_user->CustomValue().toInt());
    selection(dbc_sites, "site_id");
    const auto day = [&doc](TZDateEdit *edit, const char *member) {
        const QString text = xfiDay(edit);
        if (!text.isEmpty())
            doc.put(QLatin1String(member), text);
    };
    day(de_queue_from, "record_create_date_from");
    day(de_queue_to, "record_create_date_to");
    day(de_sent_from, "sent_date_from");
    day(de_sent_to, "sent_date_to");
    // An empty field reads as 0, so 0 stands for "no queue ID" and is not sent.
    if (e_queue_id->text().toInt() != 0)
        doc.put(QStringLiteral("xfi_queue_id"), e_queue_id->text().toInt());
    return QVariant::fromValue(doc);
}

void Tfrm_ford_xfi_queue::Search()
{
    // Remembered before the timer is stopped. The timer rests during the search, so no tick can
    // start a second one inside it, and the guard starts it again on every way out, including a
    // missing session or a failed call.
    const bool automatic = cb_auto_refresh->isChecked();
    t_refresh->stop();
    pb_refresh->setValue(0);
    const auto restart = qScopeGuard([this, automatic] {
        if (automatic)
            t_refresh->start();
    });
    // The id has to be read before the load replaces the rows. 0 means that no row was focused,
    // and the focus then goes to the first row unless a row carries that id.
    const int focused = qQueue->Active() && !qQueue->IsEmpty() ? Field("XFI_QUEUE_ID").toInt() : 0;
    // The refreshes of their own go between the user's calls, over the poll session.
    Tdata_mod *dm = Tdata_mod::Instance();
    // If there is no poll session, the refresh falls back on the normal application session.
    TZRpcClientDBSession *session =
        automatic && dm && dm->GetPollSession() ? dm->GetPollSession() : queueSession();
    if (!session)
        return;
    // The view is detached while the rows are replaced, so it does not follow a half-loaded
    // dataset. The guard attaches it again if the server call or the load throws.
    tv->SetDataSource(nullptr);
    const auto reattach = qScopeGuard([this] { tv->SetDataSource(dsQueue.get()); });
    qQueue->LoadJsonResult(session->Call(QStringLiteral("ford_xfi_interface.get_ford_xfi_queue"), {SearchDocument()}));
    // Attached before the guard runs, because the column formatting and the row search below work
    // on the view with its rows.
    tv->SetDataSource(dsQueue.get());
    FormatGridColumns(tv, 2);
    if (!qQueue->IsEmpty()) {
        int row = 0;
        // Field reads the current row, so the focus is moved down the list until the remembered id
        // turns up. If entry 512 stood in row 4 and is now in row 6, the loop stops at 6; if it is
        // no longer listed, row stays 0.
        for (int r = 0; r < tv->RowCount(); ++r) {
            tv->SetFocusedRowIndex(r);
            if (Field("XFI_QUEUE_ID").toInt() == focused) {
                row = r;
                break;
            }
        }
        tv->SetFocusedRowIndex(row);
    }
    UpdateButtons();
}

void Tfrm_ford_xfi_queue::ResetFilters()
{
    // Mutes FilterChanged for the whole reset. The guard lifts it again even if a control throws,
    // otherwise later edits by the user would be ignored.
    m_loading = true;
    const auto done = qScopeGuard([this] { m_loading = false; });
    for (TZDBCheckComboBox *c : {dbc_sites, dbc_status, dbc_type})
        SelectAllCheckCombo(c);
    cmbe_record_create_user->clear();
    cmbe_record_create_user->SetCustomValue(0);
    e_document_number->clear();
    e_queue_id->clear();
    cb_blocked->setCheckState(Qt::PartiallyChecked);
    cb_warning->setCheckState(Qt::PartiallyChecked);
    cb_open_only->setChecked(false);
    // The reset state covers entries created today and leaves the sending date open.
    const TDateTime today = qiro::ToDateTime(qiro::ClockToday());
    de_queue_from->SetDate(today);
    de_queue_to->SetDate(today);
    de_sent_from->SetDate(NoDate);
    de_sent_to->SetDate(NoDate);
    // -1 stands for no chosen interval preset, the same value LoadCriteria takes when a set has
    // none.
    QueueDatePreset = SentDatePreset = -1;
}

void Tfrm_ford_xfi_queue::BlockSelected()
{
    TZRpcClientDBSession *session = queueSession();
    if (!session || !qQueue->Active() || qQueue->IsEmpty())
        return;
    // Works on the marked rows, or on the focused row when none is marked.
    QList<int> rows = tv->SelectedRows();
    if (rows.isEmpty())
        rows << tv->FocusedRowIndex();
    // Each row by its own flag; a sent row stays as it is.
    QList<QPair<int, bool>> entries;
    for (int r : rows) {
        // Focusing the row makes it the current one for Field. The ids and flags are collected for
        // all rows first, so the server calls below do not depend on the grid's position.
        tv->SetFocusedRowIndex(r);
        if (Field("QUEUE_STATUS") != u"SENT")
            entries.append({Field("XFI_QUEUE_ID").toInt(), !Field("BLOCKED_FLAG").isEmpty()});
    }
    for (const auto &[id, blocked] : entries) {
        qiro::NamedValueDocument doc;
        doc.put(QStringLiteral("pid"), id);
        // The flag is turned over for each entry: with 101 unblocked and 102 blocked, 101 is sent
        // "B" and 102 an empty text, so the marked rows can go opposite ways in one click. The
        // error members are sent empty along with it.
        doc.put(QStringLiteral("blocked"), blocked ? QString() : QStringLiteral("B"));
        doc.put(QStringLiteral("errorcode"), QString());
        doc.put(QStringLiteral("error_message"), QString());
        session->Call(QStringLiteral("ford_xfi_interface.update_xfi_queue"), {QVariant::fromValue(doc)});
    }
    // The list still shows the old flags, so it is read again from the server.
    Search();
}

void Tfrm_ford_xfi_queue::Resend()
{
    // The button follows the focused row, but the check is repeated here because the action itself
    // must not send a SENT entry again. Marked rows are not considered; one call sends one entry.
    if (!CurrentOpen())
        return;
    QVariant reply;
    bool ok = false;
    {
        // No idle logout while the sending waits for the manufacturer.
        const qiro::ford::TFordRunFrame idle(pb_refresh, {}, false);
        // These controls are locked so that the entry cannot be changed or sent twice while the
        // call runs. The guard enables them without looking at the row; the Search at the end sets
        // the buttons by the row's status again.
        const QList<QWidget *> panels{grid, b_resend, b_block, b_prepare};
        for (QWidget *w : panels)
            w->setEnabled(false);
        const auto enable = qScopeGuard([&panels] {
            for (QWidget *w : panels)
                w->setEnabled(true);
        });
        // The false result also covers a failure, which ManageFordXfiDocuments has already told
        // the user; the reply is then empty and no second message follows. The enclosing block
        // ends here, so the controls are usable again before a message is shown.
        ok = qiro::ford::ManageFordXfiDocuments(reply, Field("QUEUE_TYPE"), Field("XFI_QUEUE_ID").toInt());
    }
    if (ok)
        AppMessageDlg(QStringLiteral("Ok: ") + reply.toString(), mtInformation, mbOK);
    else if (!reply.toString().isEmpty())
        AppMessageDlg(QStringLiteral("ERROR: ") + reply.toString(), mtError, mbOK);
    Search();
}

void Tfrm_ford_xfi_queue::OpenItem()
{
    if (!qQueue->Active() || qQueue->IsEmpty())
        return;
    // The entry window gets a copy of the row's texts, so it does not depend on qQueue staying
    // open or on the focused row while it is shown.
    TFordXfiQueueItem item;
    item.id = Field("XFI_QUEUE_ID").toInt();
    item.statusName = Field("QUEUE_STATUS_NAME");
    item.lastModified = Field("LAST_MODIFIED");
    item.responseFile = Field("RESPONSE_FILE_NAME");
    item.lastResult = Field("LAST_RESULT_MESSAGE");
    item.lastError = Field("LAST_ERROR_MESSAGE");
    item.requestFile = Field("XML_FILE_NAME");
    item.blockedFlag = Field("BLOCKED_FLAG");
    item.testCaseId = Field("TEST_CASE_ID");
    item.sentDate = Field("SENT_DATE");
    item.createUser = Field("RECORD_CREATE_USER_NAME");
    item.xfiReason = Field("XFI_REASON");
    item.dsrFlag = Field("DSR_FLAG");
    item.documentNumber = Field("DOCUMENT_NUMBER");
    item.createDate = Field("RECORD_CREATE_DATE");
    // True comes back after the test case was saved; the list is then read again to show the new
    // value. Closing the window without saving leaves the list as it is.
    if (qiro::ford::ShowFordXfiQueueItem(this, item))
        Search();
}

void Tfrm_ford_xfi_queue::OpenDocument()
{
    if (!qQueue->Active() || qQueue->IsEmpty())
        return;
    // The first link found decides, in the order invoice, repair order, customer, used vehicle. A
    // row with invoice 88 and repair order 45 opens invoice 88. Missing ids read as 0, and a row
    // with none of the links opens nothing.
    if (int invoice = Field("INVOICE_ID").toInt(); invoice != 0) {
        ShowSellInvoice(this, 0, invoice, QString(), false, true, true, false, false, false, 0, false, true, QString());
    } else if (const int order = Field("REPAIR_ORDER_ID").toInt(); order != 0) {
        TWorkformOpenRequest request;
        request.owner = this;
        request.workOrderId = order;
        TNeighbourServices::OpenWorkform(request);
    } else if (const int customer = Field("CUSTOMER_ID").toInt(); customer != 0) {
        QString name;
        // The customer chooser is called with the id of the entry's customer; the name it hands
        // back is not needed here.
        TNeighbourServices::ChooseCustomer(this, customer, name, 0);
    } else if (!Field("UVS_GUID").isEmpty()) {
        // UVS_GUID only tells that the entry belongs to a used vehicle; the card itself is opened
        // by the document number.
        TVehicleSalesServices::OpenUsedVehicleCard(this, Field("DOCUMENT_NUMBER"));
    }
}

void Tfrm_ford_xfi_queue::OpenFile(bool response)
{
    // The same handling serves both files: the sent request with false, the manufacturer's answer
    // with true. An empty name does nothing.
    const QString path = Field(response ? "RESPONSE_FILE_NAME" : "XML_FILE_NAME");
    Tdata_mod *dm = Tdata_mod::Instance();
    // The local copy takes the file's last name part; the desktop opens it.
    if (!path.isEmpty() && dm)
        dm->DownloadServerFile(path, true, QString());
}

void Tfrm_ford_xfi_queue::SaveCriteria()
{
    Tssc_saveform form(this);
    form.Set_formid(FormId, QString());
    // The numbers identify the items inside a saved set. LoadCriteria reads them back by the same
    // numbers, so changing one here needs the same change there, and sets already saved keep the
    // old one. Sites are saved as keys, statuses and types as text keys, which is why the load
    // calls differ in their last argument.
    form.add_lookup_keys(11, dbc_sites);
    form.add_lookup_key_strs(12, dbc_status);
    form.add_lookup_key_strs(13, dbc_type);
    // Name and id are saved together: the name to fill the field, the id for the search.
    form.add_str(21, cmbe_record_create_user->text());
    form.add_int(22, cmbe_record_create_user->CustomValue().toInt());
    form.add_str(31, e_document_number->text());
    // The chosen presets are saved, not the dates in the fields, so LoadCriteria works the dates
    // out again when the set is loaded. The queue ID is not part of a set.
    form.add_int(41, QueueDatePreset);
    form.add_int(42, SentDatePreset);
    form.add_int(51, xfiTriState(cb_blocked));
    form.add_int(52, xfiTriState(cb_warning));
    form.add_checkbox(61, cb_open_only->isChecked(), false);
    AddGridViewOptions(form, tv);
    form.add_grid_layout(1000, tv);
    form.exec();
}

void Tfrm_ford_xfi_queue::LoadCriteria(Tsscload_frm *form, bool filters)
{
    // Loading sets many filter fields, and each would otherwise close the list through
    // FilterChanged. Callers that need the list closed do that themselves.
    m_loading = true;
    const auto done = qScopeGuard([this] { m_loading = false; });
    // With false only the view options and the column layout are taken from the set, and the
    // filter fields keep their values. This is how the default set is applied on opening the
    // window and after clearing the filters.
    if (filters) {
        form->load_lookup_selection(11, dbc_sites, false);
        form->load_lookup_selection(12, dbc_status, true);
        form->load_lookup_selection(13, dbc_type, true);
        cmbe_record_create_user->setText(form->get_str(21));
        // A set without a worker gives 0, which the search reads as no worker.
        cmbe_record_create_user->SetCustomValue(form->get_int(22, 0));
        e_document_number->setText(form->get_str(31));
        QueueDatePreset = form->get_int(41, -1);
        SentDatePreset = form->get_int(42, -1);
        // The preset numbers must be loaded first, since the date fields are filled from them
        // here.
        ApplyDateIntervalPreset(de_queue_from, de_queue_to, QueueDatePreset);
        ApplyDateIntervalPreset(de_sent_from, de_sent_to, SentDatePreset);
        xfiSetTriState(cb_blocked, form->get_int(51, -1));
        xfiSetTriState(cb_warning, form->get_int(52, -1));
        cb_open_only->setChecked(form->get_bool(61, false));
    }
    LoadGridViewOptions(*form, tv);
    TZMemTable layout;
    form->load_layout_table(1000, &layout);
    // A set saved without a layout leaves the columns as they stand.
    if (!layout.IsEmpty())
        Tsscload_frm::ssc_apply_view_layout(tv, &layout);
}

// --- Entry window ------------------------------------------------------------------------

Tfrm_ford_xfi_queue_item::Tfrm_ford_xfi_queue_item(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("frm_ford_xfi_queue_item"));
    setWindowTitle(xfiText(9930017, "XFI napló tétel"));
    auto *fields = new QGridLayout;
    int row = 0;
    // Adds a caption and a field in the next free grid row and moves the shared counter on. The
    // ten edits take rows 0 to 9, the two memos rows 10 and 11, and the check boxes row 12, so the
    // order of the calls is the order on the screen.
    const auto edit = [this, fields, &row](const char *name, int id, const char *caption, bool readOnly = true) {
        auto *e = new TZEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setReadOnly(readOnly);
        fields->addWidget(new QLabel(xfiText(id, caption), this), row, 0);
        fields->addWidget(e, row++, 1);
        return e;
    };
    e_create_date = edit("e_create_date", 1012230, "Felírás dátum");
    e_document_number = edit("e_document_number", 1003354, "Bizonylatszám");
    e_xfi_reason = edit("e_xfi_reason", 4300683, "XFI Munkalap állapot");
    e_user = edit("e_user", 1005509, "Kiállította");
    e_status = edit("e_status", 1000803, "Állapot");
    e_sent_date = edit("e_sent_date", 4300693, "Beküldés dátuma");
    e_xml_file = edit("e_xml_file", 1013089, "XML fájlnév");
    e_response_file = edit("e_response_file", 4300681, "Válasz fájlnév");
    e_last_modified = edit("e_last_modified", 1103042, "Utolsó módosítás");
    // The only field here that can be edited; ShowFordXfiQueueItem makes it read-only again for an
    // entry already sent.
    e_test_case_id = edit("e_test_case_id", 4300682, "Teszt eset azonosító", false);
    const auto memo = [this, fields, &row](const char *name, int id, const char *caption) {
        auto *m = new QPlainTextEdit(this);
        m->setObjectName(QLatin1String(name));
        m->setReadOnly(true);
        m->setMaximumHeight(110);
        fields->addWidget(new QLabel(xfiText(id, caption), this), row, 0);
        fields->addWidget(m, row++, 1);
        return m;
    };
    m_error = memo("m_error", 1014026, "Hibaüzenet");
    m_warning = memo("m_warning", 2002754, "Figyelmeztetés");
    cb_dsr = xfiCheck(this, "cb_dsr", 0, "DSR", false);
    cb_blocked = xfiCheck(this, "cb_blocked", 1013076, "Blokkolt", false);
    // Both boxes only show the entry's flags. Blocking is done in the queue window.
    cb_dsr->setEnabled(false);
    cb_blocked->setEnabled(false);
    auto *boxes = new QHBoxLayout;
    boxes->addWidget(cb_dsr);
    boxes->addWidget(cb_blocked);
    boxes->addStretch(1);
    fields->addLayout(boxes, row++, 1);
    b_test_case = xfiButton(this, "b_test_case", 4300684, "Test case módosítás");
    b_close = xfiButton(this, "b_close", 2204780, "Kilépés");
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(b_test_case);
    buttons->addStretch(1);
    buttons->addWidget(b_close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    resize(720, 600);
    connect(b_test_case, &QPushButton::clicked, this, [this] {
        try {
            SaveTestCase();
        } catch (const Exception &e) {
            TZAppEventsList::HandleException(this, e);
        }
    });
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
}

void Tfrm_ford_xfi_queue_item::SaveTestCase()
{
    // A sent entry keeps the test case it was sent with.
    if (!e_sent_date->text().trimmed().isEmpty() || QueueId <= 0)
        return;
    // Without a data module or its query nothing is saved and the window stays open, as accept()
    // is not reached.
    Tdata_mod *dm = Tdata_mod::Instance();
    TZRpcClientDBQuery *q = dm ? dm->qryCommon() : nullptr;
    if (!q)
        return;
    // The query belongs to the data module and may be open from an earlier use, so it is closed
    // before its text is replaced.
    q->Close();
    // The condition on sent_date repeats the check above on the server, because the entry may have
    // been sent while this window was open; the update then changes no row. The commit is in the
    // same block, so one ExecSQL both writes and keeps the change.
    q->SetSql({QStringLiteral("begin update ford_xfi_queue set test_case_id = :test_case_id where xfi_queue_id = "
                              ":xfi_queue_id and sent_date is null; commit; end;")});
    // The values go in as typed parameters, so the user's text does not become part of the SQL.
    // Spaces around the test case are dropped.
    q->ParamByName(QStringLiteral("test_case_id"))->value = e_test_case_id->text().trimmed();
    q->ParamByName(QStringLiteral("test_case_id"))->dataType = ftString;
    q->ParamByName(QStringLiteral("xfi_queue_id"))->value = QueueId;
    q->ParamByName(QStringLiteral("xfi_queue_id"))->dataType = ftInteger;
    q->ExecSQL();
    // Closes the window as accepted, which tells the queue window to read its list again.
    accept();
}

namespace qiro::ford {

bool OpenFordXfiQueue(int queueId, bool openOnly)
{
    Tfrm_ford_xfi_queue window(QApplication::activeWindow());
    // setText does not count as the user's typing, so FilterChanged does not run. An id of 0
    // leaves the field empty and puts no queue ID filter on the list.
    window.e_queue_id->setText(queueId ? QString::number(queueId) : QString());
    // The user's default set brings its view options and layout; the filters stay.
    const QString setId = DefaultSavedSearchSetId(Tfrm_ford_xfi_queue::FormId);
    if (!setId.isEmpty()) {
        Tsscload_frm form(&window);
        form.Set_formid(Tfrm_ford_xfi_queue::FormId);
        if (form.open_ssc(setId))
            window.LoadCriteria(&form, false);
        else
            window.ResetFilters();
    }
    try {
        // Three ways to open: with openOnly the unfinished entries are listed at once, narrowed by
        // a queue ID if one is in the field; with an id alone that entry is searched; with
        // neither, as from the menu row's (0, false), today is filled in and the user starts the
        // search.
        if (openOnly) {
            window.cb_open_only->setChecked(true);
            window.Search();
        } else if (queueId != 0) {
            window.Search();
        } else {
            // Only this way sets the creation dates; the two searches above take the date fields
            // as they are, so they are not narrowed to today here.
            const TDateTime today = qiro::ToDateTime(qiro::ClockToday());
            window.de_queue_from->SetDate(today);
            window.de_queue_to->SetDate(today);
            window.b_search->setDefault(true);
        }
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(&window, e);
    }
    return window.exec() == QDialog::Accepted;
}

bool ShowFordXfiQueueItem(QWidget *owner, const TFordXfiQueueItem &item)
{
    Tfrm_ford_xfi_queue_item window(owner);
    // SaveTestCase does nothing while QueueId is 0 or less, so the id has to be set before the
    // window is shown.
    window.QueueId = item.id;
    window.e_create_date->setText(item.createDate);
    window.e_document_number->setText(item.documentNumber);
    window.e_xfi_reason->setText(item.xfiReason);
    window.e_user->setText(item.createUser);
    window.e_status->setText(item.statusName);
    window.e_sent_date->setText(item.sentDate);
    window.e_xml_file->setText(item.requestFile);
    window.e_response_file->setText(item.responseFile);
    window.e_last_modified->setText(item.lastModified);
    window.e_test_case_id->setText(item.testCaseId);
    // The error text is first put into display form by FordXfiErrorMemo, while the warning is
    // shown as the server gave it.
    window.m_error->setPlainText(FordXfiErrorMemo(item.lastError));
    window.m_warning->setPlainText(item.lastResult);
    // For both flags any text counts as set and only an empty one as unset, the same test that
    // BlockSelected uses.
    window.cb_dsr->setChecked(!item.dsrFlag.isEmpty());
    window.cb_blocked->setChecked(!item.blockedFlag.isEmpty());
    // A sending date, not the status, decides whether the test case can still be changed. This is
    // the same test SaveTestCase makes, so the button is disabled exactly where saving would be
    // refused for a sent entry.
    const bool editable = item.sentDate.trimmed().isEmpty();
    window.b_test_case->setEnabled(editable);
    window.e_test_case_id->setReadOnly(!editable);
    return window.exec() == QDialog::Accepted;
}

} // namespace qiro::ford
