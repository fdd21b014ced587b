/*
 * Edits a weekday-independent template of work lines (workplace, worker, start and end time) for
 * one service type and has the server generate the slots of a period from it. The main window
 * loads the lines into a grid, and its new and modify buttons pass through EditTemplateLine to the
 * line dialog, which writes the line by a server procedure. After a line was added, changed or
 * deleted the template is read again from the server, so the grid holds no edits of its own. Times
 * travel as fractions of a day, and the two helpers at the top convert them to and from QTime.
 */
#include "frontoffice/reception/zcfmgenerator.h"

#include "base/langtext.h"
#include "base/rpcmessage.h"
#include "controls/dateinterval.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "frontoffice/reception/zcfmlists.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

// The captions are literals with accented Hungarian letters in UTF-8, hence fromUtf8; object and
// field names are plain ASCII and go through QLatin1String instead.
QString gnText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The database keeps a time of day as a fraction of 24 hours, so that it can be added to a date.
// 06:30 is 23400 seconds, and 23400 / 86400 gives 0.2708.
double dayFraction(const QTime &time)
{
    return QTime(0, 0).secsTo(time) / 86400.0;
}

// The reverse of dayFraction, rounded to the whole minute: 0.2708333 * 1440 is 389.99995, which
// rounds to 390 minutes and gives 06:30. Cutting off instead of rounding would show 06:29 for such
// a value. A null value reads as 0 and gives 00:00.
QTime timeOfFraction(const QVariant &value)
{
    return QTime(0, 0).addSecs(int(qRound(value.toDouble() * 1440)) * 60);
}

} // namespace

// The constructor only builds the controls and fills the two lists. The template id and the values
// of the line are set afterwards by EditTemplateLine, before the dialog is run.
TZCFM_schedule_generator_insupd_frm::TZCFM_schedule_generator_insupd_frm(int serviceType, int workerGroupId,
                                                                         QWidget *owner)
    : TZForm(owner), serviceTypeId(serviceType)
{
    SetName(QStringLiteral("ZCFM_schedule_generator_insupd_frm"));
    setWindowTitle(gnText(2002395, "Sablon tétel"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    cbx_terminal = new QComboBox(this);
    cbx_terminal->setObjectName(QStringLiteral("cbx_terminal"));
    cbx_worker = new QComboBox(this);
    cbx_worker->setObjectName(QStringLiteral("cbx_worker"));
    te_start = new QTimeEdit(this);
    te_start->setObjectName(QStringLiteral("te_start"));
    te_start->setDisplayFormat(QStringLiteral("HH:mm"));
    te_end = new QTimeEdit(this);
    te_end->setObjectName(QStringLiteral("te_end"));
    te_end->setDisplayFormat(QStringLiteral("HH:mm"));
    form->addRow(gnText(2002391, "Terminál"), cbx_terminal);
    form->addRow(gnText(2002392, "Dolgozó"), cbx_worker);
    form->addRow(gnText(2002393, "Munka kezdet"), te_start);
    form->addRow(gnText(2002394, "Munka vége"), te_end);
    layout->addLayout(form);
    FillServiceWorkplaces(cbx_terminal, serviceTypeId);
    // The blank entry with id 0 stands for "no worker". It has to be added before the group's
    // workers, because EditTemplateLine falls back to index 0 when it doesn't find the worker. The
    // workplace list gets no such entry here.
    cbx_worker->addItem(QString(), 0);
    FillGroupWorkers(cbx_worker, workerGroupId);
    auto *buttons = new QHBoxLayout;
    btn_Ok = NamedButton(this, "btn_Ok", 1000035, "&Rendben");
    btn_Cancel = NamedButton(this, "btn_Cancel", 1000522, "&Mégsem");
    buttons->addStretch(1);
    buttons->addWidget(btn_Ok);
    buttons->addWidget(btn_Cancel);
    layout->addLayout(buttons);
    connect(btn_Ok, &QPushButton::clicked, this, &TZCFM_schedule_generator_insupd_frm::btn_OkClick);
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    FinishCreate();
}

// Writes the line with the ids stored as item data of the two lists. An empty list has no current
// data, which toInt turns into 0.
void TZCFM_schedule_generator_insupd_frm::btn_OkClick()
{
    try {
        // The parameter names are sent as text, so the compiler doesn't notice a changed letter.
        // pSERVICE_TYEPE_ID has the same spelling as the column service_tyepe_id in this window's
        // query, while the other calls use pSERVICE_TYPE_ID.
        qiro::masterdata::RunRegisterProc(
            QStringLiteral("WRITE_ZCFM_TERMINAL_USER_TEMP"),
            {{QStringLiteral("pTEMP_ID"), templateId},
             {QStringLiteral("pSERVICE_TYEPE_ID"), serviceTypeId},
             {QStringLiteral("pTERMINAL_ID"), cbx_terminal->currentData().toInt()},
             {QStringLiteral("pCUS_LINK_ID"), cbx_worker->currentData().toInt()},
             {QStringLiteral("pWORK_START_TIME"), dayFraction(te_start->time())},
             {QStringLiteral("pWORK_END_TIME"), dayFraction(te_end->time())}});
    } catch (const EZClientDBError &error) {
        // The line is confirmed all the same: the list is read again and shows what holds.
        AppMessageDlg(QString::fromUtf8(error.what()), mtError, mbOK);
    }
    accept();
}

// Runs the line dialog modally and returns once it is closed; the write itself happens in
// btn_OkClick.
bool EditTemplateLine(int serviceTypeId, int workerGroupId, int templateId, int terminalId, int workerId,
                      const QTime &start, const QTime &end, QWidget *owner)
{
    TZCFM_schedule_generator_insupd_frm dialog(serviceTypeId, workerGroupId,
                                               owner ? owner : QApplication::activeWindow());
    dialog.templateId = templateId;
    // findData gives -1 for an id that isn't in the list, and max turns that into the first entry.
    // For the workplace this is the first one offered, for the worker the blank entry.
    dialog.cbx_terminal->setCurrentIndex(std::max(0, dialog.cbx_terminal->findData(terminalId)));
    dialog.cbx_worker->setCurrentIndex(std::max(0, dialog.cbx_worker->findData(workerId)));
    dialog.te_start->setTime(start);
    dialog.te_end->setTime(end);
    return dialog.exec() == QDialog::Accepted;
}

// Builds the window around one query whose only parameter is the service type. The query stays
// closed until RefreshTemplate has a service type to open it with.
TZCFM_schedule_generator_frm::TZCFM_schedule_generator_frm(QWidget *owner)
    : TZForm(owner), q_template(std::make_unique<TZRpcClientDBQuery>()), ds_template(std::make_unique<TDataSource>())
{
    SetName(QStringLiteral("ZCFM_schedule_generator_frm"));
    setWindowTitle(gnText(2002388, "Munkahelyek elfoglalása terv generálása"));
    q_template->SetSession(qiro::masterdata::RegisterSession());
    // The left joins keep a line in the list even when its workplace or worker has no matching
    // row, as with worker id 0; the name is then null. The fractions are fetched twice: raw for
    // the line dialog, and added to midnight and formatted as text for the grid, so 0.25 shows as
    // 06:00.
    q_template->SetSql({QStringLiteral(
        "select u.temp_id, u.terminal_id, u.cus_link_id, u.work_start_time, u.work_end_time, t.zcfm_display_name "
        "terminal_name, l.cus_link_name worker_name, to_char(trunc(sysdate) + u.work_start_time, 'hh24:mi') "
        "start_text, to_char(trunc(sysdate) + u.work_end_time, 'hh24:mi') end_text from zcfm_terminal_user_temp u "
        "left join terminal t on t.terminal_id = u.terminal_id left join cus_link l on l.cus_link_id = "
        "u.cus_link_id where u.service_tyepe_id = :pSERVICE_TYPE_ID order by t.zcfm_display_name, "
        "u.work_start_time")});
    ds_template->SetDataSet(q_template.get());
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    cb_service_type = new QComboBox(this);
    cb_service_type->setObjectName(QStringLiteral("cb_service_type"));
    // The data of each entry is a pair: the service type id, then its custype_id, which is later
    // passed as the worker group. The blank first entry carries 0 and 0, so ServiceTypeId() gives
    // 0 while nothing is chosen.
    cb_service_type->addItem(QString(), QVariantList{0, 0});
    // "order by 2" sorts by the translated name. The SQL writes the aliases in lower case but the
    // rows are read by upper-case keys, and a QVariantMap distinguishes the two.
    for (const QVariantMap &row : qiro::masterdata::RegisterQueryRows(
             QStringLiteral("select service_type_id, paramsname('ZCFM_SERVICE_TYPE', :plang, service_type_id) name, "
                            "custype_id from zcfm_service_type where scheduled_flg is not null and deleted is null "
                            "order by 2"),
             {{QStringLiteral("plang"), qiro::masterdata::RegisterLanguageId()}}))
        cb_service_type->addItem(row.value(QStringLiteral("NAME")).toString(),
                                 QVariantList{row.value(QStringLiteral("SERVICE_TYPE_ID")).toInt(),
                                              row.value(QStringLiteral("CUSTYPE_ID")).toInt()});
    top->addWidget(cb_service_type, 1);
    layout->addLayout(top);
    grid = new TZcxGrid(this);
    tv = grid->CreateView();
    tv->setObjectName(QStringLiteral("tv"));
    tv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tv->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The field names have to match the aliases of the template query. The times come from the
    // text columns, not from the raw fractions.
    const struct
    {
        const char *field;
        int id;
        const char *caption;
    } columns[] = {{"TERMINAL_NAME", 2002391, "Terminál"},
                   {"WORKER_NAME", 2002392, "Dolgozó"},
                   {"START_TEXT", 2002393, "Munka kezdet"},
                   {"END_TEXT", 2002394, "Munka vége"}};
    for (const auto &c : columns) {
        TZcxGridDBColumn *column = tv->CreateColumn();
        column->SetFieldName(QLatin1String(c.field));
        column->SetCaption(gnText(c.id, c.caption));
        column->SetWidth(130);
    }
    tv->SetDataSource(ds_template.get());
    layout->addWidget(grid, 1);
    auto *lines = new QHBoxLayout;
    b_new_rec = NamedButton(this, "b_new_rec", 1000139, "Új");
    b_mod_rec = NamedButton(this, "b_mod_rec", 1000046, "Módosít");
    b_del_rec = NamedButton(this, "b_del_rec", 1000047, "Töröl");
    for (TZButton *b : {b_new_rec, b_mod_rec, b_del_rec})
        lines->addWidget(b);
    lines->addStretch(1);
    layout->addLayout(lines);
    auto *period = new QHBoxLayout;
    de_from = new TZDateEdit(this);
    de_from->setObjectName(QStringLiteral("de_from"));
    de_to = new TZDateEdit(this);
    de_to->setObjectName(QStringLiteral("de_to"));
    btn_set_date = NamedButton(this, "btn_set_date", QStringLiteral("&---"));
    btn_generate = NamedButton(this, "btn_generate", 2002396, "Generálás");
    b_close = NamedButton(this, "b_close", 1000142, "Kilép");
    period->addWidget(new QLabel(gnText(2002389, "Generálás időszakra"), this));
    period->addWidget(de_from);
    period->addWidget(de_to);
    period->addWidget(btn_set_date);
    period->addWidget(btn_generate);
    period->addStretch(1);
    period->addWidget(b_close);
    layout->addLayout(period);
    // Both ends of the period start on the current day, so generating without touching the dates
    // covers no more than today.
    const TDateTime today = qiro::ToDateTime(qiro::ClockNow().date());
    de_from->SetDate(today);
    de_to->SetDate(today);
    resize(640, 420);
    // Connected only after the list is filled: adding the first entry already changes the current
    // index and would otherwise start a refresh in the middle of construction.
    connect(cb_service_type, &QComboBox::currentIndexChanged, this, &TZCFM_schedule_generator_frm::RefreshTemplate);
    connect(b_new_rec, &QPushButton::clicked, this, &TZCFM_schedule_generator_frm::b_new_recClick);
    connect(b_mod_rec, &QPushButton::clicked, this, &TZCFM_schedule_generator_frm::b_mod_recClick);
    connect(b_del_rec, &QPushButton::clicked, this, &TZCFM_schedule_generator_frm::b_del_recClick);
    connect(btn_generate, &QPushButton::clicked, this, &TZCFM_schedule_generator_frm::btn_generateClick);
    connect(btn_set_date, &QPushButton::clicked, this, [this] {
        ShowDateIntervalDialog(gnText(2002389, "Generálás időszakra"), de_from, de_to, m_datePreset);
    });
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
    FinishCreate();
}

// The members are destroyed before the QWidget base class deletes the child widgets, so the grid
// view outlives ds_template. It has to let go of the data source here, or it would be left with a
// pointer to a destroyed object.
TZCFM_schedule_generator_frm::~TZCFM_schedule_generator_frm()
{
    tv->SetDataSource(nullptr);
}

// Position 0 of the pair is the id; a missing entry or an empty list ends up as 0, which the
// callers treat as "none chosen".
int TZCFM_schedule_generator_frm::ServiceTypeId() const
{
    return cb_service_type->currentData().toList().value(0).toInt();
}

// Gives -1 while the query is closed, so that "no service type chosen" can be told from a template
// with 0 lines.
int TZCFM_schedule_generator_frm::RowCount() const
{
    return q_template->Active() ? q_template->RecordCount() : -1;
}

// An id that isn't in the list leaves the selection as it was.
void TZCFM_schedule_generator_frm::SelectServiceType(int serviceTypeId)
{
    for (int i = 0; i < cb_service_type->count(); ++i)
        if (cb_service_type->itemData(i).toList().value(0).toInt() == serviceTypeId)
            cb_service_type->setCurrentIndex(i);
    // Changing the index has already refreshed through the signal. This call covers the case where
    // the index didn't change, such as a service type that was selected before, for which no
    // signal is sent.
    RefreshTemplate();
}

// Closes the query before setting the parameter and opening it again, so the new service type
// takes effect. Without a service type it stays closed and the list is empty.
void TZCFM_schedule_generator_frm::RefreshTemplate()
{
    q_template->Close();
    if (ServiceTypeId() <= 0)
        return;
    qiro::masterdata::SetRegisterParam(*q_template, QStringLiteral("pSERVICE_TYPE_ID"), ServiceTypeId());
    q_template->Open();
    if (q_template->RecordCount() > 0)
        tv->setCurrentIndex(tv->model()->index(0, 0));
}

void TZCFM_schedule_generator_frm::b_new_recClick()
{
    if (ServiceTypeId() <= 0)
        return;
    // A new line starts with no worker and empty times.
    EditTemplateLine(ServiceTypeId(), cb_service_type->currentData().toList().value(1).toInt(), 0, 0, 0, QTime(0, 0),
                     QTime(0, 0), this);
    // The result of the dialog isn't looked at: after a cancel the refresh merely reads the same
    // lines again.
    RefreshTemplate();
}

// Active is tested before IsEmpty because the query is closed while no service type is chosen. The
// values come from the query's current record, and a null worker becomes 0, which selects the
// blank entry.
void TZCFM_schedule_generator_frm::b_mod_recClick()
{
    if (!q_template->Active() || q_template->IsEmpty())
        return;
    const auto v = [this](const char *name) { return q_template->FieldByName(QLatin1String(name))->Value(); };
    EditTemplateLine(ServiceTypeId(), cb_service_type->currentData().toList().value(1).toInt(), v("TEMP_ID").toInt(),
                     v("TERMINAL_ID").toInt(), v("CUS_LINK_ID").toInt(), timeOfFraction(v("WORK_START_TIME")),
                     timeOfFraction(v("WORK_END_TIME")), this);
    RefreshTemplate();
}

void TZCFM_schedule_generator_frm::b_del_recClick()
{
    if (!q_template->Active() || q_template->IsEmpty())
        return;
    try {
        // At once, without a question, as the template's lines are cheap to make again.
        TZRpcClientDBQuery spare;
        // A query of its own runs the delete, so that q_template stays open and its TEMP_ID can be
        // read for the parameter.
        spare.SetSession(qiro::masterdata::RegisterSession());
        spare.SetSql({QStringLiteral("delete from zcfm_terminal_user_temp where temp_id = :pTEMP_ID")});
        qiro::masterdata::SetRegisterParam(spare, QStringLiteral("pTEMP_ID"),
                                           q_template->FieldByName(QStringLiteral("TEMP_ID"))->AsInteger());
        spare.ExecSQL();
    } catch (const EZClientDBError &error) {
        AppMessageDlg(QString::fromUtf8(error.what()), mtError, mbOK);
    }
    // Also reached after a failed delete, so the list shows what the server still holds.
    RefreshTemplate();
}

// Passes the service type and the period to the server, which does the generating; the window
// closes only if the call raised no database error.
void TZCFM_schedule_generator_frm::btn_generateClick()
{
    if (ServiceTypeId() <= 0)
        return;
    const QDate from = qiro::ToOptionalQDate(de_from->Date());
    const QDate to = qiro::ToOptionalQDate(de_to->Date());
    try {
        // Both dates are sent with the time 00:00, so the upper bound is the beginning of the last
        // day and not its end.
        qiro::masterdata::RunRegisterProc(QStringLiteral("ZCMF_GENERATE_QUEUE"),
                                          {{QStringLiteral("pSERVICE_TYPE_ID"), ServiceTypeId()},
                                           {QStringLiteral("pFROM_DATE"), QDateTime(from, QTime(0, 0))},
                                           {QStringLiteral("pTO_DATE"), QDateTime(to, QTime(0, 0))}});
    } catch (const EZClientDBError &error) {
        // A failed generation leaves the window open.
        AppMessageDlg(QString::fromUtf8(error.what()), mtError, mbOK);
        return;
    }
    accept();
}

// The service type is selected before exec, so the window opens with its template already loaded.
void ShowZCFMGenerator(int serviceTypeId, QWidget *owner)
{
    TZCFM_schedule_generator_frm form(owner ? owner : QApplication::activeWindow());
    form.SelectServiceType(serviceTypeId);
    form.exec();
}
