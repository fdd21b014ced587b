#pragma once
// The importer's warranty administration "Garančné opravy": the dealers' claims searched
// by 18 filters, opened in the claim window, handed to OWS; the warranty code lists with
// the items of a recall code, the named date intervals of the search, and the parts
// liquidation report. The Ford payment figures and the code maintenance are the GWE
// administrator's.

#include "controls/zform.h"

#include <memory>

class QComboBox;
class QLabel;
class TDataSource;
class TZButton;
class TZDBCheckComboBox;
class TZDateEdit;
class TZEdit;
class TZRpcClientDBDataset;
class TZcxGrid;
class TZcxGridDBTableView;

class TIMP_GWE_frm : public TZForm
{
    Q_OBJECT
public:
    explicit TIMP_GWE_frm(QWidget *owner);
    ~TIMP_GWE_frm() override;

    QComboBox *lcb_SubDealer = nullptr, *lcb_fordstatus = nullptr;
    TZEdit *e_RONumber = nullptr, *e_VIN = nullptr, *e_repair_number = nullptr;
    TZDBCheckComboBox *ccb_VISIT_STATE = nullptr, *ccb_advisor = nullptr;
    // Sent to importer, sent to Ford, closed, create date, Ford pay, payments interval.
    TZDateEdit *from[6] = {}, *to[6] = {};
    QWidget *fordPayFilter = nullptr, *exportPanel = nullptr;
    TZButton *btn_search = nullptr, *btn_new = nullptr, *btn_modify = nullptr, *btn_view = nullptr,
             *btn_codes = nullptr, *btn_article = nullptr, *btn_print = nullptr, *btn_close = nullptr,
             *ZBitBtn1 = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    std::unique_ptr<TDataSource> ds_wkf_search, ds_states, ds_advisors;
    bool admin = false;

    void Search();
    // Opens the current claim (0/0 for a new one) and searches again, on the repair it returns.
    void OpenClaim(bool current, bool viewOnly);
    void CopyToOws();
    // The current row's repair detail and visit; 0 without a list.
    int CurrentRepair() const;
    int CurrentVisit() const;
};

class TIMP_GWE_interval_frm : public TZForm
{
    Q_OBJECT
public:
    TIMP_GWE_interval_frm(QWidget *owner, bool mayEdit);
    ~TIMP_GWE_interval_frm() override;

    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    std::unique_ptr<TDataSource> ds;
    TZButton *btn_ok = nullptr, *btn_new = nullptr, *btn_modify = nullptr, *btn_delete = nullptr,
             *btn_cancel = nullptr;
    QDate chosenFrom, chosenTo;

    void Reload();
    void EditCurrent(bool isNew);
    void DeleteCurrent();
};

class TIMP_GWE_codes_edit_frm : public TZForm
{
    Q_OBJECT
public:
    explicit TIMP_GWE_codes_edit_frm(QWidget *owner);
    ~TIMP_GWE_codes_edit_frm() override;

    QComboBox *lcb_CODE_TYPE = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    std::unique_ptr<TZRpcClientDBDataset> codes;
    std::unique_ptr<TDataSource> ds;
    TZButton *btn_new = nullptr, *btn_modify = nullptr, *btn_delete = nullptr, *btn_items = nullptr,
             *btn_close = nullptr;

    int CodeType() const;
    void Reload(const QString &code = QString());
    void UpdateButtons();
};

class TIMP_GWE_article_report_frm : public TZForm
{
    Q_OBJECT
public:
    explicit TIMP_GWE_article_report_frm(QWidget *owner);
    ~TIMP_GWE_article_report_frm() override;

    TZDateEdit *de_from = nullptr, *de_to = nullptr;
    TZButton *btn_search = nullptr, *btn_close = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    std::unique_ptr<TDataSource> ds;

    void UpdateSearch();
    void Search();
};

// "Garanciók" and the run mode connect_gar.
void OpenImporterWarrantyList();
// The interval chooser; true with the chosen interval's dates in from and to.
bool ChooseGweInterval(TZDateEdit *from, TZDateEdit *to, bool mayEdit);
bool EditGweInterval(int intervalId, const QString &name, const QDate &from, const QDate &to);
void ShowGweCodes();
bool EditGweCode(int codeId, int codeType, QString &code, const QString &operationCode, const QString &name);
void ShowGweRecallItems(int recallCodeId);
bool EditGweRecallItem(int itemId, int recallCodeId, const QString &type, QString &code, double quantity);
void ShowGweArticleReport();
