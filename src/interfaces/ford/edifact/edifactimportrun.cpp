/*
 * Imports one EDIFACT family from the window's folder and registers itself as the slot the window
 * calls. The folder is scanned, the defaults are loaded, and each file is split into temporary
 * interchanges that ImportRun reads twice: a test pass counts the records, a processing pass
 * stores them. Main records go through storeRecord, detail lines through handlers set for the
 * second pass. A failed record is counted, logged and passed over unless the database is lost.
 * AbortRequested is checked between records and interchanges. The counters describe one
 * interchange and are added to the caller's totals.
 */
#include "interfaces/ford/edifact/edifactimportrun.h"

#include "base/clock.h"
#include "base/conversions.h"
#include "base/format.h"
#include "base/formatsettings.h"
#include "base/langtext.h"
#include "base/rpcmessage.h"
#include "controls/zdateutils.h"
#include "controls/zfiledit.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "exchange/core/ediappend.h"
#include "exchange/edi/editranslator.h"
#include "exchange/jobs/jobshelpers.h"
#include "framework/appevents.h"
#include "interfaces/ford/react/edifactdm.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QScopeGuard>
#include <QTemporaryFile>

#include <algorithm>
#include <map>
#include <utility>

namespace qiro::ford {

namespace {

using namespace qiro::exchange;

// What distinguishes one family from another for the run; the code that is common to the families
// works from this row alone.
struct FamilyInfo
{
    TEdifactFamily family;
    // The name under which the family is opened in the translator, recorded as a version and shown
    // in the logs.
    const char *type;
    // typeId finds the translator's state of the family and limits the folder scan; recordId is
    // the read result that means a whole main record is ready to be fetched.
    int typeId, recordId;
    // The text id and the fallback text of the message shown when the folder holds no file of the
    // family.
    int missingId;
    const char *missing;
};
// Rows are found by their family, not by position, so their order is free. Each enum value needs
// its row, because familyInfo uses the search result without testing it.
const FamilyInfo FamilyTable[] = {
    {TEdifactFamily::PartsBilling, "PARTSBILL", 2816, 2817, 1000555, "Missing Billing data file"},
    {TEdifactFamily::VehicleBilling, "VEHICBILL", 3072, 3073, 2204735, "Missing Vehicle Billing data file"},
    {TEdifactFamily::ReactSr, "REACTSR", 3584, 3585, 2204736, "Missing REACTSR Sales Report data file"},
    {TEdifactFamily::Vista, "VISTAOTD", 3328, 3329, 1011201, "Missing VISTA OTD data file"},
};
// Each name serves three times in loadDefaults: as the argument of get_last_edi_version, as the
// column's alias and as the key of lastVersions. It must therefore be a valid column name.
const char *const VersionTypes[] = {"FCJMAST", "LABMAST", "PARTSMFF", "PARTSAMD",
                                    "PARTSBILL", "VEHICBILL", "REACTSR", "VISTAOTD"};

// The fallback texts hold accented letters and dashes, so they are read as UTF-8 and not as
// Latin-1.
QString runText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

QString shortDate(const QDate &date)
{
    return FormatDateTimeText(TFormatSettings::Current().ShortDateFormat, qiro::ToDateTime(date));
}

// The run of one family: the window, the counters of the current interchange and the
// switches of the error handling.
struct ImportRun
{
    Tedifact_importer_frm &w;
    const FamilyInfo &family;
    // Counters of the current interchange. counted comes from the test pass and is the length of
    // the progress bar; the others belong to the processing pass.
    int counted = 0, processed = 0, inserted = 0, bad = 0, skipped = 0;
    // fatal turns a handled failure into the end of the program; loadDefaults sets it when the
    // last versions can't be read.
    bool errorLogging = true, fatal = false;
    // The date of the last imported version by type name, as it stood when the family's run began.
    // An invalid date means that none is known.
    std::map<QString, QDate> lastVersions;
    // The system parameter that makes SplitInterchanges refuse interchanges no later than the last
    // version.
    bool dateCheck = false;
    // One procedure object serves all the calls of the run; its session is also used by the query
    // in loadDefaults.
    std::unique_ptr<TZRpcClientDBStoredProc> proc;

    ImportRun(Tedifact_importer_frm &window, const FamilyInfo &info) : w(window), family(info)
    {
        proc = std::make_unique<TZRpcClientDBStoredProc>();
        if (Tdata_mod *dm = Tdata_mod::Instance())
            proc->SetSession(dm->GetAppSession());
    }

    QString type() const { return QString::fromLatin1(family.type); }
    // Replaces the memo's content, so the window shows the latest message while the program log
    // keeps them all.
    void memo(const QString &text) { w.memoError->setPlainText(text); }
    std::function<void(const QString &)> memoSetter()
    {
        // The returned function holds this run's pointer and must not be kept beyond the run.
        return [this](const QString &text) { memo(text); };
    }
    void logLine(const QString &message, const QString &file, const QString &error, const QString &info,
                 qint64 position)
    {
        EdiLogLine(w.ProgramLogPath(), message, file, error, info, position, memoSetter());
    }

    void call(const QString &name, const QList<std::pair<QString, QVariant>> &params)
    {
        CallStoredProcedure(*proc, name, params);
    }

    // The program ends through its orderly quit; the run stops at its next check.
    void endProgram()
    {
        // The flag is set before the quit is asked for, so the reading loops stop at their next
        // test and store nothing further.
        AbortRequested = true;
        Tdata_mod::TerminateApplication()();
    }

    // A record handler's failure: one bad record (the run adds the inserted one back).
    void handleError(const Exception &e)
    {
        // inserted goes down because process raises it after storeRecord returns, even when the
        // failure was handled inside. With inserted at 4, a failed store makes it 3 and bad 1;
        // process then restores 4, so the record counts as bad only.
        ++bad;
        --inserted;
        // The cast gives null for errors that did not come from the database client; these skip
        // the test of the error codes.
        const auto *db = dynamic_cast<const EZClientDBError *>(&e);
        const QString file = QStringLiteral("file:") + w.labelEdiname->text();
        const QString buffer = QStringLiteral("last buffer:") + EdiLastSegment();
        // With these codes going on is pointless: the user is told once, the original message goes
        // to the log and the program ends, instead of each remaining record failing in turn.
        if (db && (db->ErrorCode() == 1089 || db->ErrorCode() == 3113 || db->ErrorCode() == 3114)) {
            const QString text =
                runText(2102439, "Error accessing database, please contact your system administrator.");
            logLine(QStringLiteral("SQL Error"), file, text + u'\n' + e.Message(), buffer, 0);
            AppMessageDlg(text, mtError, mbOK);
            endProgram();
            return;
        }
        if (errorLogging)
            logLine(QStringLiteral("SQL Error"), file, QStringLiteral("error message:") + e.Message(), buffer, 0);
        if (fatal) {
            // The failure is shown through the application's exception handling before the program
            // is ended, so the user learns why it closes.
            TZAppEventsList::HandleException(&w, Exception(e.Message() + QStringLiteral("\nError pos: HandleError")));
            endProgram();
        }
    }
    // Runs a store; a failure is handled and reading goes on.
    template <class F> void guarded(F &&store)
    {
        // Only Exception and its descendants are caught. The values built inside the callable are
        // covered as well as the call itself, so a number that can't be converted there also
        // counts as one bad record.
        try {
            store();
        } catch (const Exception &e) {
            handleError(e);
        }
    }

    bool loadDefaults();
    void showProgress(int mode);
    void process();
    void logSummary();
    void registerHandlers(bool on);
    void storeRecord();
};

// Loads what the run needs before any file is split: the last versions, the date check and three
// required system parameters. False means that the family must not be imported.
bool ImportRun::loadDefaults()
{
    w.labelPhase->setText(runText(1000901, "Loading default data ..."));
    QApplication::processEvents();
    try {
        TZRpcClientDBQuery q;
        q.SetSession(proc->Session());
        QStringList columns;
        // Builds one query for all the types, with columns such as
        // "get_last_edi_version('PARTSBILL') PARTSBILL", so a single round trip fetches the eight
        // dates.
        for (const char *t : VersionTypes)
            columns << QStringLiteral("get_last_edi_version('%1') %1").arg(QLatin1String(t));
        q.SetSql({QStringLiteral("select ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" from dual")});
        q.Open();
        for (const char *t : VersionTypes) {
            const QDateTime value = q.FieldByName(QString::fromLatin1(t))->AsDateTime();
            // The time of day is dropped, since interchanges are compared by day. A null result is
            // stored as an invalid date, which SplitInterchanges takes as no earlier import.
            lastVersions[QString::fromLatin1(t)] = value.isValid() ? value.date() : QDate();
        }
    } catch (const Exception &e) {
        // Must be set before handleError is called, as that is where it is tested.
        fatal = true;
        handleError(e);
        return false;
    }
    Tdata_mod *dm = Tdata_mod::Instance();
    dateCheck = dm->GetSysParamFlag(QStringLiteral("edif_imp_date_check"), 0, 0, true);
    const struct
    {
        const char *code;
        int id;
        const char *text;
    } needed[] = {{"def_imp_origin", 2102320, "Alapértelmezésű origin kód (importkor) nincs beállítva!"},
                  {"def_sup", 2102321, "Alap szállító nincs beállítva!"},
                  {"def_artgroup", 2102322, "Alapérletmezett cikkcsoport nincs beállítva!"}};
    // The loop does not stop at the first missing parameter, so the user gets a message for each
    // one and can set them all before the next try.
    bool ok = true;
    for (const auto &n : needed)
        if (dm->GetSysParamInt(QString::fromLatin1(n.code), 0, 0, true) == 0) {
            AppMessageDlg(runText(n.id, n.text) + u'\n' +
                              runText(2102323, "Kérem adja meg a Rendszerkapcsolók - Raktári rendszerparaméterek - "
                                               "Cikktörzs paraméterek között!"),
                          mtError, mbOK);
            ok = false;
        }
    return ok;
}

// Mode 1 belongs to the test pass and mode 2 to the processing pass; both refresh only when their
// counter is a multiple of 5, so 10 is shown and 11 is not. Mode 0 always refreshes and is used at
// the end of a pass to show the exact figures.
void ImportRun::showProgress(int mode)
{
    if ((mode == 1 && counted % 5 != 0) || (mode == 2 && processed % 5 != 0))
        return;
    w.labelRecordCount->setText(QString::number(counted));
    w.labelInsertedRecord->setText(QString::number(inserted));
    w.labelProcessedRecord->setText(QString::number(processed));
    w.labelErrorRecord->setText(QString::number(bad));
    w.labelSkippedRecord->setText(QString::number(skipped));
    if (mode == 2) {
        // The maximum is kept at 1 or more, because a progress bar whose range is 0 to 0 shows a
        // busy indicator. The value is held to the same limit in case more records are processed
        // than the test pass counted.
        w.ProgressBar->setMaximum(qMax(counted, 1));
        w.ProgressBar->setValue(qMin(processed, qMax(counted, 1)));
    }
    // Lets the window repaint and the click on Abort arrive while the loop is still running.
    QApplication::processEvents();
}

// Appends the result of one interchange to the program log; it must run before the counters are
// reset for the next one.
void ImportRun::logSummary()
{
    const QString crlf = QStringLiteral("\r\n");
    QString text = crlf + ClockNow().toString(QStringLiteral("yyyy.dd.MM  hh:mm:ss")) +
                   runText(1002350, "– All processed records –") + type() + QStringLiteral(": ") +
                   QString::number(processed) + crlf + crlf;
    // The processed records that no other counter accounts for. With 5 processed, 4 inserted and 1
    // bad, it is 0.
    const int unknown = processed - inserted - bad - skipped;
    text += u'\t' + runText(1002340, "- inserted record:") + QString::number(inserted) + crlf;
    text += u'\t' + runText(1002341, "- skipped record:") + QString::number(skipped) + crlf;
    text += u'\t' + runText(1002342, "- bad record:") + QString::number(bad) + crlf;
    text += u'\t' + runText(2170208, "- unknown error:") + QString::number(unknown) + crlf;
    EdiAppendLine(w.ProgramLogPath(), text);
}

// Gives a null of the date type for an empty or unreadable date, so the procedure gets a typed
// null and not a made-up day.
QVariant dateOrNull(const QString &text)
{
    const QDate date = YyyymmddToDate(text.trimmed());
    return date.isValid() ? QVariant(date) : QVariant(QMetaType(QMetaType::QDate));
}

// A line's date: the zero date when the text is no date.
QVariant dateOrZero(const QString &text)
{
    const QDate date = YyyymmddToDate(text.trimmed());
    return date.isValid() ? date : QDate(1899, 12, 30);
}

// A number of the file ("." as decimal mark); EConvertError for any other text.
double fileNumber(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return value;
}

// The numeric twin of a code character: '6' gives 6, while a letter or the zero character of an
// unset field gives a null integer.
QVariant integerOrNull(char c)
{
    return c >= '0' && c <= '9' ? QVariant(int(c - '0')) : QVariant(QMetaType(QMetaType::Int));
}

// A false flag is stored as null, not as "N".
QVariant flagOrNull(bool flag)
{
    return flag ? QVariant(QStringLiteral("Y")) : QVariant(QMetaType(QMetaType::QString));
}

QString charText(char c)
{
    // An unset field holds the zero character, which would otherwise become a string of length
    // one.
    return c ? QString(QLatin1Char(c)) : QString();
}

// The REACT SR tables of the session, made on first use.
TedifactDM &reactTables()
{
    // Called on each use, so callers need not care whether the tables were already made in this
    // session.
    CreateEdifactDM();
    return *edifactDM();
}

// Sets or clears the family's detail handlers. They capture this run, so they have to be cleared
// before it is destroyed; process does so through a scope guard. A handler added in the
// registering part needs its nullptr line in the clearing part.
void ImportRun::registerHandlers(bool on)
{
    switch (family.family) {
    case TEdifactFamily::VehicleBilling:
        if (!on) {
            EdiSetVehicleBillingFreeTextHandler(nullptr);
            EdiSetVehicleBillingExtraItemHandler(nullptr);
            EdiSetVehicleBillingInvoiceLineHandler(nullptr);
            return;
        }
        // The detail lines carry the invoice date and number with them, which are the values that
        // tie them to their invoice. An unreadable date is sent as the zero date here, whereas the
        // invoice record itself sends null.
        EdiSetVehicleBillingFreeTextHandler([this](TVehicleBilling_FreeTextLine_Record &r) {
            guarded([&] {
                call(QStringLiteral("IMPORT_VEHICLE_BILLING_TXTLINE"),
                     {{QStringLiteral("pInvoiceDate"), dateOrZero(r.InvoiceDate)},
                      {QStringLiteral("pInvoiceNumber"), r.InvoiceNumber},
                      {QStringLiteral("pFreeText"), r.FreeText}});
            });
        });
        EdiSetVehicleBillingExtraItemHandler([this](TVehicleBilling_ExtraItemLine_Record &r) {
            guarded([&] {
                call(QStringLiteral("IMPORT_VEHICLE_BILLING_EXTLINE"),
                     {{QStringLiteral("pInvoiceDate"), dateOrZero(r.InvoiceDate)},
                      {QStringLiteral("pInvoiceNumber"), r.InvoiceNumber},
                      {QStringLiteral("pCode"), r.Code},
                      {QStringLiteral("pDescription"), r.Description},
                      {QStringLiteral("pAmount"), r.Amount},
                      {QStringLiteral("pVATCode"), r.VATCode},
                      {QStringLiteral("pVATAmount"), r.VATAmount},
                      {QStringLiteral("pAllowanceIndicator"), r.AllowanceIndicator}});
            });
        });
        EdiSetVehicleBillingInvoiceLineHandler([this](TVehicleBilling_InvoiceLine_Record &r) {
            guarded([&] {
                call(QStringLiteral("IMPORT_VEHICLE_BILLING_INVLINE"),
                     {{QStringLiteral("pInvoiceDate"), dateOrZero(r.InvoiceDate)},
                      {QStringLiteral("pInvoiceNumber"), r.InvoiceNumber},
                      {QStringLiteral("pPositionNumber"), r.PositionNumber},
                      {QStringLiteral("pLineType"), r.LineType},
                      {QStringLiteral("pOptionCode"), r.OptionCode},
                      {QStringLiteral("pDescription"), r.Description},
                      {QStringLiteral("pLineAmount"), r.LineAmount},
                      {QStringLiteral("pRetailPrice"), r.RetailPrice},
                      {QStringLiteral("pVATCode"), r.VATCode},
                      {QStringLiteral("pVATAmount"), r.VATAmount}});
            });
        });
        return;
    case TEdifactFamily::Vista:
        if (!on) {
            EdiSetVistaSpecHandler(nullptr);
            return;
        }
        // Each specification item is stored as a code and text pair by its own call, apart from
        // the order record that storeRecord writes.
        EdiSetVistaSpecHandler([this](TVistaSpecItem &item) {
            guarded([&] {
                call(QStringLiteral("INSERT_VISTASPEC"),
                     {{QStringLiteral("pcode"), item.code.Text()}, {QStringLiteral("pdefstr"), item.text.Text()}});
            });
        });
        return;
    case TEdifactFamily::ReactSr: {
        if (!on) {
            EdiSetReactSrVehicleDataHandler(nullptr);
            EdiSetReactSrLabourLineHandler(nullptr);
            EdiSetReactSrPartsLineHandler(nullptr);
            EdiSetReactSrOtherLineHandler(nullptr);
            EdiSetReactSrWorkshopCommentsHandler(nullptr);
            EdiSetReactSrVehicleSalesHandler(nullptr);
            EdiSetReactSrTradeInHandler(nullptr);
            EdiSetReactSrFinanceHandler(nullptr);
            return;
        }
        // The table pointers below are taken after the tables are defined and are held by the
        // handlers, so the data module must outlive the registration.
        TedifactDM &dm = reactTables();
        DefineREACTSRTables(dm);
        // Makes a handler out of a method of the data module and the table it fills. The generic
        // parameter lets the same lambda serve the different record types, and guarded turns a
        // failed add into one bad record.
        auto add = [this, &dm](auto method, TZMemTable *table) {
            return [this, &dm, method, table](auto &record) { guarded([&] { (dm.*method)(*table, record); }); };
        };
        EdiSetReactSrVehicleDataHandler(add(&TedifactDM::AddVehicleDataRecord, dm.mtREACTSR_VehicleData_Record.get()));
        EdiSetReactSrLabourLineHandler(add(&TedifactDM::AddLabourLine, dm.mtREACTSR_LabourLine_Record.get()));
        EdiSetReactSrPartsLineHandler(add(&TedifactDM::AddPartsLine, dm.mtREACTSR_PartsLine_Record.get()));
        EdiSetReactSrOtherLineHandler(add(&TedifactDM::AddOtherLine, dm.mtREACTSR_OtherLine_Record.get()));
        EdiSetReactSrWorkshopCommentsHandler(
            add(&TedifactDM::AddWorkshopCommentsLine, dm.mtREACTSR_WorkshopCommentsLine_Record.get()));
        EdiSetReactSrVehicleSalesHandler(
            add(&TedifactDM::AddVehicleSalesLine, dm.mtREACTSR_VehicleSalesLine_Record.get()));
        EdiSetReactSrTradeInHandler(
            add(&TedifactDM::AddVehicleTradeInLine, dm.mtREACTSR_VehicleTradeInLine_Record.get()));
        EdiSetReactSrFinanceHandler(
            add(&TedifactDM::AddVehicleFinanceLine, dm.mtREACTSR_VehicleFinanceLine_Record.get()));
        return;
    }
    // This family sets no handlers: its data comes whole in the record that storeRecord fetches.
    case TEdifactFamily::PartsBilling: return;
    }
}

// The family's record handler: fetches the record, stores it and clears the buffer.
void ImportRun::storeRecord()
{
    const int id = family.recordId;
    // Clears the translator's buffer on every way out, early returns and exceptions included, so
    // values of this record can't show up in the next one.
    const auto cleared = qScopeGuard([id] { EdiClearRecord(id); });
    switch (family.family) {
    case TEdifactFamily::PartsBilling: {
        PartsBillingRecord r;
        EdiGetRecord(id, r);
        // A record without a finish code is not sent to the procedure.
        if (r.fFinishCode.Text().trimmed().isEmpty())
            return;
        const QString quantity = r.fQuantity.Text().trimmed();
        // Shipment code '6' makes the quantity negative: "12" is sent as -12. An empty quantity is
        // 0. Text that is no number throws outside guarded, so process logs it with its position
        // and counts the record as bad.
        const double invoiced =
            quantity.isEmpty() ? 0 : fileNumber(r.fDeliveryNote == '6' ? u'-' + quantity : quantity);
        const QString variance = r.fQuantityVariance.Text().trimmed();
        // A price counts only when the record says it has one; a missing or blank price becomes 0,
        // other text must be a number.
        const auto price = [](bool has, const QString &text) {
            return !has || text.trimmed().isEmpty() ? 0.0 : fileNumber(text);
        };
        const double net = price(r.fHasPriceAAA, r.fPriceAAA.Text()), retail = price(r.fHasPriceAAB, r.fPriceAAB.Text());
        // An empty date is passed on as the empty text and an unreadable one as null, so the
        // procedure can tell the two apart.
        const QString invoiceDate = r.fInvoiceDate.Text();
        guarded([&] {
            call(QStringLiteral("IMPORT_PARTS_BILLING_DATA"),
                 {{QStringLiteral("pFINISCODE"), r.fFinishCode.Text()},
                  {QStringLiteral("pMOTORCRAFT_NUMBER"), r.fMotorCode.Text()},
                  {QStringLiteral("pREPLACEMENT_TYPE"), charText(r.fReplacementType)},
                  {QStringLiteral("pNREPLACEMENT_TYPE"), integerOrNull(r.fReplacementType)},
                  {QStringLiteral("pREPLACEMENT_FINIS"), r.fReplacementFinish.Text()},
                  {QStringLiteral("pSHIPMENT_CODE"), charText(r.fDeliveryNote)},
                  {QStringLiteral("pNSHIPMENT_CODE"), integerOrNull(r.fDeliveryNote)},
                  {QStringLiteral("pORDER_REFERENCE_NUM"), r.fOrderNumber.Text()},
                  {QStringLiteral("pFORD_PROC_CTRL_NUM"), r.fRefSS.Text()},
                  {QStringLiteral("pINVOICE_NUMBER"), r.fInvoiceNumber.Text()},
                  {QStringLiteral("pINVOICE_DATE"),
                   invoiceDate.trimmed().isEmpty() ? QVariant(invoiceDate) : dateOrNull(invoiceDate)},
                  {QStringLiteral("pSHIPMENT_NOTE_NUM"), r.fRefSRN.Text()},
                  {QStringLiteral("pSHIPPING_CONTAINER_NUM"), r.fRefSSC.Text()},
                  {QStringLiteral("pINVOICED_QUANTITY"), invoiced},
                  {QStringLiteral("pADJUSTMENT_QUANTITY"), variance.isEmpty() ? 0.0 : fileNumber(variance)},
                  {QStringLiteral("pUNIT_NET_PRICE"), net},
                  {QStringLiteral("pRETAIL_PRICE"), retail},
                  {QStringLiteral("plang"), w.LanguageIndex + 1}});
        });
        return;
    }
    case TEdifactFamily::VehicleBilling: {
        // Holds the invoice's own data; its free texts, extra items and lines reach the database
        // through the handlers of registerHandlers.
        TVehicleBillingRecord r;
        EdiGetRecord(id, r);
        guarded([&] {
            call(QStringLiteral("IMPORT_VEHICLE_BILLING"),
                 {{QStringLiteral("pInvoicedDealerFordDealerCode"), r.InvoicedDealerFordDealerCode},
                  {QStringLiteral("pInvoiceNumber"), r.InvoiceNumber},
                  {QStringLiteral("pInvoiceType"), r.InvoiceType},
                  {QStringLiteral("pInvoiceTypePreBilling"), r.InvoiceTypePreBilling},
                  {QStringLiteral("pMethodOfPayment"), r.MethodOfPayment},
                  {QStringLiteral("pSalesCategory"), r.SalesCategory},
                  {QStringLiteral("pInvoiceNumberSource"), r.InvoiceNumberSource},
                  {QStringLiteral("pDealerOrderNumber"), r.DealerOrderNumber},
                  {QStringLiteral("pFordCompanyWhichIssuesInvoice"), r.FordCompanyWhichIssuesInvoice},
                  {QStringLiteral("pReceivingDealerILNNumber"), r.ReceivingDealerILNNumber},
                  {QStringLiteral("pCurrency"), r.Currency},
                  {QStringLiteral("pVehicleKilowatt"), r.VehicleKilowatt},
                  {QStringLiteral("pVehicleTypeDescription"), r.VehicleTypeDescription},
                  {QStringLiteral("pVehicleInvoiceQuantity"), r.VehicleInvoiceQuantity},
                  {QStringLiteral("pSubtotalVehicleOptions"), r.SubtotalVehicleOptions},
                  {QStringLiteral("pVehicleRetailPrice"), r.VehicleRetailPrice},
                  {QStringLiteral("pVehiclePurchaseAccountingVal"), r.VehiclePurchaseAccountingVal},
                  {QStringLiteral("pVehicleIdentificationNum"), r.VehicleIdentificationNum},
                  {QStringLiteral("pVehicleEntityCode"), r.VehicleEntityCode},
                  {QStringLiteral("pTotalLineItemsAmount"), r.TotalLineItemsAmount},
                  {QStringLiteral("pTotalInvoiceAmountInclVAT"), r.TotalInvoiceAmountInclVAT},
                  {QStringLiteral("pVATRate"), r.VATRate},
                  {QStringLiteral("pTotalVATAmountPerRate"), r.TotalVATAmountPerRate},
                  {QStringLiteral("pInvoiceDate"), dateOrNull(r.InvoiceDate)},
                  {QStringLiteral("pNSCDeliveryDate"), dateOrNull(r.NSCDeliveryDate)},
                  {QStringLiteral("pVehicleGateReleaseDate"), dateOrNull(r.VehicleGateReleaseDate)}});
        });
        return;
    }
    case TEdifactFamily::Vista: {
        TVISTAOTDRecord r;
        EdiGetRecord(id, r);
        // Set before the date test below, so the window names each order that is read, even one
        // that is not sent to the procedure.
        w.labelEdiname->setText(QStringLiteral("VISTAOTD -> ") + r.DEALERORDERNUMBER.Text());
        if (r.ORBITDATE.Text().trimmed().isEmpty())
            return;
        // The procedure has too many parameters for a readable literal list, so the macros build
        // each name and value from one field name and the two can't drift apart.
        // QIRO_VISTA_DATE(ETADATE) adds "pETADATE" with dateOrNull(r.ETADATE.Text()). They are
        // undefined again after the list.
        QList<std::pair<QString, QVariant>> params;
#define QIRO_VISTA_DATE(name) params.append({QStringLiteral("p" #name), dateOrNull(r.name.Text())});
#define QIRO_VISTA_FLAG(name) params.append({QStringLiteral("p" #name), flagOrNull(r.name)});
#define QIRO_VISTA_TEXT(name) params.append({QStringLiteral("p" #name), r.name.Text()});
        QIRO_VISTA_DATE(ORBITDATE) QIRO_VISTA_DATE(DOCUMENTDATE) QIRO_VISTA_DATE(DEALERORDERDATE)
        QIRO_VISTA_DATE(DEALERCANCELDATE) QIRO_VISTA_DATE(ORBITLASTHOLDENDDATE) QIRO_VISTA_DATE(BUILDSEGMENTEDDATE)
        QIRO_VISTA_DATE(ORDERVERSIONDATE) QIRO_VISTA_DATE(SCHEDULEDDATE) QIRO_VISTA_DATE(BUILDSCHEDULEDATE)
        QIRO_VISTA_DATE(SEGMENTEDDATE) QIRO_VISTA_DATE(ASSEMBLYOFFLINEDATE) QIRO_VISTA_DATE(DELAYENDDATE)
        QIRO_VISTA_DATE(GATERELEASEDATE) QIRO_VISTA_DATE(ETAWEEKENDDATE) QIRO_VISTA_DATE(ETADATE)
        QIRO_VISTA_DATE(DEALERDELIVERYDATE) QIRO_VISTA_DATE(COMPOUNDENTRYDATE) QIRO_VISTA_DATE(COMPOUNDEXITDATE)
        QIRO_VISTA_DATE(CVDBSTATUSDATE) QIRO_VISTA_DATE(RETAILORDERADVICEPROCDATE) QIRO_VISTA_DATE(RETAILCANCELDATE)
        QIRO_VISTA_DATE(RETAILDEALERDATE) QIRO_VISTA_DATE(RETAILSALESPROCESSDATE)
        QIRO_VISTA_DATE(RETAILADVICERECEIPTDATE)
        QIRO_VISTA_FLAG(AVAILFORLOCATOR) QIRO_VISTA_FLAG(EOCFEASIBILITY) QIRO_VISTA_FLAG(DIRECTDELIVERY)
        QIRO_VISTA_FLAG(RETAILADVICERECEIPT) QIRO_VISTA_FLAG(SVOINDICATOR)
        QIRO_VISTA_TEXT(VIN) QIRO_VISTA_TEXT(PAYMENT_TERM) QIRO_VISTA_TEXT(STATUSCODE)
        QIRO_VISTA_TEXT(VEHICLEBUILDPLANT) QIRO_VISTA_TEXT(MARKETCODE) QIRO_VISTA_TEXT(RECEIVINGDEALERCODE)
        QIRO_VISTA_TEXT(ALLOCATEDDEALERCODE) QIRO_VISTA_TEXT(DELIVERYDEALERCODE) QIRO_VISTA_TEXT(FLEETOPNUMBER)
        QIRO_VISTA_TEXT(NSCSALESTYPE) QIRO_VISTA_TEXT(NSCSALESCATEGORY) QIRO_VISTA_TEXT(NSCORDERSALESTYPE)
        QIRO_VISTA_TEXT(NSCRETAILSALESTYPE) QIRO_VISTA_TEXT(NSCVEHICLECATEGORY) QIRO_VISTA_TEXT(DEALERORDERTYPE)
        QIRO_VISTA_TEXT(DEALERORDERNUMBER) QIRO_VISTA_TEXT(DEALERALLOCMONTH) QIRO_VISTA_TEXT(ORC_OSR_ALLOCMONTH)
        QIRO_VISTA_TEXT(SOURCE_ALLOCMONTH) QIRO_VISTA_TEXT(DEALERPRIORITY)
        params.append({QStringLiteral("pEQUIPMENT_CODES"), r.EQUIPMENT_CODES});
        QIRO_VISTA_TEXT(ORBITNUMBER) QIRO_VISTA_TEXT(ORBITLASTHOLDREASON) QIRO_VISTA_TEXT(ORDERTYPE)
        QIRO_VISTA_TEXT(NSCORDERNUMBER) QIRO_VISTA_TEXT(ORDERVERSION) QIRO_VISTA_TEXT(DELAYCODE)
        QIRO_VISTA_TEXT(MARKETCOMPOUNDCODE) QIRO_VISTA_TEXT(DESTINATIONCODE) QIRO_VISTA_TEXT(CVDBSTATUSCODE)
        QIRO_VISTA_TEXT(CVDBLOCATION) QIRO_VISTA_TEXT(CONTRACTNUMBER) QIRO_VISTA_TEXT(SVOCODE) QIRO_VISTA_TEXT(ENTITY)
#undef QIRO_VISTA_DATE
#undef QIRO_VISTA_FLAG
#undef QIRO_VISTA_TEXT
        guarded([&] { call(QStringLiteral("INSERT_VISTAOTD"), params); });
        return;
    }
    case TEdifactFamily::ReactSr: {
        TREACTSR_Record r;
        EdiGetRecord(id, r);
        TedifactDM &dm = reactTables();
        // Adds the record to the session's memory table; no stored procedure is called here.
        guarded([&] { dm.AddREACTSRRecord(*dm.mtREACTSR_Record, r); });
        return;
    }
    }
}

// The test pass and the processing pass of the interchange the translator catalogued.
void ImportRun::process()
{
    const QString name = type();
    const int recordId = family.recordId;
    TEDIRecord *state = EdiFindState(family.typeId);
    // The text of the date is kept beside the parsed one: the label shows the parsed date or "0",
    // while insert_edi_version gets the text as it stood in the file.
    const QString dateText = state ? state->messageDate : QString();
    const QDate fileDate = YyyymmddToDate(dateText);
    const QString dateLabel = fileDate.isValid() ? shortDate(fileDate) : QStringLiteral("0");
    // Wraps both kinds of read. It returns false only when an exception was caught, which it has
    // already logged; otherwise the outcome is in result, negative for a record in error. Callers
    // use the difference to avoid logging a fault twice.
    auto read = [&](int code, bool checked, int &result) {
        try {
            result = checked ? EdiReadCheckedRecord(code) : EdiReadRecord(code);
            return true;
        } catch (const Exception &e) {
            // A value the reader or translator could not take is a failed read.
            logLine(EdiFindState(code)->pendingFiles, name, e.Message(), EdiLastSegment(), EdiPosition(code));
            result = -1;
            return false;
        }
    };

    // Test pass.
    w.labelPhase->setText(runText(1000413, "Testing"));
    // EdiOpenMessage sets the code through its reference; a value still negative afterwards means
    // that the message could not be opened.
    int code = -1;
    EdiOpenMessage(name, code, 1);
    if (code < 0) {
        logLine(QString(), name, runText(1000416, "Cannot find correct EDIFACT file !"), QString(), 0);
    } else {
        w.labelFileDate->setText(dateLabel);
        // Runs without the detail handlers, which are registered only after this pass, and never
        // calls storeRecord, so it counts and reports without storing.
        while (!EdiMessageEnded(code) && !AbortRequested) {
            int r = 0;
            if (read(code, true, r) && r < 0)
                EdiLogRecordError(w.ProgramLogPath(), *EdiFindState(code), code, memoSetter());
            // Other results are parts of the message that complete no main record; they don't
            // count towards the progress.
            if (r == recordId)
                ++counted;
            showProgress(1);
        }
        EdiCloseMessage(code);
        // The invoice record of REACT SR grows its customer fields until it is cleared.
        EdiClearRecord(recordId);
        showProgress(0);
    }

    // Processing pass.
    w.labelPhase->setText(runText(1000415, "Processing - searching position"));
    // An abort during the test ends here, before the handlers are set and before the version is
    // recorded, so nothing of the interchange has been stored.
    if (AbortRequested) {
        w.labelPhase->clear();
        return;
    }
    registerHandlers(true);
    // Declared right after the registration, so the handlers are also cleared when the open below
    // fails or something throws.
    const auto unregister = qScopeGuard([this] { registerHandlers(false); });
    // Starts again from the beginning of the same message: the code is reset so that the test
    // after the open can't see the value of the first pass.
    code = -1;
    EdiOpenMessage(name, code, 0);
    if (code < 0) {
        logLine(QString(), name, runText(1000416, "Cannot find correct EDIFACT file!"), QString(), 0);
        return;
    }
    w.labelFileDate->setText(dateLabel);
    // Records the version before the first record is stored. A failure is handled like that of a
    // record, and reading goes on.
    guarded([&] {
        call(QStringLiteral("insert_edi_version"),
             {{QStringLiteral("pfile_type"), name}, {QStringLiteral("pdate"), dateText}});
    });
    w.labelPhase->setText(runText(1000414, "Processing"));
    while (!EdiMessageEnded(code) && !AbortRequested) {
        int r = 0;
        // A read that threw was logged by the lambda, so only the counter is raised here; the next
        // branch handles a negative result that has not been logged.
        if (!read(code, false, r)) {
            ++bad;
        } else if (r < 0) {
            EdiLogRecordError(w.ProgramLogPath(), *EdiFindState(code), code, memoSetter());
            ++bad;
        } else if (r == recordId) {
            ++processed;
            try {
                storeRecord();
                // Reached after a failure handled inside storeRecord as well; handleError has
                // taken one off beforehand, so the sum is right.
                ++inserted;
            } catch (const Exception &e) {
                // Only failures outside guarded arrive here, such as a quantity that is no number.
                // inserted has not been raised yet, so bad alone changes.
                logLine(EdiFindState(code)->pendingFiles, name, e.Message(), EdiLastSegment(), EdiPosition(code));
                ++bad;
            }
        }
        showProgress(2);
    }
    showProgress(0);
    EdiCloseMessage(code);
    w.labelPhase->clear();
}

const FamilyInfo &familyInfo(TEdifactFamily family)
{
    return *std::find_if(std::begin(FamilyTable), std::end(FamilyTable),
                         [family](const FamilyInfo &f) { return f.family == family; });
}

} // namespace

// Cuts a file into one temporary file per interchange and returns those fit to import, oldest
// first. The caller owns the returned files and must delete them; the rejected ones are deleted
// here. False means that reading or writing failed part way, yet interchanges may still hold
// usable files. refused may be null.
bool SplitInterchanges(const QString &path, QStringList &interchanges, bool versionCheck, const QDate &lastVersion,
                       QStringList *refused)
{
    QStringList written;
    bool ok = true;
    {
        // The source and the last output file live in this inner block, so they are closed and
        // fully written before the pieces are examined below.
        QFile source(path);
        std::unique_ptr<QFile> current;
        if (!source.open(QIODevice::ReadOnly)) {
            ok = false;
        } else {
            // Falls back to the current folder when the system's temporary folder does not exist.
            const QString folder = QDir::temp().exists() ? QDir::tempPath() : QDir::currentPath();
            bool firstLine = true;
            while (ok && !source.atEnd()) {
                QByteArray line = source.readLine();
                // A UTF-8 byte-order mark is no part of the interchange.
                if (std::exchange(firstLine, false) && line.startsWith("\xEF\xBB\xBF"))
                    line.remove(0, 3);
                // A line that begins with "UNA:+", in either case, opens a new piece. A file with
                // two such lines gives two pieces, each starting with its own UNA line.
                if (line.left(5).compare("UNA:+", Qt::CaseInsensitive) == 0) {
                    // Closes the previous piece, which writes out what is still buffered.
                    current.reset();
                    QTemporaryFile next(QDir(folder).filePath(QStringLiteral("edifactXXXXXX")));
                    // The temporary object only reserves a unique name. Its automatic removal is
                    // switched off because the file must survive it and is reopened by name for
                    // writing.
                    next.setAutoRemove(false);
                    if (!next.open()) {
                        ok = false;
                        break;
                    }
                    written << next.fileName();
                    next.close();
                    current = std::make_unique<QFile>(written.last());
                    if (!current->open(QIODevice::WriteOnly | QIODevice::Append)) {
                        ok = false;
                        break;
                    }
                }
                // A line before the first UNA has no piece to go to and ends the splitting with
                // false. A short write, as on a full disk, does the same.
                if (!current || current->write(line) != line.size())
                    ok = false;
            }
            // Buffered data may fail to reach the disk only now, so the last piece is flushed and
            // tested explicitly.
            if (current && !current->flush())
                ok = false;
        }
    }
    std::vector<std::pair<QDate, QString>> dated;
    for (const QString &file : std::as_const(written)) {
        // A piece with a problem is reported under the name of the user's file, since the
        // temporary name would tell the user nothing.
        if (const QString problem = EdifactInterchangeProblem(file); !problem.isEmpty()) {
            if (refused)
                *refused << QFileInfo(path).fileName() + QStringLiteral(": ") + problem;
            QFile::remove(file);
            continue;
        }
        dated.emplace_back(EdiFileDate(file), file);
    }
    // Older interchanges come first, so later ones are applied on top of them. The stable sort
    // keeps the file's order for equal dates, and invalid dates come before valid ones.
    std::stable_sort(dated.begin(), dated.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[date, file] : dated) {
        // With the check on, the date must be strictly later than the last version. If that is
        // 2024-03-10, an interchange of that day is refused and one of 2024-03-11 is taken.
        // Without an earlier version every readable date passes; with the check off even an
        // unreadable one does.
        if (!versionCheck || (date.isValid() && (!lastVersion.isValid() || date > lastVersion))) {
            interchanges << file;
            continue;
        }
        // Left out under the version check: the user is told why nothing came of the file.
        if (refused)
            *refused << QFileInfo(path).fileName() + QStringLiteral(": ") +
                            (date.isValid()
                                 ? runText(2170209, "Az interchange kelte (%1) nem későbbi a legutóbb importáltnál "
                                                    "(%2): már importálva.")
                                       .arg(date.toString(QStringLiteral("yyyy.MM.dd")),
                                            lastVersion.toString(QStringLiteral("yyyy.MM.dd")))
                                 : runText(2170210, "Az interchange kelte nem olvasható: a verzióellenőrzés nem "
                                                    "veszi át."));
        QFile::remove(file);
    }
    return ok;
}

// The entry point the window reaches through the slot. It adds to totals and never resets them, so
// the caller has to start with a fresh structure.
void ImportEdifactFamily(Tedifact_importer_frm &w, TEdifactFamily which, TEdifactFamilyTotals &totals)
{
    const FamilyInfo &family = familyInfo(which);
    const QString type = QString::fromLatin1(family.type);
    // Clears an abort left from an earlier run; otherwise every interchange would be passed over.
    AbortRequested = false;
    QStringList files;
    try {
        // Fills the list of files for this family and registers the names found, which are tested
        // below. A false result ends the run without a message from here.
        if (!EdiScanDirectory(w.eInputFileDir->text().trimmed(), &files, family.typeId))
            return;
    } catch (const Exception &e) {
        AppMessageDlg(e.Message(), mtError, mbOK);
        return;
    }
    // The files of the folder that hold no interchange to catalogue are told by their own
    // faults, so that a file the user put there is not taken for a missing one; the run's
    // own logs, which may lie in the same folder, are none of them.
    QStringList faults;
    // Absolute paths are compared, so a log given by a relative path is still recognised among the
    // scanned files.
    const QStringList logs{QFileInfo(w.ProgramLogPath()).absoluteFilePath(),
                           QFileInfo(w.DataLogPath()).absoluteFilePath()};
    for (const auto &[path, fault] : EdiScanFaults())
        if (!logs.contains(QFileInfo(path).absoluteFilePath()))
            faults << QFileInfo(path).fileName() + QStringLiteral(": ") + fault;
    // The registered names form a comma-separated list; splitting it compares whole names and not
    // parts of them. When the family is missing, the faults are shown in the same message and
    // totals stays untouched.
    if (!EdiRegisteredNames().split(u',').contains(type)) {
        QStringList lines{runText(family.missingId, family.missing) + QStringLiteral(" (") + type + u')'};
        lines << faults;
        AppMessageDlg(lines.join(u'\n'), mtError, mbOK);
        return;
    }
    for (const QString &fault : faults)
        EdiAppendLine(w.ProgramLogPath(), type + QStringLiteral(" - ") + fault);
    totals.refused << faults;
    // One run serves all the files, so the defaults are read once and the last version dates stay
    // those from the start.
    ImportRun run(w, family);
    if (!run.loadDefaults())
        return;
    for (const QString &file : std::as_const(files)) {
        QStringList interchanges;
        // A file that fails part way still gives the interchanges it held; one unfit to
        // import is told with its reason.
        QStringList refused;
        // The result is not needed: whatever was split off is imported, and the reasons for the
        // rest come back in refused.
        SplitInterchanges(file, interchanges, run.dateCheck, run.lastVersions[type], &refused);
        for (const QString &reason : std::as_const(refused))
            EdiAppendLine(w.ProgramLogPath(), type + QStringLiteral(" - ") + reason);
        totals.refused << refused;
        for (const QString &interchange : std::as_const(interchanges)) {
            // Deletes the temporary file at the end of each turn, however the turn ends.
            const auto removed = qScopeGuard([&interchange] { QFile::remove(interchange); });
            // Goes on instead of breaking out, so that the guard above also deletes the
            // interchanges that are left after an abort.
            if (AbortRequested)
                continue;
            try {
                // The folder scan worked on whole files, so each interchange is scanned by itself
                // before process opens it by the family's name.
                if (!EdiScanFile(interchange))
                    continue;
            } catch (const Exception &e) {
                totals.refused << QFileInfo(file).fileName() + QStringLiteral(": ") + e.Message();
                EdiAppendLine(w.ProgramLogPath(), type + QStringLiteral(" - ") + totals.refused.last());
                continue;
            }
            // The counters must start at zero here, because logSummary and the totals below treat
            // them as belonging to this interchange alone.
            run.counted = run.processed = run.inserted = run.bad = run.skipped = 0;
            w.ProgressBar->setValue(0);
            for (QLabel *label : {w.labelRecordCount, w.labelProcessedRecord, w.labelSkippedRecord,
                                  w.labelInsertedRecord, w.labelErrorRecord, w.labelFileDate})
                label->clear();
            w.memoError->clear();
            const QDate date = EdiFileDate(interchange);
            w.labelEdiname->setText(type + QStringLiteral(" - (") + shortDate(date) + u')');
            EdiAppendLine(w.ProgramLogPath(), QString());
            EdiAppendLine(w.ProgramLogPath(),
                          type + QStringLiteral(" - ") + interchange + QStringLiteral(", version: ") + shortDate(date));
            EdiAppendLine(w.ProgramLogPath(), QString());
            run.process();
            run.logSummary();
            // Added after each interchange, so an aborted run still reports what it had done up to
            // that point.
            totals.processed += run.processed;
            totals.inserted += run.inserted;
            totals.bad += run.bad;
            totals.skipped += run.skipped;
            // The same difference as in logSummary, taken before the counters are reset.
            totals.unknown += run.processed - run.inserted - run.bad - run.skipped;
            w.labelPhase->setText(AbortRequested ? runText(1000516, "Aborted") : runText(1000515, "Ready"));
            w.ProgressBar->setValue(0);
        }
    }
}

void RegisterEdifactImportRun()
{
    // Has to run before the window starts an import, since an empty slot only reports that the
    // function is not available.
    TEdifactImportFamilies::RunSlot() = &ImportEdifactFamily;
}

} // namespace qiro::ford
