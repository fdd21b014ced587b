/*
 * Builds two modal windows and registers the openers that show them. The monitor is a frameless
 * grid over one query: its opener loads it, starts the timer and runs the window, and every tick
 * closes and reopens the query until done() stops the timer. The import window lists the XML files
 * of a folder, then uploads them one after the other and has the server process each before the
 * next goes up. A file that fails ends that run, and the window stays open for another try.
 */
#include "exchange/reports/receptionwindows.h"

#include "base/langtext.h"
#include "controls/zfiledit.h"
#include "controls/zgrid.h"
#include "exchange/jobs/jobshelpers.h"
#include "framework/filehelpers.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QVBoxLayout>

using namespace qiro::exchange;

namespace {

// The accented default texts are UTF-8 literals, so they are decoded with fromUtf8; a Latin-1
// conversion would garble them.
QString rwText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

} // namespace

// --- The booking monitor ----------------------------------------------------------------------

Tadvbook_monitor_frm::Tadvbook_monitor_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("advbook_monitor_frm"));
    setWindowTitle(rwText(9910060, "Előjegyzés monitor"));
    setWindowFlag(Qt::FramelessWindowHint, true);
    m_orders = std::make_unique<TZRpcClientDBQuery>();
    m_orders->SetSession(MainSession());
    // Today's bookings not yet taken over into a repair order, by their start on the schedule.
    m_orders->SetSql(
        {QStringLiteral("select to_char(w.w_start, 'hh24:mi') advice_date, l.cus_link_name, c.lic_plate_num, "
                        "c.cartype_desc, p.cus_name payer, b.cus_memo"),
         QStringLiteral("from advanced_booking b join worker_schedule w on w.adv_book_id = b.adv_book_id"),
         QStringLiteral("left join car c on c.car_id = b.car_id left join customer p on p.cus_id = c.payer"),
         QStringLiteral("left join cus_link l on l.cus_link_id = b.advisor"),
         QStringLiteral("where b.status = 1 and b.deleted is null and w.deleted is null"),
         QStringLiteral("and workforms_from_advbokking(b.adv_book_id) is null and trunc(w.w_start) = trunc(sysdate)"),
         QStringLiteral("order by 1")});
    // The source holds a plain pointer to the query. It is declared after m_orders in the class,
    // so it is destroyed first and does not outlive the dataset.
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_orders.get());
    auto *box = new TZcxGrid(this);
    grid = box->CreateView();
    grid->setObjectName(QStringLiteral("grid"));
    grid->OptionsCustomize.ColumnFiltering = false;
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The field names are in upper case because Oracle returns unquoted aliases that way: the
    // alias payer of p.cus_name arrives as PAYER. A column added here needs a matching alias in
    // the select.
    const struct
    {
        const char *field;
        int id;
        const char *caption;
    } cols[] = {{"ADVICE_DATE", 9910061, "Előjegyzés ideje"}, {"CUS_LINK_NAME", 9910062, "Munkafelvevő"},
                {"LIC_PLATE_NUM", 9910063, "Rendszám"},      {"CARTYPE_DESC", 9910064, "Jármű"},
                {"PAYER", 9910065, "Fizető"},                {"CUS_MEMO", 9910066, "Ügyfél megjegyzés"}};
    for (const auto &c : cols) {
        TZcxGridDBColumn *col = grid->CreateColumn();
        col->setObjectName(QStringLiteral("grid_") + QLatin1String(c.field));
        col->SetFieldName(QLatin1String(c.field));
        col->SetCaption(rwText(c.id, c.caption));
    }
    // ColumnByFieldName is used without a null check, so these lines must stay after the loop that
    // creates the columns.
    grid->ColumnByFieldName(QStringLiteral("CUS_MEMO"))->Sorting = false;
    grid->IncSearchItem = grid->ColumnByFieldName(QStringLiteral("CUS_LINK_NAME"));
    grid->SetDataSource(m_source.get());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box);
    // The timer is only prepared here, with a period of 30 seconds; ShowAdvbookMonitor starts it
    // after the first load.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(30000);
    connect(Timer1, &QTimer::timeout, this, [this] { Refresh(); });
    FinishCreate();
}

// Defined here because the header only forward-declares the query and the data source, and
// unique_ptr needs their full types to delete them.
Tadvbook_monitor_frm::~Tadvbook_monitor_frm() = default;

// Reopening runs the select again, so sysdate is evaluated anew and a monitor left on overnight
// moves to the new day by itself.
void Tadvbook_monitor_frm::Refresh()
{
    if (m_orders->Active())
        m_orders->Close();
    m_orders->Open();
    grid->ApplyArrangement();
}

void Tadvbook_monitor_frm::keyPressEvent(QKeyEvent *event)
{
    // A frameless window has no close button: Alt+F4 of the window manager, or Escape.
    if (event->key() == Qt::Key_F4 && event->modifiers() & Qt::AltModifier) {
        // reject() ends in done(), which stops the timer and closes the query. Other keys, Escape
        // among them, go on to the base class.
        reject();
        return;
    }
    TZForm::keyPressEvent(event);
}

// Closing by accept or by reject passes through here. The timer stops before the query closes, so
// that no later tick can reopen it.
void Tadvbook_monitor_frm::done(int result)
{
    Timer1->stop();
    m_orders->Close();
    TZForm::done(result);
}

// The closing keys are told before the window covers the screen, as it offers no button for it.
// Refresh() comes before the timer starts, otherwise the grid would stay empty for the first 30
// seconds.
void ShowAdvbookMonitor(QWidget *owner)
{
    ExchangeMessage(rwText(2060300, "Az ablakot a ALT + F4 kombinációval zárja be."));
    Tadvbook_monitor_frm w(owner ? owner : QApplication::activeWindow());
    w.Refresh();
    w.Timer1->start();
    w.setWindowState(w.windowState() | Qt::WindowMaximized);
    w.exec();
}

// --- eCOC import ------------------------------------------------------------------------------

Tecoc_import_Form::Tecoc_import_Form(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("ecoc_import_Form"));
    setWindowTitle(QStringLiteral("eCOC import"));
    edit7 = new TZDirectoryEdit(this);
    edit7->setObjectName(QStringLiteral("edit7"));
    Button1 = ExchangeButton(this, "Button1", rwText(1000380, "Indítás"));
    Button1->setDefault(true);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(rwText(9910067, "Import mappa"), this));
    row->addWidget(edit7, 1);
    row->addWidget(Button1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(Memo1, 1);
    resize(720, 420);
    connect(Button1, &QPushButton::clicked, this, [this] { Start(); });
    FinishCreate();
}

void Tecoc_import_Form::Start()
{
    Button1->setText(rwText(9910068, "Rendben"));
    // convert() pumps events between files, so an enabled button would let a second click start a
    // run inside the running one.
    Button1->setEnabled(false);
    Tdata_mod *dm = Tdata_mod::Instance();
    dm->StopMainFormTimers();
    // The guard also runs when convert() throws, so the main form's timers and the button come
    // back on every way out.
    const auto restore = qScopeGuard([this, dm] {
        dm->RestartMainFormTimers();
        Button1->setEnabled(true);
    });
    convert();
}

// Works file by file without undoing earlier ones: if the second of three files stops the run, the
// first has already been imported and the third is not touched.
bool Tecoc_import_Form::convert()
{
    const QString folder = edit7->text();
    QStringList files;
    {
        // The block limits the wait cursor to the listing, so it is restored before any message
        // appears.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto cursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        QString base = folder;
        if (!base.endsWith(u'/'))
            base += u'/';
        FindFilesRecursive(base, QStringLiteral("*.xml"), false, files);
        // Sorting makes the order of the import independent of the order in which the file system
        // lists the files.
        files.sort();
    }
    // Returns false so that a caller can report and leave in one statement; it also gives the
    // button its starting caption back.
    const auto stop = [this](const QString &message) {
        ExchangeMessage(message);
        Button1->setText(rwText(1000380, "Indítás"));
        edit7->setFocus();
        return false;
    };
    TZRpcClientDBSession *session = MainSession();
    const int userId = Tdata_mod::Instance()->LoggedUserData().id;
    for (const QString &path : std::as_const(files)) {
        // Tested again because a file may have gone since the folder was listed, as earlier
        // uploads take time.
        const QFileInfo info(path);
        if (!info.isFile())
            return stop(folder + QStringLiteral(" file nem található!"));
        if (info.suffix().compare(QLatin1String("xml"), Qt::CaseInsensitive) != 0)
            return stop(rwText(9910069, "Hibás fájlnév! (nem .xml kiterjesztésű)"));
        // Only the bare name travels: in/a/x.xml is uploaded to tmp/ as x.xml, and the import call
        // below must name the same tmp/x.xml.
        const QString name = info.fileName();
        // A copy the user cancelled ends the run quietly; another upload error reaches the
        // program's error handling, the timers re-armed by then.
        if (!UploadWithProgress(session, path, QStringLiteral("tmp/"), name,
                                rwText(9910100, "Downloading file to server"), rwText(9910101, "File processing ...")))
            return false;
        const QVariant reply = session->Call(QStringLiteral("connectclient.eCOC_import"), {QStringLiteral("tmp/") + name, userId});
        // setPlainText replaces the text, so the memo shows the reply to the latest file;
        // processEvents then lets it repaint before the next upload.
        Memo1->setPlainText(reply.toString());
        QCoreApplication::processEvents();
    }
    ExchangeMessage(rwText(2204292, "\"%s\" import fájl betöltése sikeresen befejeződött!").replace(QLatin1String("%s"), folder));
    return true;
}

void RegisterReceptionWindows()
{
    RegisterExchangeOpener(QStringLiteral("Open_advbook_monitor"), &ShowAdvbookMonitor);
    RegisterExchangeOpener(QStringLiteral("Tecoc_import_Form"), &ShowExchangeModal<Tecoc_import_Form>);
}
