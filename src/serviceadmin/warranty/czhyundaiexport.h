#pragma once
// The Czech Hyundai importer's warranty claim of one repair order ("Export"): filled
// from the order's warranty job, saved as the importer's fixed-width file, sent to the
// importer through the server, or loaded back from an earlier file.

#include "controls/zform.h"
#include "serviceadmin/core/hyundaiclaim.h"

#include <QMap>

#include <memory>

class QTabWidget;
class TDataSource;
class TZButton;
class TZcxGridDBTableView;
class TZEdit;
class TZMemTable;

class Tcz_hyundai_gar_send_temp_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tcz_hyundai_gar_send_temp_frm(QWidget *owner = nullptr);
    ~Tcz_hyundai_gar_send_temp_frm() override;

    // The header controls by their names (e_vin, ce_castka, de_datum_opravy, chk_auto_z_ciziny ...).
    QWidget *Control(const QString &name) const { return m_controls.value(name); }
    TZEdit *e_file_extension = nullptr;
    QTabWidget *pc = nullptr;
    TZcxGridDBTableView *tv_parts = nullptr, *tv_labs = nullptr, *tv_naklady = nullptr, *tv_memos = nullptr;
    TZButton *b_save = nullptr, *b_send = nullptr, *b_load = nullptr, *b_clear = nullptr, *b_close = nullptr;

    TZMemTable *mem_parts() const { return m_tables[0].get(); }
    TZMemTable *mem_labs() const { return m_tables[1].get(); }
    TZMemTable *mem_naklady() const { return m_tables[2].get(); }
    TZMemTable *mem_memos() const { return m_tables[3].get(); }
    int WorkOrderId() const { return m_wkfId; }
    QString LastFile() const { return m_lastFile; }

    void ClearForm();
    void FillFromWorkOrder(int wkfId);
    // The claim as the form holds it.
    qiro::serviceadmin::TCzClaim Claim() const;
    void ShowClaim(const qiro::serviceadmin::TCzClaim &claim);
    // Save steps 1-3; the written file, empty when nothing was written.
    QString SaveToFile();
    void b_saveClick();
    void b_sendClick();
    void b_loadClick();

private:
    void showTables();

    QMap<QString, QWidget *> m_controls;
    qiro::serviceadmin::TCzClaim m_claim; // the tables' rows
    std::unique_ptr<TZMemTable> m_tables[4];
    std::unique_ptr<TDataSource> m_sources[4];
    int m_wkfId = 0;
    QString m_lastFile;
};

void ShowCzHyundaiWarrantyExport(int wkfId, QWidget *owner = nullptr);
