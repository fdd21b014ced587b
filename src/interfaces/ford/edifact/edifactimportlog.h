#pragma once
// The versions of the manufacturer's master-data files imported into the dealer
// database: file type, file date, import date and, for parts price files, whether and
// when the version was finalised. A version record can be deleted.

#include "controls/zform.h"

#include <memory>

class TDataSource;
class TZButton;
class TZCheckBox;
class TZDateEdit;
class TZRpcClientDBQuery;
class TZcxGrid;
class TZcxGridDBTableView;

class Tedifact_importlog_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tedifact_importlog_frm(QWidget *owner);
    ~Tedifact_importlog_frm() override;

    TZCheckBox *cb_partsfull = nullptr, *cb_partsamd = nullptr, *cb_lon = nullptr, *cb_fcj = nullptr,
               *cb_vista = nullptr, *cb_billingdata = nullptr, *cb_vehicle_billing_data = nullptr;
    TZDateEdit *deImportDateFrom = nullptr, *deImportDateTo = nullptr, *deFileDateFrom = nullptr,
               *deFileDateTo = nullptr;
    TZButton *bImportDates = nullptr, *bFileDates = nullptr, *bSearch = nullptr, *bDelete = nullptr,
             *bClose = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> qryEdifactImportHistory;
    std::unique_ptr<TDataSource> dsEdifactImportHistory;

    void bSearchClick();
    void bDeleteClick();

private:
    QList<std::pair<TZCheckBox *, QString>> typeBoxes() const;
};

void ShowEdifactImportLog();
