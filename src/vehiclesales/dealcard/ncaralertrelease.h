#pragma once
// "Lejárt határidejű tervezett átadások": the new-vehicle deals whose planned hand-over
// date has passed, for one salesman or all; a row opens its deal card.

#include "controls/zform.h"

#include <memory>

class TDataSource;
class TZButton;
class TZComboEdit;
class TZRpcClientDBDataset;
class TZRpcClientDBSession;
class TZcxGrid;
class TZcxGridDBTableView;

class Tncar_alert_expected_release_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tncar_alert_expected_release_frm(QWidget *owner, TZRpcClientDBSession *session = nullptr);
    ~Tncar_alert_expected_release_frm() override;

    TZComboEdit *cmbeUser = nullptr;
    TZButton *btnSearch = nullptr, *btnPrint = nullptr, *btnExport = nullptr, *btnShow = nullptr, *btnClose = nullptr;
    TZcxGrid *cxGrid = nullptr;
    TZcxGridDBTableView *cxGridDBTView = nullptr;
    std::unique_ptr<TZRpcClientDBDataset> qGrid;
    std::unique_ptr<TDataSource> dsGrid;

    // Shows the salesman of the filter (0: none).
    void SetUser(int userId);
    void LoadList();
    void cmbeUserButtonClick();
    void btnShowClick();

private:
    TZRpcClientDBSession *m_session = nullptr;
    bool m_choosing = false;
};

// The list for the user (the logged-in user for 0, every salesman for a negative id),
// modal; the button that opens a card is hidden when asked.
void ShowOverdueHandOvers(int userId, bool hideShowButton, TZRpcClientDBSession *session = nullptr);
// The number of rows the list would show for the user, read as the list reads it.
int CountOverdueHandOvers(int userId, TZRpcClientDBSession *session = nullptr);
