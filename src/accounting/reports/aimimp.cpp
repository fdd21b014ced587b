/*
 * Writes a report's labels out as two text files, one with their names and one with their values.
 * Both writers take the same path: the default path is built from system parameters, the modal
 * dialog lets the user change it and looks up the own site's AIM code, the labels are queried, the
 * lines are collected in memory, and the file is written in one go. A cancelled dialog or a
 * missing AIM code ends the export before anything is queried or written. The progress display
 * runs from after the dialog until the file is written.
 */
#include "accounting/reports/aimimp.h"

#include "accounting/core/repdefinition.h"
#include "accounting/data/kmdatamodule.h"
#include "accounting/dialogs/kmdialogparts.h"
#include "accounting/reports/repeditdatam.h"
#include "accounting/reports/repwidgets.h"

#include "base/clock.h"
#include "base/cp1250.h"
#include "base/exception.h"
#include "base/formatsettings.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zmessagedlg.h"
#include "rpc/rpcdataset.h"
#include "shell/sharedprogress.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

// The own company's site and its AIM code.
QString ownAimCode()
{
    // Each missing link gives an empty string: no data module, no company query, no site on the
    // company record, or a site that isn't in the lookup. The dialog treats them all alike, as a
    // missing AIM code.
    TKMDataModule *km = TKMDataModule::Ensure();
    TZRpcClientDBQuery *own = km ? km->qryCegadatok() : nullptr;
    if (!own)
        return QString();
    if (!own->Active())
        own->Open();
    const QString site = RepFieldText(own, "TELEPHELY").trimmed();
    TZRpcClientDBQuery *sites = km->OpenLookup(QStringLiteral("qryTelephely"));
    // Locate also moves the lookup to the site's record, and the AIM code below is read from that
    // record.
    if (!sites || site.isEmpty() || !sites->Locate(QStringLiteral("TELEPHELY"), site, {}))
        return QString();
    return RepFieldText(sites, "AIM_KOD").trimmed();
}

// The computed labels that have an item of their own, with their row's longest text.
std::unique_ptr<TZRpcClientDBQuery> aimLabels(const QString &reportId)
{
    TKMDataModule *km = TKMDataModule::Ensure();
    auto q = KMMakeQuery(
        km ? km->Session() : nullptr,
        {QStringLiteral("select distinct c.k_bm98_cimke_id, c.k_bm98_sor_id, c.label_type, c.sorrend, c.box_azonosito,"),
         QStringLiteral("  (select max(t.cimke_szoveg) from k_bm98_riport_cimke t where t.k_bm98_sor_id = c.k_bm98_sor_id "
                        "and t.label_type = 'C' and length(t.cimke_szoveg) = (select max(length(x.cimke_szoveg)) from "
                        "k_bm98_riport_cimke x where x.k_bm98_sor_id = c.k_bm98_sor_id)) cimke_szoveg"),
         QStringLiteral("from k_bm98_riport_cimke c where rtrim(c.k_bm98fej_id) = rtrim(:pfej_id) and c.label_type = 'N'"),
         QStringLiteral("  and exists (select 1 from k_bm98_riport_new n where n.k_bm98_cimke_id = c.k_bm98_cimke_id and "
                        "n.adat_tipus <> 'G')"),
         QStringLiteral("order by c.box_azonosito")});
    // The id is bound as a trimmed string and the statement applies rtrim to both sides, so ids
    // padded with trailing blanks still match.
    qiro::Param *p = q->ParamByName(QStringLiteral("pfej_id"));
    p->dataType = ftString;
    p->value = reportId.trimmed();
    q->Open();
    return q;
}

void writeLines(const QString &path, const QStringList &lines)
{
    // Opened without the Text flag, so the CR LF added to each line reaches the disk unchanged on
    // every platform. Truncate replaces an earlier export. QFile doesn't create folders, so a
    // missing target folder ends in the exception below.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Exception(QStringLiteral("%1: %2").arg(path, file.errorString()));
    for (const QString &line : lines)
        if (file.write(UnicodeToCp1250(line) + "\r\n") < 0)
            throw Exception(QStringLiteral("%1: %2").arg(path, file.errorString()));
}

QString aimPath(const QString &name)
{
    // The folder parameter may come with or without its final slash: "/data/aim" and "/data/aim/"
    // both give "/data/aim/aimnev.aim".
    QString dir = GetAimFileDir();
    if (!dir.endsWith(u'/'))
        dir += u'/';
    return dir + name;
}

} // namespace

Tfrmaim_import::Tfrmaim_import(QWidget *parent) : TZForm(parent, Qt::Dialog)
{
    SetName(QStringLiteral("frmaim_import"));
    setWindowTitle(QStringLiteral("Könyvelési adatok importja."));
    auto *outer = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Import &file:"), this), 0, 0);
    edFile = new QLineEdit(this);
    edFile->setObjectName(QStringLiteral("edFile"));
    edFile->setMinimumWidth(380);
    grid->addWidget(edFile, 0, 1);
    btnTallo = KMMakeButton(this, "btnTallo", 0, "---");
    grid->addWidget(btnTallo, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("T&elep"), this), 1, 0);
    cmbTelep = new QComboBox(this);
    cmbTelep->setObjectName(QStringLiteral("cmbTelep"));
    if (TKMDataModule *km = TKMDataModule::Ensure())
        if (TZRpcClientDBQuery *sites = km->OpenLookup(QStringLiteral("qryTelephely")))
            for (sites->First(); !sites->Eof(); sites->Next())
                cmbTelep->addItem(RepFieldText(sites, "NEV"), RepFieldText(sites, "TELEPHELY").trimmed());
    grid->addWidget(cmbTelep, 1, 1);
    outer->addLayout(grid);
    TZButton *ok = nullptr, *cancel = nullptr;
    RepOkCancelRow(this, outer, ok, cancel);
    btnRendben = ok;
    btnMegsem = cancel;
    btnRendben->setText(QStringLiteral("&Rendben"));
    connect(btnRendben, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { btnRendbenClick(); }); });
    connect(btnMegsem, &QAbstractButton::clicked, this, &QDialog::reject);
}

// Decides whether the export may go on. An empty code rejects the dialog, which ChooseAimTarget
// reports as false, so neither file is written without a code.
void Tfrmaim_import::btnRendbenClick()
{
    // The code is always the own company's site's, whatever the combo shows.
    m_aimCode = ownAimCode();
    if (m_aimCode.isEmpty()) {
        AppMessageDlgByID(9200001, mtError, mbOK, QStringLiteral("A telephely törzsben nincs AIM kód!"));
        reject();
        return;
    }
    accept();
}

// The folder comes from the system parameter, cut to 255 characters, or else lies under the user's
// documents folder.
QString GetAimFileDir()
{
    const QString dir = KMGetSysParamStr(QStringLiteral("aim_file_dir")).trimmed();
    if (!dir.isEmpty())
        return dir.left(255);
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/aim/dms/");
}

QString GetAimNamesFileName()
{
    const QString name = KMGetSysParamStr(QStringLiteral("aim_file_name")).trimmed();
    return name.isEmpty() ? QStringLiteral("aimnev.aim") : name;
}

QString GetAimValuesFileName()
{
    const QString name = KMGetSysParamStr(QStringLiteral("aim_file_value")).trimmed();
    return name.isEmpty() ? QStringLiteral("aimertek.aim") : name;
}

// path works both ways: it fills the edit field as the proposal and returns the trimmed text the
// user confirmed. On cancel, path and aimCode are left as they were.
bool ChooseAimTarget(QString &path, QString &aimCode)
{
    Tfrmaim_import dialog(QApplication::activeWindow());
    dialog.edFile->setText(path);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    path = dialog.edFile->text().trimmed();
    aimCode = dialog.AimCode();
    return true;
}

void WriteAimNamesFile(const QString &reportId)
{
    QString path = aimPath(GetAimNamesFileName()), aimCode;
    // The names file doesn't contain the AIM code, but the shared dialog still requires one, so
    // this export also stops when the own site has none.
    if (!ChooseAimTarget(path, aimCode))
        return;
    auto q = aimLabels(reportId);
    // The maximum is at least 1, so a report without labels doesn't start the progress display
    // with an empty range.
    HomeroShow(1, qMax(1, q->RecordCount()), 1, 1, GetLangText(9200329, QStringLiteral("Lista")),
               GetLangText(9200330, QStringLiteral("AMI")), GetLangText(9200304, QStringLiteral("Kis türelmet!")));
    QStringList lines{RepAimNamesHeader()};
    QString lastRow;
    int running = 0;
    for (q->First(); !q->Eof(); q->Next()) {
        const QString text = RepFieldText(q.get(), "CIMKE_SZOVEG");
        if (text.isEmpty())
            continue;
        const QString row = RepFieldText(q.get(), "K_BM98_SOR_ID").trimmed();
        // Numbers the labels of one data row: rows 7, 7, 8 give 1, 2, 1. The count restarts
        // whenever the row differs from the one before, so it depends on the query's order. Labels
        // without text are skipped before this point and use up no number.
        running = row == lastRow ? running + 1 : 1;
        lastRow = row;
        HomeroStepSecond(QString());
        lines << RepAimNameLine(RepFieldText(q.get(), "BOX_AZONOSITO"), text, running);
    }
    writeLines(path, lines);
    HomeroClose();
}

void WriteAimValuesFile(const QString &reportId, const QString &screenId)
{
    QString path = aimPath(GetAimValuesFileName()), aimCode;
    if (!ChooseAimTarget(path, aimCode))
        return;
    TDMRepedit *m = TDMRepedit::Ensure();
    // The fallback to today is stored in the module rather than in a local variable, so the header
    // and the trailer get the same date, and it stays set there after the export.
    if (!m->periodTo.isValid())
        m->periodTo = qiro::ClockToday();
    auto q = aimLabels(reportId);
    HomeroShow(1, qMax(1, q->RecordCount()), 1, 1, GetLangText(9200329, QStringLiteral("Lista")),
               GetLangText(9200330, QStringLiteral("AMI")), GetLangText(9200304, QStringLiteral("Kis türelmet!")));
    QStringList lines{RepAimValuesHeader(aimCode, m->periodTo, TFormatSettings::Current().DecimalSeparator)};
    for (q->First(); !q->Eof(); q->Next()) {
        // The same rule as in the names file, so both files cover the same labels.
        if (RepFieldText(q.get(), "CIMKE_SZOVEG").isEmpty())
            continue;
        HomeroStepSecond(QString());
        lines << RepAimValueLine(RepFieldText(q.get(), "BOX_AZONOSITO"),
                                 m->GetLabelValueText(RepFieldText(q.get(), "K_BM98_CIMKE_ID"), u' ', screenId));
    }
    lines << RepAimValuesTrailer(aimCode, m->periodTo);
    // The file is opened only after all values have been computed, so an error in one of them
    // leaves an earlier export untouched.
    writeLines(path, lines);
    HomeroClose();
}
