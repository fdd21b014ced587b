#pragma once
// The eDIX export: the Ford parts in free stock of one stock type (current, slow-moving
// or scrap by their last supply or sale, or by their HOSPICE statistic code), listed and
// written as a comma-separated file for the manufacturer's parts exchange.

#include "controls/zform.h"

#include <QList>

#include <memory>

class QCheckBox;
class QGroupBox;
class QListWidget;
class QRadioButton;
class TDataSource;
class TZButton;
class TZDateEdit;
class TZMemTable;
class TZcxGrid;
class TZcxGridDBTableView;
class Tsscload_frm;

class Tford_edix_frm : public TZForm
{
    Q_OBJECT
public:
    static constexpr int FormId = 120;

    explicit Tford_edix_frm(QWidget *owner);
    ~Tford_edix_frm() override;

    QRadioButton *rbCurrent = nullptr, *rbSlow = nullptr, *rbScrap = nullptr;
    QCheckBox *cbSupply = nullptr, *cbSale = nullptr;
    QGroupBox *gbSupply = nullptr, *gbSale = nullptr;
    TZDateEdit *deLastSupplyDate = nullptr, *deLastSaleDate = nullptr;
    QListWidget *lbSupplyTypes = nullptr, *lbSaleTypes = nullptr;
    TZButton *bSearch = nullptr, *bPrint = nullptr, *bExport = nullptr, *bClear = nullptr, *bSave = nullptr,
             *bLoad = nullptr, *bClose = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    std::unique_ptr<TZMemTable> mdParts;
    std::unique_ptr<TDataSource> dsParts;
    bool Loading = true;

    bool Search();
    // The file of the shown rows; true when written.
    bool WriteFile(const QString &path);
    QString DefaultFileName() const;
    void ClearCriteria();
    void LoadCriteria(Tsscload_frm *form);
    void SaveCriteria();

private:
    void FillTypes(QListWidget *list, const QList<int> &offered, const QList<int> &chosen);
    void SupplyClicked();
    void SaleClicked();
    void Export();
};

namespace qiro::ford {
// Seven movement-type ids: the chosen ones in list order, then zeros.
QList<int> EdixMoveTypeIds(const QList<int> &chosen);
void ShowEdixExport();
void RegisterEdixExport();
} // namespace qiro::ford
