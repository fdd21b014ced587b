#include "interfaces/mercedes/mercedesbatch.h"

#include "base/conversions.h"
#include "base/exception.h"
#include "base/format.h"
#include "base/formatsettings.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/controlhelpers.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/zfiledit.h"
#include "controls/zfileutil.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "exchange/jobs/serverjobsview.h"
#include "framework/filehelpers.h"
#include "interfaces/core/mercedesbatchrules.h"
#include "interfaces/mercedes_go/gofunctions.h"
#include "invoicing/cashdesk/countdown.h"
#include "masterdata/attachments/attachmentstore.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcsession.h"
#include "rpc/servercopy.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/logindialog.h"
#include "shell/moduleopeners.h"
#include "shell/portalconnection.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStandardPaths>

#include <zip.h>

namespace qiro::mercedes {

namespace {

QString mbTxt(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

TZRpcClientDBSession *session()
{
    return qiro::runs::RunSession();
}

const char kIni[] = "VNKINI_STORE";

const char kFinished[] = "finished";

} // namespace

QVariant CallDocument(const QVariant &value)
{
    if (value.typeId() == QMetaType::QVariantList) {
        QVariantList items;
        for (const QVariant &item : value.toList())
            items << CallDocument(item);
        return QVariant::fromValue(NamedValueDocument::arrayOf(items));
    }
    if (value.typeId() != QMetaType::QVariantMap)
        return value;
    NamedValueDocument document;
    const QVariantMap values = value.toMap();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        document.put(it.key(), CallDocument(it.value()));
    return QVariant::fromValue(document);
}

QStringList UnpackResultArchive(const QString &archive, const QString &folder)
{
    int zipError = 0;
    zip_t *zip = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &zipError);
    if (!zip)
        throw Exception(FormatB(mbTxt(9970001, "A tömörített állomány nem olvasható: %s"), {archive}));
    QStringList names;
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(zip, zip_uint64_t(i), 0, &st) != 0 || !st.name)
            continue;
        const QString entry = QString::fromUtf8(st.name);
        // Folders are left out, and an entry never lands outside the folder.
        const QString name = PlainFileName(entry);
        if (name.isEmpty() || entry.endsWith(u'/'))
            continue;
        QString reason;
        if (!ExtractZipEntry(zip, i, QDir(folder).filePath(name), 0, reason)) {
            zip_discard(zip);
            throw Exception(FormatB(mbTxt(9970002, "A(z) %s nem csomagolható ki: %s"), {name, reason}));
        }
        names << name;
    }
    zip_discard(zip);
    QFile::remove(archive);
    return names;
}

QString ZipFileToTemp(const QString &file)
{
    const QString name = QFileInfo(file).fileName();
    const QString target = QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
                               .filePath(name + QStringLiteral(".zip"));
    QFile::remove(target);
    int zipError = 0;
    zip_t *zip = zip_open(QFile::encodeName(target).constData(), ZIP_CREATE | ZIP_TRUNCATE, &zipError);
    if (!zip)
        throw Exception(FormatB(mbTxt(9970003, "A tömörített állomány nem írható: %s"), {target}));
    zip_source_t *source = zip_source_file(zip, QFile::encodeName(file).constData(), 0, -1);
    if (!source ||
        zip_file_add(zip, name.toUtf8().constData(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
        if (source)
            zip_source_free(source);
        const QString reason = QString::fromUtf8(zip_strerror(zip));
        zip_discard(zip);
        throw Exception(
            FormatB(mbTxt(9970003, "A tömörített állomány nem írható: %s"), {target + u' ' + reason}));
    }
    if (zip_close(zip) != 0) {
        const QString reason = QString::fromUtf8(zip_strerror(zip));
        zip_discard(zip);
        throw Exception(
            FormatB(mbTxt(9970003, "A tömörített állomány nem írható: %s"), {target + u' ' + reason}));
    }
    return target;
}

} // namespace qiro::mercedes

using namespace qiro::mercedes;

// ---- the controls and the finish the four windows share ---------------------------

TMercedesBatchForm::TMercedesBatchForm(QWidget *owner, bool unattended, const QString &objectName)
    : TUnattendedRunForm(owner, unattended)
{
    setObjectName(objectName);
}

void TMercedesBatchForm::addRow(int textId, const char *caption, QWidget *field)
{
    AddRow(mbTxt(textId, caption), field);
}

TZEdit *TMercedesBatchForm::addEdit(const char *name, int textId, const char *caption)
{
    auto *edit = new TZEdit(pMain);
    edit->setObjectName(QLatin1String(name));
    addRow(textId, caption, edit);
    return edit;
}

TZDirectoryEdit *TMercedesBatchForm::addFolder(const char *name, int textId, const char *caption)
{
    auto *edit = new TZDirectoryEdit(pMain);
    edit->setObjectName(QLatin1String(name));
    addRow(textId, caption, edit);
    return edit;
}

void TMercedesBatchForm::addSiteAndDates(int preset)
{
    dblcmb_site = AddSiteRow();
    AddDateRangeRow(mbTxt(4000348, "Forgalom dátum"), deTransactionDateFrom, deTransactionDateTo, preset);
    deTransactionDateFrom->setObjectName(QStringLiteral("deTransactionDateFrom"));
    deTransactionDateTo->setObjectName(QStringLiteral("deTransactionDateTo"));
    btnTransactionDate =
        deTransactionDateFrom->parentWidget()->findChild<TZButton *>(QStringLiteral("bInterval"));
    btnTransactionDate->setObjectName(QStringLiteral("btnTransactionDate"));
}

QRadioButton *TMercedesBatchForm::addOperation(const char *name, int textId, const char *caption)
{
    if (!m_operations) {
        m_operations = new QButtonGroup(this);
        grpb_operatipon = new QWidget(pMain);
        grpb_operatipon->setObjectName(QStringLiteral("grpb_operatipon"));
        grpb_operatipon->setFocusPolicy(Qt::StrongFocus);
        new QHBoxLayout(grpb_operatipon);
        grpb_operatipon->layout()->setContentsMargins(0, 0, 0, 0);
        addRow(4000358, "Művelet típusa", grpb_operatipon);
    }
    auto *button = new QRadioButton(mbTxt(textId, caption), grpb_operatipon);
    button->setObjectName(QLatin1String(name));
    m_operations->addButton(button);
    grpb_operatipon->layout()->addWidget(button);
    return button;
}

void TMercedesBatchForm::finishLayout(int okTextId, const char *okText)
{
    gg->setTextVisible(false);
    okbtn->setText(mbTxt(okTextId, okText));
    okbtn->setDefault(true);
    resize(640, sizeHint().height());
}

bool TMercedesBatchForm::requireText(QWidget *control, const QString &value, int textId, const char *caption)
{
    return Required(control, value, mbTxt(textId, caption));
}

bool TMercedesBatchForm::requireFolder(TZDirectoryEdit *edit, int textId, const char *caption)
{
    const QString folder = edit->text().trimmed();
    return requireText(edit, folder, textId, caption) && FolderExists(edit, folder);
}

void TMercedesBatchForm::addGssnCodes(bool withOutlet)
{
    ebGSSNCompanyID = addEdit("ebGSSNCompanyID", 9970004, "GSSN cégazonosító");
    ebGSSNDealerID = addEdit("ebGSSNDealerID", 9970005, "GSSN dealer azonosító");
    if (withOutlet)
        ebOutletCode = addEdit("ebOutletCode", 9970006, "MRA outlet kód");
    Tdata_mod::Instance()->SwitchBrandByName(QStringLiteral("MERCEDES-BENZ"));
    // Constant text only: the interface types are this window's own names.
    static const QString company = QStringLiteral(
        " LEFT JOIN site_interface_dealer_code ic0 ON ic0.site_id = s.site_id AND ic0.brand_id = "
        "b.brand_id AND ic0.interface_type_id = get_interface_type_id('mb_crm_gssn_company', b.brand_id)"
        " LEFT JOIN site_interface_dealer_code ic1 ON ic1.site_id = s.site_id AND ic1.brand_id = "
        "b.brand_id AND ic1.interface_type_id = get_interface_type_id('mb_crm_gssn_dealer', b.brand_id)");
    static const QString outlet = QStringLiteral(
        " LEFT JOIN site_interface_dealer_code ic2 ON ic2.site_id = s.site_id AND ic2.brand_id = "
        "b.brand_id AND ic2.interface_type_id = get_interface_type_id('mb_mra_outlet_code', b.brand_id)");
    const QVariantMap codes = qiro::masterdata::RegisterQueryRow(
        QStringLiteral(
            "SELECT ic0.dealer_code AS gssn_company_id, ic1.dealer_code AS gssn_dealer_id%1 FROM site s "
            "JOIN site_brand b ON b.site_id = s.site_id AND b.brand_id = get_brand_id('MERCEDES-BENZ')%2 "
            "WHERE s.site_id = self_site")
            .arg(withOutlet ? QStringLiteral(", ic2.dealer_code AS outlet_code") : QString(),
                 withOutlet ? company + outlet : company));
    ebGSSNCompanyID->setText(codes.value(QStringLiteral("GSSN_COMPANY_ID")).toString());
    ebGSSNDealerID->setText(codes.value(QStringLiteral("GSSN_DEALER_ID")).toString());
    if (ebOutletCode)
        ebOutletCode->setText(codes.value(QStringLiteral("OUTLET_CODE")).toString());
}

QString TMercedesBatchForm::isoDate(TZDateEdit *edit)
{
    const QDate day = qiro::ToOptionalQDate(edit->Date());
    return day.isValid() ? DateToIsoVariant(QDateTime(day, QTime(0, 0))).toString() : QString();
}

QVariant TMercedesBatchForm::sessionDocument(const QVariantMap &more)
{
    QVariant document = SessionDocument();
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        JsonPut(document, it.key(), CallDocument(it.value()));
    return document;
}

bool TMercedesBatchForm::waitForJob(const QString &jobId, QString *resultFile)
{
    return WaitForJob(jobId, resultFile) == QLatin1String(kFinished);
}

void TMercedesBatchForm::reportFailure(const std::exception &error, const QString &interfaceName,
                                       const QString &what)
{
    const auto *own = dynamic_cast<const Exception *>(&error);
    const QString message = own ? own->Message() : QString::fromLocal8Bit(error.what());
    if (own && message.contains(QLatin1String("UnknownInterface"))) {
        ShowRunCallFailure(*own, interfaceName, QString());
        return;
    }
    const QString className = own ? QString::fromLatin1(own->ClassName()) : QStringLiteral("Exception");
    AppMessageDlg(AdvFormat(what, {className, message}), mtError, mbOK);
}

QString TMercedesBatchForm::countdownText(const QString &result) const
{
    const QString period =
        QStringLiteral("%1: %2 - %3")
            .arg(mbTxt(2204418, "Időszak"), deTransactionDateFrom ? deTransactionDateFrom->text() : QString(),
                 deTransactionDateTo ? deTransactionDateTo->text() : QString());
    return QStringList{mbTxt(4000363, "Feldolgozás befejeződött!"),
                       QString(),
                       period,
                       QString(),
                       mbTxt(-30140, "A program automatikusan bezárja önmagát a megadott idő után."),
                       QString(),
                       result}
        .join(QStringLiteral("\r\n"));
}

void TMercedesBatchForm::FinishRun(const QString &result)
{
    saveFolders();
    if (Unattended()) {
        m_lastResult = countdownText(result);
        if (ShowCountdownDialog(30, windowTitle(), m_lastResult))
            done(mrOk);
        return;
    }
    m_lastResult = mbTxt(4000363, "Feldolgozás befejeződött!") + QStringLiteral("\r\n\r\n") + result;
    AppMessageDlg(m_lastResult, mtInformation, mbOK);
    afterFinish();
}

namespace {

// The Smart menu items show the same window under the Smart name.
void smartCaption(QWidget *window, bool smart)
{
    if (!smart)
        return;
    QString caption = window->windowTitle();
    const int at = int(caption.indexOf(QLatin1String("Mercedes-Benz")));
    if (at >= 0)
        window->setWindowTitle(caption.replace(at, 13, QStringLiteral("Smart")));
}

void readFolder(TZDirectoryEdit *edit, const QString &key)
{
    edit->setText(Tdata_mod::Instance()->ProfileReadString(QLatin1String(kIni), key, QString()));
}

void writeFolder(TZDirectoryEdit *edit, const QString &key, bool always)
{
    if (always || !edit->text().isEmpty())
        Tdata_mod::Instance()->ProfileWriteString(QLatin1String(kIni), key, edit->text());
}

QString importedList(const QStringList &names)
{
    return names.isEmpty()
               ? QString()
               : AdvFormat(mbTxt(4000365, "Importált állomány: %s"), {names.join(QStringLiteral("\r\n"))});
}

// Moves an imported file into the archive folder under its own name.
void archiveFile(const QString &file, const QString &archive)
{
    if (QFileInfo::exists(file))
        MoveFileForced(file, QDir(archive).filePath(QFileInfo(file).fileName()));
}

} // namespace

// ---- CRM ------------------------------------------------------------------------

Tmercedes_crm_export_frm::Tmercedes_crm_export_frm(QWidget *owner, bool unattended, const QString &modeName,
                                                   bool smart)
    : TMercedesBatchForm(owner, unattended, QStringLiteral("mercedes_crm_export_frm"))
{
    setWindowTitle(mbTxt(4000349, "Mercedes CRM export/import"));
    smartCaption(this, smart);
    addSiteAndDates(0);
    addGssnCodes(false);
    chk_export = addOperation("chk_export", 1101210, "Exportálás");
    chk_import = addOperation("chk_import", 1101216, "Importálás");
    deExportFileDir = addFolder("deExportFileDir", 4000858, "Export könyvtár");
    deImportFileDir = addFolder("deImportFileDir", 4000356, "Import könyvtár");
    deImportArchiveFileDir = addFolder("deImportArchiveFileDir", 4000357, "Import archív könyvtár");
    finishLayout(9000085, "Indítás");
    chk_export->setChecked(modeName == QLatin1String("mbcrmexport"));
    chk_import->setChecked(modeName == QLatin1String("mbcrmimport"));
    readFolder(deExportFileDir, QStringLiteral("mb_crm_export_dir"));
    readFolder(deImportFileDir, QStringLiteral("mb_crm_import_dir"));
    readFolder(deImportArchiveFileDir, QStringLiteral("mb_crm_import_archive_dir"));
}

bool Tmercedes_crm_export_frm::ValidateRun()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (chk_import->isChecked()) {
        if (dm->GetSysParamStr(QStringLiteral("vhc_negotiation_importer_prefix")).isEmpty()) {
            dm->ShowSysParamNotSet(QStringLiteral("vhc_negotiation_importer_prefix"));
            return false;
        }
        for (const char *code : {"crm_vhc_neg_task_type_importer", "crm_vhc_neg_task_importer_user_id"})
            if (dm->GetSysParamInt(QString::fromLatin1(code)) == 0) {
                dm->ShowSysParamNotSet(QString::fromLatin1(code));
                return false;
            }
    }
    if (!requireText(ebGSSNCompanyID, ebGSSNCompanyID->text(), 9970004, "GSSN cégazonosító") ||
        !requireText(ebGSSNDealerID, ebGSSNDealerID->text(), 9970005, "GSSN dealer azonosító"))
        return false;
    if (!chk_export->isChecked() && !chk_import->isChecked())
        return requireText(grpb_operatipon, QString(), 4000358, "Művelet típusa");
    if (chk_export->isChecked())
        return requireFolder(deExportFileDir, 4000858, "Export könyvtár");
    return requireFolder(deImportFileDir, 4000356, "Import könyvtár") &&
           requireFolder(deImportArchiveFileDir, 4000357, "Import archív könyvtár");
}

QString Tmercedes_crm_export_frm::ExecuteRun()
{
    if (chk_export->isChecked())
        return exportCrm(deExportFileDir->text().trimmed());
    return importCrmFolder(deImportFileDir->text().trimmed(), deImportArchiveFileDir->text().trimmed(),
                           ebGSSNDealerID->text().trimmed());
}

void Tmercedes_crm_export_frm::saveFolders()
{
    writeFolder(deExportFileDir, QStringLiteral("mb_crm_export_dir"), false);
    writeFolder(deImportFileDir, QStringLiteral("mb_crm_import_dir"), false);
    writeFolder(deImportArchiveFileDir, QStringLiteral("mb_crm_import_archive_dir"), false);
}

QString Tmercedes_crm_export_frm::exportCrm(const QString &folder)
{
    try {
        Tdata_mod *dm = Tdata_mod::Instance();
        const QVariantList params{TFormatSettings::Current().ShortDateFormat,
                                  dm->CurrentBrandId(),
                                  dm->CurrentSiteId(),
                                  dm->TerminalId(),
                                  dm->LoggedUserData().id,
                                  QVariant(),
                                  QVariant(),
                                  QVariant(),
                                  isoDate(deTransactionDateFrom),
                                  isoDate(deTransactionDateTo)};
        const QString job = StartJobOnce(QStringLiteral("MercedesCrmInterface.send_process_all"), params);
        QString serverFile;
        if (!waitForJob(job, &serverFile))
            return QString();
        const QString local = ResultLocalPath(serverFile, folder);
        TZCopy copy(session());
        if (local.isEmpty() || !copy.ExistsOnServer(serverFile)) {
            AppMessageDlg(AdvFormat(mbTxt(2204381, "A %s fájl nem található"), {serverFile}), mtWarning,
                          mbOK);
            return QString();
        }
        copy.ReadFromServer(serverFile, local);
        const QString exported =
            AdvFormat(mbTxt(4000364, "Exportált állomány: %s"), {QDir::toNativeSeparators(local)});
        if (!CrmResultIsArchive(local))
            return exported;
        QString names;
        for (const QString &name : UnpackResultArchive(local, folder))
            names += name + QStringLiteral("\r\n");
        return exported + QStringLiteral("\r\n\r\n") + names;
    } catch (const std::exception &e) {
        reportFailure(
            e, QStringLiteral("qiro-crm-mercedes"),
            QStringLiteral("Error while running \"MercedesCrmInterface.send_process_all\", interface "
                           "unsuccessful!%b%b!Error %s with message %s."));
        return QString();
    }
}

QString Tmercedes_crm_export_frm::importCrmFolder(const QString &folder, const QString &archive,
                                                  const QString &dealerId)
{
    QStringList imported;
    for (const QString &file : MatchingFiles(folder, CrmImportMask(dealerId))) {
        if (importCrmFile(file).isEmpty())
            continue; // its job did not finish: the file waits for a later run
        archiveFile(file, archive);
        imported << file;
    }
    return importedList(imported);
}

QString Tmercedes_crm_export_frm::importCrmFile(const QString &file)
{
    try {
        QString guid;
        Tdata_mod::Instance()->GetServerGuid(guid);
        TZCopy(session()).WriteToServer(file, QStringLiteral("expimp/input/"), guid);
        const QVariant document =
            sessionDocument({{QStringLiteral("file_name"), guid},
                             {QStringLiteral("options"),
                              QVariantMap{{QStringLiteral("full_file_name"), QFileInfo(file).fileName()}}}});
        const QString job = StartJobOnce(QStringLiteral("MercedesCrmInterface.import_one"), {document});
        return waitForJob(job) ? file : QString();
    } catch (const std::exception &e) {
        reportFailure(e, QStringLiteral("qiro-crm-mercedes"),
                      QStringLiteral("Error while running \"MercedesCrmInterface.import_one\", interface "
                                     "unsuccessful!%b%b!Error %s with message %s."));
        return QString();
    }
}

// ---- MRA ------------------------------------------------------------------------

Tmercedes_mra_export_frm::Tmercedes_mra_export_frm(QWidget *owner, bool unattended, bool smart)
    : TMercedesBatchForm(owner, unattended, QStringLiteral("mercedes_mra_export_frm"))
{
    setWindowTitle(mbTxt(4000378, "Mercedes MRA export"));
    smartCaption(this, smart);
    addSiteAndDates(0);
    addGssnCodes(true);
    deExportFileDir = addFolder("deExportFileDir", 4000858, "Export könyvtár");
    finishLayout(2204779, "Export");
    readFolder(deExportFileDir, QStringLiteral("mb_mra_export_dir"));
}

bool Tmercedes_mra_export_frm::ValidateRun()
{
    return requireText(ebOutletCode, ebOutletCode->text(), 9970006, "MRA outlet kód") &&
           requireText(ebGSSNCompanyID, ebGSSNCompanyID->text(), 9970004, "GSSN cégazonosító") &&
           requireText(ebGSSNDealerID, ebGSSNDealerID->text(), 9970005, "GSSN dealer azonosító") &&
           requireFolder(deExportFileDir, 4000858, "Export könyvtár");
}

void Tmercedes_mra_export_frm::saveFolders()
{
    writeFolder(deExportFileDir, QStringLiteral("mb_mra_export_dir"), true);
}

QString Tmercedes_mra_export_frm::ExecuteRun()
{
    try {
        const QVariant document = sessionDocument(
            {{QStringLiteral("options"),
              QVariantMap{{QStringLiteral("modification_date_from"), isoDate(deTransactionDateFrom)},
                          {QStringLiteral("modification_date_to"), isoDate(deTransactionDateTo)}}}});
        const QString job = StartJobOnce(QStringLiteral("MercedesMraInterface.export"), {document});
        QString prefix, result;
        if (!waitForJob(job, &prefix))
            return QString();
        downloadMraFile(prefix, QStringLiteral("MB"), result);
        downloadMraFile(prefix, QStringLiteral("DT"), result);
        return result;
    } catch (const std::exception &e) {
        reportFailure(e, QStringLiteral("qiro-mercedes-mra"),
                      QStringLiteral("Error while running \"MercedesMraInterface.export\", interface "
                                     "unsuccessful!%b%b!Error %s with message %s."));
        return QString();
    }
}

void Tmercedes_mra_export_frm::downloadMraFile(const QString &prefix, const QString &name, QString &result)
{
    const QString serverFile = prefix + name;
    const QString folder = deExportFileDir->text().trimmed();
    const QString local = ResultLocalPath(serverFile, folder);
    TZCopy copy(session());
    if (local.isEmpty() || !copy.ExistsOnServer(serverFile)) {
        AppMessageDlg(AdvFormat(mbTxt(2204381, "A %s fájl nem található"), {serverFile}), mtWarning, mbOK);
        return;
    }
    copy.ReadFromServer(serverFile, local);
    QString shown = QStringLiteral("\r\n") + QDir::toNativeSeparators(local);
    if (MraResultIsArchive(local)) {
        shown = QStringLiteral("\r\n");
        for (const QString &entry : UnpackResultArchive(local, folder))
            shown += entry + QStringLiteral("\r\n");
        shown.chop(2);
    }
    result += AdvFormat(mbTxt(4000364, "Exportált állomány: %s"), {shown}) + QStringLiteral("\r\n");
}

// ---- GO order status refresh ------------------------------------------------------

Tmercedes_go_import_retrieve_orders_frm::Tmercedes_go_import_retrieve_orders_frm(QWidget *owner,
                                                                                 bool unattended)
    : TMercedesBatchForm(owner, unattended, QStringLiteral("mercedes_go_import_retrieve_orders_frm"))
{
    setWindowTitle(mbTxt(4300417, "Rendelés státuszok tömeges frissítése (Retrieve Orders)"));
    addSiteAndDates(5);
    ebGSSNDealerID = addEdit("ebGSSNDealerID", 9970005, "GSSN dealer azonosító");
    chk_list_all_site = new TZCheckBox(mbTxt(4300675, "Összes telephely ellenőrzése"), pMain);
    chk_list_all_site->setObjectName(QStringLiteral("chk_list_all_site"));
    chk_list_all_site->setChecked(true);
    chk_only_unfetched_order_refresh_srsds =
        new TZCheckBox(mbTxt(4300357, "Még nem feldolgozott (only Unfetched)"), pMain);
    chk_only_unfetched_order_refresh_srsds->setObjectName(
        QStringLiteral("chk_only_unfetched_order_refresh_srsds"));
    chk_only_unfetched_order_refresh_srsds->setChecked(true);
    MainGrid()->addWidget(chk_list_all_site, MainGrid()->rowCount(), 1, 1, 2);
    MainGrid()->addWidget(chk_only_unfetched_order_refresh_srsds, MainGrid()->rowCount(), 1, 1, 2);
    finishLayout(9000085, "Indítás");
    Tdata_mod *dm = Tdata_mod::Instance();
    dm->SwitchBrandByName(QStringLiteral("MERCEDES-BENZ"));
    ebGSSNDealerID->setText(dm->GetSysParamFlag(QStringLiteral("istestsys"))
                                ? dm->GetSysParamStr(QStringLiteral("mercedes_go_srsds_gssn_id_test"))
                                : dm->GetSysParamStr(QStringLiteral("mercedes_go_srsds_gssn_id_prod")));
}

bool Tmercedes_go_import_retrieve_orders_frm::EnterRun()
{
    return MercedesGoSrsdsConfigured(false);
}

QString Tmercedes_go_import_retrieve_orders_frm::ExecuteRun()
{
    try {
        const auto at = [](TZDateEdit *edit) {
            const QDate day = qiro::ToOptionalQDate(edit->Date());
            return day.isValid() ? DateTimeToIsoVariant(QDateTime(day, QTime(0, 0))).toString() : QString();
        };
        const QVariant document = sessionDocument(
            {{QStringLiteral("options"),
              QVariantMap{{QStringLiteral("eventDateFrom"), at(deTransactionDateFrom)},
                          {QStringLiteral("eventDateTo"), at(deTransactionDateTo)},
                          {QStringLiteral("list_all"),
                           chk_list_all_site->isChecked() ? QStringLiteral("true") : QString()},
                          {QStringLiteral("onlyUnfetched"),
                           chk_only_unfetched_order_refresh_srsds->isChecked() ? QStringLiteral("true")
                                                                               : QStringLiteral("false")}}}});
        StartAndFollowJob(QStringLiteral("MercedesGoInterface.retrieve_orders"), {document});
    } catch (const std::exception &e) {
        reportFailure(e, QStringLiteral("qiro-mercedes-go"),
                      QStringLiteral("Error while running \"MercedesGoInterface.retrieve_orders\", interface "
                                     "unsuccessful!%b%b!Error %s with message %s."));
    }
    return QString();
}

// ---- xPart ----------------------------------------------------------------------

Tmercedes_xpart_import_frm::Tmercedes_xpart_import_frm(QWidget *owner, bool unattended,
                                                       const QString &modeName, bool smart)
    : TMercedesBatchForm(owner, unattended, QStringLiteral("mercedes_xpart_import_frm")),
      m_brand(smart ? QStringLiteral("Smart") : QStringLiteral("Mercedes-Benz")),
      m_importKey(smart ? QStringLiteral("smart_xpart_import_dir")
                        : QStringLiteral("mercedes_xpart_import_dir")),
      m_archiveKey(smart ? QStringLiteral("smart_xpart_import_archive_dir")
                         : QStringLiteral("mercedes_xpart_import_archive_dir"))
{
    setWindowTitle(mbTxt(1012922, "Mercédes XPART"));
    smartCaption(this, smart);
    deImportFileDir = addFolder("deImportFileDir", 4000356, "Import könyvtár");
    deImportArchiveFileDir = addFolder("deImportArchiveFileDir", 4000357, "Import archív könyvtár");
    chk_pricelist = addOperation("chk_pricelist", 9970007, "Árlista import");
    chk_biling_data = addOperation("chk_biling_data", 9970008, "Szállítólevél import");
    finishLayout(9000085, "Indítás");
    Tdata_mod::Instance()->SwitchBrandByName(m_brand);
    chk_pricelist->setChecked(modeName == QLatin1String("mbxpart_import_pricelist"));
    chk_biling_data->setChecked(modeName == QLatin1String("mbxpart_import_bilingdata"));
    readFolder(deImportFileDir, m_importKey);
    readFolder(deImportArchiveFileDir, m_archiveKey);
}

bool Tmercedes_xpart_import_frm::ValidateRun()
{
    if (!requireFolder(deImportFileDir, 4000356, "Import könyvtár") ||
        !requireFolder(deImportArchiveFileDir, 4000357, "Import archív könyvtár"))
        return false;
    if (!chk_pricelist->isChecked() && !chk_biling_data->isChecked())
        return requireText(grpb_operatipon, QString(), 4000358, "Művelet típusa");
    return true;
}

void Tmercedes_xpart_import_frm::saveFolders()
{
    writeFolder(deImportFileDir, m_importKey, true);
    writeFolder(deImportArchiveFileDir, m_archiveKey, true);
}

QString Tmercedes_xpart_import_frm::ExecuteRun()
{
    const bool prices = chk_pricelist->isChecked();
    const QString prefix = prices ? QStringLiteral("xpart") : QStringLiteral("dln");
    const QString extension = prices ? QStringLiteral("xml") : QStringLiteral("csv");
    const QString method =
        prices ? QStringLiteral("import_xpart_pricelist") : QStringLiteral("import_xpart_billingdata");
    const QString folder = deImportFileDir->text().trimmed();
    const QString archive = deImportArchiveFileDir->text().trimmed();
    QStringList imported;
    for (QString file : MatchingFiles(folder, XpartImportMask(prefix, extension))) {
        const QString shortened = XpartShortenedName(QFileInfo(file).fileName(), extension);
        if (shortened != QFileInfo(file).fileName()) {
            const QString renamed = QDir(folder).filePath(shortened);
            if (QFile::rename(file, renamed))
                file = renamed;
        }
        if (importXpartFile(file, method).isEmpty())
            continue;
        archiveFile(file, archive);
        imported << file;
    }
    return importedList(imported);
}

QString Tmercedes_xpart_import_frm::importXpartFile(const QString &file, const QString &method)
{
    try {
        QString zipped;
        // The packed copy only travels to the server; the file itself is archived.
        const auto dropPacked = qScopeGuard([&zipped] {
            if (!zipped.isEmpty())
                QFile::remove(zipped);
        });
        {
            Tfrm_Connecting *wait = ConnectingWindow();
            const QString before = wait->Label2 ? wait->Label2->text() : QString();
            if (wait->Label2)
                wait->Label2->setText(mbTxt(2204500, "Tömörítés folyamatban, kérem várjon ..."));
            ShowConnectingWindow();
            try {
                zipped = ZipFileToTemp(file);
            } catch (...) {
                HideConnectingWindow();
                if (wait->Label2)
                    wait->Label2->setText(before);
                throw;
            }
            HideConnectingWindow();
            if (wait->Label2)
                wait->Label2->setText(before);
        }
        const QString name = QFileInfo(zipped).fileName();
        TZCopy(session()).WriteToServer(zipped, QStringLiteral("mercedes-xpart/import/"), name);
        Tdata_mod *dm = Tdata_mod::Instance();
        const QString job =
            StartJobOnce(QStringLiteral("MercedesXpartInterface.") + method,
                         {name, TFormatSettings::Current().ShortDateFormat, dm->CurrentBrandId(),
                          dm->CurrentSiteId(), dm->TerminalId(), dm->LoggedUserData().id});
        if (!Unattended())
            return file;
        return waitForJob(job) ? file : QString();
    } catch (const std::exception &e) {
        reportFailure(
            e, QStringLiteral("Mercedes-Xpart"),
            QStringLiteral("Error while running \"import_mercedes_xpart\"!%b%b!Error %s with message %s."));
        return QString();
    }
}

QString Tmercedes_xpart_import_frm::countdownText(const QString &result) const
{
    return QStringList{mbTxt(4000363, "Feldolgozás befejeződött!"),
                       QString(),
                       QString(),
                       result,
                       QString(),
                       mbTxt(-30140, "A program automatikusan bezárja önmagát a megadott idő után.")}
        .join(QStringLiteral("\r\n"));
}

void Tmercedes_xpart_import_frm::afterFinish()
{
    QString job, status;
    ShowServerJobsView(this, job,
                       chk_pricelist->isChecked() ? QStringLiteral("MERCEDES_XPART_PRICELIST")
                                                  : QStringLiteral("MERCEDES_XPART_BILLINGDATA"),
                       QString(), QString(), 2, false, status);
}

// ---- openers ----------------------------------------------------------------------

namespace qiro::mercedes {

namespace {

template <typename Window, typename... Args> bool showBatch(QWidget *owner, Args &&...args)
{
    Window window(owner ? owner : QApplication::activeWindow(), std::forward<Args>(args)...);
    return window.Run();
}

} // namespace

void RegisterMercedesBatchWindows()
{
    // Menu items: interactive; the Smart items pass 1.
    TModuleOpeners::Register(
        QStringLiteral("Open_mercedes_crm_export_import"), [](QWidget *owner, const QVariantList &a) {
            showBatch<Tmercedes_crm_export_frm>(owner, false, QString(), a.value(0).toInt() == 1);
            return true;
        });
    TModuleOpeners::Register(QStringLiteral("Open_mercedes_mra_export"),
                             [](QWidget *owner, const QVariantList &a) {
                                 showBatch<Tmercedes_mra_export_frm>(owner, false, a.value(0).toInt() == 1);
                                 return true;
                             });
    TModuleOpeners::Register(QStringLiteral("Open_mercedes_go_import_retrieve_orders"),
                             [](QWidget *owner, const QVariantList &) {
                                 showBatch<Tmercedes_go_import_retrieve_orders_frm>(owner, false);
                                 return true;
                             });
    TModuleOpeners::Register(
        QStringLiteral("Open_mercedes_xpart_import"), [](QWidget *owner, const QVariantList &a) {
            showBatch<Tmercedes_xpart_import_frm>(owner, false, QString(), a.value(0).toInt() == 1);
            return true;
        });
    // Run modes: (unattended, mode name, Smart); true only when the run closed the window.
    TModuleOpeners::Register(
        QStringLiteral("Tmercedes_crm_export_frm"), [](QWidget *owner, const QVariantList &a) {
            return showBatch<Tmercedes_crm_export_frm>(owner, a.value(0).toBool(), a.value(1).toString(),
                                                       a.value(2).toInt() == 1);
        });
    TModuleOpeners::Register(
        QStringLiteral("Tmercedes_mra_export_frm"), [](QWidget *owner, const QVariantList &a) {
            return showBatch<Tmercedes_mra_export_frm>(owner, a.value(0).toBool(), a.value(1).toInt() == 1);
        });
    TModuleOpeners::Register(
        QStringLiteral("Tmercedes_go_import_retrieve_orders_frm"), [](QWidget *owner, const QVariantList &a) {
            return showBatch<Tmercedes_go_import_retrieve_orders_frm>(owner, a.value(0).toBool());
        });
    TModuleOpeners::Register(
        QStringLiteral("Tmercedes_xpart_import_frm"), [](QWidget *owner, const QVariantList &a) {
            return showBatch<Tmercedes_xpart_import_frm>(owner, a.value(0).toBool(), a.value(1).toString(),
                                                         a.value(2).toInt() == 1);
        });
}

} // namespace qiro::mercedes
