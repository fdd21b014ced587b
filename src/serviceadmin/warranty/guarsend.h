#pragma once
// Warranty package sending ("Garanciális javítások"): the warranty vouchers of the
// site's repair orders of the session's make, filtered by repair-order number, VIN,
// closing date and sent state; the selected vouchers become one package on the server.
// In a Mercedes-Benz installation the package is also written as the manufacturer's
// claim file into the export folder, and the file of a package sent earlier can be
// written again. One user at a time: the window opens under the record lock "GWE" / 1.

#include "controls/zform.h"

#include <memory>

class QLabel;
class TDataSource;
class TZButton;
class TZCheckBox;
class TZcxGrid;
class TZcxGridDBTableView;
class TZDateIntervalEdit;
class TZDirectoryEdit;
class TZEdit;
class TZRadioGroup;
class TZRpcClientDBQuery;

class Tguar_send_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tguar_send_frm(QWidget *owner = nullptr);
    ~Tguar_send_frm() override;

    TZEdit *eRoNumber = nullptr, *eVin = nullptr;
    TZDateIntervalEdit *dates = nullptr;
    TZRadioGroup *grgp_exported = nullptr;
    TZButton *btn_search = nullptr;
    QLabel *lb_export_dir = nullptr;
    TZDirectoryEdit *deExportFileDir = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZButton *btn_close = nullptr, *btn_list = nullptr, *btn_workform = nullptr, *btn_export_to_gwe = nullptr,
             *b_resend = nullptr;
    TZCheckBox *chk_allitem = nullptr;

    TZRpcClientDBQuery *q_grid() const { return m_grid.get(); }
    // The brand shown in the main window is a Mercedes-Benz make.
    bool MercedesMode() const { return m_mercedes; }
    void btn_searchClick();
    void btn_export_to_gweClick();
    void b_resendClick();
    // Writes the claim file of the package into the export folder; false after a message.
    bool WriteClaimFile(int packageId);

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void criteriaChanged();
    void rowChanged();

    std::unique_ptr<TZRpcClientDBQuery> m_grid;
    std::unique_ptr<TDataSource> m_source;
    int m_wkfId = 0;
    bool m_refreshing = false, m_mercedes = false, m_shown = false;
};

// Opens the window under the lock (the caption from the menu item when given).
void ShowWarrantyPackages(QWidget *owner, const QString &caption);
