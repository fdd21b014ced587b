#pragma once
// "VOLM szolgáltatások": the mobility services of the VOLM module in priority order; a
// service is added, changed in its edit dialog, deleted at once, or moved one place up or
// down. Everything lives behind the server's VOLM interface.

#include "controls/zform.h"

#include <memory>

class TDataSource;
class TZButton;
class TZcxGrid;
class TZcxGridDBTableView;
class TZRpcClientDBDataset;

class Tvolm_mobilities_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tvolm_mobilities_frm(QWidget *owner = nullptr);
    ~Tvolm_mobilities_frm() override;

    void Load();
    void Move(bool later);
    void Add();
    void Modify();
    void Remove();
    int RowCount() const { return m_rows; }
    QString Field(const char *name) const;

    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZButton *btnFel = nullptr, *btnLe = nullptr, *btnUj = nullptr, *btnModify = nullptr, *btnTorol = nullptr,
             *btnCancel = nullptr;
    TZRpcClientDBDataset *Services() const { return m_services.get(); }

protected:
    void showEvent(QShowEvent *event) override;

private:
    int m_rows = 0;
    std::unique_ptr<TZRpcClientDBDataset> m_services;
    std::unique_ptr<TDataSource> m_source;
};

// Loads the list and shows the window modally.
void ShowVolmMobilities(QWidget *owner = nullptr);
