// The vehicle window's side pages and actions: the vehicle's tasks and attachments,
// the question that links a new contact to the payer or owner, the report of the payer
// to the customer organisation's SAP, the next-revision and WLTP editors, the insurance
// change log, and the e-mail and ZIZ messages to the customers of selected vehicles.

#include "vehicles/register/vhcform.h"

#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/rpcmessage.h"
#include "controls/dateinterval.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zfileutil.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "framework/sqlbuilders.h"
#include "framework/zizengine.h"
#include "masterdata/attachments/attachmentstore.h"
#include "masterdata/attachments/attachmenttypes.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "shell/sessionrecords.h"
#include "shell/shareddatamod.h"
#include "shell/zizdm.h"
#include "vehicles/register/edatacz.h"
#include "vehicles/register/nextrevision.h"
#include "vehicles/register/vhcui_p.h"
#include "vehicles/register/vhcwltp.h"

#include <algorithm>

#include <QAction>
#include <QHash>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

// A handler's server error is shown as every error is, never passed through Qt.
template <class F> void vsaGuarded(QObject *sender, F &&handler)
{
    // Runs the handler at once, on the caller's stack, so handlers may capture by reference. After
    // an error is shown, control returns normally and the rest of the handler is skipped.
    try {
        handler();
    } catch (const std::exception &e) {
        ShowRegisterError(sender, e);
    }
}

// A list of a side page: its query on the registers' session and its grid.
TZcxGridDBTableView *vsaList(QObject *owner, QWidget *page, const char *queryName, const char *gridName,
                             std::unique_ptr<TZRpcClientDBQuery> &query, std::unique_ptr<TDataSource> &source,
                             TZcxGrid *&grid,
                             std::initializer_list<std::pair<const char *, const char *>> fields)
{
    // The query and the source go into the caller's pointers and live as long as those do, while
    // the grid belongs to the page. No SQL is set and nothing is opened here; the search or load
    // methods do that later.
    query = std::make_unique<TZRpcClientDBQuery>();
    query->Name = QLatin1String(queryName);
    query->SetOwner(owner);
    query->SetSession(RegisterSession());
    source = std::make_unique<TDataSource>();
    source->SetDataSet(query.get());
    grid = new TZcxGrid(page);
    grid->setObjectName(QLatin1String(gridName));
    QList<TRegisterColumn> columns;
    for (const auto &[field, caption] : fields) {
        TRegisterColumn c;
        c.field = QLatin1String(field);
        c.caption = vhcText(0, caption);
        columns << c;
    }
    TZcxGridDBTableView *view = CreateRegisterView(grid, columns, source.get());
    // The cast is unchecked: the page must already have a box layout. Both callers create a
    // QVBoxLayout before they call this.
    static_cast<QBoxLayout *>(page->layout())->addWidget(grid, 1);
    return view;
}

// Reads a field from the focused row. A closed query, no focused row or an unknown field gives an
// invalid QVariant, which callers see as 0 or an empty text and take as nothing selected.
QVariant vsaValue(TDataSet *set, TZcxGridDBTableView *view, const QString &field)
{
    if (!set->Active())
        return QVariant();
    const int row = view->FocusedRowIndex();
    // The row on screen and the record's position can differ, for example after sorting, so the
    // index is translated before the data set is read.
    const int position = row < 0 ? -1 : view->RowPosition(row);
    const TField *f = set->FindField(field);
    return position < 0 || !f ? QVariant() : set->ValueAt(position, f);
}

// Gives an empty text when no customer has the id.
QString vsaCustomerName(int id)
{
    return RegisterQueryRow(QStringLiteral("select cus_name from customer where cus_id = :id"),
                            {{QStringLiteral("id"), id}})
        .value(QStringLiteral("CUS_NAME"))
        .toString();
}

// The task list of a vehicle by its plate; the extra conditions go after the join.
const char *const VsaTaskSql =
    "select t.link_customer, t.task_id, t.registration_date, t.task_status_id,\n"
    "       paramsname('TASK_STATUSES', :langid, t.task_status_id) task_status_desc,\n"
    "       t.subject, t.notes, t.administrator, cus.cus_name cus_link_name\n"
    "  from task t, cus_link cl, customer cus\n"
    " where t.link_car = :plic_plate and t.deleted is null\n"
    "   and cl.cus_link_id = t.mandator and cus.cus_id = cl.cus_id\n"
    "%1\n"
    " order by t.registration_date desc, t.task_id desc";

} // namespace

// Returns 1 for the payer, 2 for the owner and 3 for neither; closing the dialog without a button
// gives 0. CheckVehicleContactLink treats 3 and 0 alike.
int ChooseContactLinkTarget(const QString &question)
{
    TZForm dialog(QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("ContactLinkTarget"));
    dialog.setWindowTitle(vhcText(0, "Kapcsolattartó"));
    auto *layout = new QVBoxLayout(&dialog);
    auto *label = new QLabel(question, &dialog);
    label->setObjectName(QStringLiteral("lblQuestion"));
    label->setWordWrap(true);
    layout->addWidget(label);
    auto *row = new QHBoxLayout;
    int answer = 0;
    const auto add = [&](const char *name, const char *text, int value) {
        TZButton *b = vhcButton(&dialog, name, 0, text);
        row->addWidget(b);
        // value is captured by copy because it is a parameter of add and is gone when the click
        // arrives. answer and dialog outlive the exec call, so references are enough.
        QObject::connect(b, &QPushButton::clicked, &dialog, [&dialog, &answer, value] {
            answer = value;
            dialog.accept();
        });
    };
    add("btnPayer", "Kölcségviselő partnerhez", 1);
    add("btnOwner", "Tulajdonos partnerhez", 2);
    add("btnNone", "Egyikhez se", 3);
    layout->addLayout(row);
    return dialog.exec() == QDialog::Accepted ? answer : 0;
}

// --- Search page buttons ----------------------------------------------------------------

void TfrmVHC::buildSideButtons(QHBoxLayout *buttons)
{
    btnNextRevisionEdit = vhcButton(tsCarSearch, "btnNextRevisionEdit", 2002681, "Követk.revízió");
    btn_ziz = vhcButton(tsCarSearch, "btn_ziz", 0, "ZIZ / E-mail");
    auto *menu = new QMenu(btn_ziz);
    menu->setObjectName(QStringLiteral("pmnFunctions"));
    mi_email = menu->addAction(vhcText(4300806, "E-mail"));
    mi_email->setObjectName(QStringLiteral("mi_email"));
    mi_ziz = menu->addAction(vhcText(4300805, "Send ZIZ"));
    mi_ziz->setObjectName(QStringLiteral("mi_ziz"));
    btn_ziz->setMenu(menu);
    btn_show_ziz = vhcButton(tsCarSearch, "btn_show_ziz", 2221913, "ZIZ megtekintése");
    Tdata_mod *dm = Tdata_mod::Instance();
    // Each action depends on its own setting, so the menu can hold one of them, both or neither.
    mi_email->setVisible(dm && dm->IsEmailSystemEnabled());
    mi_ziz->setVisible(dm && dm->IsZizOrEmailEnabled());
    // Read from the actions and not from widgets: an action's flag is valid before the menu is
    // ever shown, whereas a widget inside a hidden window reports false.
    const bool messages = mi_email->isVisible() || mi_ziz->isVisible();
    btn_ziz->setVisible(messages);
    btn_show_ziz->setVisible(messages);
    // The message module is set up only when at least one kind of message can be sent.
    if (messages)
        EnsureZizDM();
    for (TZButton *b : {btnNextRevisionEdit, btn_ziz, btn_show_ziz}) {
        b->setEnabled(false);
        buttons->addWidget(b);
    }
    connect(btnNextRevisionEdit, &QPushButton::clicked, this,
            [this] { vsaGuarded(this, [this] { btnNextRevisionEditClick(); }); });
    connect(mi_email, &QAction::triggered, this,
            [this] { vsaGuarded(this, [this] { SendVehicleMessages(true); }); });
    connect(mi_ziz, &QAction::triggered, this,
            [this] { vsaGuarded(this, [this] { SendVehicleMessages(false); }); });
    connect(btn_show_ziz, &QPushButton::clicked, this,
            [this] { vsaGuarded(this, [this] { btn_show_zizClick(); }); });
}

// Edits the next revision of the found vehicle under a lock. Without the right, a vehicle or the
// lock it ends before the editor opens.
void TfrmVHC::btnNextRevisionEditClick()
{
    if (!Tdata_mod::Instance()->CheckRight(QStringLiteral("car_edit")))
        return;
    const int carId = SearchValue(QStringLiteral("CAR_ID")).toInt();
    if (carId <= 0 || !LockSearchedVehicle())
        return;
    bool saved = false;
    {
        // The inner block ends before the refresh, so the vehicle is already unlocked when the
        // search runs again. The guard also unlocks it when the editor throws.
        auto unlock = qScopeGuard([this] { UnlockSearchedVehicle(); });
        saved = EditNextRevisionOfCar(carId);
    }
    if (saved)
        RunVehicleSearch(true);
}

// The VIN is the link to the sent messages: SendVehicleMessages stores it in the request's events,
// alone or as the start of a longer key.
void TfrmVHC::btn_show_zizClick()
{
    // sender, recipient, type, status, event, text, phone, date (-1: none), default set,
    // event kind, event text: the messages about this VIN.
    TModuleOpeners::Call(this, QStringLiteral("ShowSentMessages"),
                         {0, 0, 0, 0, 0, QString(), QString(), -1, false, 0,
                          SearchValue(QStringLiteral("VIN_NUMBER")).toString()},
                         QStringLiteral("partners"));
}

// Prepares one message for each selected vehicle and opens the send dialog for it. The vehicles
// are handled one after another, and skipping one goes on to the next.
void TfrmVHC::SendVehicleMessages(bool email)
{
    // The same number picks the text and the subject, goes into the request and is used to look
    // for an earlier message, so these stay consistent.
    const int type = email ? 25 : 26;
    Tdata_mod *dm = Tdata_mod::Instance();
    const TLoggedUserData &user = dm->LoggedUserData();
    // One filled end of the range is enough. In that case the messages count as being about the
    // validity date, which turns on the check for repeated sending.
    const bool motFilter = vhcDate(DateFrom[int(TVehicleDateFilter::MotValidity)]).isValid() ||
                           vhcDate(DateTo[int(TVehicleDateFilter::MotValidity)]).isValid();
    // The order is the preference: the first of these customers with an address gets the message.
    const char *const kinds[3] = {"ORDER", "PAYER", "OWNER"};
    const QString address = email ? QStringLiteral("_EMAIL") : QStringLiteral("_MOBILE");
    // Ids are collected instead of row positions, and each is looked up again in the loop. A
    // result that changes while a dialog is open therefore cannot pair a message with another
    // vehicle's row.
    QList<int> cars;
    for (int row : tvSearch->SelectedRows()) {
        const int position = tvSearch->RowPosition(row);
        const TField *f = qrySearch->FindField(QStringLiteral("CAR_ID"));
        if (position >= 0 && f)
            cars << qrySearch->ValueAt(position, f).toInt();
    }
    // Without a selection the current vehicle of the search is used, provided it has an id above
    // 0.
    if (cars.isEmpty() && SearchValue(QStringLiteral("CAR_ID")).toInt() > 0)
        cars << SearchValue(QStringLiteral("CAR_ID")).toInt();
    for (int carId : std::as_const(cars)) {
        int position = -1;
        const TField *idField = qrySearch->FindField(QStringLiteral("CAR_ID"));
        // A missing CAR_ID field ends the loop at once, leaves position at -1 and so skips the
        // vehicle.
        for (int r = 0; idField && r < qrySearch->RecordCount(); ++r)
            if (qrySearch->ValueAt(r, idField).toInt() == carId) {
                position = r;
                break;
            }
        if (position < 0)
            continue;
        // Reads from the row found above; a field the result does not have gives an empty text.
        const auto value = [&](const QString &field) {
            const TField *f = qrySearch->FindField(field);
            return f ? qrySearch->ValueAt(position, f).toString() : QString();
        };
        QString recipient, recipientName;
        int recipientId = 0;
        // With ORDER_EMAIL blank and PAYER_EMAIL filled, the address, PAYER_ID and PAYER_NAME are
        // taken together, so address and customer belong to each other. If all three are blank,
        // the recipient stays empty with id 0 and the send dialog still opens.
        for (const char *kind : kinds) {
            const QString k = QLatin1String(kind);
            if (!value(k + address).trimmed().isEmpty()) {
                recipient = value(k + address).trimmed();
                recipientId = value(k + QStringLiteral("_ID")).toInt();
                recipientName = value(k + QStringLiteral("_NAME"));
                break;
            }
        }
        // The texts are filled from the vehicle's own record, fetched from the server, because the
        // search result holds only the fields of its query.
        TZRpcClientDBDataset record;
        record.LoadJsonResult(
            RegisterSession()->Call(QStringLiteral("VehicleInterface.get_vehicle_data"), {carId}));
        QVariantMap vehicle;
        // Only the first record is used. Its names are put in upper case to match the keys read
        // below; without a record the map is empty and the texts get blanks.
        for (int i = 0; record.RecordCount() > 0 && i < record.FieldCount(); ++i)
            vehicle.insert(record.Fields(i)->FieldName().toUpper(), record.ValueAt(0, record.Fields(i)));
        // The date may arrive as a date-time or as text. Both are brought to yyyy-MM-dd, since the
        // value becomes part of the event key and must look the same each time.
        const QVariant validityValue = vehicle.value(QStringLiteral("MOT_VALIDITY_DATE"));
        const QString validity = validityValue.typeId() == QMetaType::QDateTime
                                     ? validityValue.toDateTime().date().toString(Qt::ISODate)
                                     : validityValue.toString().left(10);
        const QString vin = vehicle.value(QStringLiteral("VIN")).toString();
        QString eventKey = vin;
        // With the filter on, VIN "ABC" gives "ABC_validitydate_" plus the date. A vehicle with a
        // new validity date therefore has a new key and is not reported as already written to.
        if (motFilter) {
            eventKey = vin + QStringLiteral("_validitydate_") + validity;
            // The question appears only when an event with this key, type and recipient exists.
            // Any answer but yes skips this vehicle alone.
            if (FindZizEvent(eventKey, type, recipient) > 0 &&
                AppMessageDlg(FormatB(vhcText(1005789, "Message was already sent. Do you want sent to \"%s "
                                                       "(%s)\" again ?"),
                                      {recipientName, validity}),
                              mtConfirmation, mbYes | mbNo) != mrYes)
                continue;
        }
        // Pairs of name and value for FillVehicleFields. The names before the equals sign must
        // match those used in the message texts.
        const QStringList values{QStringLiteral("user_name=") + user.displayname,
                                 QStringLiteral("user_mobile=") + user.mobile,
                                 QStringLiteral("user_email=") + user.email,
                                 QStringLiteral("license_plate_number=") +
                                     vehicle.value(QStringLiteral("LICENSE_PLATE_NUMBER")).toString(),
                                 QStringLiteral("vin_number=") + vin,
                                 QStringLiteral("brand=") + vehicle.value(QStringLiteral("BRAND")).toString(),
                                 QStringLiteral("model=") + vehicle.value(QStringLiteral("MODEL")).toString(),
                                 QStringLiteral("validity_date=") + validity};
        TZizSendRequest request;
        request.senderId = user.id;
        request.recipientCustomerId = recipientId;
        request.zizTypeId = type;
        request.events = eventKey;
        request.senderEmail = user.email;
        request.recipient = recipient;
        request.text = FillVehicleFields(GetZizTypeText(type), values);
        // Only an e-mail has a subject, which is filled with the same values as the text.
        if (email)
            request.subject = FillVehicleFields(GetZizTypeText(type, true), values);
        request.showSendingProcess = false;
        SendZizDialog(this, request);
    }
}

// --- Tasks --------------------------------------------------------------------------------

void TfrmVHC::buildTaskPage(QWidget *page)
{
    // The layout has to exist before vsaList is called, as that adds the grid to it.
    auto *layout = new QVBoxLayout(page);
    auto *filters = new QHBoxLayout;
    filters->addWidget(new QLabel(vhcText(0, "Státusz"), page));
    dbcmb_task_category = new QComboBox(page);
    dbcmb_task_category->setObjectName(QStringLiteral("dbcmb_task_category"));
    // The empty first entry carries 0, which b_task_searchClick reads as no restriction on the
    // status.
    dbcmb_task_category->addItem(QString(), 0);
    try {
        for (const QVariantMap &row : RegisterQueryRows(
                 QStringLiteral("select task_status_id, paramsname('TASK_STATUSES', :langid, task_status_id) "
                                "task_status_desc from task_statuses order by task_status_id"),
                 {{QStringLiteral("langid"), RegisterLanguageId()}}))
            dbcmb_task_category->addItem(row.value(QStringLiteral("TASK_STATUS_DESC")).toString(),
                                         row.value(QStringLiteral("TASK_STATUS_ID")));
    } catch (const std::exception &) {
        // Without the list the search runs without a status.
    }
    filters->addWidget(dbcmb_task_category);
    auto *dates = new QLabel(vhcText(0, "Intervallum"), page);
    dates->setObjectName(QStringLiteral("l_task_dates"));
    filters->addWidget(dates);
    de_task_from = new TZDateEdit(page);
    de_task_from->setObjectName(QStringLiteral("de_task_from"));
    de_task_to = new TZDateEdit(page);
    de_task_to->setObjectName(QStringLiteral("de_task_to"));
    btnTaskDate = vhcButton(page, "btnTaskDate", 0, "&---");
    b_task_search = vhcButton(page, "b_task_search", 0, "Keresés");
    b_task_show = vhcButton(page, "b_task_show", 0, "Megtekint");
    b_task_calendar = vhcButton(page, "b_task_calendar", 0, "Naptár");
    for (QWidget *w : std::initializer_list<QWidget *>{de_task_from, de_task_to, btnTaskDate, b_task_search,
                                                       b_task_show, b_task_calendar})
        filters->addWidget(w);
    filters->addStretch();
    layout->addLayout(filters);
    tv_task = vsaList(this, page, "q_task", "grid_task", q_task, ds_task, grid_task,
                      {{"SUBJECT", "Tárgy"},
                       {"TASK_STATUS_DESC", "Státusz"},
                       {"CUS_LINK_NAME", "Megbízó"},
                       {"REGISTRATION_DATE", "Felvétel"}});
    tv_task->setObjectName(QStringLiteral("tv_task"));
    b_task_show->setEnabled(false);
    b_task_calendar->setEnabled(false);
    // A changed filter closes the list and disables both buttons until the next search, so the
    // page does not show tasks found with other conditions.
    const auto changed = [this] {
        q_task->Close();
        b_task_show->setEnabled(false);
        b_task_calendar->setEnabled(false);
    };
    // Connected after vsaList, because changed uses q_task, which does not exist earlier. Adding
    // the first entry to the combo box already emits this signal.
    connect(dbcmb_task_category, &QComboBox::currentIndexChanged, this, changed);
    connect(de_task_from, &QLineEdit::textChanged, this, changed);
    connect(de_task_to, &QLineEdit::textChanged, this, changed);
    connect(btnTaskDate, &QPushButton::clicked, this,
            [this] { vsaGuarded(this, [this] { btnTaskDateClick(); }); });
    connect(b_task_search, &QPushButton::clicked, this,
            [this] { vsaGuarded(this, [this] { b_task_searchClick(); }); });
    connect(b_task_show, &QPushButton::clicked, this,
            [this] { vsaGuarded(this, [this] { b_task_showClick(); }); });
    connect(b_task_calendar, &QPushButton::clicked, this,
            [this] { vsaGuarded(this, [this] { b_task_calendarClick(); }); });
    // The button's state decides here, so a double click does nothing before a search has found
    // tasks.
    connect(tv_task, &QAbstractItemView::doubleClicked, this, [this] {
        if (b_task_show->isEnabled())
            b_task_showClick();
    });
}

// The kind of interval starts at -1 each time and is not kept, unlike in the search filters. The
// list is closed even if the dialog is cancelled.
void TfrmVHC::btnTaskDateClick()
{
    int preset = -1;
    ShowDateIntervalDialog(vhcText(0, "Intervallum"), de_task_from, de_task_to, preset, false, false);
    q_task->Close();
}

// Lists the tasks of the vehicle with the filters on the page. b_task_showClick also calls this to
// refresh the list.
void TfrmVHC::b_task_searchClick()
{
    q_task->Close();
    QString conditions;
    // No entry selected gives 0 as well, so the status condition is then left out.
    const int status = dbcmb_task_category->currentData().toInt();
    if (status > 0)
        AddNumCondition(conditions, QStringLiteral("t.task_status_id"), false, status, true, true);
    AddDateFromCondition(conditions, QStringLiteral("t.registration_date"), true, vhcDate(de_task_from));
    AddDateToCondition(conditions, QStringLiteral("t.registration_date"), true, vhcDate(de_task_to));
    // The conditions replace the %1 between the join and the order by. Without any, a blank line
    // remains and the statement is still valid.
    q_task->SetSql({QString::fromLatin1(VsaTaskSql).arg(conditions)});
    // The parameters of the previous search are dropped before the new ones are set.
    q_task->SetParams(qiro::Params());
    SetRegisterParam(*q_task, QStringLiteral("langid"), RegisterLanguageId());
    // Tasks refer to a vehicle by its plate and not by its id, so the search uses the plate as it
    // now stands in the field.
    SetRegisterParam(*q_task, QStringLiteral("plic_plate"),
                     Edit(QStringLiteral("ebLICENSE_PLATE_NUMBER"))->text());
    q_task->Open();
    const bool any =
        vsaValue(q_task.get(), tv_task, QStringLiteral("TASK_ID")).toInt() > 0 || q_task->RecordCount() > 0;
    b_task_show->setEnabled(any);
    b_task_calendar->setEnabled(any);
    tv_task->setFocus();
}

// Opens the focused task in the calendar, then searches again and returns to the same task. Does
// nothing when no row is focused.
void TfrmVHC::b_task_showClick()
{
    const int taskId = vsaValue(q_task.get(), tv_task, QStringLiteral("TASK_ID")).toInt();
    if (taskId <= 0)
        return;
    // The administrator's calendar (kind 2, a user), subordinates too, on the task.
    TModuleOpeners::Call(
        this, QStringLiteral("ShowTaskCalendar"),
        {vsaValue(q_task.get(), tv_task, QStringLiteral("ADMINISTRATOR")).toInt(), 2, true, taskId},
        QStringLiteral("crm"));
    // The query is run again so that changes made in the calendar appear. This reopens the list,
    // which is why the task's id was read beforehand.
    b_task_searchClick();
    const TField *f = q_task->FindField(QStringLiteral("TASK_ID"));
    // Walks the rows as displayed and translates each to its record. A task that no longer meets
    // the filters is not found, and the focus stays where the search left it.
    for (int row = 0; f && row < tv_task->RowCount(); ++row)
        if (q_task->ValueAt(tv_task->RowPosition(row), f).toInt() == taskId) {
            tv_task->SetFocusedRowIndex(row);
            break;
        }
}

void TfrmVHC::b_task_calendarClick()
{
    // Kind 4 (a vehicle) is not evaluated by the calendar: it opens on the user's tasks.
    TModuleOpeners::Call(this, QStringLiteral("ShowTaskCalendar"), {CurrentCarId, 4, true, 0},
                         QStringLiteral("crm"));
}

// --- Codes and attachments -------------------------------------------------------------

void TfrmVHC::pctrlCarOthersDataChange()
{
    // Runs when another page of the tab control is chosen: the page with the codes gets its
    // visibility set, the attachment page gets its list loaded.
    QWidget *current = pctrlCarOthersData->currentWidget();
    if (current && current->objectName() == u"ts_codes") {
        // Either right is enough to see the codes; the write right implies reading here.
        const bool read = HasRight(QStringLiteral("car_codes_read"), false) ||
                          HasRight(QStringLiteral("car_codes_write"), false);
        for (const char *name : {"eRadioKod", "eKulcsKod"}) {
            Edit(QLatin1String(name))->setVisible(read);
            // The label is found by name, "lbl_eRadioKod" for "eRadioKod", and is hidden along
            // with its field. A field without such a label is accepted.
            if (QWidget *label = tsCarData->findChild<QLabel *>(QStringLiteral("lbl_") + QLatin1String(name)))
                label->setVisible(read);
        }
    }
    // The list is read anew each time the page is opened, and only if the system parameter enables
    // attachments.
    if (current == ts_attachment &&
        Tdata_mod::Instance()->GetSysParamFlag(QStringLiteral("attachment_enabled")))
        vsaGuarded(this, [this] { LoadAttachments(); });
}

void TfrmVHC::buildAttachmentPage(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    // Only builds the list. Its SQL and parameters are set in LoadAttachments, which also sets the
    // state of the three buttons.
    tv_attachment =
        vsaList(this, page, "q_attachment", "grid_attachment", q_attachment, ds_attachment, grid_attachment,
                {{"ATTACHMENT_TYPE_DESC", "Típus"},
                 {"ATTACHMENT_NAME", "Fájl"},
                 {"ATTACHMENT_MEMO", "Megjegyzés"},
                 {"MODIFY_USER_NAME", "Rögzítő"},
                 {"MODIFY_DATE", "Dátum"}});
    tv_attachment->setObjectName(QStringLiteral("tv_attachment"));
    auto *buttons = new QHBoxLayout;
    b_attachment_new = vhcButton(page, "b_attachment_new", 1000139, "&Uj");
    b_attachment_open = vhcButton(page, "b_attachment_open", 0, "Megnyit");
    b_attachment_delete = vhcButton(page, "b_attachment_delete", 1000141, "&Töröl");
    for (TZButton *b : {b_attachment_new, b_attachment_open, b_attachment_delete})
        buttons->addWidget(b);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(b_attachment_new, &QPushButton::clicked, this,
            [this] { vsaGuarded(this, [this] { b_attachment_newClick(); }); });
    connect(b_attachment_open, &QPushButton::clicked, this,
            [this] { vsaGuarded(this, [this] { b_attachment_openClick(); }); });
    connect(b_attachment_delete, &QPushButton::clicked, this,
            [this] { vsaGuarded(this, [this] { b_attachment_deleteClick(); }); });
    connect(tv_attachment, &QAbstractItemView::doubleClicked, this,
            [this] { vsaGuarded(this, [this] { b_attachment_openClick(); }); });
}

// Reloads the vehicle's attachments and sets the buttons to match. It also runs after each
// successful change, so the list shows the stored state.
void TfrmVHC::LoadAttachments()
{
    q_attachment->Close();
    q_attachment->SetSql(AttachmentListSql({QStringLiteral("   and att.CAR_ID = :car_id")}));
    q_attachment->SetParams(qiro::Params());
    SetRegisterParam(*q_attachment, QStringLiteral("langid"), RegisterLanguageId());
    SetRegisterParam(*q_attachment, QStringLiteral("car_id"), CurrentCarId);
    // A vehicle without an id has no attachments to read; the query stays closed and all three
    // buttons end up disabled.
    if (CurrentCarId != 0)
        q_attachment->Open();
    // New and changed attachments only while the stored vehicle is being modified.
    const bool writable = Modifying && CurrentCarId != 0;
    b_attachment_new->setEnabled(writable);
    // Active is tested before the count, so a closed query is not asked for its records. Opening
    // needs only a record, while deleting also needs the vehicle to be in modification.
    b_attachment_delete->setEnabled(writable && q_attachment->Active() && q_attachment->RecordCount() > 0);
    b_attachment_open->setEnabled(q_attachment->Active() && q_attachment->RecordCount() > 0);
}

// Takes the type and the file from the user, packs the file and then writes its record. Each step
// can end the action, and the list is reloaded only when the record was written.
void TfrmVHC::b_attachment_newClick()
{
    // Tested again at the click, because the button's state dates from the last LoadAttachments.
    if (!(Modifying && CurrentCarId != 0) || !CheckAttachmentServerDir())
        return;
    TAttachmentCard card;
    card.typeId = ChooseAttachmentType(0, card.typeName, false, false);
    if (card.typeId <= 0)
        return;
    const QString file = ChooseFileName(QString(), vhcText(0, "Mellékletek"), QString(), false);
    if (file.isEmpty())
        return;
    // The card carries the vehicle's id, VIN and plate and the owner's id and name, all as they
    // stand on the record at this moment.
    card.carId = CurrentCarId;
    card.vinNumber = Edit(QStringLiteral("ebVIN"))->text().trimmed();
    card.licPlateNum = Edit(QStringLiteral("ebLICENSE_PLATE_NUMBER"))->text().trimmed();
    card.cusId = OwnerId;
    card.customer = ce_owner->text();
    card.dir = AttachmentServerDir();
    // Packing comes before the record, so a file that could not be packed leaves no record
    // pointing to it.
    if (!PackAttachmentFile(this, card, file))
        return;
    if (WriteAttachmentRecord(card))
        LoadAttachments();
}

void TfrmVHC::b_attachment_openClick()
{
    const QString guid =
        vsaValue(q_attachment.get(), tv_attachment, QStringLiteral("ATTACHMENT_GUID")).toString();
    // Reached without a focused row too, since a double click calls this directly; the guid is
    // then empty.
    if (guid.isEmpty())
        return;
    OpenAttachmentFile(
        this, guid, vsaValue(q_attachment.get(), tv_attachment, QStringLiteral("ATTACHMENT_DIR")).toString(),
        vsaValue(q_attachment.get(), tv_attachment, QStringLiteral("ATTACHMENT_NAME")).toString(),
        QStringLiteral("zip"));
}

// Deletes the focused attachment or restores it, depending on its present state.
void TfrmVHC::b_attachment_deleteClick()
{
    const int id = vsaValue(q_attachment.get(), tv_attachment, QStringLiteral("ATTACHMENT_ID")).toInt();
    // Needs a focused attachment and a stored vehicle that is being modified, the same condition
    // that enables the button.
    if (id <= 0 || !(Modifying && CurrentCarId != 0))
        return;
    // The last argument tells whether the attachment is already deleted: an empty DELETED gives
    // false, any text gives true.
    if (DeleteOrRestoreAttachment(
            id, vsaValue(q_attachment.get(), tv_attachment, QStringLiteral("ATTACHMENT_NAME")).toString(),
            !vsaValue(q_attachment.get(), tv_attachment, QStringLiteral("DELETED")).toString().isEmpty()))
        LoadAttachments();
}

// --- Contact link, SAP, log, WLTP -------------------------------------------------------

void CheckVehicleContactLink(QWidget *window, int PayerId, int OwnerId, int ContactId, bool eitherWay)
{
    // All three customers are needed. If one is missing there is nothing to compare, and no
    // question is asked.
    if (PayerId <= 0 || OwnerId <= 0 || ContactId <= 0)
        return;
    QVariantMap relation;
    try {
        // Looks for the contact as cus_2 under the payer or the owner as cus_1. With eitherWay the
        // reverse direction counts too; the first condition is in brackets so that the added "or"
        // stands beside it as a whole.
        relation = RegisterQueryRow(
            QStringLiteral(
                "select id cus_tree_id, CUS_CONTACT_TYPE_ID from cus_tree where (cus_1 in (:pCUS_PAYER, "
                ":pCUS_OWNER) and cus_2 = :pCUS_ORDER)%1")
                .arg(eitherWay ? QStringLiteral(" or (cus_2 in (:pCUS_PAYER, :pCUS_OWNER) and cus_1 = :pCUS_ORDER)")
                               : QString()),
            {{QStringLiteral("pCUS_PAYER"), PayerId},
             {QStringLiteral("pCUS_OWNER"), OwnerId},
             {QStringLiteral("pCUS_ORDER"), ContactId}});
    } catch (const std::exception &e) {
        // After a failed query it is unknown whether the link exists, so no new one is offered.
        ShowRegisterError(window, e);
        return;
    }
    // One link is enough. With payer 5, owner 8 and contact 12, a row joining 8 and 12 ends the
    // check although 5 has no link to 12.
    if (!relation.isEmpty())
        return;
    const QString contact = vsaCustomerName(ContactId), payer = vsaCustomerName(PayerId);
    int linkTo = 0;
    // When payer and owner are the same customer there is no choice to make, so a plain yes or no
    // replaces the dialog with three buttons.
    if (PayerId == OwnerId) {
        const QString question = FormatB(vhcText(2204256, "Figyelem! \"%s\" még nem szerepel \"%s\" "
                                                          "kapcsolatai között. Hozzárendeli most?"),
                                         {contact, payer});
        if (AppMessageDlg(question, mtConfirmation, mbYes | mbNo) == mrYes)
            linkTo = PayerId;
    } else {
        const QString question =
            FormatB(vhcText(2002981, "Figyelem! \"%s\" még nem szerepel \"%s\" (kölcségviselő) se a \"%s\" "
                                     "(tulajdonos) kapcsolatai között. Hozzárendeli most?"),
                    {contact, payer, vsaCustomerName(OwnerId)});
        const int answer = ChooseContactLinkTarget(question);
        // Answer 1 picks the payer and 2 the owner. Neither (3) and a closed dialog (0) both give
        // 0, which ends the method below.
        linkTo = answer == 1 ? PayerId : answer == 2 ? OwnerId : 0;
    }
    if (linkTo == 0)
        return;
    // relation id, language id, mode (new), relation count, type id, type text, own
    // partner, superior (fixed), inferior, default, mailing contact, deleted.
    TModuleOpeners::Call(
        window, QStringLiteral("EditCusContact"),
        {0, RegisterLanguageId(), 0, 0, 0, QString(), linkTo, linkTo, ContactId, true, false, false},
        QStringLiteral("crm"));
}

// Checks the ids now on the record, with eitherWay left at its declared default.
void TfrmVHC::CheckContactLink()
{
    CheckVehicleContactLink(this, PayerId, OwnerId, ContactId);
}

// Reports the payer through the interface, and the former payer as well when it was replaced.
// Without a payer or with the interface switched off nothing is sent.
void TfrmVHC::SAP()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || PayerId == 0 ||
        !dm->CheckInterface(QStringLiteral("MotorligaInterface"), QString(), QStringLiteral("rpc")))
        return;
    // Returns the customer code and the error text of one call. An empty code counts as not sent,
    // an empty error as nothing to report.
    const auto send = [](int customer) {
        const QVariant reply = RegisterSession()->Call(QStringLiteral("MotorligaInterface.send_customer"),
                                                       {QString::number(customer)});
        return std::pair{JsonReadStr(reply, QStringLiteral("cus_code")),
                         JsonReadStr(reply, QStringLiteral("error"))};
    };
    try {
        auto [code, error] = send(PayerId);
        // If the record was loaded with payer 40 and now has 52, then 52 is sent first and 40 only
        // after a code came back for 52. The error shown is then that of the second call. An
        // unchanged payer is sent once.
        if (!code.isEmpty() && PayerIdAtLoad != 0 && PayerIdAtLoad != PayerId)
            error = send(PayerIdAtLoad).second;
        if (!error.isEmpty())
            AppMessageDlg(vhcText(0, "SAP küldés hiba! Nem sikerült a küldés! ") + error, mtWarning, mbOK);
    } catch (const std::exception &) {
        // The send never stops the save; a failing call shows nothing more.
    }
}

// Opens the insurance log for the plate and global id on the record. The global id is passed as an
// empty text if its field does not exist.
void TfrmVHC::btn_historyClick()
{
    TModuleOpeners::Call(this, QStringLiteral("ShowMixedLog"),
                         {QStringLiteral("car_insurance"), 0,
                          Edit(QStringLiteral("ebLICENSE_PLATE_NUMBER"))->text(),
                          Edit(QStringLiteral("eGUID")) ? Edit(QStringLiteral("eGUID"))->text() : QString()},
                         QStringLiteral("admin"));
}

// The record's controls the Czech register's values go into, by the register's field.
static const QHash<QString, QString> &vsaEdataControls()
{
    // Built at the first call and shared from then on. btn_edataClick fills the controls named
    // here and ClearEdataMarks resets them, so a new field needs an entry here and one in the
    // order list of btn_edataClick.
    static const QHash<QString, QString> controls = {
        {QStringLiteral("mot_validity_date"), QStringLiteral("deMOT_VALIDITY_DATE")},
        {QStringLiteral("make"), QStringLiteral("cmbeBRAND")},
        {QStringLiteral("model"), QStringLiteral("cmbeMODEL")},
        {QStringLiteral("registration_license_number"), QStringLiteral("ebVEHICLE_LICENCE_NUMBER")},
        {QStringLiteral("first_registration_date"), QStringLiteral("deFIRST_REGISTRATION_DATE")},
        {QStringLiteral("exhaust_emission_standard"), QStringLiteral("cmbEXHAUST_EMISSION_STANDARD")},
        {QStringLiteral("engine_cylinder_capacity"), QStringLiteral("cueENGINE_CYLINDER_CAPACITY")},
        {QStringLiteral("mass"), QStringLiteral("cueMASS")},
        {QStringLiteral("gross_vehicle_mass"), QStringLiteral("cueMASS_TOTAL")},
        {QStringLiteral("gross_train_mass"), QStringLiteral("cueGROSS_TRAIN_MASS")},
        {QStringLiteral("engine_power_kw"), QStringLiteral("cueENGINE_POWER_KW")},
        {QStringLiteral("fuel_consumption_city"), QStringLiteral("cueFUEL_CONSUMPTION_CITY")},
        {QStringLiteral("fuel_consumption_highway"), QStringLiteral("cueFUEL_CONSUMPTION_HIGHWAY")},
        {QStringLiteral("fuel_consumption_combined"), QStringLiteral("cueFUEL_CONSUMPTION_COMBINED")},
        {QStringLiteral("overall_width_without_mirrors"), QStringLiteral("cueOVERALL_WIDTH_WITHOUT_MIRRORS")},
        {QStringLiteral("overall_height_wout_roofrail"), QStringLiteral("cueOVERALL_HEIGHT_WOUT_ROOFRACK")},
        {QStringLiteral("overall_length_without_towbar"), QStringLiteral("cueOVERALL_LENGTH_WITHOUT_TOWBAR")},
        {QStringLiteral("co2_emission"), QStringLiteral("cueCO2_EMISSION")},
        {QStringLiteral("colour"), QStringLiteral("eb_colour")}};
    return controls;
}

void TfrmVHC::ClearEdataMarks()
{
    for (const QString &name : vsaEdataControls())
        if (QWidget *w = findChild<QWidget *>(name)) {
            // A default palette drops the colour set by btn_edataClick and lets the control
            // inherit its colours again. Names without a control are passed over.
            w->setPalette(QPalette());
            w->setAutoFillBackground(false);
        }
}

// Lets the user pick values from the register, writes them into the matching controls and colours
// each one that was filled. The values are not saved here; they stay in the controls.
void TfrmVHC::btn_edataClick()
{
    QList<QVariantMap> rows;
    // The dialog comes first and the button is tested after it, so the register can be consulted
    // on a record that is not open for editing; its values are then not taken over.
    if (!ChooseEdataCZValues(Edit(QStringLiteral("ebVIN"))->text(), rows) || !b_save->isEnabled())
        return;
    // The fields are filled in this order because a QHash has no fixed one. The make comes before
    // the model, so its lookup is triggered before the model's.
    static const char *const order[] = {
        "mot_validity_date",        "make",
        "model",                    "registration_license_number",
        "first_registration_date",  "exhaust_emission_standard",
        "engine_cylinder_capacity", "mass",
        "gross_vehicle_mass",       "gross_train_mass",
        "engine_power_kw",          "fuel_consumption_city",
        "fuel_consumption_highway", "fuel_consumption_combined",
        "overall_width_without_mirrors", "overall_height_wout_roofrail",
        "overall_length_without_towbar", "co2_emission",
        "colour"};
    const QHash<QString, QString> &controls = vsaEdataControls();
    // Changes only the base colour of the control's present palette. ClearEdataMarks undoes it.
    const auto mark = [](QWidget *w) {
        QPalette palette = w->palette();
        palette.setColor(QPalette::Base, QColor(0x00, 0xFF, 0x00));
        w->setPalette(palette);
        w->setAutoFillBackground(true);
    };
    for (const char *name : order) {
        const auto row = std::find_if(rows.cbegin(), rows.cend(), [name](const QVariantMap &r) {
            return r.value(QStringLiteral("db_field")).toString() == QLatin1String(name);
        });
        // Only rows flagged "y" are taken over. A field that the reply does not contain is skipped
        // in the same way.
        if (row == rows.cend() || row->value(QStringLiteral("flg")).toString() != u"y")
            continue;
        const QString value = row->value(QStringLiteral("value")).toString();
        QWidget *control = findChild<QWidget *>(controls.value(QLatin1String(name)));
        // The date must be tested before QLineEdit, from which TZDateEdit derives; in the other
        // order the raw text would be written into the date field.
        if (auto *date = qobject_cast<TZDateEdit *>(control)) {
            // The register writes dates day first; a date it cannot read leaves the field as it was.
            QDate d = QDate::fromString(value.trimmed(), QStringLiteral("d.M.yyyy"));
            // The second attempt reads an ISO date from the first ten characters, so a time after
            // it does not matter.
            if (!d.isValid())
                d = QDate::fromString(value.trimmed().left(10), QStringLiteral("yyyy-MM-dd"));
            // Continuing here also skips the marking, so a field left unchanged is not shown as
            // filled.
            if (!d.isValid())
                continue;
            date->SetDate(qiro::ToDateTime(d));
        } else if (auto *number = qobject_cast<QDoubleSpinBox *>(control)) {
            number->setValue(ParseEdataNumber(value, 0));
        } else if (auto *combo = qobject_cast<QComboBox *>(control)) {
            // In a combo box with a fixed list this selects the entry with the same text; without
            // a match the selection stays as it was.
            combo->setCurrentText(value);
        } else if (auto *edit = qobject_cast<QLineEdit *>(control)) {
            edit->setText(value);
            // The make and the model have an id behind their text. It is set to 0 before the
            // lookup, so the id of the previous make or model cannot remain with the new text.
            if (edit == cmbeBRAND || edit == cmbeMODEL) {
                (edit == cmbeBRAND ? BrandId : ModelId) = 0;
                emit edit->editingFinished(); // looks the make or model up as leaving the field does
            }
        } else {
            // A missing control ends here too, since each of the casts above gives null for it.
            continue;
        }
        mark(control);
    }
}

// Passes the WLTP values and the related fuel figures to the editor and takes them back when it is
// confirmed. Fuel figures live in the record's controls, the rest in WltpValues and Co2Source.
void TfrmVHC::btn_wltpClick()
{
    // The casts are unchecked, so these names must belong to spin boxes. A field that does not
    // exist stays null and is passed on as 0.
    auto *combined = static_cast<QDoubleSpinBox *>(Field(QStringLiteral("cueFUEL_CONSUMPTION_COMBINED")));
    auto *city = static_cast<QDoubleSpinBox *>(Field(QStringLiteral("cueFUEL_CONSUMPTION_CITY")));
    auto *highway = static_cast<QDoubleSpinBox *>(Field(QStringLiteral("cueFUEL_CONSUMPTION_HIGHWAY")));
    TVhcWltpData data;
    data.values = WltpValues;
    data.nedcFuelCombined = combined ? combined->value() : 0;
    data.nedcFuelCity = city ? city->value() : 0;
    data.nedcFuelHighway = highway ? highway->value() : 0;
    data.co2Source = Co2Source;
    data.vin = Edit(QStringLiteral("ebVIN"))->text();
    data.ownOrderNumber = Edit(QStringLiteral("ebOWN_ORDER_NUMBER"))->text();
    QWidget *co2 = Field(QStringLiteral("cueCO2_EMISSION"));
    // The CO2 field stands for the whole record: if it is missing, disabled or read-only, the
    // editor opens in mode 2, otherwise in mode 1.
    const bool readOnly =
        !co2 || !co2->isEnabled() ||
        (qobject_cast<QAbstractSpinBox *>(co2) && static_cast<QAbstractSpinBox *>(co2)->isReadOnly());
    // When the editor returns false nothing is copied back, and the record keeps its values.
    if (!EditVhcWltpData(readOnly ? 2 : 1, data))
        return;
    WltpValues = data.values;
    Co2Source = data.co2Source;
    // Each fuel figure goes back only to a control that exists, matching the null checks made when
    // the figures were read.
    if (combined)
        combined->setValue(data.nedcFuelCombined);
    if (city)
        city->setValue(data.nedcFuelCity);
    if (highway)
        highway->setValue(data.nedcFuelHighway);
}
