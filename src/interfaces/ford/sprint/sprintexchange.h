#pragma once
// Ford Sprint parts replenishment: the server's jobs make the stock (RIM DPII) and
// movement (RIM COI) files and load Ford's orders (RIM NPO); the client starts the jobs,
// carries files between its folders and the server's file store, checks an order's
// dealer code and sequence and says what it did. The external window only carries the
// files another system made. The stock and movement windows list the server's figures.

#include "controls/zform.h"
#include "interfaces/manufacturer_runs/runrowslist.h"

#include <memory>

class QButtonGroup;
class QProgressBar;
class QRadioButton;
class QTimer;
class TDataSource;
class TZButton;
class TZDBLookupComboBox;
class TZDirectoryEdit;
class TZEdit;
class TZRpcClientDBDataset;
class TZcxGrid;
class TZcxGridDBTableView;

namespace qiro::ford {

enum class TSprintKind { Inventory, Movements };

// How long a start waits before it asks again (1000 ms; tests shorten it).
int &SprintStartRetryWaitMs();

// Starts the stock or movement job (five attempts); with a folder the result file is
// downloaded there under its last name part, without one the job's log is shown. The
// text for the finish message ("Exportált állomány: ..."), empty when nothing came.
QString RunSprintExport(QWidget *owner, TSprintKind kind, const QString &folder);
// Loads the order files rim_npo*<dealer code>*.* of the folder (first fetched from the
// server's "edifact/RIMO/" when the DCDS hub is used); each loaded file goes to the
// archive folder.
QString ImportSprintPartsOrders(QWidget *owner, const QString &importFolder, const QString &archiveFolder,
                                const QString &dealerCode);
// Hands one order file to the server, checks it and loads it; the path when it was
// loaded, else empty. Without a folder (one file chosen by the user) a sequence gap is
// asked about.
QString ProcessSprintPartsOrderFile(QWidget *owner, const QString &filePath, const QString &folder);

void RegisterSprint();

} // namespace qiro::ford

class Tford_sprint_export_import_frm : public TZForm
{
    Q_OBJECT
public:
    // external: the window of the files another system makes.
    Tford_sprint_export_import_frm(QWidget *owner, bool external, bool automatic, const QString &runMode);

    TZDBLookupComboBox *dblcmb_site = nullptr;
    TZEdit *eDealerCode = nullptr;
    // Exchange: export, import, import archive; external: rim_npo, rim_coi and its
    // archive, rim_dpii and its archive.
    QList<TZDirectoryEdit *> folders;
    QButtonGroup *operations = nullptr;
    QRadioButton *rbInventory = nullptr, *rbMovements = nullptr, *rbOrders = nullptr;
    TZButton *okbtn = nullptr, *cancelbtn = nullptr;
    QProgressBar *gg = nullptr;
    QTimer *startTimer = nullptr;

    void Prepare();
    void okbtnClick();

private:
    void showEvent(QShowEvent *event) override;
    QStringList folderKeys() const;
    QString runExternal(int operation);

    bool m_external, m_automatic, m_started = false;
};

// The stock (movements false) or the movement list of the server's Sprint figures.
class Tsprint_store_frm : public TRunRowsList
{
    Q_OBJECT
public:
    Tsprint_store_frm(QWidget *owner, bool movements);

protected:
    void RowsLoaded() override;

private:
    bool m_movements;
};
