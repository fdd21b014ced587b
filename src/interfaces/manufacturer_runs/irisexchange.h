#pragma once
// The parts exchange with the importer's IRIS system: the server's jobs make the stock
// and movement files for one brand and site, the client downloads them; an order file is
// handed to the server, whose job reads it. The two lists show what the exports send.

#include "interfaces/manufacturer_runs/unattendedrun.h"

class QButtonGroup;
class QGroupBox;
class QRadioButton;
class TZDirectoryEdit;
class TZEdit;
class TZFilenameEdit;

class Tiris_export_import_frm : public TUnattendedRunForm
{
    Q_OBJECT
public:
    // operation: "Iris_export_prtstk" (stock), "Iris_export_prtlns" (movements) or none.
    Tiris_export_import_frm(QWidget *owner, bool runFlag, const QString &operation);

    TZDBLookupComboBox *dblcmb_site = nullptr, *dblcmb_brand = nullptr;
    TZEdit *eDealerCode = nullptr;
    QButtonGroup *operations = nullptr;
    QRadioButton *rbInventory = nullptr, *rbMovements = nullptr, *rbOrders = nullptr;
    QWidget *pFolders = nullptr;
    TZDirectoryEdit *deExportDir = nullptr;
    TZFilenameEdit *feImportFile = nullptr;
    QGroupBox *rgPartnerExport = nullptr;
    QRadioButton *rbPartnerName = nullptr, *rbPartnerGuid = nullptr;

    // The dealer code of the chosen site and brand.
    void FetchDealerCode();
    // Shows the fields of the chosen operation.
    void OperationClicked();

protected:
    bool ValidateRun() override;
    QString ExecuteRun() override;

private:
    bool folderPanelShown() const;
    void runForBrand(const QString &brandName, QString &result);
    QString runOperation();

    QWidget *m_exportLabel = nullptr, *m_importLabel = nullptr, *m_dealerLabel = nullptr;
};

bool ShowIrisExportImport(bool runFlag, const QString &operation);
void ShowIrisStore();
void ShowIrisStoreMove();

void RegisterIrisExchange();
