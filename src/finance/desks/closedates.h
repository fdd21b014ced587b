#pragma once
// "Zárás dátumok" (`Tclosedate_frm`): the date up to which each kind of the books is closed,
// who set it and when, and the history of one kind's changes. The dates are set in the
// central accounting; this window only shows them.

#include "controls/zform.h"

#include <memory>

class QLabel;
class QPushButton;
class TDataSource;
class TZRpcClientDBDataset;
class TZcxGrid;
class TZcxGridDBTableView;

class Tclosedate_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tclosedate_frm(QWidget *owner);
    ~Tclosedate_frm() override;

    TZcxGridDBTableView *tv = nullptr;
    QPushButton *b_log = nullptr, *b_list = nullptr, *b_back = nullptr, *b_exit = nullptr;
    QLabel *lbl_central = nullptr;
    // The kind of the focused row of the close-date list.
    int currentType = 0;

    // Loads the close dates; the error shown and the grid kept when the server fails.
    void LoadList();
    void b_logClick();
    void b_backClick();
    void b_listClick();
    bool ShowsHistory() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void rowChanged();
    std::unique_ptr<TZRpcClientDBDataset> m_list, m_history;
    std::unique_ptr<TDataSource> m_source;
    TZcxGrid *m_grid = nullptr;
    bool m_loaded = false;
};

// Opens the window for a user with "close_dates_view" or "close_dates"; a user with neither
// is told of each missing right.
void ShowCloseDates(QWidget *owner);
void RegisterCloseDates();
