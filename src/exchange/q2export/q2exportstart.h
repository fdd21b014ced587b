#pragma once
// The start window of the dealer-data export ("Adatexport"): the receiving organisation,
// the kinds it takes, a date filter, the export folder, a manual start and stop, a timed
// automatic export and bank import, and the organisation's export log.

#include "controls/zform.h"
#include "exchange/core/q2kinds.h"

#include <memory>

class QLabel;
class QStackedWidget;
class QTimer;
class TDataSource;
class TZButton;
class TZCheckBox;
class TZComboBox;
class TZDateEdit;
class TZDirectoryEdit;
class TZEdit;
class TZRadioGroup;
class TZRpcClientDBQuery;
class TZSpinEdit;
class TZcxGridDBTableView;

using qiro::exchange::EQ2Kind;

class Texport_start_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Texport_start_frm(QWidget *owner = nullptr);
    ~Texport_start_frm() override;


    TZComboBox *cb_org = nullptr;
    TZRadioGroup *rg_mode = nullptr;
    QStackedWidget *pages = nullptr;
    TZCheckBox *chbAllVouchers = nullptr, *chbDateFilter = nullptr;
    TZDateEdit *deDateFrom = nullptr, *deDateTo = nullptr;
    TZButton *btnDateFilter = nullptr;
    QLabel *RecivedFilesLabel = nullptr, *ImportFileNameLabel = nullptr;
    TZComboBox *RemoteMachines = nullptr, *ComboEmail = nullptr;
    TZEdit *Port = nullptr;
    QLabel *l_connection = nullptr;
    TZButton *ZButton1 = nullptr;
    TZDirectoryEdit *deExportDirectory = nullptr;
    TZCheckBox *chk_store_path_to_inifile = nullptr;
    TZSpinEdit *ce_interval = nullptr, *Edit_MaxLogNo = nullptr;
    TZButton *btn_autoExportImport = nullptr;
    TZButton *btnExportStart = nullptr, *btnExportStop = nullptr, *btnImporttStart = nullptr, *BitBtn9 = nullptr;
    TZcxGridDBTableView *tvLog = nullptr;
    QTimer *time_timer = nullptr;

    // The box of a kind (null for none).
    TZCheckBox *KindBox(qiro::exchange::EQ2Kind kind) const;
    // The kinds whose boxes are ticked.
    qiro::exchange::TQ2VoucherTypes GetVoucherType() const;
    // The log letters of the ticked boxes.
    QString ExportWhat() const;

    void ChooseOrganization(int index);
    // The terminals of the remote page, as the kind filters them.
    void LoadTerminals(const QString &kind);
    // The page and start button of the chosen mode.
    void ApplyMode();
    void ExportStart();
    void ExportStop();
    void BankImport();
    void ToggleAutoExport();
    void TimerTick();
    void MaxLogChanged();
    void RefreshLog();

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct TKind;
    void KindClicked(TZCheckBox *box);
    void SetKindsChecked(bool state);
    void UpdateDateFilter();
    void WriteExportLog(const QString &message);
    void Progress(const QString &command, const QString &data, const QString &fileName);
    void SetRunning(bool running);
    QVariant OrgValue(const QString &column) const;
    bool FolderOk();

    std::unique_ptr<TZRpcClientDBQuery> m_orgs, m_log;
    std::unique_ptr<TDataSource> m_logSource;
    QList<std::pair<qiro::exchange::EQ2Kind, TZCheckBox *>> m_boxes;
    TZCheckBox *cbnoninvstoremoves = nullptr;
    bool m_stop = false;
    bool m_autoGuard = false;
    bool m_programClick = false;
    bool m_shown = false;
    int m_counter = 0;
    int m_preset = 6;
};

// The window from the menu, for users with "exporting".
bool ShowQ2ExportStart(QWidget *owner);
void RegisterQ2ExportStart();
