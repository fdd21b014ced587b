#pragma once
// "Használt gépkocsi lehetséges felszereltsége": the catalogue items a used vehicle does
// not have yet, added to its equipment list in one step.

#include "controls/zform.h"

#include <memory>

class TDataSet;
class TDataSource;
class TZButton;
class TZcxGrid;
class TZcxGridDBTableView;
class TZRpcClientDBQuery;

class TfrmUcarOptionsSelect : public TZForm
{
    Q_OBJECT
public:
    // The caller's equipment list (its query and, when shown, its grid view) follows the
    // additions.
    TfrmUcarOptionsSelect(QWidget *owner, const QString &basicDataId, TDataSet *equipment,
                          TZcxGridDBTableView *equipmentView = nullptr);
    ~TfrmUcarOptionsSelect() override;

    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tvOptions = nullptr;
    TZButton *btnAdd = nullptr, *btnNew = nullptr, *btnClose = nullptr;

    // The available items read again, the caller's list with them.
    void Refresh();
    // Adds the selected items (the focused one without a selection) to the vehicle.
    void btnAddClick();
    // The catalogue in choose mode; a chosen item becomes the current available one.
    void btnNewClick();

private:
    QString m_basicDataId;
    TDataSet *m_equipment;
    TZcxGridDBTableView *m_equipmentView;
    std::unique_ptr<TZRpcClientDBQuery> m_available;
    std::unique_ptr<TDataSource> m_source;
};

void PickUcarOptions(QWidget *owner, const QString &basicDataId, TDataSet *equipment, QWidget *equipmentView);
