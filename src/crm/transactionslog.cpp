/*
 * Shows the server's lock history in a modal window that searches by period, info text, login name
 * and transaction id. Filter reads the search fields into a plain struct, BuildLockHistoryFilter
 * turns that into the named values sent with get_lock_history, and the answer is loaded into
 * qryHistory, which the grid shows through dsHistory. A change in a search field goes to
 * searchChanged, which closes the old result and enables the search button, so old rows do not
 * stay beside new criteria. ShowTransactionsLog sets the transaction id before the window opens,
 * and the first show event then queues a search.
 */
#include "crm/transactionslog.h"

#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

// Key of the stored grid layout; the constructor loads and done saves under it, so both have to
// use the same text.
const QString kTrlGridName = QStringLiteral("VIEW_TRANSACTIONS");

// The server reads "yyyy.mm.dd HH:MM:SS" with MM the minutes.
QString TrlStamp(const QDate &day, const QTime &time)
{
    // In Qt's format MM is the month and mm the minutes, so 5 March 2024, 14:07:09 is sent as
    // "2024.03.05 14:07:09".
    return QDateTime(day, time).toString(QStringLiteral("yyyy.MM.dd HH:mm:ss"));
}

// A date edit whose lowest date stands for "no date".
QDateEdit *TrlDateEdit(QWidget *owner, const char *name)
{
    auto *edit = new QDateEdit(owner);
    edit->setObjectName(QLatin1String(name));
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    edit->setMinimumDate(QDate(1900, 1, 1));
    // Qt shows this text while the edit stands at its minimum. It is one space because an empty
    // text would switch the feature off and 1900.01.01 would be displayed.
    edit->setSpecialValueText(QStringLiteral(" "));
    edit->setDate(edit->minimumDate());
    return edit;
}

QTimeEdit *TrlTimeEdit(QWidget *owner, const char *name)
{
    auto *edit = new QTimeEdit(owner);
    edit->setObjectName(QLatin1String(name));
    edit->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    edit->setTime(QTime(0, 0));
    return edit;
}

QDate TrlDateOf(const QDateEdit *edit)
{
    // Turns the lowest date back into a null date, which BuildLockHistoryFilter leaves out;
    // 1900.01.01 itself can therefore not be searched for.
    return edit->date() == edit->minimumDate() ? QDate() : edit->date();
}

} // namespace

// Puts in just the criteria that are set, so an empty filter gives an empty document. A time
// counts only together with its date: a from time without a from date is dropped.
qiro::NamedValueDocument BuildLockHistoryFilter(const TTransactionsLogFilter &filter)
{
    qiro::NamedValueDocument doc;
    if (filter.fromDate.isValid())
        doc.put(QStringLiteral("from_date"),
                TrlStamp(filter.fromDate, filter.fromTime.isValid() ? filter.fromTime : QTime(0, 0)));
    if (filter.toDate.isValid()) {
        // Without a time the whole day up to its last second belongs to the period.
        const QTime until = filter.toTime.isValid() ? filter.toTime : QTime(23, 59, 59);
        doc.put(QStringLiteral("to_date"), TrlStamp(filter.toDate, until));
    }
    if (!filter.info.isEmpty())
        doc.put(QStringLiteral("info"), filter.info);
    if (!filter.userName.isEmpty())
        doc.put(QStringLiteral("username"), filter.userName);
    // Zero means no transaction was given, which is also the lowest value of the spin box. The id
    // travels as text, like the other values.
    if (filter.tranId != 0)
        doc.put(QStringLiteral("tran_id"), QString::number(filter.tranId));
    return doc;
}

Tview_transactions_log_frm::Tview_transactions_log_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("view_transactions_log_frm"));
    setWindowTitle(GetLangText(1013239, QStringLiteral("Tranzakciók log")));
    auto *search = new QGridLayout;
    de_from_date = TrlDateEdit(this, "de_from_date");
    dtp_from_date = TrlTimeEdit(this, "dtp_from_date");
    de_to_date = TrlDateEdit(this, "de_to_date");
    dtp_to_date = TrlTimeEdit(this, "dtp_to_date");
    search->addWidget(new QLabel(GetLangText(1012763, QStringLiteral("Folyamat kezdete")), this), 0, 0);
    search->addWidget(de_from_date, 0, 1);
    search->addWidget(dtp_from_date, 0, 2);
    search->addWidget(new QLabel(QStringLiteral("-"), this), 0, 3);
    search->addWidget(de_to_date, 0, 4);
    search->addWidget(dtp_to_date, 0, 5);
    e_info = new QLineEdit(this);
    e_info->setObjectName(QStringLiteral("e_info"));
    search->addWidget(new QLabel(QStringLiteral("Info"), this), 1, 0);
    search->addWidget(e_info, 1, 1, 1, 5);
    // The user is chosen from the login names (or typed).
    cmbeUser = new QComboBox(this);
    cmbeUser->setObjectName(QStringLiteral("cmbeUser"));
    cmbeUser->setEditable(true);
    // The empty first entry is the state without a user; Filter then yields an empty name and no
    // "username" is sent.
    cmbeUser->addItem(QString());
    try {
        for (const QVariantMap &row : qiro::masterdata::RegisterQueryRows(
                 QStringLiteral("select login_name from usr where login_name is not null order by 1")))
            cmbeUser->addItem(row.value(QStringLiteral("LOGIN_NAME")).toString());
    } catch (const std::exception &) {
        // Without the list the name can still be typed.
    }
    cmbeUser->setCurrentIndex(0);
    search->addWidget(new QLabel(GetLangText(1013240, QStringLiteral("Ügyintéző(login név)")), this), 2, 0);
    search->addWidget(cmbeUser, 2, 1, 1, 2);
    e_tran_id = new QSpinBox(this);
    e_tran_id->setObjectName(QStringLiteral("e_tran_id"));
    // The upper end is the largest 32-bit int, so whatever the box accepts fits the int tranId.
    e_tran_id->setRange(0, 2147483647);
    e_tran_id->setButtonSymbols(QAbstractSpinBox::NoButtons);
    search->addWidget(new QLabel(GetLangText(1013241, QStringLiteral("Tranzakció ID")), this), 2, 3);
    search->addWidget(e_tran_id, 2, 4, 1, 2);
    b_search = NamedButton(this, "b_search", 1000038, "Keres");
    b_search->setDefault(true);
    // Nothing can be searched until a criterion changes; searchChanged enables the button.
    b_search->setEnabled(false);
    search->addWidget(b_search, 0, 6, 3, 1);

    qryHistory = std::make_unique<TZRpcClientDBDataset>();
    dsHistory = std::make_unique<TDataSource>();
    dsHistory->SetDataSet(qryHistory.get());
    grid = new TZcxGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    tv = qiro::masterdata::CreateRegisterView(
        grid,
        {{.field = QStringLiteral("INFO"), .caption = QStringLiteral("Info")},
         {.field = QStringLiteral("USERNAME"), .textId = 1013240, .caption = QStringLiteral("Ügyintéző(login név)")},
         {.field = QStringLiteral("LOCK_BEGIN_DATE"),
          .textId = 1012763,
          .caption = QStringLiteral("Folyamat kezdete"),
          .sorted = true},
         {.field = QStringLiteral("END_TRANSACTION"), .textId = 1012765, .caption = QStringLiteral("Folyamat vége")},
         {.field = QStringLiteral("TRAN_ID"), .textId = 1013241, .caption = QStringLiteral("Tranzakció ID")}},
        dsHistory.get());
    tv->setObjectName(QStringLiteral("tv"));

    b_close = NamedButton(this, "b_close", 1000037, "Bezár");
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(b_close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addWidget(grid, 1);
    layout->addLayout(bottom);
    resize(900, 560);

    // The signals are connected after the controls have their starting values, so setting up the
    // empty dates and times does not count as a change.
    connect(b_search, &QPushButton::clicked, this, &Tview_transactions_log_frm::b_searchClick);
    for (QDateEdit *edit : {de_from_date, de_to_date})
        connect(edit, &QDateEdit::dateChanged, this, &Tview_transactions_log_frm::searchChanged);
    for (QTimeEdit *edit : {dtp_from_date, dtp_to_date})
        connect(edit, &QTimeEdit::timeChanged, this, &Tview_transactions_log_frm::searchChanged);
    connect(e_info, &QLineEdit::textChanged, this, &Tview_transactions_log_frm::searchChanged);
    connect(cmbeUser, &QComboBox::currentTextChanged, this, &Tview_transactions_log_frm::searchChanged);
    connect(e_tran_id, &QSpinBox::valueChanged, this, &Tview_transactions_log_frm::searchChanged);
    // Leaving the from date gives the to date the same day.
    connect(de_from_date, &QDateEdit::editingFinished, this, [this] { de_to_date->setDate(de_from_date->date()); });

    // The stored layout can be applied only now, when the view and its columns exist.
    if (Tcrm_Data_Mod *crm = crm_Data_Mod()) {
        crm->LoadFormDimensions(this);
        crm->LoadGridLayout(kTrlGridName, tv);
    }
    FinishCreate();
}

Tview_transactions_log_frm::~Tview_transactions_log_frm()
{
    // The members qryHistory and dsHistory are destroyed before the base class deletes its child
    // widgets, so the view would outlive its data source. Detaching it first keeps it from
    // reaching freed objects.
    tv->SetDataSource(nullptr);
}

TTransactionsLogFilter Tview_transactions_log_frm::Filter() const
{
    TTransactionsLogFilter f;
    f.fromDate = TrlDateOf(de_from_date);
    f.fromTime = dtp_from_date->time();
    f.toDate = TrlDateOf(de_to_date);
    // Midnight in the to time stands for "no time": the whole day.
    if (dtp_to_date->time() != QTime(0, 0))
        f.toTime = dtp_to_date->time();
    // The info text is taken as typed, spaces included, while the login name is trimmed.
    f.info = e_info->text();
    f.userName = cmbeUser->currentText().trimmed();
    f.tranId = e_tran_id->value();
    return f;
}

void Tview_transactions_log_frm::searchChanged()
{
    // Also runs when the to date is set by leaving the from date, since that emits dateChanged if
    // the day differs.
    qryHistory->Close();
    b_search->setEnabled(true);
}

void Tview_transactions_log_frm::b_searchClick()
{
    // Stays disabled after a successful search, because the same criteria need no second call; a
    // failed one enables it again so the user can retry.
    b_search->setEnabled(false);
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    try {
        const QVariant rows = dm->GetAppSession()->Call(QStringLiteral("ClientSupportInterface.get_lock_history"),
                                                        {QVariant::fromValue(BuildLockHistoryFilter(Filter()))});
        qryHistory->LoadJsonResult(rows);
        // With rows present the keyboard goes to the first of them; an empty result leaves the
        // focus where it was.
        if (tv->RowCount() > 0) {
            tv->SetFocusedRowIndex(0);
            tv->setFocus();
        }
    } catch (const std::exception &e) {
        b_search->setEnabled(true);
        qiro::masterdata::ShowRegisterError(this, e);
    }
}

void Tview_transactions_log_frm::showEvent(QShowEvent *e)
{
    TZForm::showEvent(e);
    if (m_shownOnce)
        return;
    // A dialog gets a show event each time it is shown again, and the automatic search belongs to
    // the first one alone.
    m_shownOnce = true;
    // Queued, so the search starts from the event loop after the show event has finished, and an
    // error message has a window to stand on.
    if (e_tran_id->value() != 0)
        QMetaObject::invokeMethod(this, &Tview_transactions_log_frm::b_searchClick, Qt::QueuedConnection);
}

void Tview_transactions_log_frm::done(int result)
{
    if (Tcrm_Data_Mod *crm = crm_Data_Mod()) {
        // Accepting, rejecting and closing a dialog all end in done, so the layout is saved here
        // once, before the base class hides the window.
        crm->SaveFormDimensions(this, QString(), true);
        crm->SaveGridLayout(kTrlGridName, tv);
    }
    TZForm::done(result);
}

void ShowTransactionsLog(int tranId)
{
    Tview_transactions_log_frm window(QApplication::activeWindow());
    // Setting a nonzero id before exec is what makes showEvent start the search; with 0 the window
    // opens idle.
    window.e_tran_id->setValue(tranId);
    window.exec();
}
