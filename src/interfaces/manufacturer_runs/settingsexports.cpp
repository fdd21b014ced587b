/*
 * Builds the PSA and Nissan export windows on top of TUnattendedRunForm and registers the openers
 * that start them. Each constructor adds its rows and asks the server for settings; after that the
 * base class calls ValidateRun, ExecuteRun and FinishRun when the run starts. ExecuteRun packs the
 * options into a session document and hands it to a server job, so no file is written here.
 * FinishRun acts only on an unattended run. The NetEQC list stands apart: it is a TRunRowsList fed
 * by its own server call.
 */
#include "interfaces/manufacturer_runs/settingsexports.h"

#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdbctrls.h"
#include "controls/zstdctrls.h"
#include "interfaces/manufacturer_runs/runrowslist.h"
#include "rpc/rpcsession.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"

#include <QApplication>
#include <QIntValidator>

namespace {

QString seTxt(int id, const char *text) { return GetLangText(id, QString::fromUtf8(text)); }

// The parent owns the edit, so callers never delete it. With secret set the characters are masked
// on screen, but text() still returns the real value, which the checks and the Nissan options rely
// on.
TZEdit *settingEdit(QWidget *parent, const char *name, bool readOnly, bool secret = false)
{
    auto *edit = new TZEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(readOnly);
    if (secret)
        edit->setEchoMode(QLineEdit::Password);
    return edit;
}

// The execute document: the options and the session's brand, site, terminal and user.
QVariant executeDocument(const QVariant &options)
{
    // The session values sit at the top level and the options under their own key, as in
    // {"brand_id": 3, "site_id": 1, ..., "options": {"sequence": 5}}. They are read when the run
    // starts, so a brand switched in the constructor is the one sent.
    QVariant doc = TUnattendedRunForm::SessionDocument();
    JsonPut(doc, QStringLiteral("options"), options);
    return doc;
}

// "Feldolgozás befejeződött!", an empty line and "Időszak: from - to".
QString periodText(TZDateEdit *from, TZDateEdit *to)
{
    // The dates appear as the edits display them, not in the ISO form sent to the server. Both
    // pointers must be set, so the NetEQC window, which has no date edits, must not come here.
    return seTxt(4000363, "Feldolgozás befejeződött!") + QStringLiteral("\r\n\r\n") +
           AdvFormat(QStringLiteral("%s: %s - %s"), {seTxt(2204418, "Időszak"), from->text(), to->text()});
}

} // namespace

// ---- PSA WebConnect and NetEQC --------------------------------------------------------

Tpsa_webconnect_export_frm::Tpsa_webconnect_export_frm(QWidget *owner, bool runFlag, bool neteqc)
    : TUnattendedRunForm(owner, runFlag), m_neteqc(neteqc)
{
    setObjectName(neteqc ? QStringLiteral("psa_neteqc_export_frm") : QStringLiteral("psa_webconnect_export_frm"));
    setWindowTitle(neteqc ? seTxt(9960030, "Peugeot NETEQC export") : seTxt(9960031, "Peugeot WEBCONNECT export"));
    okbtn->setText(seTxt(9890029, "Export"));
    dblcmb_site = AddSiteRow();
    if (!neteqc) {
        // The brand is switched for the whole session, not just for this window, and must be in
        // place before ExecuteRun, because SessionDocument takes brand_id from the session.
        Tdata_mod::Instance()->SwitchBrandByName(QStringLiteral("PEUGEOT"));
        AddDateRangeRow(seTxt(9960032, "Forgalom dátum"), deFrom, deTo, 1);
        eFileName = settingEdit(pMain, "eFileName", true);
        AddRow(seTxt(9960033, "FTP fájlnév"), eFileName);
        // The order of m_required is the order of the checks: file name, url, user, password.
        // ValidateRun reports the first empty one and stops there.
        m_required << std::pair{eFileName, seTxt(9960033, "FTP fájlnév")};
    }
    eUrl = settingEdit(pMain, "eUrl", true);
    eUser = settingEdit(pMain, "eUser", true);
    ePassword = settingEdit(pMain, "ePassword", true, true);
    AddRow(seTxt(9960034, "FTP url"), eUrl);
    AddRow(seTxt(9960035, "FTP felhasználói név"), eUser);
    AddRow(seTxt(9960036, "FTP jelszó"), ePassword);
    m_required << std::pair{eUrl, seTxt(9960034, "FTP url")} << std::pair{eUser, seTxt(9960035, "FTP felhasználói név")}
               << std::pair{ePassword, seTxt(9960036, "FTP jelszó")};
    // Must come after the site row, whose key value goes into the NetEQC call, and after
    // m_required is filled, since that list tells which edits to clear.
    readSettings();
    resize(560, 300);
}

void Tpsa_webconnect_export_frm::readSettings()
{
    const QString method = m_neteqc ? QStringLiteral("psa_neteqc_interface.get_env_data")
                                    : QStringLiteral("psa_webconnect_interface.get_env_data");
    // Cleared before the call so that a failed call leaves the fields empty; ValidateRun then
    // refuses to start, as the fields are read-only and cannot be filled by hand.
    for (const auto &[edit, caption] : m_required)
        edit->clear();
    Guarded(m_neteqc ? QStringLiteral("qiro-psa-neteqc") : QStringLiteral("qiro-psa_webconnect"), method, [&] {
        // The NetEQC settings are asked for by site; the WebConnect call takes no parameter.
        const QVariant settings = m_neteqc ? qiro::runs::RunSession()->Call(method, {dblcmb_site->KeyValue()})
                                           : qiro::runs::RunSession()->Call(method);
        // eFileName stays null in the NetEQC window.
        if (eFileName)
            eFileName->setText(JsonReadStr(settings, QStringLiteral("ftp_upload_file_name")));
        eUrl->setText(JsonReadStr(settings, QStringLiteral("ftp_url")));
        eUser->setText(JsonReadStr(settings, QStringLiteral("ftp_user")));
        ePassword->setText(JsonReadStr(settings, QStringLiteral("ftp_pass")));
    });
}

bool Tpsa_webconnect_export_frm::ValidateRun()
{
    // Each failing check shows its own message, so returning at once keeps the user from getting a
    // chain of boxes.
    for (const auto &[edit, caption] : m_required)
        if (!Required(edit, edit->text(), caption))
            return false;
    return true;
}

QString Tpsa_webconnect_export_frm::ExecuteRun()
{
    const QString method = m_neteqc ? QStringLiteral("psa_neteqc_interface.execute")
                                    : QStringLiteral("psa_webconnect_interface.execute");
    QVariant options;
    JsonNewObject(options);
    // deFrom and deTo exist only in the WebConnect window. For NetEQC the options stay an empty
    // object, but the document still carries the key.
    if (!m_neteqc) {
        JsonPut(options, QStringLiteral("modification_date_from"), IsoDateText(deFrom));
        JsonPut(options, QStringLiteral("modification_date_to"), IsoDateText(deTo));
    }
    Guarded(QStringLiteral("qiro-psa_webconnect"), method, [&] {
        StartAndFollowJob(method, {executeDocument(options)});
    });
    // The outcome is left to the job's own log or wait window, so there is no result text to hand
    // on.
    return QString();
}

// Replaces the base version, which would show a message box after an interactive run. Without it
// the window simply stays open, ready for another export or for closing by hand.
void Tpsa_webconnect_export_frm::FinishRun(const QString &)
{
    // Interactively the job's log was the end; unattended the program closes itself.
    if (RunFlag())
        CountdownAndClose(m_neteqc ? seTxt(4000363, "Feldolgozás befejeződött!") : periodText(deFrom, deTo));
}

// ---- Nissan PRISM ---------------------------------------------------------------------

Tnissan_prism_export_frm::Tnissan_prism_export_frm(QWidget *owner, bool runFlag) : TUnattendedRunForm(owner, runFlag)
{
    setObjectName(QStringLiteral("nissan_prism_export_frm"));
    setWindowTitle(seTxt(9960037, "Nissan PRISM export"));
    okbtn->setText(seTxt(9890029, "Export"));
    // Done before the default data is asked for and before any run, so the session already stands
    // on this brand when the server is called.
    Tdata_mod::Instance()->SwitchBrandByName(QStringLiteral("NISSAN"));
    dblcmb_site = AddSiteRow();
    eFranchise = settingEdit(pMain, "eFranchise", false);
    eSequence = settingEdit(pMain, "eSequence", false);
    // The validator limits typing only: a number put in by setText below is not checked against
    // it. The upper limit of nine digits still fits a 32-bit int.
    eSequence->setValidator(new QIntValidator(0, 999999999, eSequence));
    eUrl = settingEdit(pMain, "eUrl", false);
    eUser = settingEdit(pMain, "eUser", false);
    ePassword = settingEdit(pMain, "ePassword", false, true);
    AddRow(QStringLiteral("Franchise kód"), eFranchise);
    AddRow(seTxt(9960038, "Sorszám"), eSequence);
    AddRow(QStringLiteral("Url"), eUrl);
    AddRow(seTxt(9960039, "Felhasználói név"), eUser);
    AddRow(seTxt(9960040, "Jelszó"), ePassword);
    AddDateRangeRow(seTxt(9960032, "Forgalom dátum"), deFrom, deTo, 0);
    // The fallback if the call below fails. The other edits then stay empty, and as they are
    // editable the user can still fill them in and start.
    eSequence->setText(QStringLiteral("0"));
    const QString method = QStringLiteral("nissan_prism_interface.get_default_data");
    Guarded(QStringLiteral("qiro-nissan_prism"), method, [&] {
        // The call comes before any setText, so if it throws, no edit has been changed and the
        // window still opens, after the failure message.
        const QVariant data = qiro::runs::RunSession()->Call(method, {dblcmb_site->KeyValue().toInt()});
        eSequence->setText(QString::number(JsonReadInt(data, QStringLiteral("sequence"))));
        eFranchise->setText(JsonReadStr(data, QStringLiteral("franchise_code")));
        eUrl->setText(JsonReadStr(data, QStringLiteral("url")));
        eUser->setText(JsonReadStr(data, QStringLiteral("username")));
        ePassword->setText(JsonReadStr(data, QStringLiteral("password")));
    });
    resize(560, 340);
}

// The && chain stops at the first missing value, so one message appears at a time. The sequence is
// not among the checks. IsoDateText gives an empty string for a date that is not valid, which
// makes Required work for the date edits too.
bool Tnissan_prism_export_frm::ValidateRun()
{
    const QString period = seTxt(9960032, "Forgalom dátum");
    return Required(eFranchise, eFranchise->text(), QStringLiteral("Franchise kód")) &&
           Required(eUrl, eUrl->text(), QStringLiteral("Url")) &&
           Required(eUser, eUser->text(), seTxt(9960039, "Felhasználói név")) &&
           Required(ePassword, ePassword->text(), seTxt(9960040, "Jelszó")) &&
           Required(deFrom, IsoDateText(deFrom), period) && Required(deTo, IsoDateText(deTo), period);
}

QString Tnissan_prism_export_frm::ExecuteRun()
{
    const QString method = QStringLiteral("nissan_prism_interface.execute");
    QVariant options;
    JsonNewObject(options);
    JsonPut(options, QStringLiteral("modification_date_from"), IsoDateText(deFrom));
    JsonPut(options, QStringLiteral("modification_date_to"), IsoDateText(deTo));
    JsonPut(options, QStringLiteral("sequence"), eSequence->text().toDouble());
    JsonPut(options, QStringLiteral("franchise_code"), eFranchise->text());
    JsonPut(options, QStringLiteral("url"), eUrl->text());
    JsonPut(options, QStringLiteral("username"), eUser->text());
    JsonPut(options, QStringLiteral("password"), ePassword->text());
    Guarded(QStringLiteral("qiro-nissan-prism"), method, [&] {
        // The document is the single parameter of the call. StartAndFollowJob returns only after
        // the job's log view or wait call has returned, so FinishRun comes after that.
        StartAndFollowJob(method, {executeDocument(options)});
    });
    return QString();
}

void Tnissan_prism_export_frm::FinishRun(const QString &)
{
    if (RunFlag())
        CountdownAndClose(periodText(deFrom, deTo));
}

// ---- openers --------------------------------------------------------------------------

bool ShowPsaWebconnectExport(bool runFlag)
{
    // The window lives on the stack for one run. Run returns true only if the dialog closed with
    // mrOk, which in the shared form comes from CountdownAndClose; closing by the exit button
    // gives false.
    Tpsa_webconnect_export_frm w(QApplication::activeWindow(), runFlag, false);
    return w.Run();
}

bool ShowPsaNeteqcExport(bool runFlag)
{
    Tpsa_webconnect_export_frm w(QApplication::activeWindow(), runFlag, true);
    return w.Run();
}

bool ShowNissanPrismExport(bool runFlag)
{
    Tnissan_prism_export_frm w(QApplication::activeWindow(), runFlag);
    return w.Run();
}

namespace {

// Asks the server for the site's "neteqc" dealer code. A null result becomes an empty string, and
// blanks around the code are cut, so " 0123 " gives "0123". A failing call throws to the caller.
QString neteqcDealerCode()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // No brand chosen: the server looks for the site's code of any brand.
    const QVariant result =
        qiro::runs::CallRunProcedure(QStringLiteral("get_interface_dealer_code"),
                                     {{QStringLiteral("psite_id"), dm->CurrentSiteId()},
                                      {QStringLiteral("pbrand_id"),
                                       dm->CurrentBrandId() == 0 ? QVariant() : QVariant(dm->CurrentBrandId())},
                                      {QStringLiteral("ptype"), QStringLiteral("neteqc")}},
                                     {QStringLiteral("result")})
            .value(QStringLiteral("result"));
    return result.isNull() ? QString() : result.toString().trimmed();
}

} // namespace

void ShowPsaNeteqcView()
{
    using Column = qiro::masterdata::TRegisterColumn;
    const QList<Column> columns{
        {QStringLiteral("RECEPTIONISTNAME"), 9960041, QStringLiteral("Munkafelvevő")},
        {QStringLiteral("CUSTTYPE"), 9960042, QStringLiteral("Partnertípus")},
        {QStringLiteral("CUSTCOMPANY"), 9960043, QStringLiteral("Cég név")},
        {QStringLiteral("CUSTLASTNAME"), 9960044, QStringLiteral("Partner név")},
        {QStringLiteral("CUSTSEX"), 9960045, QStringLiteral("P. neme")},
        {QStringLiteral("CUSTEMAIL"), 9960046, QStringLiteral("E-mail")},
        {QStringLiteral("CUSTZIPCODE"), 9960047, QStringLiteral("Ir.szám")},
        {QStringLiteral("CUSTCITY"), 9960048, QStringLiteral("Város")},
        {QStringLiteral("CUSTADDRESS"), 9960049, QStringLiteral("Cím")},
        {QStringLiteral("CUSTPHONENUMBER"), 9960050, QStringLiteral("Telefon")},
        {QStringLiteral("CUSTMOBILENUMBER"), 9960051, QStringLiteral("Mobil")},
        {QStringLiteral("CUSTCODE"), 9960052, QStringLiteral("Partnerkód")},
        {QStringLiteral("MODEL"), 9960053, QStringLiteral("Modell")},
        {QStringLiteral("VIN"), 9960054, QStringLiteral("Alvázszám")},
        {QStringLiteral("MECDATE"), 9960055, QStringLiteral("Első üzembehelezés")},
        {QStringLiteral("MILEAGE"), 9960056, QStringLiteral("Km")},
        {QStringLiteral("INVOICEDATE"), 9960057, QStringLiteral("Számla dátum")},
        {QStringLiteral("INVOICENUMBER"), 9960058, QStringLiteral("Számlaszám"), true},
        {QStringLiteral("INVOICEAMOUNT"), 9960059, QStringLiteral("Számla érték")},
        {QStringLiteral("REPAIRORDERNUMBER"), 9960016, QStringLiteral("Munkalap szám")},
        {QStringLiteral("AGREEMENT"), 9960060, QStringLiteral("Marketing")}};
    // The load callback captures nothing and runs when the list searches, so the site and dealer
    // code are those of that moment. An Exception from either call passes through Search to the
    // list's button handler, which reports it.
    TRunRowsList w(
        QApplication::activeWindow(), QStringLiteral("psa_neteqc_view_frm"), seTxt(9960061, "Neteqc- küldendő adatok"),
        columns,
        [] {
            Tdata_mod *dm = Tdata_mod::Instance();
            return dm->GetAppSession()->Call(QStringLiteral("psa_neteqc_interface.get_neteqc_data"),
                                             {dm->CurrentSiteId(), neteqcDealerCode(), QStringLiteral("y")});
        },
        {});
    // Blocks until the list is closed, which keeps w alive while its queued first load runs.
    w.ShowModal();
}

// Each export gets two names: "Open_..." for interactive use, and the form's class name, whose
// first argument is the run flag. Both lead to the same Show function. The names are lookup keys,
// so renaming one breaks whoever opens the module by it.
void RegisterSettingsExports()
{
    // Answers true whatever the window returned: an interactive export normally ends with the user
    // closing the window, which the Show function reports as false.
    const auto menu = [](bool (*open)(bool)) {
        return [open](QWidget *, const QVariantList &) {
            open(false);
            return true;
        };
    };
    const auto runMode = [](bool (*open)(bool)) {
        // A missing first argument counts as false, so a call without arguments opens the window
        // interactively. Here the result of the run is passed on: true means the window closed
        // itself with mrOk.
        return [open](QWidget *, const QVariantList &args) { return open(args.value(0, false).toBool()); };
    };
    TModuleOpeners::Register(QStringLiteral("Open_psa_webconnect_export"), menu(&ShowPsaWebconnectExport));
    TModuleOpeners::Register(QStringLiteral("Tpsa_webconnect_export_frm"), runMode(&ShowPsaWebconnectExport));
    TModuleOpeners::Register(QStringLiteral("Open_psa_neteqc_export"), menu(&ShowPsaNeteqcExport));
    TModuleOpeners::Register(QStringLiteral("Tpsa_neteqc_export_frm"), runMode(&ShowPsaNeteqcExport));
    TModuleOpeners::Register(QStringLiteral("Open_nissan_prism_export"), menu(&ShowNissanPrismExport));
    TModuleOpeners::Register(QStringLiteral("Tnissan_prism_export_frm"), runMode(&ShowNissanPrismExport));
    TModuleOpeners::Register(QStringLiteral("Open_psa_neteqc_view"), [](QWidget *, const QVariantList &) {
        ShowPsaNeteqcView();
        return true;
    });
}
