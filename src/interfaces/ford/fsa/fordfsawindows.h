#pragma once
// The FSA windows: the query of the recorded recall requests (filters, chosen columns,
// saved criteria), the request window that checks one VIN, and the data window of one
// recorded request with its campaigns.

#include "controls/zform.h"

#include <QStringList>

#include <memory>

class QCheckBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class TDataSource;
class TZButton;
class TZComboEdit;
class TZCurrencyEdit;
class TZDateEdit;
class TZDualListDialog;
class TZEdit;
class TZMemTable;
class TZcxGrid;
class TZcxGridDBTableView;
class Tsscload_frm;

class TfrmFordFSARequest : public TZForm
{
    Q_OBJECT
public:
    explicit TfrmFordFSARequest(QWidget *owner);
    ~TfrmFordFSARequest() override;

    QLabel *lbVIN = nullptr;
    TZComboEdit *cmbeVIN = nullptr;
    TZCurrencyEdit *cueTIMEOUT = nullptr;
    TZButton *btnRequest = nullptr, *btnClose = nullptr;
    QPlainTextEdit *mResult = nullptr;
    std::unique_ptr<TZMemTable> mdItems;

    void btnRequestClick();
};

class TfrmFordFSAData : public TZForm
{
    Q_OBJECT
public:
    explicit TfrmFordFSAData(QWidget *owner);
    ~TfrmFordFSAData() override;

    QLabel *lbVIN = nullptr;
    TZEdit *eVIN = nullptr, *eUser = nullptr, *eDate = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tvItems = nullptr;
    TZButton *btnPrint = nullptr, *btnExport = nullptr, *btnClose = nullptr;
    std::unique_ptr<TZMemTable> mdItems;
    std::unique_ptr<TDataSource> dsItems;

    void LoadRequest(int headId);
};

class TfrmFordFSASearch : public TZForm
{
    Q_OBJECT
public:
    static constexpr int FormId = 130;

    explicit TfrmFordFSASearch(QWidget *owner);
    ~TfrmFordFSASearch() override;

    QLabel *lbVIN = nullptr, *lbUser = nullptr, *lbDate = nullptr;
    TZComboEdit *cmbeVIN = nullptr, *cmbeUser = nullptr;
    TZDateEdit *deDateFrom = nullptr, *deDateTo = nullptr;
    QCheckBox *chkCellMerging = nullptr;
    QListWidget *lboxFields = nullptr;
    TZDualListDialog *dlistdiagFields = nullptr;
    TZButton *btnDate = nullptr, *btnSearch = nullptr, *btnDefineFields = nullptr, *b_sscsave = nullptr,
             *btn_feltetelek = nullptr, *b_criteria_delete = nullptr, *btnNewRequest = nullptr,
             *btnDetails = nullptr, *btnPrint = nullptr, *btnExport = nullptr, *btnClose = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tvSearch = nullptr;
    std::unique_ptr<TZMemTable> mdSearch;
    std::unique_ptr<TDataSource> dsSearch;
    int DatePreset = -1;
    QString CriteriaText;

    QStringList ChosenFields() const;
    bool search();
    void build_columns();
    void reset_fields();
    void load_criteria(Tsscload_frm *form);
    void b_sscsaveClick();
    void btn_feltetelekClick();
    void b_criteria_deleteClick();
    void btnDefineFieldsClick();
    void btnNewRequestClick();
    void btnDetailsClick();

private:
    void closeRows();
};

namespace qiro::ford {
// The query window for the right srv_func_ford_fsa or the support-level-1 group, both
// dates on the server's day and the VIN filter preset.
void OpenFordFsaSearch(QWidget *owner, const QString &vin);
void OpenFordFsaRequest(QWidget *owner, const QString &vin);
void OpenFordFsaData(QWidget *owner, int headId);
// The menu opener and the repair order's slot.
void RegisterFordFsa();
} // namespace qiro::ford
