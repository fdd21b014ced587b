/*
 * Two modal dialogs start export jobs on the server, and each is reached through a module opener
 * registered at the end. The first turns its filter fields into a nested options document, sends
 * it with the session values and hands the returned job id to the server jobs view. The second
 * checks a date range, joins a job that is already running or starts a new one, waits for it and
 * copies the finished file into a local folder. Both treat an empty job id as nothing to follow
 * and stop there. The date helpers are shared, so an empty date field is an invalid QDate in both
 * dialogs.
 */
#include "exchange/reports/auditexports.h"

#include "accounting/dialogs/kmwaitmessage.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/controlhelpers.h"
#include "controls/dateinterval.h"
#include "controls/lookuphelpers.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbchecklist.h"
#include "controls/zfiledit.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "exchange/fileformats/fileformatwidgets.h"
#include "exchange/jobs/jobshelpers.h"
#include "exchange/jobs/serverjobsview.h"
#include "framework/appevents.h"
#include "framework/ui/idletimer.h"
#include "parts/common/partsservices.h"
#include "rpc/rpcsession.h"
#include "rpc/servercopy.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QScopeGuard>
#include <QVBoxLayout>

using namespace qiro::exchange;

namespace {

// Maps the control's NoDate marker to a null QDate, so callers can test a field with isValid().
// The time of day is dropped.
QDate editDate(TZDateEdit *edit)
{
    const TDateTime d = edit->Date();
    return d == NoDate ? QDate() : qiro::ToQDateTime(d).date();
}

// Gives zero-padded text such as 2024-03-05, independent of the user's locale. A null date would
// give an empty string, so callers check validity first.
QString isoDate(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// The request's session values, as every interface call of the exports carries them.
void putSessionValues(qiro::NamedValueDocument &doc)
{
    // Without the data module the four values are still added, as 0, so the request keeps the same
    // shape.
    Tdata_mod *dm = Tdata_mod::Instance();
    doc.add(QStringLiteral("brand_id"), dm ? dm->CurrentBrandId() : 0);
    doc.add(QStringLiteral("site_id"), dm ? dm->CurrentSiteId() : 0);
    doc.add(QStringLiteral("terminal_id"), dm ? dm->TerminalRecord().terminal_id : 0);
    doc.add(QStringLiteral("user_id"), dm ? dm->LoggedUserData().id : 0);
}

} // namespace

// --- Tax-authority data ----------------------------------------------------------------------

Tnav_data_export_frm::Tnav_data_export_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("nav_data_export_frm"));
    setWindowTitle(GetLangText(9680070, QStringLiteral("Adóhatósági ellenőrzési adatszolgáltatás")));
    pMain = new QWidget(this);
    pButtons = new QWidget(this);
    dbccmb_site = qiro::exchange::ExchangeCheckCombo(pMain, "dbccmb_site", "SITE_ID", "SITE_NAME");
    // The null value is what the "all" box puts back when it is unticked, so it has to be set for
    // each combo; here it is the number 0, for the prefixes an empty string.
    dbccmb_site->SetNullValue(0);
    chk_site = new TZCheckBox(GetLangText(9680071, QStringLiteral("Mind")), pMain);
    chk_site->setObjectName(QStringLiteral("chk_site"));
    de_document_date_from = new TZDateEdit(pMain);
    de_document_date_from->setObjectName(QStringLiteral("de_document_date_from"));
    de_document_date_to = new TZDateEdit(pMain);
    de_document_date_to->setObjectName(QStringLiteral("de_document_date_to"));
    btn_document_date = FileFormatButton(pMain, "btn_document_date", 0, QStringLiteral("&---"));
    dbccmb_document_number_prefix =
        qiro::exchange::ExchangeCheckCombo(pMain, "dbccmb_document_number_prefix", "PREFIX_VALUE", "PREFIX_VALUE;DESCRIPTION");
    dbccmb_document_number_prefix->SetNullValue(QString());
    chk_document_number_prefix = new TZCheckBox(GetLangText(9680071, QStringLiteral("Mind")), pMain);
    chk_document_number_prefix->setObjectName(QStringLiteral("chk_document_number_prefix"));
    eb_document_number_serial_from = new TZEdit(pMain);
    eb_document_number_serial_from->setObjectName(QStringLiteral("eb_document_number_serial_from"));
    eb_document_number_serial_to = new TZEdit(pMain);
    eb_document_number_serial_to->setObjectName(QStringLiteral("eb_document_number_serial_to"));
    // Serial limits are turned to upper case while typing. setText moves the cursor to the end, so
    // its position is saved and put back; otherwise typing in the middle of the text would jump.
    // setText does not emit textEdited, so the handler doesn't call itself.
    for (TZEdit *e : {eb_document_number_serial_from, eb_document_number_serial_to})
        connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
            const int at = e->cursorPosition();
            e->setText(t.toUpper());
            e->setCursorPosition(at);
        });
    de_document_number_year = new TZDateEdit(pMain);
    de_document_number_year->setObjectName(QStringLiteral("de_document_number_year"));
    de_document_number_year->SetDatePart(dpYear);
    okbtn = FileFormatButton(pButtons, "okbtn", 1010071, QStringLiteral("Export"));
    okbtn->setDefault(true);
    cancelbtn = FileFormatButton(pButtons, "cancelbtn", 9680072, QStringLiteral("Kilépés"));

    auto *siteBox = new QGroupBox(GetLangText(9680073, QStringLiteral("Telephely")), pMain);
    auto *siteRow = new QHBoxLayout(siteBox);
    siteRow->addWidget(dbccmb_site, 1);
    siteRow->addWidget(chk_site);
    auto *dateBox = new QGroupBox(GetLangText(9680074, QStringLiteral("Számla kelte")), pMain);
    // okbtnClick finds this box and the number box by their object names to quote their titles in
    // a message, so the names must match there.
    dateBox->setObjectName(QStringLiteral("gb_date"));
    auto *dateRow = new QHBoxLayout(dateBox);
    dateRow->addWidget(de_document_date_from);
    dateRow->addWidget(de_document_date_to);
    dateRow->addWidget(btn_document_date);
    auto *numberBox = new QGroupBox(GetLangText(9680075, QStringLiteral("Számlaszám")), pMain);
    numberBox->setObjectName(QStringLiteral("gb_number"));
    auto *numberForm = new QFormLayout(numberBox);
    auto *prefixRow = new QHBoxLayout;
    prefixRow->addWidget(dbccmb_document_number_prefix, 1);
    prefixRow->addWidget(chk_document_number_prefix);
    numberForm->addRow(GetLangText(9680076, QStringLiteral("Prefix")), prefixRow);
    auto *serialRow = new QHBoxLayout;
    serialRow->addWidget(eb_document_number_serial_from);
    serialRow->addWidget(eb_document_number_serial_to);
    numberForm->addRow(GetLangText(9680041, QStringLiteral("Sorszám")), serialRow);
    numberForm->addRow(GetLangText(9680077, QStringLiteral("Év")), de_document_number_year);
    auto *main = new QVBoxLayout(pMain);
    main->addWidget(siteBox);
    main->addWidget(dateBox);
    main->addWidget(numberBox);
    auto *buttons = new QHBoxLayout(pButtons);
    buttons->addStretch(1);
    buttons->addWidget(okbtn);
    buttons->addWidget(cancelbtn);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pMain);
    layout->addWidget(pButtons);
    resize(520, 360);

    // An exception while the lists are loaded is handled here, so the constructor goes on to
    // connect the signals and the dialog can still open and be closed.
    try {
        if (Tbase_datas_modul *lists = Tbase_datas_modul::Instance()) {
            dbccmb_site->SetListSource(lists->GetSiteDS(QString(), QString(), 0));
            dbccmb_document_number_prefix->SetListSource(lists->GetPrefixDS(2, 3, 0, 0));
            OpenLookupList(dbccmb_site);
            OpenLookupList(dbccmb_document_number_prefix);
        }
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
    // Ties an "all" box to its combo: ticking selects every entry, unticking empties the checked
    // list and then resets the key to the null value. The lambda copies both pointers, so one
    // helper serves both pairs. Focus moves only once the form is visible.
    const auto all = [this](TZCheckBox *box, TZDBCheckComboBox *combo) {
        connect(box, &QCheckBox::clicked, this, [this, box, combo] {
            if (box->isChecked()) {
                SelectAllCheckCombo(combo);
            } else {
                combo->GetCheckedList()->Clear();
                combo->SetKeyValue(combo->NullValue());
            }
            if (isVisible())
                combo->setFocus();
        });
    };
    all(chk_site, dbccmb_site);
    all(chk_document_number_prefix, dbccmb_document_number_prefix);
    // setChecked does not emit clicked, so the handler above doesn't run and the sites have to be
    // selected explicitly. The prefix box starts unticked.
    chk_site->setChecked(true);
    SelectAllCheckCombo(dbccmb_site);
    ApplyDateIntervalPreset(de_document_date_from, de_document_date_to, -2);
    connect(btn_document_date, &QPushButton::clicked, this, [this, dateBox] {
        ShowDateIntervalDialog(dateBox->title(), de_document_date_from, de_document_date_to, m_preset);
    });
    // Typing a date by hand sets the remembered preset to -1, so the next interval dialog isn't
    // handed a preset that no longer fits the fields.
    for (TZDateEdit *e : {de_document_date_from, de_document_date_to})
        connect(e, &QLineEdit::textEdited, this, [this] { m_preset = -1; });
    connect(okbtn, &QPushButton::clicked, this, [this] { okbtnClick(); });
    connect(cancelbtn, &QPushButton::clicked, this, [this] { reject(); });
    FinishCreate();
}

// The base class runs first; then focus goes to the site combo, or to the first date field if the
// combo is disabled, since a disabled widget can't take focus.
void Tnav_data_export_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    if (dbccmb_site->isEnabled())
        dbccmb_site->setFocus();
    else
        de_document_date_from->setFocus();
}

// Collects the filled-in filters. An invalid QVariant means that no usable filter was given, which
// okbtnClick turns into a message; a field left blank is omitted instead of being sent empty.
QVariant Tnav_data_export_frm::OptionsDocument()
{
    const QDate from = editDate(de_document_date_from), to = editDate(de_document_date_to);
    // Year 0 stands for an empty year field, both in the check below and when the year is added.
    const int year = de_document_number_year->Date() == NoDate ? 0 : de_document_number_year->Year();
    const QString serialFrom = eb_document_number_serial_from->text().trimmed();
    const QString serialTo = eb_document_number_serial_to->text().trimmed();
    const QStringList prefixes = CheckComboSelectedKeys(dbccmb_document_number_prefix);
    // The site choice doesn't count as a filter: sites alone return an invalid result, while a
    // year alone, such as 2024, is enough. One end of the date range also suffices.
    if (!from.isValid() && !to.isValid() && prefixes.isEmpty() && year == 0 && serialFrom.isEmpty() &&
        serialTo.isEmpty())
        return QVariant();
    qiro::NamedValueDocument options;
    // With no site ticked, site_id is left out of the document altogether.
    if (!CheckComboSelectedKeys(dbccmb_site).isEmpty()) {
        QVariant sites;
        LookupSelectionToVariant(dbccmb_site, sites);
        options.add(QStringLiteral("site_id"), sites);
    }
    if (from.isValid())
        options.add(QStringLiteral("document_date_from"), isoDate(from));
    if (to.isValid())
        options.add(QStringLiteral("document_date_to"), isoDate(to));
    if (!prefixes.isEmpty()) {
        QVariant value;
        LookupSelectionToVariant(dbccmb_document_number_prefix, value);
        options.add(QStringLiteral("document_number_prefix"), value);
    }
    if (!serialFrom.isEmpty())
        options.add(QStringLiteral("document_number_serial_from"), serialFrom);
    if (!serialTo.isEmpty())
        options.add(QStringLiteral("document_number_serial_to"), serialTo);
    if (year > 0)
        options.add(QStringLiteral("document_number_year"), year);
    // These two values are sent with every request, whatever the user chose. They are added after
    // the check above, so they can't make an empty selection look filled.
    options.add(QStringLiteral("full"), true);
    options.add(QStringLiteral("in_out"), QStringLiteral("2"));
    return QVariant(options);
}

// Runs one export from check to job view. The idle timer is off and the controls are disabled for
// the whole run, including the time the job view is open, because the call returns only after
// that.
void Tnav_data_export_frm::okbtnClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    TZRpcClientDBSession *session = MainSession();
    if (!dm || !session)
        return;
    ConfigureIdleTimer(0, false);
    SoftEnableChildren(false, pMain);
    SoftEnableChildren(false, pButtons);
    // The guard restores the controls and the timer on every way out, early returns and exceptions
    // included. idle_timer is in minutes and the timer takes milliseconds, so 15 becomes 900000;
    // with 0 or less the timer stays off.
    const auto restore = qScopeGuard([this, dm] {
        SoftEnableChildren(true, pMain);
        SoftEnableChildren(true, pButtons);
        const int minutes = dm->GetSysParamInt(QStringLiteral("idle_timer"));
        if (minutes > 0)
            ConfigureIdleTimer(minutes * 60000, true);
    });
    // The options are built before anything is sent, so an empty selection costs no server call.
    const QVariant options = OptionsDocument();
    if (!options.isValid()) {
        const auto *date = findChild<QGroupBox *>(QStringLiteral("gb_date"));
        const auto *number = findChild<QGroupBox *>(QStringLiteral("gb_number"));
        ExchangeMessage(FormatB(GetLangText(-30089, QStringLiteral("%s required!")),
                                {date->title() + QStringLiteral(" / ") + number->title()}));
        de_document_date_from->setFocus();
        return;
    }
    qiro::NamedValueDocument request;
    request.add(QStringLiteral("file_format_head_id"), QStringLiteral("nav_exp"));
    request.add(QStringLiteral("options"), options);
    putSessionValues(request);
    QString jobId;
    try {
        // The request travels as the single element of the argument list, and the job id is the
        // first item of the reply.
        jobId = ReplyItemText(session->Call(QStringLiteral("NavInterface.nav_export"), {QVariant(request)}), 0);
    } catch (const Exception &e) {
        const QString message = QString::fromUtf8(e.what());
        // The exception text tells an interface that isn't set up on the server from a call that
        // failed while running. The first gets a translated message naming the interface, the
        // second shows the error class and its text.
        if (message.contains(QLatin1String("UnknownInterface")))
            AppMessageDlg(FormatB(GetLangText(-30134, QStringLiteral("Hibás / hiányos a(z) %s interface beállítása! "
                                                                    "Kérem értesítse az üzelemtető céget!\n\n(%s:%s)")),
                                  {QStringLiteral("NavInterface"), QString::fromLatin1(e.ClassName()), message}),
                          mtError, mbOK);
        else
            AppMessageDlg(QStringLiteral("Error while running \"NavInterface.nav_export\", interface unsuccessful!\n\n"
                                         "!Error %1 with message %2.")
                              .arg(QString::fromLatin1(e.ClassName()), message),
                          mtError, mbOK);
        return;
    }
    // No job id means there is no job to show, so the method ends without a message.
    if (jobId.isEmpty())
        return;
    QString status;
    ShowServerJobsView(this, jobId, QString(), QString(), QStringLiteral("nav"), 2, false, status);
}

// The form lives on the stack and exec() blocks, so it is destroyed when the dialog closes.
// Without an owner the active window becomes the parent.
void ShowNavDataExport(QWidget *owner)
{
    Tnav_data_export_frm form(owner ? owner : QApplication::activeWindow());
    form.exec();
}

// --- Ledger audit XML ------------------------------------------------------------------------

int AuditMonthCount(const QDate &from, const QDate &until)
{
    // Counts the calendar months touched, both ends included, and ignores the days. November 2023
    // to February 2024 gives 12 + 2 - 11 + 1 = 4, and 31 January to 1 February gives 2.
    return (until.year() - from.year()) * 12 + until.month() - from.month() + 1;
}

// Uses at most six characters of the company name and months without a leading zero: "Autohaus",
// March 2024 to November 2024 gives AuditXML_FK_Autoha_20243-202411.xml. Each arg() fills the
// lowest marker left, so the order of the calls matters.
QString AuditXmlFileName(const QString &company, const QDate &from, const QDate &until)
{
    return QStringLiteral("AuditXML_FK_%1_%2%3-%4%5.xml")
        .arg(company.left(6))
        .arg(from.year())
        .arg(from.month())
        .arg(until.year())
        .arg(until.month());
}

Tfrm_request::Tfrm_request(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("frm_request"));
    setWindowTitle(GetLangText(9680078, QStringLiteral("AuditXML FkTet export")));
    OutputFileDir = new TZDirectoryEdit(this);
    OutputFileDir->setObjectName(QStringLiteral("OutputFileDir"));
    from_date = new TZDateEdit(this);
    from_date->setObjectName(QStringLiteral("from_date"));
    until_date = new TZDateEdit(this);
    until_date->setObjectName(QStringLiteral("until_date"));
    BtnTolig = FileFormatButton(this, "BtnTolig", 0, QStringLiteral("&---"));
    ce_dtime = new TZEdit(this);
    ce_dtime->setObjectName(QStringLiteral("ce_dtime"));
    // The field is read-only because it shows the server's estimate, filled in by
    // ReadExpectedRunTime; audit() doesn't read it.
    ce_dtime->setReadOnly(true);
    btn_audit = FileFormatButton(this, "btn_audit", 9680079, QStringLiteral("Audit  XML "));
    btn_audit->setDefault(true);
    bbtnVissza = FileFormatButton(this, "bbtnVissza", 1000142, QStringLiteral("Kilép"));
    auto *form = new QFormLayout;
    form->addRow(GetLangText(9680080, QStringLiteral("Export könyvtár")), OutputFileDir);
    auto *dates = new QHBoxLayout;
    dates->addWidget(from_date);
    dates->addWidget(until_date);
    dates->addWidget(BtnTolig);
    form->addRow(GetLangText(9680081, QStringLiteral("Dátum")), dates);
    form->addRow(GetLangText(9680082, QStringLiteral("Várható futási idő")), ce_dtime);
    FileFormatDialogLayout(this, form, btn_audit, bbtnVissza);
    resize(520, 180);
    // The stored folder is only a starting value. If none is stored the field stays blank, and
    // audit() asks for a folder once the job has finished.
    if (Tdata_mod *dm = Tdata_mod::Instance())
        OutputFileDir->setText(dm->ProfileReadString(QStringLiteral("VNKINI_STORE"), QStringLiteral("audit_reports"),
                                                     QString()));
    connect(BtnTolig, &QPushButton::clicked, this, [this] { BtnToligClick(); });
    connect(btn_audit, &QPushButton::clicked, this, [this] { audit(); });
    connect(bbtnVissza, &QPushButton::clicked, this, [this] { reject(); });
    FinishCreate();
}

void Tfrm_request::BtnToligClick()
{
    // The preset is local, so each opening of the dialog starts from 4 again, whereas the other
    // form remembers its last choice in a member.
    int preset = 4;
    ShowDateIntervalDialog(QString(), from_date, until_date, preset, false, true);
    // The estimate depends on the number of months, so it is fetched again after the interval
    // dialog closes.
    ReadExpectedRunTime();
}

// Asks the server for a run time by month count alone, so two ranges of equal length get the same
// question. With a date missing or no session it returns and leaves the field as it was.
void Tfrm_request::ReadExpectedRunTime()
{
    const QDate from = editDate(from_date), until = editDate(until_date);
    TZRpcClientDBSession *session = MainSession();
    if (!from.isValid() || !until.isValid() || !session)
        return;
    const QVariant time = session->Call(QStringLiteral("audit_interface.get_last_run"), {AuditMonthCount(from, until)});
    ce_dtime->setText(QString::number(JsonToIntDef(time)));
}

// Checks the input, obtains a job id, waits for the job and then fetches its file. The folder is
// dealt with only after the job has finished, so a cancelled folder choice ends the method without
// a copy although the server has done its work.
void Tfrm_request::audit()
{
    TZRpcClientDBSession *session = MainSession();
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!session || !dm)
        return;
    const QDate from = editDate(from_date), until = editDate(until_date);
    if (!from.isValid() || !until.isValid()) {
        ExchangeMessage(FormatB(GetLangText(-30089, QStringLiteral("%s required!")),
                                {GetLangText(9680081, QStringLiteral("Dátum"))}));
        (from.isValid() ? until_date : from_date)->setFocus();
        return;
    }
    // A single day is allowed, as equal dates pass. The check must come before the month count is
    // sent, since a reversed range could give zero or a negative number.
    if (until < from) {
        ExchangeMessage(GetLangText(9680083, QStringLiteral("A kezdő dátum nem lehet későbbi a záró dátumnál!")));
        from_date->setFocus();
        return;
    }
    const QString fileName = AuditXmlFileName(dm->OwnSiteData().name, from, until);
    // If the server reports a running audit job, its id is taken and no second one is started; the
    // dates entered here are then not sent.
    const QVariant running = session->Call(QStringLiteral("audit_interface.audit_running_jobs"), {});
    QString jobId;
    // Declared before the message is shown, so the wait window is closed on every later return and
    // on an exception from the server call.
    const auto closeWait = qScopeGuard([] { CloseWaitMessage(); });
    if (JsonCount(running) > 0) {
        jobId = ReplyItemText(running, 0);
    } else {
        ShowWaitMessage(this, GetLangText(-10026, QStringLiteral("Kérem várjon...")));
        qiro::NamedValueDocument request;
        request.add(QStringLiteral("from_date"), isoDate(from));
        request.add(QStringLiteral("until_date"), isoDate(until));
        request.add(QStringLiteral("mdiff"), AuditMonthCount(from, until));
        request.add(QStringLiteral("audit_xml_name"), fileName);
        jobId = ReplyItemText(session->Call(QStringLiteral("audit_interface.get_ledger_obj"), {QVariant(request)}), 0);
    }
    if (jobId.isEmpty())
        return;
    TServerJobWait wait;
    wait.owner = this;
    wait.jobId = jobId;
    TPartsServices::ShowServerJobResult(wait);
    // Any other status ends the method here, before a folder is asked for or a copy is tried.
    if (wait.status != QLatin1String("finished"))
        return;
    QString folder = OutputFileDir->text().trimmed();
    if (folder.isEmpty()) {
        folder = QFileDialog::getExistingDirectory(this, GetLangText(9002677, QStringLiteral("Válassza ki a mappát!")));
        if (folder.isEmpty())
            return;
        OutputFileDir->setText(folder);
    }
    // A typed or stored folder may be gone by now, so it is checked before the copy. It is not
    // created; the user is sent back to the field.
    if (!QDir(folder).exists()) {
        ExchangeMessage(QStringLiteral("\"") + folder + QStringLiteral("\" ") +
                        GetLangText(1003476, QStringLiteral("Az export könyvtár nem létezik!")));
        OutputFileDir->setFocus();
        return;
    }
    // Only the result's base name reaches the chosen folder.
    const QString serverFile = wait.fileName.isEmpty() ? fileName : wait.fileName;
    // Backslashes become slashes first, because QFileInfo doesn't treat them as separators on
    // every platform. A server name like out\2024\a.xml is thus cut to a.xml, while the full
    // serverFile is still used to read it.
    const QString local = QDir(folder).filePath(QFileInfo(QString(serverFile).replace(u'\\', u'/')).fileName());
    // A failed copy shows the local path with the error and returns, so the closing message
    // appears only when ReadFromServer came back without an exception.
    try {
        session->GetCopy()->ReadFromServer(serverFile, local);
    } catch (const Exception &e) {
        AppMessageDlg(local + QStringLiteral("\n") + QString::fromLatin1(e.ClassName()) + QStringLiteral(": ") +
                          QString::fromUtf8(e.what()),
                      mtError, mbOK);
        return;
    }
    ExchangeMessage(GetLangText(9001893, QStringLiteral("Az export fájl elkészült:")) + QStringLiteral(" ") + local);
}

void ShowAuditXmlExport(QWidget *owner)
{
    Tfrm_request form(owner ? owner : QApplication::activeWindow());
    form.exec();
}

// Has to run before either opener name is requested. Each opener ignores its argument list and
// returns true once its dialog is closed, whether or not an export was made.
void RegisterAuditExports()
{
    TModuleOpeners::Register(QStringLiteral("Open_nav_data_export"), [](QWidget *owner, const QVariantList &) {
        ShowNavDataExport(owner);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_request_date"), [](QWidget *owner, const QVariantList &) {
        ShowAuditXmlExport(owner);
        return true;
    });
}
