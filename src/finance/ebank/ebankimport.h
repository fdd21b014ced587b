#pragma once
// The electronic statements of one own account ("Elektronikus bank kivonatok"): listed by
// how far the statement entry has taken them (imported, prepared, written, or booked by
// hand under the same serial), prepared into the entry's temporary tables or taken back,
// deleted while only imported, handed to the entry window, shown in detail; with the run
// log of the account's imports and the fixed remittance texts with their booking titles.

#include "controls/zform.h"

#include <QDateTime>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TDataSource;
class TZRpcClientDBDataset;
class TZcxGrid;
class TZcxGridDBTableView;
class TbankForm;

class Tebank_import_frm : public TZForm
{
    Q_OBJECT
public:
    // `entry`: the statement entry window that hosts the list (none when shown alone).
    Tebank_import_frm(QWidget *owner, TbankForm *entry);
    ~Tebank_import_frm() override;

    // The bank chosen when the window shows (0: none unless there is only one).
    int PresetBankId = 0;
    // Filled by "&Kiválaszt".
    QString ResultSerial;
    QDateTime ResultDate;
    int ResultHeadId = 0;

    QString LogFileName() const { return m_logFile; }
    // The log file of an account's folder imports: the temporary folder + the account
    // number with "/" as "_" + ".log".
    static QString LogFileNameOf(const QString &accountNumber);
    // The open-file dialog of the statement spreadsheets (owner, title, folder, filter); empty when cancelled.
    static std::function<QString(QWidget *, const QString &, const QString &, const QString &)> &ChooseStatementFile();

    // The bank set as the window shows (the preset, or the only one), its list refreshed.
    void ShowBank();
    void RefreshList();
    void StartImport();
    void PrepareStatement();
    void UnprepareStatement();
    void DeleteStatement();
    void SelectStatement();
    void ShowDetail();
    void ReloadLog();
    void ClearLog();
    void OpenFixedTexts();
    void NewFixedText();
    void ModifyFixedText();
    void DeleteFixedText();

    TZRpcClientDBDataset *q_statements() const { return m_rows.get(); }
    TZRpcClientDBDataset *Qry_const_jogc() const { return m_fixed.get(); }

    QComboBox *bankComboBox = nullptr;
    QLineEdit *e_ebank_import_format = nullptr, *e_ebank_import_dir = nullptr;
    QCheckBox *chk_show_in_temp = nullptr, *chk_show_ = nullptr, *chk_prepare_after = nullptr;
    QPushButton *btn_import = nullptr, *btn_prepare = nullptr, *btn_unprepare = nullptr, *btn_delete = nullptr,
                *btn_select = nullptr, *btn_detail = nullptr, *btn_exit = nullptr, *btn_log_clear = nullptr,
                *btn_log_exit = nullptr, *btn_fix_new = nullptr, *btn_fix_modify = nullptr, *btn_fix_delete = nullptr,
                *btn_fix_exit = nullptr;
    QLabel *l_log = nullptr;
    QPlainTextEdit *RichEditErr = nullptr;
    QTabWidget *tabs = nullptr;
    QWidget *ts_statements = nullptr, *ts_log = nullptr, *ts_fixed = nullptr;
    TZcxGridDBTableView *cxGrid1DBTableView1 = nullptr, *fixedView = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void bankChanged();
    void rowChanged();
    int currentInt(const char *field) const;

    std::unique_ptr<TZRpcClientDBDataset> m_rows, m_fixed;
    std::unique_ptr<TDataSource> m_rowSource, m_fixedSource;
    TZcxGrid *m_grid = nullptr, *m_fixedGrid = nullptr;
    TbankForm *m_entry = nullptr;
    QString m_logFile;
    bool m_suppress = false;
};
