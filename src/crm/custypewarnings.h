#pragma once
// The warnings of the partner groups a partner belongs to, as the server gives them,
// shown in one window when there are any.

#include "controls/zform.h"

#include <memory>

class QLabel;
class TDataSource;
class TZButton;
class TZcxGrid;
class TZcxGridDBTableView;
class TZRpcClientDBDataset;

class TfrmWarningMessages : public TZForm
{
    Q_OBJECT
public:
    explicit TfrmWarningMessages(QWidget *owner = nullptr);
    ~TfrmWarningMessages() override;

    QLabel *lbl_info = nullptr;
    TZcxGrid *grid_warningmessages = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZButton *b_ok = nullptr;
    std::unique_ptr<TZRpcClientDBDataset> RClientDBDataset_warningmessages;
    std::unique_ptr<TDataSource> ds;

    // Loads the server's result and lets each row grow to its text.
    void LoadWarnings(const QVariant &result);
};

// Nothing without the server's customer_type interface or without warnings.
void ShowCusTypeWarnings(QWidget *owner, int cusId);
