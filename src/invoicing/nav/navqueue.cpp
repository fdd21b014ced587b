/*
 * Shows the server's queue of reported invoices with its tasks and messages, and runs the
 * operations on the focused row. The filter controls become a JSON document, Search loads the
 * queue with it, and a focus change in one grid loads the next level down. Operations pass mayRun
 * first, and those that change something reload the list through refresh. The m_loading flag
 * silences the handlers while code itself changes controls or data, so each path that sets it must
 * clear it again. Changing a filter empties the lists, so the rows shown match the filter they
 * were loaded with.
 */
#include "invoicing/nav/navqueue.h"

#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/programerror.h"
#include "controls/dateinterval.h"
#include "controls/lookuphelpers.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbchecklist.h"
#include "framework/filehelpers.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "controls/zmessagedlg.h"
#include "invoicing/nav/navcontrols_p.h"
#include "invoicing/nav/navonlineinvoice.h"
#include "invoicing/nav/navserverops.h"
#include "invoicing/nav/navsettings.h"
#include "invoicing/nav/navtaxnumber.h"
#include "invoicing/sell/sellform.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

using qiro::masterdata::CreateRegisterView;
using qiro::masterdata::TRegisterColumn;

namespace {

// The trailing dot lets NavInterfaceCall append a bare method name, so "get_queue_status" becomes
// "nav_online_invoice_interface.get_queue_status".
const QString nqInterface = QStringLiteral("nav_online_invoice_interface.");

} // namespace

// The common way to the interface module for this form. It catches nothing, so each caller decides
// how a server error is shown. The data module must already exist.
QVariant NavInterfaceCall(const QString &method, const QVariantList &args, bool pollSession)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // The poll session is used only when the caller asks for it and there is one; otherwise the
    // call goes over the normal application session. Search asks for it while automatic refresh is
    // on.
    TZRpcClientDBSession *session = pollSession && dm->GetPollSession() ? dm->GetPollSession() : dm->GetAppSession();
    return session->Call(nqInterface + method, args);
}


// Starts in the middle state, which FilterDocument reads as "do not filter". Checked sends "Y" and
// unchecked sends "N", so a fresh box does not narrow the list.
QCheckBox *NavTriStateBox(QWidget *parent, const char *name, const QString &text)
{
    auto *c = new QCheckBox(text, parent);
    c->setObjectName(QLatin1String(name));
    c->setTristate(true);
    c->setCheckState(Qt::PartiallyChecked);
    return c;
}

// Gives the date in the form the filter document uses. An unset date yields an empty string, and
// FilterDocument then leaves the key out.
QString NavDateText(TZDateEdit *edit)
{
    const TDateTime d = edit->Date();
    return d == NoDate ? QString() : qiro::ToQDate(d).toString(QStringLiteral("yyyy-MM-dd"));
}

namespace {

// The key field is what the filter sends and the list field is what the user sees. The source may
// be null when the list is attached later, as the site box does.
TZDBCheckComboBox *nqChoice(QWidget *parent, const char *name, const QString &key, const QString &shown,
                            TDataSource *source)
{
    auto *c = new TZDBCheckComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->SetKeyField(key);
    c->SetListField(shown);
    if (source)
        c->SetListSource(source);
    return c;
}

} // namespace

void ShowNavQueryFailed(const QString &invoiceNumber)
{
    AppMessageDlg(GetLangText(0, QStringLiteral("Online lekérdezés sikertelen, adat nem található! Számlaszám: ")) +
                      QLatin1Char('"') + invoiceNumber + QLatin1Char('"'),
                  mtError, mbOK);
}

// Asks for a folder, writes the XML as UTF-8 and opens the saved file. False means either that the
// user cancelled the chooser or that writing failed; only the second shows a message.
bool SaveNavInvoiceXml(const QString &invoiceNumber, const QString &xml)
{
    const QString folder = NavQueueFolderChooser()(GetLangText(9002677, QStringLiteral("Válassza ki a mappát!")),
                                                   GetDocumentsPath());
    if (folder.isEmpty())
        return false;
    // The time stamp keeps repeated saves of one invoice apart, down to the second. Slashes would
    // read as folders, so "AB/12" ends up as "AB_12.xml" after the stamp.
    QString name = qiro::ClockNow().toString(QStringLiteral("yyyyMMdd_HHmmss")) + QLatin1Char('_') +
                   QString(invoiceNumber).replace(QLatin1Char('/'), QLatin1Char('_')) + QStringLiteral(".xml");
    // The number becomes part of a file name: nothing in it may leave the folder.
    name.replace(QLatin1Char('\\'), QLatin1Char('_'));
    const QString path = QDir(folder).filePath(name);
    QFile file(path);
    // Opening and writing share one error message. Truncate replaces the content of a file that
    // already has this name.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(xml.toUtf8()) < 0) {
        AppMessageDlg(FormatB(GetLangText(1012466, QStringLiteral("A %s fájl mentése sikertelen.%bError %s with message %s.")),
                              {path, QStringLiteral("EFCreateError"), file.errorString()}),
                      mtError, mbOK, mbOK, GetLangText(-112, QStringLiteral("Error")));
        return false;
    }
    // Closing flushes the data to disk before another program is asked to open the file.
    file.close();
    if (QFile::exists(path))
        NavQueueUrlOpener()(QUrl::fromLocalFile(path));
    return true;
}

// Returns a reference to one shared function object, so the folder dialog can be replaced by
// assigning to the result. The static inside is created on the first call and serves every later
// one.
std::function<QString(const QString &, const QString &)> &NavQueueFolderChooser()
{
    static std::function<QString(const QString &, const QString &)> chooser = [](const QString &caption,
                                                                                 const QString &start) {
        return QFileDialog::getExistingDirectory(QApplication::activeWindow(), caption, start);
    };
    return chooser;
}

// Replaceable in the same way as the folder chooser. Both the saved XML and the e-mail report go
// through it.
std::function<void(const QUrl &)> &NavQueueUrlOpener()
{
    static std::function<void(const QUrl &)> opener = [](const QUrl &url) { QDesktopServices::openUrl(url); };
    return opener;
}

Tnav_online_invoice_queue_frm::Tnav_online_invoice_queue_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("nav_online_invoice_queue_frm"));
    setWindowTitle(GetLangText(0, QStringLiteral("NAV Online Számla adatszolgáltatás")));
    // Set before any control exists and cleared at the end, so the signals raised during
    // construction do not reach a half-built form.
    m_loading = true;

    // The code lists, read once.
    const auto list = [](std::unique_ptr<TZRpcClientDBDataset> &set, std::unique_ptr<TDataSource> &source,
                         const char *method) {
        set = std::make_unique<TZRpcClientDBDataset>();
        source = std::make_unique<TDataSource>();
        source->SetDataSet(set.get());
        // A code list that fails to load shows its error and leaves its box without choices; the
        // form still opens.
        try {
            set->LoadJsonResult(NavInterfaceCall(QLatin1String(method)));
        } catch (const std::exception &e) {
            qiro::masterdata::ShowRegisterError(nullptr, e);
        }
    };
    // The lists must exist before the filter boxes below, because nqChoice takes the raw source
    // pointers. The form owns data sets and sources; the boxes only refer to them.
    list(md_queue_status, ds_queue_status, "get_queue_status");
    list(md_invoice_status, ds_invoice_status, "get_invoice_status");
    list(md_operation_type, ds_operation_type, "get_invoice_operation_type");

    auto *filters = new QWidget(this);
    auto *g = new QGridLayout(filters);
    const auto label = [filters](const QString &text) { return new QLabel(text, filters); };
    chk_not_closed = new QCheckBox(
        GetLangText(0, QStringLiteral("Csak a nem lezártak listázása (sorban álló, hibás, stb.)")), filters);
    chk_not_closed->setObjectName(QStringLiteral("chk_not_closed"));
    chk_archive = NavTriStateBox(filters, "chk_archive", GetLangText(0, QStringLiteral("Archív")));
    chk_archive->hide();
    chk_blocked = NavTriStateBox(filters, "chk_blocked", GetLangText(0, QStringLiteral("Blokkoló hiba")));
    chk_manual = NavTriStateBox(filters, "chk_manual", GetLangText(0, QStringLiteral("Kézi hozzáadás")));
    chk_closed = NavTriStateBox(filters, "chk_closed", GetLangText(0, QStringLiteral("Kézi lezárás")));
    dbc_queue_status =
        nqChoice(filters, "dbc_queue_status", QStringLiteral("queue_status_code"), QStringLiteral("queue_status_name"),
                 ds_queue_status.get());
    dbc_invoice_status = nqChoice(filters, "dbc_invoice_status", QStringLiteral("invoice_status_code"),
                                  QStringLiteral("invoice_status_name"), ds_invoice_status.get());
    dbc_operation_type = nqChoice(filters, "dbc_operation_type", QStringLiteral("invoice_operation_type_code"),
                                  QStringLiteral("invoice_operation_type_name"), ds_operation_type.get());
    dbc_site = nqChoice(filters, "dbc_site", QStringLiteral("SITE_CODE"), QStringLiteral("SITE_NAME"), nullptr);
    // The site list belongs to the shared lookup module, not to this form. Without that module the
    // box stays empty and FilterDocument has no site to send.
    try {
        if (Tbase_datas_modul *lookups = Tbase_datas_modul::Instance())
            dbc_site->SetListSource(lookups->GetSiteDS(QString(), QString(), 0));
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
    const auto edit = [filters](const char *name) {
        auto *e = new QLineEdit(filters);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    e_invoice_number = edit("e_invoice_number");
    e_transaction_id = edit("e_transaction_id");
    e_customer = edit("e_customer");
    // The filter lets eventFilter see when the field loses the focus, which is the moment to look
    // up a typed name.
    e_customer->installEventFilter(this);
    b_customer = new QToolButton(filters);
    b_customer->setObjectName(QStringLiteral("b_customer"));
    b_customer->setText(QStringLiteral("..."));
    // Builds one from-to pair with its interval button and hands the three widgets back through
    // reference parameters, so the queue dates and issue dates are made alike.
    const auto dates = [&](const char *from, const char *to, TZDateEdit *&a, TZDateEdit *&b, QPushButton *&dots,
                           const char *dotsName) {
        a = new TZDateEdit(filters);
        a->setObjectName(QLatin1String(from));
        b = new TZDateEdit(filters);
        b->setObjectName(QLatin1String(to));
        dots = NamedButton<QPushButton>(filters, dotsName, QStringLiteral("&---"));
        auto *line = new QHBoxLayout;
        line->addWidget(a);
        line->addWidget(b);
        line->addWidget(dots);
        return line;
    };
    auto *queueDates = dates("de_queue_from", "de_queue_to", de_queue_from, de_queue_to, b_queue_dates, "b_queue_dates");
    auto *issueDates = dates("de_issue_from", "de_issue_to", de_issue_from, de_issue_to, b_issue_dates, "b_issue_dates");
    b_search = NamedButton<QPushButton>(filters, "b_search", GetLangText(1000038, QStringLiteral("Keres")));

    g->addWidget(chk_not_closed, 0, 0, 1, 4);
    auto *flags = new QHBoxLayout;
    for (QCheckBox *c : {chk_archive, chk_blocked, chk_manual, chk_closed})
        flags->addWidget(c);
    flags->addStretch(1);
    g->addLayout(flags, 0, 4, 1, 2);
    g->addWidget(label(GetLangText(0, QStringLiteral("QUEUE státusz"))), 1, 0);
    g->addWidget(dbc_queue_status, 1, 1);
    g->addWidget(label(GetLangText(0, QStringLiteral("NAV Számla státusz"))), 1, 2);
    g->addWidget(dbc_invoice_status, 1, 3);
    g->addWidget(label(GetLangText(0, QStringLiteral("Számla művelet"))), 1, 4);
    g->addWidget(dbc_operation_type, 1, 5);
    g->addWidget(label(GetLangText(0, QStringLiteral("Számlaszám"))), 2, 0);
    g->addWidget(e_invoice_number, 2, 1);
    g->addWidget(label(GetLangText(0, QStringLiteral("Tranzakció azonosító"))), 2, 2);
    g->addWidget(e_transaction_id, 2, 3);
    g->addWidget(label(GetLangText(0, QStringLiteral("Telephely"))), 2, 4);
    g->addWidget(dbc_site, 2, 5);
    g->addWidget(label(GetLangText(0, QStringLiteral("Vevő"))), 3, 0);
    auto *customer = new QHBoxLayout;
    customer->addWidget(e_customer);
    customer->addWidget(b_customer);
    g->addLayout(customer, 3, 1);
    g->addWidget(label(GetLangText(0, QStringLiteral("Queue dátum"))), 3, 2);
    g->addLayout(queueDates, 3, 3);
    g->addWidget(label(GetLangText(0, QStringLiteral("Számla kiállítás dátum"))), 3, 4);
    g->addLayout(issueDates, 3, 5);
    g->addWidget(b_search, 4, 5, Qt::AlignRight);

    // The queue with its tasks and their messages.
    md_queue = std::make_unique<TZRpcClientDBDataset>();
    md_task = std::make_unique<TZRpcClientDBDataset>();
    md_message = std::make_unique<TZRpcClientDBDataset>();
    ds_queue = std::make_unique<TDataSource>();
    ds_task = std::make_unique<TDataSource>();
    ds_message = std::make_unique<TDataSource>();
    ds_queue->SetDataSet(md_queue.get());
    ds_task->SetDataSet(md_task.get());
    ds_message->SetDataSet(md_message.get());
    // The views below are bound to sources that already have their data sets, although these are
    // still empty until the first Search.
    p_queue = new QWidget(this);
    grid_queue = new TZcxGrid(p_queue);
    grid_queue->setObjectName(QStringLiteral("grid_queue"));
    // Captions are decoded as UTF-8 because they hold accented letters. A column passed with false
    // exists in the view but starts hidden.
    const auto col = [](const char *field, const char *caption, bool visible = true) {
        return TRegisterColumn{.field = QLatin1String(field), .caption = QString::fromUtf8(caption), .visible = visible};
    };
    tv_queue = CreateRegisterView(
        grid_queue,
        {col("nav_online_invoice_queue_id", "ID"), col("record_create_date", "Queue dátum"),
         col("queue_status_name", "Queue státusz"), col("invoice_status_name", "NAV Számla státusz"),
         col("invoice_number", "Számla szám"), col("original_invoice_number", "Eredeti számla szám"),
         col("invoice_operation_type_name", "Számla művelet"), col("invoice_issue_date", "Számla kiállítás dátum"),
         col("transaction_id", "Tranzakció azonosító"), col("blocked_flag_indicator", "Blokkoló hiba"),
         col("last_result_funccode", "Feldolgozási eredmény"), col("last_result_errorcode", "Feldolgozási hibakód"),
         col("last_result_message", "Feldolgozási üzenet"), col("last_validate_funccode", "Validációs eredmény"),
         col("last_validate_errorcode", "Validációs hibakód"), col("last_validate_message", "Validációs üzenet"),
         col("last_todo_message", "Teendő"), col("last_error_message", "Teljes hibaüzenet", false),
         col("customer_name", "Vevő"), col("customer_tax_number", "Vevő adószám"),
         col("invoice_delivery_date", "Számla teljesítés dátum"), col("invoice_gross_value", "Számla összeg (bruttó)"),
         col("invoice_tax_value", "ÁFA összeg (FT)"), col("supplier_name", "Telephely"),
         col("record_create_user_name", "Ügyintéző"), col("manual_flag_indicator", "Kézi hozzáadás"),
         col("closed_flag_indicator", "Kézi lezárás"), col("archive_flag_indicator", "Archív", false),
         col("entry_reason_name", "Adatszolgáltatás oka"), col("request_id", "RequestID"),
         col("request_version", "RequestVersion"), col("software_id", "SoftwareID"),
         col("resend_last_date", "Újraküldés utolsó ideje"),
         col("resend_delay_date_to", "Újraküldés késleltetési ideje"),
         col("resend_count", "Újraküldés próbálkozások aktuális száma"),
         col("resend_count_max", "Újraküldés próbálkozások engedélyezett maximuma"),
         col("auth_tax_number", "AuthTaxNumber", false), col("electronic_invoice_hash", "Elektronikus számla hash", false)},
        ds_queue.get());
    tv_queue->setObjectName(QStringLiteral("tv_queue"));
    // Multiple selection serves GroupUpdate. The other operations use the focused row through
    // RowText.
    tv_queue->SetMultiSelect(true);
    // Rows of a blocking failure stand out in red.
    tv_queue->OnCustomDrawRow = [this](int row, bool, QColor &, QColor &brush) {
        const TField *f = md_queue->FindField(QStringLiteral("blocked_flag_indicator"));
        // A view row is not a data set position, so it has to be translated first. A negative
        // result has no record behind it and keeps its normal colour.
        const int position = tv_queue->RowPosition(row);
        if (f && position >= 0 && md_queue->ValueAt(position, f).toString() == QLatin1String("Y"))
            brush = QColor(Qt::red);
    };
    (new QVBoxLayout(p_queue))->addWidget(grid_queue);
    p_details = new QWidget(this);
    p_details->setObjectName(QStringLiteral("p_details"));
    grid_task = new TZcxGrid(p_details);
    grid_task->setObjectName(QStringLiteral("grid_task"));
    tv_task = CreateRegisterView(
        grid_task,
        {col("nav_online_invoice_task_id", "ID"), col("api_function", "Operáció"),
         col("record_create_date", "Létrehozás dátum"), col("request_date", "Kérés dátum"),
         col("response_date", "Válasz dátum"), col("response_code", "Válasz kód"),
         col("response_result_funccode", "Feldolgozási eredmény"),
         col("response_result_errorcode", "Feldolgozási hibakód"),
         col("response_result_message", "Feldolgozási üzenet"), col("record_create_user_name", "Ügyintéző"),
         col("response_text", "Válasz üzenet")},
        ds_task.get());
    tv_task->setObjectName(QStringLiteral("tv_task"));
    grid_message = new TZcxGrid(p_details);
    grid_message->setObjectName(QStringLiteral("grid_message"));
    tv_message = CreateRegisterView(
        grid_message,
        {col("nav_online_invoice_message_id", "ID"), col("response_index", "Operáció index"),
         col("response_status", "Státusz kód"), col("response_resultcode", "Validációs eredmény"),
         col("response_errorcode", "Validációs hibakód"), col("response_message", "Feldolgozási üzenet")},
        ds_message.get());
    tv_message->setObjectName(QStringLiteral("tv_message"));
    auto *details = new QHBoxLayout(p_details);
    details->addWidget(grid_task, 3);
    details->addWidget(grid_message, 2);

    // Operations.
    p_buttons = new QWidget(this);
    chk_details = new QCheckBox(GetLangText(0, QStringLiteral("Task részletek megjelenítése")), p_buttons);
    chk_details->setObjectName(QStringLiteral("chk_details"));
    chk_auto_refresh = new QCheckBox(GetLangText(0, QStringLiteral("Automata frissítés")), p_buttons);
    chk_auto_refresh->setObjectName(QStringLiteral("chk_auto_refresh"));
    pb_refresh = new QProgressBar(p_buttons);
    pb_refresh->setObjectName(QStringLiteral("pb_refresh"));
    // The bar is also the counter of the automatic refresh: autoRefreshTick raises it by one and
    // searches when it reaches the maximum.
    pb_refresh->setRange(0, 100);
    pb_refresh->setValue(0);
    pb_refresh->hide();
    chk_run_as_job = new QCheckBox(GetLangText(0, QStringLiteral("Task futtatás háttér indítással")), p_buttons);
    chk_run_as_job->setObjectName(QStringLiteral("chk_run_as_job"));
    chk_show_log =
        new QCheckBox(GetLangText(0, QStringLiteral("Task futtatás után napló adat megjelenítése")), p_buttons);
    chk_show_log->setObjectName(QStringLiteral("chk_show_log"));
    b_token = NamedButton<QPushButton>(p_buttons, "b_token", GetLangText(0, QStringLiteral("&Kommunikáció tesztelés")));
    b_status = NamedButton<QPushButton>(p_buttons, "b_status", GetLangText(0, QStringLiteral("Számla &státusz lekérdezés")));
    b_query = NamedButton<QPushButton>(p_buttons, "b_query", GetLangText(0, QStringLiteral("Számla adat &lekérdezés")));
    b_send = NamedButton<QPushButton>(p_buttons, "b_send", GetLangText(0, QStringLiteral("Számla &adat küldés")));
    b_close_row = NamedButton<QPushButton>(p_buttons, "b_close_row", GetLangText(0, QStringLiteral("Számla kézi le&zárás")));
    b_process = NamedButton<QPushButton>(p_buttons, "b_process", GetLangText(0, QStringLiteral("Automata indítása")));
    b_validate = NamedButton<QPushButton>(p_buttons, "b_validate", GetLangText(0, QStringLiteral("Számla vevő adószám &validálás")));
    b_refresh_queue = NamedButton<QPushButton>(p_buttons, "b_refresh_queue",
                               GetLangText(0, QStringLiteral("Számla adat lekérdezés és &QUEUE frissítés")));
    b_xml = NamedButton<QPushButton>(p_buttons, "b_xml", GetLangText(0, QStringLiteral("Számla adat lekérdezés és &XML lementés")));
    b_annul = NamedButton<QPushButton>(p_buttons, "b_annul", GetLangText(0, QStringLiteral("Számla technikai érvénytelenítés")));
    b_add = NamedButton<QPushButton>(p_buttons, "b_add", GetLangText(0, QStringLiteral("Számla kézi hozzáadása a QUEUE-hoz")));
    b_view = NamedButton<QPushButton>(p_buttons, "b_view", GetLangText(0, QStringLiteral("Számla megtekintés")));
    b_settings =
        NamedButton<QPushButton>(p_buttons, "b_settings", GetLangText(0, QStringLiteral("NAV Online számla Regisztrációs adatok")));
    b_group_annul = NamedButton<QPushButton>(p_buttons, "b_group_annul",
                             GetLangText(0, QStringLiteral("Számlák csoportos  technikai érvénytelenítés indítása")));
    b_group_resend =
        NamedButton<QPushButton>(p_buttons, "b_group_resend", GetLangText(0, QStringLiteral("Számlák csoportos újraküldés indítása")));
    b_report_trevix = NamedButton<QPushButton>(p_buttons, "b_report_trevix",
                               GetLangText(0, QStringLiteral("Számla technikai adatok bejelentése - Trevix")));
    b_report_email = NamedButton<QPushButton>(p_buttons, "b_report_email",
                              GetLangText(0, QStringLiteral("Számla technikai adatok bejelentése - E-mail")));
    b_exit = NamedButton<QPushButton>(p_buttons, "b_exit", GetLangText(0, QStringLiteral("Kilépés")));
    auto *ops = new QGridLayout(p_buttons);
    // Four columns: the long captions side by side still fit a 1366 px wide screen.
    constexpr int kColumns = 4;
    auto *refreshLine = new QHBoxLayout;
    refreshLine->addWidget(chk_auto_refresh);
    refreshLine->addWidget(pb_refresh, 1);
    ops->addWidget(chk_details, 0, 0);
    ops->addLayout(refreshLine, 0, 1);
    ops->addWidget(chk_run_as_job, 0, 2);
    ops->addWidget(chk_show_log, 0, 3);
    const QList<QPushButton *> buttons{b_token,         b_status,       b_query,        b_send,
                                       b_close_row,     b_process,      b_validate,     b_refresh_queue,
                                       b_xml,           b_annul,        b_add,          b_view,
                                       b_settings,      b_group_annul,  b_group_resend, b_report_trevix,
                                       b_report_email,  b_exit};
    // Row 0 holds the check boxes, so buttons start in row 1. For example, index 5 (b_process)
    // goes to row 1 + 5 / 4 = 2 and column 5 % 4 = 1; inserting a button shifts all those after
    // it.
    for (int i = 0; i < buttons.size(); ++i)
        ops->addWidget(buttons.at(i), 1 + i / kColumns, i % kColumns);
    // The group actions are the first-level support's.
    Tdata_mod *dm = Tdata_mod::Instance();
    // Without a data module the support buttons stay hidden. UpdateButtons only enables or
    // disables them, so it does not bring them back.
    const bool support = dm && dm->HasSupportLevel1Role(false);
    b_group_annul->setVisible(support);
    b_group_resend->setVisible(support);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(filters);
    layout->addWidget(p_queue, 3);
    layout->addWidget(p_details, 2);
    layout->addWidget(p_buttons);
    resize(1280, 700);
    p_details->hide();

    t_refresh = new QTimer(this);
    // With the bar's range of 100, a tick of 100 ms makes one reload about every 10 seconds.
    t_refresh->setInterval(100);
    connect(t_refresh, &QTimer::timeout, this, &Tnav_online_invoice_queue_frm::autoRefreshTick);

    // Any change of a filter empties the lists until the next search.
    for (QCheckBox *c : {chk_archive, chk_blocked, chk_manual, chk_closed})
        connect(c, &QCheckBox::stateChanged, this, &Tnav_online_invoice_queue_frm::filterChanged);
    // Listing the open items overrides the queue dates and the invoice status, so these are reset
    // when the box is ticked, and the status box is locked until it is unticked.
    connect(chk_not_closed, &QCheckBox::toggled, this, [this](bool on) {
        if (on) {
            // Each reset below raises its own change signal. The flag holds them back, and the
            // single filterChanged call at the end does the work once.
            m_loading = true;
            de_queue_from->SetDate(NoDate);
            de_queue_to->SetDate(NoDate);
            SelectAllCheckCombo(dbc_invoice_status);
            m_loading = false;
        }
        dbc_invoice_status->setEnabled(!on);
        filterChanged();
    });
    for (TZDBCheckComboBox *c : {dbc_queue_status, dbc_invoice_status, dbc_operation_type, dbc_site})
        connect(c, &TZDBLookupControl::OnKeyValueChanged, this, &Tnav_online_invoice_queue_frm::filterChanged);
    for (QLineEdit *e : {e_invoice_number, e_transaction_id})
        connect(e, &QLineEdit::textChanged, this, &Tnav_online_invoice_queue_frm::filterChanged);
    // textEdited fires for typing only, not for setText. That matters because chooseCustomer
    // writes the chosen name into the field and must not lose the id it has just stored.
    connect(e_customer, &QLineEdit::textEdited, this, [this] {
        // Typing makes the earlier choice invalid. Without this the search would go on filtering
        // by the previous customer while showing another name.
        CustomerId = 0;
        filterChanged();
    });
    for (TZDateEdit *d : {de_queue_from, de_queue_to, de_issue_from, de_issue_to})
        connect(d, &TZCustomMaskEdit::OnChange, this, &Tnav_online_invoice_queue_frm::filterChanged);
    // Each interval button keeps its own preset slot, so the choice made for queue dates does not
    // carry over to issue dates.
    connect(b_queue_dates, &QPushButton::clicked, this, [this] {
        ShowDateIntervalDialog(GetLangText(0, QStringLiteral("Queue dátum")), de_queue_from, de_queue_to, m_presets[0]);
    });
    connect(b_issue_dates, &QPushButton::clicked, this, [this] {
        ShowDateIntervalDialog(GetLangText(0, QStringLiteral("Számla kiállítás dátum")), de_issue_from, de_issue_to,
                               m_presets[1]);
    });
    connect(b_customer, &QToolButton::clicked, this, &Tnav_online_invoice_queue_frm::chooseCustomer);
    connect(b_search, &QPushButton::clicked, this, [this] {
        // Only an explicit search forgets which rows were already sent again. Reloads after an
        // operation and automatic refreshes call Search directly and keep the set, so they do not
        // send the same row twice.
        m_resent.clear();
        Search();
    });
    // Search and loadTasks move the focus themselves while m_loading is set and then do these
    // steps explicitly, so a load does not run them twice.
    connect(tv_queue, &TZcxGridDBTableView::FocusedRowChanged, this, [this] {
        if (m_loading)
            return;
        UpdateButtons();
        loadTasks();
    });
    connect(tv_task, &TZcxGridDBTableView::FocusedRowChanged, this, [this] {
        if (!m_loading)
            loadMessages();
    });
    connect(chk_details, &QCheckBox::toggled, this, &Tnav_online_invoice_queue_frm::showDetails);
    // Ticking starts a fresh countdown rather than an immediate reload. Search reads the same box
    // to choose the session and to restart the timer.
    connect(chk_auto_refresh, &QCheckBox::toggled, this, [this](bool on) {
        pb_refresh->setValue(0);
        pb_refresh->setVisible(on);
        if (on)
            t_refresh->start();
        else
            t_refresh->stop();
    });

    // The communication test needs valid settings but no row, so it also works on an empty list.
    connect(b_token, &QPushButton::clicked, this, [this] {
        if (mayRun(false, true, nullptr))
            StartNavTokenExchangeJob(chk_show_log->isChecked());
    });
    // A status can only be asked for by transaction id, so a row that has none is skipped
    // silently.
    connect(b_status, &QPushButton::clicked, this, [this] {
        if (!mayRun(true, true, nullptr) || RowText(QStringLiteral("transaction_id")).isEmpty())
            return;
        QVariant reply;
        // Only a successful query reloads the list; the reply itself is not used here.
        if (NavQueryInvoiceStatus(RowText(QStringLiteral("nav_online_invoice_queue_id")), QString(),
                                  RowText(QStringLiteral("transaction_id")), chk_run_as_job->isChecked(),
                                  chk_show_log->isChecked(), ModuleVersion, reply))
            refresh();
    });
    connect(b_query, &QPushButton::clicked, this, [this] {
        const QString number = RowText(QStringLiteral("invoice_number"));
        if (!mayRun(true, true, "nav_online_inv_query") || number.isEmpty())
            return;
        QVariant reply;
        if (NavQueryInvoiceData(RowText(QStringLiteral("nav_online_invoice_queue_id")), QVariant(), number,
                                chk_run_as_job->isChecked(), chk_show_log->isChecked(), reply))
            refresh();
        else
            ShowNavQueryFailed(number);
    });
    connect(b_send, &QPushButton::clicked, this, &Tnav_online_invoice_queue_frm::b_sendClick);
    connect(b_close_row, &QPushButton::clicked, this, &Tnav_online_invoice_queue_frm::b_close_rowClick);
    // Starts the server's own processing of the queue. The list is not reloaded afterwards, so the
    // results appear with the next search.
    connect(b_process, &QPushButton::clicked, this, [this] {
        if (!mayRun(false, true, nullptr))
            return;
        try {
            NavInterfaceCall(QStringLiteral("process_nav_online_invoice_queue"));
        } catch (const std::exception &e) {
            qiro::masterdata::ShowRegisterError(this, e);
        }
    });
    connect(b_validate, &QPushButton::clicked, this, [this] {
        const QString taxNumber = RowText(QStringLiteral("customer_tax_number"));
        if (!mayRun(true, true, nullptr) || taxNumber.isEmpty())
            return;
        QVariant answer;
        QueryNavTaxpayer(taxNumber, false, answer);
    });
    // Works in two steps: the first fetches the invoice data and returns a reply, the second uses
    // that reply where b_status passes the transaction id. The second step is skipped when the
    // first one fails.
    connect(b_refresh_queue, &QPushButton::clicked, this, [this] {
        const QString number = RowText(QStringLiteral("invoice_number"));
        if (!mayRun(true, true, "nav_online_inv_query"))
            return;
        // The queue id is read once and used in both calls, so both steps address the same row.
        const QString queueId = RowText(QStringLiteral("nav_online_invoice_queue_id"));
        QVariant reply;
        if (!NavRefreshInvoiceData(queueId, number, RowText(QStringLiteral("last_validate_errorcode")), reply)) {
            ShowNavQueryFailed(number);
            return;
        }
        QVariant status;
        if (NavQueryInvoiceStatus(queueId, QString(), reply.toString(), false, false, ModuleVersion, status))
            refresh();
    });
    connect(b_xml, &QPushButton::clicked, this, &Tnav_online_invoice_queue_frm::b_xmlClick);
    connect(b_annul, &QPushButton::clicked, this, [this] {
        if (!mayRun(true, true, "nav_online_inv_annulment"))
            return;
        QVariant reply;
        const QString queueId = RowText(QStringLiteral("nav_online_invoice_queue_id"));
        const QString number = RowText(QStringLiteral("invoice_number"));
        // This is a text comparison: "1.1" and "1.0" take the NavManageInvoice path, while "2.0"
        // or "3.0" take NavManageAnnulment. ShowNavOnlineInvoiceQueue must have set ModuleVersion,
        // as an empty one would take the older path.
        const bool ok = ModuleVersion > QLatin1String("1.1")
                            ? NavManageAnnulment(queueId, QString(), number, QStringLiteral("ANNUL"),
                                                 chk_run_as_job->isChecked(), chk_show_log->isChecked(), reply)
                            : NavManageInvoice(queueId, QString(), number, QStringLiteral("ANNUL"),
                                               chk_run_as_job->isChecked(), chk_show_log->isChecked(), reply);
        if (ok)
            refresh();
    });
    connect(b_add, &QPushButton::clicked, this, &Tnav_online_invoice_queue_frm::b_addClick);
    connect(b_view, &QPushButton::clicked, this, [this] {
        // A missing or non-numeric id becomes 0, and the click then does nothing.
        int invoiceId = RowText(QStringLiteral("invoice_id")).toInt();
        if (!mayRun(true, false, nullptr) || invoiceId <= 0)
            return;
        ShowSellInvoice(this, 0, invoiceId, QString(), false, true, false, true, true, false, 0, false, false,
                        QString());
    });
    connect(b_settings, &QPushButton::clicked, this, [this] { ShowNavOnlineInvoiceSettings(this); });
    connect(b_group_annul, &QPushButton::clicked, this, [this] { GroupUpdate(false); });
    connect(b_group_resend, &QPushButton::clicked, this, [this] { GroupUpdate(true); });
    connect(b_report_trevix, &QPushButton::clicked, this, [this] {
        if (mayRun(true, false, nullptr))
            ShowProgramError(TechnicalReport(QStringLiteral("\r\n")));
    });
    connect(b_report_email, &QPushButton::clicked, this, [this] {
        if (!mayRun(true, false, nullptr))
            return;
        QString subject;
        const QString body = TechnicalReport(QStringLiteral("\r\n"), &subject);
        // The mail program gets a new message with the report; its line breaks are
        // encoded as the address needs them.
        QUrl url;
        url.setScheme(QStringLiteral("mailto"));
        // Subject and body are encoded separately, so an "&" or line break inside them cannot end
        // a field: CR LF becomes %0D%0A and "&" becomes %26. Strict mode makes QUrl take the
        // encoded text as it is.
        url.setQuery(QStringLiteral("subject=") + QString::fromLatin1(QUrl::toPercentEncoding(subject)) +
                         QStringLiteral("&body=") + QString::fromLatin1(QUrl::toPercentEncoding(body)),
                     QUrl::StrictMode);
        NavQueueUrlOpener()(url);
    });
    connect(b_exit, &QPushButton::clicked, this, &QDialog::reject);
    // The form can be closed while a refresh is pending. Stopping the timer here keeps it from
    // searching behind a closed window.
    connect(this, &QDialog::finished, t_refresh, &QTimer::stop);

    m_loading = false;
    // Nothing is loaded yet, so this leaves only the operations enabled that need no row.
    UpdateButtons();
    FinishCreate();
}

// The data sets and sources are members and die before the child widgets, which the base class
// deletes later. Views and boxes must therefore let go of them here, or they would be left with
// dangling pointers.
Tnav_online_invoice_queue_frm::~Tnav_online_invoice_queue_frm()
{
    t_refresh->stop();
    for (TZcxGridDBTableView *v : {tv_queue, tv_task, tv_message})
        v->SetDataSource(nullptr);
    for (TZDBCheckComboBox *c : {dbc_queue_status, dbc_invoice_status, dbc_operation_type, dbc_site})
        c->SetListSource(nullptr);
}

// Collects only the filters that are in use; an absent key means no restriction. Only the "not
// closed" flag is sent each time, as "Y" or "N". A form with just an invoice number "AB/12" yields
// that flag and the invoice_number key.
QVariant Tnav_online_invoice_queue_frm::FilterDocument()
{
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("list_only_not_sended"),
            chk_not_closed->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"));
    // A grey box sends nothing.
    const std::pair<QCheckBox *, const char *> flags[] = {{chk_archive, "archive_flag"},
                                                           {chk_blocked, "blocked_flag"},
                                                           {chk_manual, "manual_flag"},
                                                           {chk_closed, "closed_flag"}};
    for (const auto &[box, key] : flags)
        if (box->checkState() != Qt::PartiallyChecked)
            JsonPut(doc, QLatin1String(key),
                    box->checkState() == Qt::Checked ? QStringLiteral("Y") : QStringLiteral("N"));
    const std::pair<TZDBCheckComboBox *, const char *> choices[] = {{dbc_queue_status, "queue_status"},
                                                                     {dbc_invoice_status, "invoice_status"},
                                                                     {dbc_operation_type, "invoice_operation_type"},
                                                                     {dbc_site, "site_id"}};
    // An empty selection may come back as a null or as an empty string, and both are left out.
    for (const auto &[combo, key] : choices) {
        QVariant value;
        LookupSelectionToVariant(combo, value);
        if (!value.isNull() && !(value.typeId() == QMetaType::QString && value.toString().isEmpty()))
            JsonPut(doc, QLatin1String(key), value);
    }
    if (!e_invoice_number->text().isEmpty())
        JsonPut(doc, QStringLiteral("invoice_number"), e_invoice_number->text());
    if (!e_transaction_id->text().isEmpty())
        JsonPut(doc, QStringLiteral("transaction_id"), e_transaction_id->text());
    // The customer is filtered by id and not by the text in the field, so a name that was typed
    // but not chosen has no effect.
    if (CustomerId > 0)
        JsonPut(doc, QStringLiteral("customer_id"), CustomerId);
    const std::pair<TZDateEdit *, const char *> dates[] = {{de_queue_from, "record_create_date_from"},
                                                            {de_queue_to, "record_create_date_to"},
                                                            {de_issue_from, "invoice_issue_date_from"},
                                                            {de_issue_to, "invoice_issue_date_to"}};
    for (const auto &[edit, key] : dates) {
        const QString day = NavDateText(edit);
        if (!day.isEmpty())
            JsonPut(doc, QLatin1String(key), day);
    }
    return doc;
}

// Runs on each change of a filter and drops the loaded rows, since they no longer match. It does
// not search; it makes the search button the default instead, so Enter starts the new search.
void Tnav_online_invoice_queue_frm::filterChanged()
{
    if (m_loading)
        return;
    // All three levels are closed together, because tasks and messages belong to a queue row that
    // is about to disappear.
    md_queue->Close();
    md_task->Close();
    md_message->Close();
    for (TZcxGridDBTableView *v : {tv_queue, tv_task, tv_message})
        v->SetDataSource(v == tv_queue ? ds_queue.get() : v == tv_task ? ds_task.get() : ds_message.get());
    b_search->setEnabled(true);
    b_search->setDefault(true);
    UpdateButtons();
}

// Reads a field of the focused queue row as text. No data, an unknown field and no valid focused
// row all give an empty string, so callers use emptiness as their "nothing there" test.
QString Tnav_online_invoice_queue_frm::RowText(const QString &field) const
{
    const int row = tv_queue->FocusedRowIndex();
    const TField *f = md_queue->Active() ? md_queue->FindField(field) : nullptr;
    // The row is checked against the view before it is translated, as the focused index can be out
    // of range once the list has changed.
    if (!f || row < 0 || row >= tv_queue->RowCount() || tv_queue->RowPosition(row) < 0)
        return QString();
    return md_queue->ValueAt(tv_queue->RowPosition(row), f).toString();
}

// Loads the queue, restores the focus, sends failed rows again and then loads the details. The
// order matters: the focused id and the filter are read before the new data replaces the old.
void Tnav_online_invoice_queue_frm::Search()
{
    // The timer must not fire while a load is running. It is started again only at the end, so
    // after a failed load automatic refresh pauses until a later search succeeds.
    t_refresh->stop();
    pb_refresh->setValue(0);
    const QString focused = RowText(QStringLiteral("nav_online_invoice_queue_id"));
    const QVariant filter = FilterDocument();
    // Loading and selecting move the focus several times. The flag keeps those signals from
    // loading tasks for rows that are only passed over.
    m_loading = true;
    try {
        md_queue->LoadJsonResult(
            NavInterfaceCall(QStringLiteral("get_nav_online_invoice_queue"), {filter}, chk_auto_refresh->isChecked()));
    } catch (const std::exception &e) {
        // The failure path has to clear the flag as well; otherwise filters and row changes would
        // stop reacting for the rest of the form's life.
        m_loading = false;
        qiro::masterdata::ShowRegisterError(this, e);
        return;
    }
    tv_queue->SetDataSource(ds_queue.get());
    FormatGridColumns(tv_queue, 2);
    // Starts with the first row as the fallback, then looks for the record that had the focus. If
    // id 42 moved from row 3 to row 5, row 5 is selected; if it is gone, row 0 is.
    int row = tv_queue->RowCount() > 0 ? 0 : -1;
    const TField *id = md_queue->FindField(QStringLiteral("nav_online_invoice_queue_id"));
    for (int r = 0; id && !focused.isEmpty() && r < tv_queue->RowCount(); ++r)
        if (md_queue->ValueAt(tv_queue->RowPosition(r), id).toString() == focused)
            row = r;
    if (row >= 0)
        SelectGridRow(tv_queue, row);
    m_loading = false;
    // The list now matches the filter, so Enter no longer needs to search; filterChanged gives the
    // button this role back.
    b_search->setDefault(false);
    UpdateButtons();
    // This may send a row and reload the list from inside, which runs Search again. Tasks are
    // loaded afterwards, so that they fit the row focused at the end.
    resendFailedRows();
    loadTasks();
    if (chk_auto_refresh->isChecked())
        t_refresh->start();
}

// The reload after an operation. It keeps the filters, the focused record and the set of rows
// already sent again.
void Tnav_online_invoice_queue_frm::refresh()
{
    Search();
}

void Tnav_online_invoice_queue_frm::resendFailedRows()
{
    // One resend per row and search: the reloaded list may still report the failure.
    const TField *code = md_queue->FindField(QStringLiteral("last_result_errorcode"));
    const TField *id = md_queue->FindField(QStringLiteral("nav_online_invoice_queue_id"));
    for (int r = 0; code && id && r < tv_queue->RowCount(); ++r) {
        const int position = tv_queue->RowPosition(r);
        if (position < 0 || md_queue->ValueAt(position, code).toString() != QLatin1String("OPERATION_FAILED"))
            continue;
        const QString queueId = md_queue->ValueAt(position, id).toString();
        if (m_resent.contains(queueId))
            continue;
        // Must happen before the send: b_sendClick reloads the list, and that nested Search comes
        // back here. With the id already noted, it skips this row and goes on to the next failed
        // one, so the recursion ends.
        m_resent.insert(queueId);
        // b_sendClick takes its data from the focused row, so the failed row has to be focused
        // first.
        SelectGridRow(tv_queue, r);
        b_sendClick(); // reloads the list after a successful send
        ShowProgramError(GetLangText(4300752, QStringLiteral("A hibás számla újra lett küldve!")));
        // The loop must not go on, because the nested reload may have replaced the rows it was
        // counting through.
        return;
    }
}

// Enables the operations that make sense for the focused row. Rights and settings are not
// considered here; mayRun tests them at the click, so an enabled button can still refuse.
void Tnav_online_invoice_queue_frm::UpdateButtons()
{
    const bool row = md_queue->Active() && tv_queue->RowCount() > 0 && tv_queue->FocusedRowIndex() >= 0;
    const QString transaction = RowText(QStringLiteral("transaction_id"));
    const QString number = RowText(QStringLiteral("invoice_number"));
    static const QStringList resendStates{QStringLiteral("DATAERROR"), QStringLiteral("RESEND"),
                                          QStringLiteral("HOLDED")};
    // A row without a transaction id may be sent in any state. With one, it needs a queue status
    // from the list, an aborted invoice or an annulment. For example, status "RESEND" with a
    // transaction id is sendable, while a status outside the list needs one of the last two
    // conditions.
    const bool sendable = transaction.isEmpty() || resendStates.contains(RowText(QStringLiteral("queue_status"))) ||
                          RowText(QStringLiteral("invoice_status")) == QLatin1String("ABORTED") ||
                          RowText(QStringLiteral("invoice_operation_type")) == QLatin1String("ANNUL");
    b_token->setEnabled(true);
    // The row test is combined with the fields, as RowText also returns an empty text without a
    // row, and an empty transaction id alone would count as sendable.
    b_close_row->setEnabled(row);
    b_status->setEnabled(row && !transaction.isEmpty());
    b_query->setEnabled(row && (!number.isEmpty() || !transaction.isEmpty()));
    b_send->setEnabled(row && sendable);
    b_annul->setEnabled(row && !transaction.isEmpty());
    b_validate->setEnabled(row);
    b_add->setEnabled(true);
    for (QPushButton *b : {b_refresh_queue, b_xml, b_view, b_group_annul, b_group_resend, b_report_trevix,
                           b_report_email})
        b->setEnabled(row);
}

// The common entry check of the operations, from the local test to the remote one: row, then
// settings, then right. A missing row ends silently, while missing settings open the warning
// window. A null right means that no special right is needed.
bool Tnav_online_invoice_queue_frm::mayRun(bool needsRow, bool needsConfiguration, const char *right)
{
    if (needsRow && RowText(QStringLiteral("nav_online_invoice_queue_id")).isEmpty())
        return false;
    // This asks the server, so operations that only use loaded data or change the queue itself
    // pass false.
    if (needsConfiguration && !IsNavOnlineInvoiceConfigured()) {
        ShowNavOnlineInvoiceWarning();
        return false;
    }
    Tdata_mod *dm = Tdata_mod::Instance();
    return !right || (dm && dm->CheckRight(QLatin1String(right)));
}

// Reached both from the button and from resendFailedRows, which focuses the row beforehand. The
// number is read before the call, because the error message needs it and a successful send reloads
// the list.
void Tnav_online_invoice_queue_frm::b_sendClick()
{
    const QString number = RowText(QStringLiteral("invoice_number"));
    if (!mayRun(true, true, "nav_online_inv_resend") || number.isEmpty())
        return;
    QVariant reply;
    if (NavManageInvoice(RowText(QStringLiteral("nav_online_invoice_queue_id")), QString(), number,
                         QStringLiteral("CREATE"), chk_run_as_job->isChecked(), chk_show_log->isChecked(), reply))
        refresh();
    else
        AppMessageDlg(GetLangText(0, QStringLiteral("Online számla adat küldés sikertelen! Számlaszám: ")) +
                          QLatin1Char('"') + number + QLatin1Char('"'),
                      mtError, mbOK);
}

void Tnav_online_invoice_queue_frm::b_close_rowClick()
{
    if (!mayRun(true, false, nullptr))
        return;
    // Only the key and the changed flag are put into the document; the remaining fields of the row
    // are not sent.
    QVariant row;
    JsonNewObject(row);
    JsonPut(row, QStringLiteral("nav_online_invoice_queue_id"), RowText(QStringLiteral("nav_online_invoice_queue_id")));
    // The same button closes an open row and reopens a closed one.
    JsonPut(row, QStringLiteral("closed_flag"),
            RowText(QStringLiteral("closed_flag_indicator")) == QLatin1String("Y") ? QStringLiteral(" ")
                                                                                   : QStringLiteral("Y"));
    QVariant reply;
    if (WriteNavOnlineInvoiceQueue(row, reply))
        refresh();
}

// Fetches the XML without changing the queue, so there is no reload. Saving is left to
// SaveNavInvoiceXml, which reports its own errors.
void Tnav_online_invoice_queue_frm::b_xmlClick()
{
    const QString number = RowText(QStringLiteral("invoice_number"));
    if (!mayRun(true, true, "nav_online_inv_query"))
        return;
    QVariant reply;
    if (!NavGetInvoiceDataXML(RowText(QStringLiteral("nav_online_invoice_queue_id")), QVariant(), number,
                              QStringLiteral("OUTBOUND"), QString(), reply)) {
        ShowNavQueryFailed(number);
        return;
    }
    SaveNavInvoiceXml(number, reply.toString());
}

void Tnav_online_invoice_queue_frm::b_addClick()
{
    if (!mayRun(false, false, "nav_online_inv_add_to_queue"))
        return;
    // Outgoing invoices of the last 30 days from 100 000 up whose partner has a tax number
    // and is domestic, shown with the columns the report needs.
    TInvoiceSearchRequest request;
    request.owner = this;
    request.baseType = 2;
    request.multiSelect = true;
    request.editMode = true;
    request.fieldList = {4, 9, 1, 8, 5, 17, 16, 12, 24, 14, 20, 34, 35, 15, 19};
    request.performDate = -1;
    request.createDateFrom = qiro::ToQDate(TodayDate()).addDays(-30);
    request.amountFrom = 100000;
    request.hasTaxNumber = 0;
    request.domestic = 0;
    request.sentToNav = 2;
    // The search form fills the request's result lists. A false answer ends the operation without
    // a message.
    if (!TNeighbourServices::ShowInvoiceHeaderSearch(request))
        return;
    // Ids of both kinds go into one array. The numeric ones are turned into text so that the whole
    // array holds strings, as the ids of other sites already do.
    QVariantList entries;
    for (int id : std::as_const(request.chosen))
        entries << QString::number(id);
    for (const QString &entry : std::as_const(request.otherSiteIds))
        entries << entry;
    // Confirming the search without choosing anything must not call the server with an empty
    // array.
    if (entries.isEmpty())
        return;
    QVariant array;
    JsonNewArrayOf(entries, array);
    try {
        NavInterfaceCall(QStringLiteral("ins_nav_online_invoice_queue"), {array, QStringLiteral("y")});
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
        return;
    }
    refresh();
}

// Marks the selected invoices for annulment or for sending again by changing their queue rows one
// by one. The actual sending is not done here.
void Tnav_online_invoice_queue_frm::GroupUpdate(bool resend)
{
    QStringList numbers;
    // The numbers are copied out first, so the loop does not depend on the grid's selection.
    if (!GridSelectedFieldValues(tv_queue, QStringLiteral("invoice_number"), numbers) || numbers.isEmpty())
        return;
    for (const QString &number : std::as_const(numbers)) {
        if (number.isEmpty())
            continue;
        QVariant update;
        JsonNewObject(update);
        JsonPut(update, QStringLiteral("invoice_number"), number);
        JsonPut(update, QStringLiteral("queue_status"), resend ? QStringLiteral("RESEND") : QStringLiteral("ANNUL"));
        JsonPut(update, QStringLiteral("invoice_status"), QStringLiteral("-1"));
        JsonPut(update, QStringLiteral("blocked_flag"), QStringLiteral("N"));
        // Only sending again also writes the transaction id, the retry count and the delay date;
        // for an annulment these keys are left out.
        if (resend) {
            JsonPut(update, QStringLiteral("transaction_id"), QStringLiteral("-1"));
            JsonPut(update, QStringLiteral("resend_count"), QStringLiteral("-1"));
            JsonPut(update, QStringLiteral("resend_delay_date_to"), QStringLiteral("1900-01-01"));
        }
        QVariant reply;
        // The first failure stops the run. Rows updated before it stay updated, and the reload
        // below shows how far it got.
        if (!BatchUpdateNavOnlineInvoiceQueue(update, reply))
            break;
    }
    tv_queue->ClearSelection();
    tv_queue->setFocus();
    refresh();
}

// Puts the focused row's technical data into one text, used for the program error window and for
// the e-mail. The subject is both the first line and, when asked for, a separate result.
QString Tnav_online_invoice_queue_frm::TechnicalReport(const QString &separator, QString *subjectOut) const
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString subject = FormatB(QStringLiteral("NAV ONLINE INVOICE - dealer: %s, invoice: %s, status: %s"),
                                    {dm ? dm->OwnSiteData().name : QString(), RowText(QStringLiteral("invoice_number")),
                                     RowText(QStringLiteral("invoice_status"))});
    if (subjectOut)
        *subjectOut = subject;
    QStringList lines{subject};
    const std::pair<const char *, const char *> always[] = {
        {"queue_id: %s", "nav_online_invoice_queue_id"}, {"queue_status: %s", "queue_status"},
        {"invoice_number: %s", "invoice_number"},         {"invoice_status: %s", "invoice_status"},
        {"request_id: %s", "request_id"},                 {"software_id: %s", "software_id"},
        {"auth_tax_number: %s", "auth_tax_number"}};
    // These lines appear even when their value is empty, so the report has a fixed beginning: a
    // row with id 12 gives "queue_id: 12".
    for (const auto &[format, field] : always)
        lines << FormatB(QLatin1String(format), {RowText(QLatin1String(field))});
    const char *const optional[] = {"last_result_errorcode", "last_result_message", "last_validate_errorcode",
                                    "last_validate_message", "last_error_message",  "last_todo_message"};
    // Messages and error codes are listed only when present, which keeps the report of a row
    // without errors short.
    for (const char *field : optional) {
        const QString value = RowText(QLatin1String(field));
        if (!value.isEmpty())
            lines << QLatin1String(field) + QStringLiteral(": ") + value;
    }
    return lines.join(separator);
}

// Fills the task grid for the focused queue row, then the messages of its first task. With the
// details hidden nothing is fetched, which saves a server call on each row change.
void Tnav_online_invoice_queue_frm::loadTasks()
{
    if (m_loading)
        return;
    // The old messages belong to the previous task, so they are cleared before anything can fail
    // or return.
    md_message->Close();
    if (!chk_details->isChecked() || RowText(QStringLiteral("nav_online_invoice_queue_id")).isEmpty()) {
        md_task->Close();
        return;
    }
    QVariant arg;
    JsonNewObject(arg);
    JsonPut(arg, QStringLiteral("nav_online_invoice_queue_id"), RowText(QStringLiteral("nav_online_invoice_queue_id")));
    // Binding the view and selecting the first row raise focus signals. The flag mutes them, and
    // loadMessages is then called exactly once below.
    m_loading = true;
    try {
        md_task->LoadJsonResult(NavInterfaceCall(QStringLiteral("get_nav_online_invoice_task"), {arg}));
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
    tv_task->SetDataSource(ds_task.get());
    if (tv_task->RowCount() > 0)
        SelectGridRow(tv_task, 0);
    m_loading = false;
    loadMessages();
}

// Loads the messages of the focused task. Without an active task list or a valid focused row the
// message list is emptied, so no messages of another task stay visible.
void Tnav_online_invoice_queue_frm::loadMessages()
{
    const int row = tv_task->FocusedRowIndex();
    const TField *id = md_task->Active() ? md_task->FindField(QStringLiteral("nav_online_invoice_task_id")) : nullptr;
    if (!id || row < 0 || row >= tv_task->RowCount()) {
        md_message->Close();
        return;
    }
    QVariant arg;
    JsonNewObject(arg);
    JsonPut(arg, QStringLiteral("nav_online_invoice_task_id"), md_task->ValueAt(tv_task->RowPosition(row), id));
    try {
        md_message->LoadJsonResult(NavInterfaceCall(QStringLiteral("get_nav_online_invoice_message"), {arg}));
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
    tv_message->SetDataSource(ds_message.get());
}

// Hiding also closes both detail lists, and showing loads them anew for the row that is focused by
// then, so no outdated details come back.
void Tnav_online_invoice_queue_frm::showDetails()
{
    if (!chk_details->isChecked()) {
        p_details->setMaximumHeight(2);
        p_details->hide();
        md_task->Close();
        md_message->Close();
        return;
    }
    p_details->setMaximumHeight(QWIDGETSIZE_MAX);
    // Restores the height that resizeEvent noted while the details were last visible. Zero means
    // that none has been noted yet, and the layout decides.
    if (m_detailsHeight > 0)
        p_details->resize(p_details->width(), m_detailsHeight);
    p_details->show();
    loadTasks();
}

void Tnav_online_invoice_queue_frm::resizeEvent(QResizeEvent *event)
{
    // The base class goes first, so the form has handled the new size before the panel's height is
    // noted.
    TZForm::resizeEvent(event);
    if (chk_details && chk_details->isChecked())
        m_detailsHeight = p_details->height();
}

// Opens the customer search with the current text and id. A result of zero or less keeps the old
// customer and the old list.
void Tnav_online_invoice_queue_frm::chooseCustomer()
{
    QString text = e_customer->text();
    const int id = TNeighbourServices::ChooseCustomer(this, CustomerId, text, 0);
    if (id > 0) {
        // The id is stored before the text is set. setText does not raise textEdited, so the id
        // survives, and filterChanged has to be called by hand.
        CustomerId = id;
        e_customer->setText(text);
        filterChanged();
    }
}

bool Tnav_online_invoice_queue_frm::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving the customer with a text but no chosen customer opens the chooser, unless
    // the user is on the way out.
    if (watched == e_customer && event->type() == QEvent::FocusOut && !e_customer->text().isEmpty() &&
        CustomerId == 0 && QApplication::focusWidget() != b_exit)
        QTimer::singleShot(0, this, &Tnav_online_invoice_queue_frm::chooseCustomer);
    // The event is only observed, not consumed, so the field still handles its loss of focus. The
    // chooser is queued with a zero timer for the same reason: a modal window must not open in the
    // middle of a focus change.
    return TZForm::eventFilter(watched, event);
}

void Tnav_online_invoice_queue_frm::autoRefreshTick()
{
    pb_refresh->setValue(pb_refresh->value() + 1);
    // At 100 the countdown starts over and the list is reloaded. Search stops the timer meanwhile
    // and starts it again when the load succeeds.
    if (pb_refresh->value() >= pb_refresh->maximum()) {
        pb_refresh->setValue(0);
        Search();
    }
}

// Opens the queue in one of three ways: blocking problems searched at once, one invoice number
// searched at once, or a preset date interval that waits for the user to search. With
// blockedProblems set, the invoice number is ignored.
void ShowNavOnlineInvoiceQueue(const QString &invoiceNumber, bool blockedProblems, QWidget *owner)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !IsNavOnlineInvoiceActive() || !dm->CheckRight(QStringLiteral("nav_online_inv_show")))
        return;
    // The version is fetched before the form is built. An empty one means that nothing opens.
    const QString version = GetNavOnlineInvoiceMainVersion();
    if (version.isEmpty())
        return;
    Tnav_online_invoice_queue_frm form(owner ? owner : QApplication::activeWindow());
    // Has to be set before the form runs, since the status queries pass it on and the annulment
    // chooses its server method by it.
    form.ModuleVersion = version;
    if (blockedProblems) {
        // Changing these boxes only empties the lists through filterChanged, so Search has to
        // follow explicitly.
        form.chk_blocked->setCheckState(Qt::Checked);
        form.chk_closed->setCheckState(Qt::Unchecked);
        form.Search();
    } else {
        form.e_invoice_number->setText(invoiceNumber);
        if (!invoiceNumber.isEmpty())
            form.Search();
        else
            ApplyDateIntervalPreset(form.de_queue_from, form.de_queue_to, 0);
    }
    form.exec();
}

void RegisterNavQueue()
{
    // From the menu (0) or for the blocking problems (1); an invoice number may follow.
    TModuleOpeners::Register(QStringLiteral("Tnav_online_invoice_queue_frm"), [](QWidget *owner, const QVariantList &a) {
        // Missing arguments are harmless, as value() gives an empty QVariant: no arguments mean 0
        // and no number. {1} shows the blocking problems, and {0, "AB/12"} shows that invoice.
        ShowNavOnlineInvoiceQueue(a.value(1).toString(), a.value(0).toInt() == 1, owner);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Tnav_online_invoice_settings_frm"), [](QWidget *owner, const QVariantList &) {
        ShowNavOnlineInvoiceSettings(owner);
        return true;
    });
}
