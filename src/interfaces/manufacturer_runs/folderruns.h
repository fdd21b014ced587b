#pragma once
// The runs that carry files between local folders and the server: the Suzuki CRM service
// report (a file named by the period, made by a server job and downloaded), the
// Mercedes-Benz DIMS export (downloaded) and import (every file of the import folder in
// name order, archived only when its job finished), and the Kompakt Zoll partner and
// article files copied into the excise software's folder.

#include "interfaces/manufacturer_runs/unattendedrun.h"

class QButtonGroup;
class QCheckBox;
class QRadioButton;
class TZDirectoryEdit;
class TZEdit;

namespace qiro::runs {

// "suzuki_service_crm_<site code>_<from>_<to>.csv": the dates as the edits show them, the
// date separator removed.
QString SuzukiReportFileName(const QString &siteCode, const QString &fromText, const QString &toText,
                             QChar dateSeparator);

} // namespace qiro::runs

class Tsuzuki_crm_service_report : public TUnattendedRunForm
{
    Q_OBJECT
public:
    Tsuzuki_crm_service_report(QWidget *owner, bool runFlag);

    TZDBLookupComboBox *dblcmb_site = nullptr;
    TZDirectoryEdit *deExportDir = nullptr;
    TZDateEdit *deFrom = nullptr, *deTo = nullptr;

protected:
    bool ValidateRun() override;
    QString ExecuteRun() override;
};

class Tmercedes_dims_export_import_frm : public TUnattendedRunForm
{
    Q_OBJECT
public:
    Tmercedes_dims_export_import_frm(QWidget *owner, bool runFlag);

    TZDBLookupComboBox *dblcmb_site = nullptr;
    TZEdit *eDealerCode = nullptr;
    QButtonGroup *exportTypes = nullptr;
    QRadioButton *rbInitial = nullptr, *rbDaily = nullptr, *rbSync = nullptr;
    TZDateEdit *deFromDate = nullptr;
    QWidget *pOperations = nullptr;
    QCheckBox *cbExport = nullptr, *cbImport = nullptr;
    TZDirectoryEdit *deExportDir = nullptr, *deImportDir = nullptr, *deArchiveDir = nullptr;

    // The export step: the job's file downloaded into the folder; the result text.
    QString send_process(const QString &exportFolder);
    // The import step: every file of the folder in name order; the result text.
    QString process_receive_notify(const QString &importFolder, const QString &archiveFolder);
    // One file: uploaded and read by a job; true when the job finished.
    bool receive(const QString &filePath);

protected:
    bool ValidateRun() override;
    QString ExecuteRun() override;

private:
    void saveFolders();
};

class Tkompaktzoll_params_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tkompaktzoll_params_frm(QWidget *owner = nullptr);

    QString exportFolder;
    QString lastFile;
    TZButton *btnCustomers = nullptr, *btnParts = nullptr, *btnClose = nullptr;

    // The partner (parts false) or article file written by the server and copied into
    // the export folder.
    void Export(bool parts);
};

bool ShowSuzukiCrmServiceReport(bool runFlag);
bool ShowMercedesDimsExportImport(bool runFlag);
void ShowKompaktZollParams();

void RegisterFolderRuns();
