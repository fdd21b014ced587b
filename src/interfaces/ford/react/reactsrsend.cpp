/*
 * Runs one sales-report export from a modal window and serves the EDIFACT and the fixed-width file
 * with the same code. The openers at the end build the window, call Prepare to fill in the dates,
 * the dealer codes and the next reference number, and then show it. A click on the export button
 * checks the settings, opens a log entry and lets ExportInvoices select, load, sum and write the
 * documents. Once a file is written, its reference number is stored and the next one shown. The
 * progress bar is shared state as well as display: its maximum holds the number of selected
 * documents, which the log entry and the closing message read.
 */
#include "interfaces/ford/react/reactsrsend.h"

#include "base/format.h"
#include "base/langtext.h"
#include "base/logger.h"
#include "base/rpcmessage.h"
#include "base/advsignals.h"
#include "base/clock.h"
#include "controls/controlhelpers.h"
#include "controls/dateinterval.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/zfiledit.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "framework/filehelpers.h"
#include "framework/ui/idletimer.h"
#include "interfaces/ford/common/fordrunwindow.h"
#include "interfaces/ford/react/edifactdm.h"
#include "interfaces/ford/react/reactsrdata.h"
#include "interfaces/ford/react/reactsrwindows.h"
#include "invoicing/cashdesk/countdown.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "rpc/servercopy.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QSaveFile>
#include <QTimer>
#include <QVBoxLayout>

using namespace qiro::ford;

namespace {

const QString LogDashes = QString(51, u'-');

// The level of the process-wide logger; 0 without one.
int loggerLevel()
{
    // The signal carries the address of this local variable, so the level has to be filled in
    // before Send returns. If nothing answers, 0 remains.
    int level = 0;
    if (Logger)
        Logger->Channel()->Send(MakeSignal(qiro::SignalLogReadLevel, QVariant::fromValue<void *>(&level)));
    return level;
}

// An edit for values that Prepare fills in and the user cannot type over. A maxLength of 0 leaves
// Qt's default limit; a positive one also cuts longer text passed to setText.
TZEdit *readOnlyEdit(QWidget *parent, const char *name, int maxLength)
{
    auto *edit = new TZEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(true);
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    return edit;
}

// Reads an output parameter by name. A parameter that is absent or null gives an empty string, so
// the caller needs no checks of its own; blanks around the value are dropped.
QString outText(const TZRpcClientDBStoredProc &proc, const char *name)
{
    const qiro::Param *p = proc.Params().findParam(QString::fromLatin1(name));
    return p && !p->value.isNull() ? p->value.toString().trimmed() : QString();
}

// Runs a query that takes the site as its one parameter and returns one date column. The query
// object is closed before and after, so the caller can use it for several statements in turn. A
// null column gives an invalid QDateTime, which Prepare turns into an empty date field.
QDateTime queryDate(TZRpcClientDBQuery &q, const QString &sql, const char *column, int siteId)
{
    q.Close();
    q.SetSql({sql});
    qiro::Param *p = q.ParamByName(QStringLiteral("pSITE_ID"));
    p->dataType = ftInteger;
    p->value = siteId;
    q.Open();
    const QVariant value = q.FieldByName(QString::fromLatin1(column))->Value();
    q.Close();
    return value.toDateTime();
}

// A key line of the log files: key, " = \"" and the value.
QString keyLine(const char *key, const QString &value) { return QLatin1String(key) + QStringLiteral(" = \"") + value; }

} // namespace

// Builds the fields, the progress bar and the buttons and connects them, without touching the
// database. The values come from Prepare, which has to run before the window is shown.
Tford_reactsr_send_frm::Tford_reactsr_send_frm(QWidget *owner, TReactFileKind kind, bool automatic)
    : TZForm(owner), m_kind(kind), m_automatic(automatic)
{
    setObjectName(kind == TReactFileKind::Edifact ? QStringLiteral("ford_reactsr_send_frm")
                                                  : QStringLiteral("ford_reactsr_send_ihs_frm"));
    setWindowTitle(GetLangText(2204768, QStringLiteral("REACTSR export")));
    auto *layout = new QVBoxLayout(this);
    auto *panel = new QWidget(this);
    // okbtnClick looks up this panel and p_buttons by object name to hand them to the run frame,
    // so a renamed panel would no longer be found there.
    panel->setObjectName(QStringLiteral("p_data"));
    auto *grid = new QGridLayout(panel);
    int row = 0;
    // Adds one grid row: label in column 0, field in 1, then for a range a dash in 2 and the
    // second field in 3, with an extra widget in 4. It advances the shared row counter, so the
    // order of the calls is the order on screen.
    const auto add = [&](int id, const char *text, QWidget *field, QWidget *second = nullptr,
                         QWidget *third = nullptr) {
        grid->addWidget(new QLabel(GetLangText(id, QString::fromUtf8(text)), panel), row, 0);
        grid->addWidget(field, row, 1);
        if (second) {
            grid->addWidget(new QLabel(QStringLiteral("-"), panel), row, 2);
            grid->addWidget(second, row, 3);
        }
        if (third)
            grid->addWidget(third, row, 4);
        ++row;
    };
    dblcmb_site = new TZDBLookupComboBox(panel);
    dblcmb_site->setObjectName(QStringLiteral("dblcmb_site"));
    dblcmb_site->SetKeyField(QStringLiteral("SITE_ID"));
    dblcmb_site->SetListField(QStringLiteral("SITE_NAME"));
    dblcmb_site->SetNullValue(0);
    add(1000101, "Telephely", dblcmb_site);
    eb_react_dealer_code = readOnlyEdit(panel, "eb_react_dealer_code", 0);
    add(4000362, "REACT dealer kód", eb_react_dealer_code);
    eILNNumber = readOnlyEdit(panel, "eILNNumber", 13);
    add(1003475, "Ford ILN szám", eILNNumber);
    eInterchangeReferenceNumber = readOnlyEdit(panel, "eInterchangeReferenceNumber", 5);
    add(2204775, "REACT ref.szám", eInterchangeReferenceNumber);
    deExportFileDir = new TZDirectoryEdit(panel);
    deExportFileDir->setObjectName(QStringLiteral("deExportFileDir"));
    add(4000858, "Export könyvtár", deExportFileDir);
    eInvoiceNumberFrom = new TZEdit(panel);
    eInvoiceNumberFrom->setObjectName(QStringLiteral("eInvoiceNumberFrom"));
    eInvoiceNumberFrom->SetCharCase2(TZEdit::ecUpperCase);
    eInvoiceNumberTo = new TZEdit(panel);
    eInvoiceNumberTo->setObjectName(QStringLiteral("eInvoiceNumberTo"));
    eInvoiceNumberTo->SetCharCase2(TZEdit::ecUpperCase);
    add(2204781, "Számlaszám", eInvoiceNumberFrom, eInvoiceNumberTo);
    deInvoiceDateFrom = new TZDateEdit(panel);
    deInvoiceDateFrom->setObjectName(QStringLiteral("deInvoiceDateFrom"));
    deInvoiceDateTo = new TZDateEdit(panel);
    deInvoiceDateTo->setObjectName(QStringLiteral("deInvoiceDateTo"));
    btnInvoiceDate = NamedButton(panel, "btnInvoiceDate", QStringLiteral("&---"));
    add(2204782, "Számla kelte", deInvoiceDateFrom, deInvoiceDateTo, btnInvoiceDate);
    cbtest = new TZCheckBox(GetLangText(1003487, QStringLiteral("Teszt file")), panel);
    cbtest->setObjectName(QStringLiteral("cbtest"));
    // The check box carries its own caption, so it goes straight into the field column and moves
    // the row counter itself.
    grid->addWidget(cbtest, row++, 1);
    layout->addWidget(panel);

    gg = new QProgressBar(this);
    gg->setObjectName(QStringLiteral("gg"));
    // Qt shows a bar whose minimum and maximum are both 0 as busy. The maximum of 1 set below
    // turns this into an empty, idle bar until a run starts.
    gg->setRange(0, 0);
    gg->setValue(0);
    gg->setTextVisible(false);
    gg->setMaximum(1);
    layout->addWidget(gg);

    auto *buttons = new QWidget(this);
    buttons->setObjectName(QStringLiteral("p_buttons"));
    auto *buttonRow = new QHBoxLayout(buttons);
    buttonRow->addStretch();
    okbtn = NamedButton(buttons, "okbtn", GetLangText(2204779, QStringLiteral("Export")));
    okbtn->setDefault(true);
    cancelbtn = NamedButton(buttons, "cancelbtn", GetLangText(2204780, QStringLiteral("Kilépés")));
    buttonRow->addWidget(okbtn);
    buttonRow->addWidget(cancelbtn);
    layout->addWidget(buttons);

    // The timer is given the export button, but it is started in showEvent and just for automatic
    // runs; otherwise it stays idle.
    startTimer = MakeStartTimer(this, okbtn);
    connect(okbtn, &QPushButton::clicked, this, [this] { okbtnClick(); });
    connect(cancelbtn, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(btnInvoiceDate, &QPushButton::clicked, this, [this] {
        ShowDateIntervalDialog(GetLangText(2204782, QStringLiteral("Számla kelte")), deInvoiceDateFrom,
                               deInvoiceDateTo, m_datePreset);
    });
    // A date changed in either field no longer matches the interval preset chosen in the dialog,
    // so the preset goes back to -1, the same value Prepare sets for "none".
    connect(deInvoiceDateFrom, &TZDateEdit::OnChange, this, [this] { m_datePreset = -1; });
    connect(deInvoiceDateTo, &TZDateEdit::OnChange, this, [this] { m_datePreset = -1; });
    // The upper number follows the lower one, so typing "A100" in the first field selects that
    // single invoice. For a range the second field has to be filled in last, because a later
    // change of the first overwrites it.
    connect(eInvoiceNumberFrom, &QLineEdit::textChanged, this,
            [this](const QString &text) { eInvoiceNumberTo->setText(text); });
}

Tford_reactsr_send_frm::~Tford_reactsr_send_frm() = default;

// Loads what the window shows and what the export later relies on. m_own and m_main stay in the
// object and are used by the site checks, the file name and the interchange header, so this has to
// run before any export.
void Tford_reactsr_send_frm::Prepare()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    ShowOwnSiteForFord(dblcmb_site);

    TZRpcClientDBStoredProc proc;
    proc.SetOwner(this);
    proc.SetSession(dm->GetAppSession());
    proc.SetStoredProcName(QStringLiteral("pkg_ford_react.get_reactsr_dealer_codes"));
    // One call returns the codes of both the current site and the central site. The two sets are
    // kept apart because the writer receives both.
    for (auto [name, value] : {std::pair{"pself_site_id", dm->CurrentSiteId()},
                               std::pair{"pmain_site_id", dm->OwnSiteData().central_site_id}}) {
        qiro::Param &p = proc.ParamByName(QString::fromLatin1(name));
        p.dataType = ftInteger;
        p.paramType = qiro::ParamType::Input;
        p.value = value;
    }
    try {
        proc.ExecProc();
        // The order of the four values has to match the members of TReactDealerCodes: country,
        // code, suffix, full code.
        m_own = {outText(proc, "wself_dealer_country_code"), outText(proc, "wself_dealer_code_5an"),
                 outText(proc, "wself_dealer_code_suffix"), outText(proc, "wself_dealer_code_full")};
        m_main = {outText(proc, "wmain_dealer_country_code"), outText(proc, "wmain_dealer_code_5an"),
                  outText(proc, "wmain_dealer_code_suffix"), outText(proc, "wmain_dealer_code_full")};
    } catch (const EZClientDBError &) {
        // The codes stay empty; the export's checks name what is missing.
    }

    m_datePreset = -1;
    TZRpcClientDBQuery q;
    q.SetOwner(this);
    q.SetSession(dm->GetAppSession());
    const int site = dm->CurrentSiteId();
    // The database proposes both ends of the interval for the current site. The user can still
    // change them, and ExportInvoices reads the fields, not these values.
    const QDateTime begin = queryDate(
        q, QStringLiteral("SELECT PKG_FORD_REACT.getReactExportIntervalBegin(:pSITE_ID) AS DATE_BEGIN FROM DUAL"),
        "DATE_BEGIN", site);
    const QDateTime end = queryDate(
        q, QStringLiteral("SELECT PKG_FORD_REACT.getReactExportIntervalEnd(:pSITE_ID) AS DATE_END FROM DUAL"),
        "DATE_END", site);
    // An invalid date, as from a null result, is shown as an empty field and later leaves that end
    // of the interval without a date.
    deInvoiceDateFrom->SetDate(begin.isValid() ? qiro::ToDateTime(begin) : NoDate);
    deInvoiceDateTo->SetDate(end.isValid() ? qiro::ToDateTime(end) : NoDate);
    // Reset once more because SetDate above may have fired the change handlers; after Prepare no
    // preset is active, whatever happened in between.
    m_datePreset = -1;

    deExportFileDir->setText(
        dm->ProfileReadString(QStringLiteral("VNKINI_STORE"), QStringLiteral("reactsr_export_dir"), QString()));
    eb_react_dealer_code->setText(m_own.full);
    eILNNumber->setText(dm->OwnSiteData().ford_iln);
    // Shows the number after the last one stored. It is not reserved here: okbtnClick stores it
    // once the file has been written.
    eInterchangeReferenceNumber->setText(FormatNextReactReference(dm->OwnSiteData().react_reference_number));
}

void Tford_reactsr_send_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // Qt can deliver more than one show event to the same window, for instance after it was
    // hidden. m_started keeps the unattended run from being started a second time.
    if (m_automatic && !m_started) {
        m_started = true;
        startTimer->start();
    }
}

// Builds the path from the country code, the reference number and the kind of file. Country "HU"
// and reference "00042" give "rsalhu00042.snd" for EDIFACT and "rsalhu00042.ihs" for fixed width.
// The name is put in lower case, the folder is left as typed.
QString Tford_reactsr_send_frm::exportFileName() const
{
    const QString name = QStringLiteral("rsal") + m_own.country + eInterchangeReferenceNumber->text().leftJustified(5, u'0') +
                         (m_kind == TReactFileKind::Edifact ? QStringLiteral(".snd") : QStringLiteral(".ihs"));
    return QDir(deExportFileDir->text()).filePath(name.toLower());
}

// One complete run. The checks come first and return before the log entry is opened, so a refused
// start leaves no entry. After that the order is: open the entry, write the file, store the
// reference number, end the entry, and in automatic mode start the countdown.
void Tford_reactsr_send_frm::okbtnClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // A named object, so that it lasts until the function is left, by an early return or an
    // exception as well. An unnamed temporary would be gone at the end of this statement.
    const TFordRunFrame frame(gg, {findChild<QWidget *>(QStringLiteral("p_data")),
                                   findChild<QWidget *>(QStringLiteral("p_buttons"))},
                              m_automatic);
    setResult(mrNone);

    // The warranty payer has to be set up before anything is exported; 0 counts as not set.
    const int payer = dm->GetSysParamInt(QStringLiteral("def_warranty_payer"));
    if (payer == 0) {
        dm->ShowSysParamNotSet(QStringLiteral("def_warranty_payer"));
        return;
    }
    // The procedure is run just to see whether it accepts the payer; no result is read. A database
    // error is reported to the user in the same way as a missing parameter.
    try {
        TZRpcClientDBStoredProc cusver;
        cusver.SetOwner(this);
        cusver.SetSession(dm->GetAppSession());
        cusver.SetStoredProcName(QStringLiteral("CUSVER"));
        qiro::Param &p = cusver.ParamByName(QStringLiteral("CUSID"));
        p.dataType = ftInteger;
        p.paramType = qiro::ParamType::Input;
        p.value = payer;
        cusver.ExecProc();
    } catch (const EZClientDBError &) {
        dm->ShowSysParamNotSet(QStringLiteral("def_warranty_payer"));
        return;
    }
    const QString folder = deExportFileDir->text().trimmed();
    // The folder has to exist already, as it is not created here. The focus goes to the field so
    // that the user can correct it at once.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        AppMessageDlg(AdvFormat(GetLangText(2102409, QStringLiteral("\"%s\" könyvtár nem található!")), {folder}),
                      mtWarning, mbOK);
        deExportFileDir->setFocus();
        return;
    }
    // The checks return one text per problem, and all of them are shown in a single message. Codes
    // that Prepare could not load arrive here empty.
    const QStringList problems =
        CheckReactSiteData({eILNNumber->text(), eInterchangeReferenceNumber->text(), m_own, m_main});
    if (!problems.isEmpty()) {
        AppMessageDlg(problems.join(QStringLiteral("\r\n")), mtWarning, mbOK);
        return;
    }

    // Fixed before the run, because the name contains the reference number and that field moves on
    // to the next number after a successful export. The error log further down still has to be
    // found under the old name.
    const QString fileName = exportFileName();
    const auto param = [](TZRpcClientDBStoredProc &proc, const char *name, const QVariant &value, TFieldType type) {
        qiro::Param &p = proc.ParamByName(QString::fromLatin1(name));
        p.dataType = type;
        p.paramType = qiro::ParamType::Input;
        p.value = value;
    };
    // Gives midnight of the chosen day, or a null value when the field is empty, so that the log
    // shows an open interval end as null.
    const auto dateValue = [](TZDateEdit *edit) {
        const QDate day = qiro::ToOptionalQDate(edit->Date());
        return day.isValid() ? QVariant(QDateTime(day, QTime(0, 0))) : QVariant();
    };
    TZRpcClientDBStoredProc log;
    log.SetOwner(this);
    log.SetSession(dm->GetAppSession());
    log.SetStoredProcName(QStringLiteral("WRITE_REACT_EXPORT_LOG"));
    // The same procedure opens and ends an entry. With a null pID it is called here to open one
    // and returns its key in wID; EndLog passes that key back together with the count.
    param(log, "pID", QVariant(), ftInteger);
    // Flags are written as "y" or null, not as "y" and "n".
    param(log, "pTEST_FLAG", cbtest->isChecked() ? QVariant(QStringLiteral("y")) : QVariant(), ftString);
    param(log, "pAUTOMATIC_EXPORT", m_automatic ? QVariant(QStringLiteral("y")) : QVariant(), ftString);
    param(log, "pINVOICE_DATE_FROM", dateValue(deInvoiceDateFrom), ftDateTime);
    param(log, "pINVOICE_DATE_TO", dateValue(deInvoiceDateTo), ftDateTime);
    param(log, "pFORD_ILN_NUMBER", eILNNumber->text(), ftString);
    param(log, "pINTERCHANGE_REFERENCE_NUMBER", eInterchangeReferenceNumber->text(), ftString);
    param(log, "pEXPORT_FILE_DIR", deExportFileDir->text(), ftString);
    param(log, "pINVOICE_NUMBER_FROM", eInvoiceNumberFrom->text(), ftString);
    param(log, "pINVOICE_NUMBER_TO", eInvoiceNumberTo->text(), ftString);
    param(log, "pSITE_ID", dm->CurrentSiteId(), ftInteger);
    qiro::Param &id = log.ParamByName(QStringLiteral("wID"));
    id.dataType = ftInteger;
    id.paramType = qiro::ParamType::Output;
    // A database error here leaves the function before ExportInvoices is called, so no file is
    // written without a log entry.
    log.ExecProc();
    const QVariant logId = log.Params().findParam(QStringLiteral("wID"))->value;

    // The log entry is ended whether the run succeeded or not.
    struct EndLog
    {
        Tford_reactsr_send_frm *w;
        QVariant id;
        // Runs when the enclosing block is left, by an exception from the export too. Errors are
        // caught and logged here because an exception leaving a destructor would end the program.
        ~EndLog()
        {
            try {
                TZRpcClientDBStoredProc end;
                end.SetOwner(w);
                end.SetSession(Tdata_mod::Instance()->GetAppSession());
                end.SetStoredProcName(QStringLiteral("WRITE_REACT_EXPORT_LOG"));
                // The count is the bar's maximum, which ExportInvoices sets to the number of
                // selected documents: 12 found gives 12, and an export that stops before the
                // selection is counted gives 0. The count is wrapped in a QVariant because both
                // pairs need the same type.
                for (auto [name, value] : {std::pair{"pID", id}, std::pair{"pINVOICE_COUNT", QVariant(w->gg->maximum())}}) {
                    qiro::Param &p = end.ParamByName(QString::fromLatin1(name));
                    p.dataType = ftInteger;
                    p.paramType = qiro::ParamType::Input;
                    p.value = value;
                }
                end.ExecProc();
            } catch (const Exception &e) {
                if (Logger)
                    Logger->Error(QStringLiteral("REACTSR export"), e.Message());
            }
        }
    };
    bool written = false;
    {
        // Has to come before EndLog's work can begin: it clears the maximum left by an earlier
        // run, which would otherwise be logged if this one stopped early. It also shows the bar as
        // busy.
        gg->setMaximum(0);
        // Declared before the export, so the entry is ended at the closing brace, after the number
        // has been stored and the result message closed.
        EndLog endLog{this, logId};
        written = ExportInvoices(fileName, eInterchangeReferenceNumber->text());
        // The number is used up by a written file alone. After an empty selection, a refusal or a
        // failed write the next attempt uses the same one; a test file uses up its number like a
        // real one.
        if (written) {
            TZRpcClientDBQuery block;
            block.SetOwner(this);
            block.SetSession(dm->GetAppSession());
            // The block commits by itself, so the stored number does not depend on a later commit
            // by the caller.
            block.SetSql({QStringLiteral("begin update site_brand set react_refnumber = :preact_refnumber "
                                         "where site_id = :pid and brand_id = :pbrand_id; commit; end;")});
            for (auto [name, value] : {std::pair{"preact_refnumber", eInterchangeReferenceNumber->text().toInt()},
                                       std::pair{"pid", dm->CurrentSiteId()},
                                       std::pair{"pbrand_id", dm->CurrentBrandId()}}) {
                qiro::Param *p = block.ParamByName(QString::fromLatin1(name));
                p->dataType = ftInteger;
                p->value = value;
            }
            block.ExecSQL();
            // Between the update and the next read of the site data, because the number shown next
            // is derived from that data.
            dm->SetOwnSiteData(QVariant());
            eInterchangeReferenceNumber->setText(FormatNextReactReference(dm->OwnSiteData().react_reference_number));
            dm->ProfileWriteString(QStringLiteral("VNKINI_STORE"), QStringLiteral("reactsr_export_dir"),
                                   deExportFileDir->text());
            // Errors in the data do not stop an export: the file is written, its number is stored,
            // and the log beside it tells the user that some values need attention. The success
            // message is left out in automatic mode, where the countdown window follows.
            const QString errorLog = fileName + QStringLiteral(".log");
            if (QFileInfo::exists(errorLog))
                AppMessageDlg(AdvFormat(GetLangText(2205359,
                                                    QStringLiteral("Export befejeződött, de hibás adatokat "
                                                                   "tartalmaz!%b%b Részletek a \"%s\" fájlban "
                                                                   "találhatók.%b Ezt kérjük küldje el az Üzemeltető "
                                                                   "céghez a hibák detektálása érdekében!")),
                                        {errorLog}),
                              mtWarning, mbOK);
            else if (!m_automatic)
                AppMessageDlgByID(2205358, mtInformation, mbOK, QStringLiteral("Export sikeresen befejeződött!"));
        }
    }
    // Outside the block above, so the log entry is already ended while the countdown is waiting.
    if (m_automatic)
        automaticClose();
}

// Returns true once the file is in place under its final name. False means that the data module
// could not be created, nothing was selected, the user declined, or the file could not be written;
// the caller then leaves the reference number alone.
bool Tford_reactsr_send_frm::ExportInvoices(const QString &fileName, const QString &reference)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!CreateEdifactDM())
        return false;
    TedifactDM &edm = *edifactDM();
    const bool divide = dm->GetSysParamFlag(QStringLiteral("react_divide_by_1000"));
    gg->setMaximum(0);
    gg->setValue(0);

    // Both ends of the date and number ranges are passed on as the fields hold them; an empty date
    // field becomes an invalid QDate and an empty number an empty string.
    TReactSelectionFilter filter;
    filter.dateFrom = qiro::ToOptionalQDate(deInvoiceDateFrom->Date());
    filter.dateTo = qiro::ToOptionalQDate(deInvoiceDateTo->Date());
    filter.numberFrom = eInvoiceNumberFrom->text().trimmed();
    filter.numberTo = eInvoiceNumberTo->text().trimmed();
    filter.brandId = dm->CurrentBrandId();
    BuildReactSelectionQuery(edm, filter);
    TZRpcClientDBQuery &selection = *edm.qREACT;
    selection.Open();
    const int count = selection.RecordCount();
    // Set before the early returns below, since EndLog and automaticClose read the count from
    // here.
    gg->setMaximum(count);
    if (count == 0) {
        selection.Close();
        if (!m_automatic)
            AppMessageDlgByID(2204774, mtWarning, mbOK, QStringLiteral("Nincs exportálandó számla!"));
        return false;
    }
    // An unattended run asks nothing. Otherwise No is the default button, so pressing Enter by
    // reflex does not export.
    if (!m_automatic &&
        AppMessageDlg(AdvFormat(GetLangText(2204776, QStringLiteral("Biztosan exportálja a(z) %d db számlát?")),
                                {count}),
                      mtConfirmation, mbYes | mbNo, mbNo) != mrYes) {
        selection.Close();
        return false;
    }

    // Taken once and kept, so that the interchange header and both log files carry the same server
    // time, however long the loop runs.
    m_runServerDate = dm->GetServerDateTime();
    // The keys are copied and the selection closed before the first document is loaded, so the
    // loop does not depend on an open cursor.
    QList<std::pair<int, int>> documents;
    for (selection.First(); !selection.Eof(); selection.Next())
        documents << std::pair{selection.FieldByName(QStringLiteral("InvoiceID"))->AsInteger(),
                               selection.FieldByName(QStringLiteral("VoucherID"))->AsInteger()};
    selection.Close();

    TReactInterchange interchange;
    interchange.iln = eILNNumber->text();
    interchange.reference = reference;
    interchange.softwareIdentification = ReactSoftwareIdentification(GetVersionString(QString()));
    interchange.serverDate = m_runServerDate;
    interchange.test = cbtest->isChecked();
    interchange.divideBy1000 = divide;
    interchange.own = m_own;
    interchange.main = m_main;
    std::unique_ptr<TReactSrWriter> writer = MakeReactSrWriter(m_kind);
    // The writer needs this order: Begin once, Document for each document, then Finish, which
    // returns the bytes. Until then nothing is on disk, so an exception in the loop leaves no
    // file.
    writer->Begin(interchange);
    QStringList errors, warnings;
    int row = 0;
    for (const auto &[invoiceId, voucherId] : documents) {
        // Loading and reading belong together: ReadReactDocument gets no keys and takes what was
        // just loaded into the data module. The result is a separate structure, so the next load
        // does not disturb it.
        LoadReactDocument(edm, invoiceId, voucherId, m_kind);
        const TReactDocument document = ReadReactDocument(edm);
        // The same sums serve the writer and the check below. They depend on the kind of file and
        // the division flag, because the rounded sums follow the way amounts are written.
        const TReactDocumentSums sums = SumReactDocument(document, m_kind, divide);
        // Counting before the call numbers the documents from 1; after the loop row is also the
        // document count passed to Finish.
        writer->Document(++row, document, sums);
        gg->setValue(row);
        // The loop holds the main thread, so the bar would not repaint without this.
        QApplication::processEvents();
        // The check just collects messages; a document whose totals do not match has already gone
        // into the file.
        CheckReactTotals(document, sums, divide, errors, warnings);
    }
    const QByteArray bytes = writer->Finish(row);
    // The writer's own messages, about cut amounts and replaced characters, follow the totals
    // messages of all documents.
    errors << writer->errors;
    warnings << writer->warnings;

    // Written under a temporary name and renamed, so that a failed write leaves no file.
    QSaveFile file(fileName);
    // The steps are chained so that commit is reached just when every byte was accepted; a short
    // write or -1 skips it, and the temporary file is dropped when file is destroyed.
    const bool ok = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    // Fixed-width files are also copied to the server, into a folder named after the dealer code
    // and under the same file name. This has to follow the commit, because the copy starts from
    // the path on disk.
    if (ok && m_kind == TReactFileKind::FixedWidth) {
        TZCopy copy(dm->GetAppSession());
        copy.WriteToServer(fileName, QStringLiteral("edifact/R2EA/") + dm->OwnSiteData().self_dealer_code + u'/',
                           QFileInfo(fileName).fileName());
    }
    // The logs are written even when the export file could not be, since the messages about the
    // data hold either way.
    if (!errors.isEmpty())
        writeLog(fileName + QStringLiteral(".log"), errors, QStringLiteral("errors"));
    // Warnings go to a file just when the logger stands at debug level; at other levels they are
    // discarded.
    if (!warnings.isEmpty() && loggerLevel() == qiro::LevelDebug)
        writeLog(fileName + QStringLiteral(".warnings.log"), warnings, QStringLiteral("warnings"));
    if (!ok) {
        AppMessageDlgByID(1003488, mtError, mbOK, QStringLiteral("Export file I/O hiba!"));
        return false;
    }
    return true;
}

// Writes a header with the times, the site and the user, then the collected lines, as UTF-8 with
// CRLF line ends. The result is not reported back, so the outcome of the export does not depend on
// it.
void Tford_reactsr_send_frm::writeLog(const QString &fileName, const QStringList &lines, const QString &kind) const
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const TOwnSiteData &site = dm->OwnSiteData();
    const auto &user = dm->LoggedUserData();
    const QString stamp = QStringLiteral("yyyy.MM.dd HH:mm");
    // Server and client time stand next to each other, so a workstation with a wrong clock can be
    // recognised from the log.
    QStringList text{LogDashes,
                     QStringLiteral("REATCSR export ") + kind,
                     QString(),
                     keyLine("SERVER_DATE", m_runServerDate.toString(stamp)),
                     keyLine("CLIENT_DATE", qiro::ClockNow().toString(stamp)),
                     QString(),
                     LogDashes,
                     keyLine("SITE_CODE", site.code),
                     keyLine("SITE_NAME", site.site_name),
                     keyLine("SITE_CITY", site.city),
                     keyLine("SITE_POSTCODE", site.postcode),
                     keyLine("SITE_ADDRESS", site.address),
                     keyLine("SITE_PHONE", site.phone),
                     LogDashes,
                     keyLine("USERLOGINNAME", user.username),
                     keyLine("USERDISPLAYNAME", user.displayname),
                     keyLine("USEREMAIL", user.email),
                     LogDashes};
    text << lines;
    QSaveFile file(fileName);
    if (file.open(QIODevice::WriteOnly)) {
        file.write((text.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
        file.commit();
    }
}

// Shows the period and the count of an unattended run and closes the window when the countdown
// dialog returns true; otherwise the window stays open. This is the one place that ends the window
// with mrOk.
void Tford_reactsr_send_frm::automaticClose()
{
    const QString message =
        GetLangText(2205358, QStringLiteral("Export sikeresen befejeződött!")) + QStringLiteral("\r\n\r\n") +
        QStringLiteral("%1: %2 - %3")
            .arg(GetLangText(2204418, QStringLiteral("Időszak")), deInvoiceDateFrom->text(), deInvoiceDateTo->text()) +
        QStringLiteral("\r\n") +
        QStringLiteral("%1: %2").arg(GetLangText(4300114, QStringLiteral("Exportált bizonylat (db)"))).arg(gg->maximum()) +
        QStringLiteral("\r\n\r\n") +
        GetLangText(-30140, QStringLiteral("A program automatikusan bezárja önmagát a megadott idő után."));
    if (ShowCountdownDialog(30, windowTitle(), message))
        done(mrOk);
}

namespace {

// Checks the user's right and creates the data module before any window appears. The window lives
// on the stack, so it is destroyed on return, before its parent. The result is true after an
// unattended run closed it; a manual export followed by the exit button gives false.
bool openExport(QWidget *owner, TReactFileKind kind, bool automatic)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QStringLiteral("srv_func_ford_react")) || !CreateEdifactDM())
        return false;
    Tford_reactsr_send_frm w(owner ? owner : QApplication::activeWindow(), kind, automatic);
    w.Prepare();
    return w.ShowModal() == mrOk;
}

} // namespace

bool OpenReactSRExportIHS(QWidget *owner, bool automatic)
{
    return openExport(owner, TReactFileKind::FixedWidth, automatic);
}

bool OpenReactSRExport(QWidget *owner, bool automatic)
{
    // With this system parameter set, the fixed-width export takes the place of the EDIFACT one.
    // Deciding it here covers both the menu entry and the run mode, since both call this function.
    Tdata_mod *dm = Tdata_mod::Instance();
    if (dm && dm->GetSysParamFlag(QStringLiteral("ford_dcdshub_enaled")))
        return OpenReactSRExportIHS(owner, automatic);
    return openExport(owner, TReactFileKind::Edifact, automatic);
}

namespace qiro::ford {

void RegisterReactSrExport()
{
    // The menu openers return true once the window was asked for, whatever its result; the result
    // of the export matters to the run mode alone.
    TModuleOpeners::Register(QStringLiteral("Open_ford_reactsr_send"), [](QWidget *owner, const QVariantList &) {
        OpenReactSRExport(owner, false);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_ford_reactsr_log"), [](QWidget *, const QVariantList &) {
        ShowReactSrLog();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_ford_reactsr_receive"), [](QWidget *, const QVariantList &) {
        ShowReactSrReceive();
        return true;
    });
    // The run mode "react": true only when the unattended run closed the window.
    TModuleOpeners::Register(QStringLiteral("Tford_reactsr_send_frm"), [](QWidget *owner, const QVariantList &args) {
        // The first argument selects the mode and counts as true when it is absent: an empty list
        // starts an automatic run, a first argument of false opens the window for manual use.
        return OpenReactSRExport(owner, args.value(0, true).toBool());
    });
}

} // namespace qiro::ford
