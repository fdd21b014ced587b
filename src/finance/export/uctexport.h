#pragma once
// "Definícia exportnej dávky": gathers the documents of a period into a batch on the
// server, shows each document's pre-posting and check result, exports the batch and
// writes the files of the accounting package named by "uct_export_type"; lists earlier
// exports, shows their contents again and prints a posting sheet per document.

#include "controls/zform.h"

#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;
class TDataSource;
class TZDateEdit;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;

class TUct_Export_frm : public TZForm
{
    Q_OBJECT
public:
    explicit TUct_Export_frm(QWidget *owner = nullptr);
    ~TUct_Export_frm() override;

    QTabWidget *pc = nullptr;
    QWidget *ts_def = nullptr, *ts_search = nullptr, *ts_data = nullptr, *ts_partners = nullptr;
    TZDateEdit *e_from = nullptr, *e_to = nullptr;
    QPushButton *b_interval = nullptr;
    QCheckBox *cb_invo = nullptr, *cb_intv = nullptr, *cb_cash = nullptr, *cb_stck = nullptr, *cb_comp = nullptr,
              *cb_swit = nullptr;
    QLineEdit *e_invo_prefix = nullptr, *e_intv_prefix = nullptr, *e_cash_prefix = nullptr;
    QPushButton *b_create = nullptr, *b_exported = nullptr;
    QPushButton *b_search = nullptr, *b_contents = nullptr, *b_new = nullptr;
    QLineEdit *e_file_name = nullptr, *e_cre_date = nullptr, *e_creator = nullptr, *e_cus_file_name = nullptr;
    QCheckBox *cb_payments = nullptr;
    QPushButton *b_check = nullptr, *b_export = nullptr, *b_voucher = nullptr, *b_mass_voucher = nullptr;
    TZcxGridDBTableView *tv_exports = nullptr, *tv_heads = nullptr, *tv_lines = nullptr, *tv_partners = nullptr;

    int Mode() const { return m_mode; }
    int ExportId() const { return m_exportId; }
    TZRpcClientDBQuery *Heads() const { return m_heads.get(); }
    TZRpcClientDBQuery *Lines() const { return m_lines.get(); }
    TZRpcClientDBQuery *Exports() const { return m_exports.get(); }
    TZRpcClientDBQuery *Partners() const { return m_partners.get(); }

    void SetMode(int mode);
    // Writes the files of an export for the package in use (after an export, or again).
    void WriteExportFiles(int exportId);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void CreateBatch();
    void CheckBatch();
    void ExportBatch();
    void SearchExports();
    void OpenExported();
    void LoadPrepared();
    void LoadExported(int exportId);
    void LoadPartners(int exportId);
    void HeadChanged();
    void PrintVoucher();
    void PrintAllVouchers();
    void WriteStandardFiles(int exportId, const QString &fileName, const QString &cusFileName);
    void WriteUnisoftFiles(int exportId);
    void WriteSectioned(int exportId, const QString &lineType, const QString &fileName, const QString &section);
    void WriteLineFile(int exportId, const QString &lineType, const QString &fileName);
    QString Folder(const char *parameter) const;

    std::unique_ptr<TZRpcClientDBQuery> m_heads, m_lines, m_exports, m_partners;
    std::unique_ptr<TDataSource> m_headSource, m_lineSource, m_exportSource, m_partnerSource;
    int m_mode = 1;
    int m_exportId = 0;
    bool m_loading = false;
    bool m_shown = false;
};

// Opens the window modally over the active window.
void ShowUctExport();
// Prints the posting sheet of a head ("Likvidačný list"); the mass print asks once for the
// printer with printing as the default.
void PrintUctVoucher(QWidget *owner, int headId, bool mass);
void RegisterUctExport();
