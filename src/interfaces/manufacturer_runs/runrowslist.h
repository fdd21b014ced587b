#pragma once
// The list of the rows an export would send: the rows are asked for once the window
// stands (a hidden "Ok" button), the grid takes the focus, "Export" opens the export
// window, "Close" closes the list.

#include "controls/zform.h"
#include "masterdata/register/masterregister.h"

#include <QVariant>

#include <functional>
#include <memory>

class TDataSource;
class TZButton;
class TZRpcClientDBDataset;
class TZcxGrid;
class TZcxGridDBTableView;

class TRunRowsList : public TZForm
{
    Q_OBJECT
public:
    // load answers the server's rows (a list-call answer with "data", or a row table).
    TRunRowsList(QWidget *owner, const QString &name, const QString &caption,
                 const QList<qiro::masterdata::TRegisterColumn> &columns, std::function<QVariant()> load,
                 std::function<void(QWidget *)> exportRun);
    ~TRunRowsList() override;

    TZButton *bOk = nullptr, *bExport = nullptr, *bClose = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    std::unique_ptr<TZRpcClientDBDataset> rows;
    std::unique_ptr<TDataSource> dsRows;

    void Search();

protected:
    // After the rows came (the list's own checks of them).
    virtual void RowsLoaded() {}
    void showEvent(QShowEvent *event) override;

private:
    std::function<QVariant()> m_load;
    bool m_shown = false;
};
