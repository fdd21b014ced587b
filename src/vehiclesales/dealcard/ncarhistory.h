#pragma once
// The reservation log ("Foglalás napló") and the closing log ("Lezárás napló") of one
// vehicle deal: read-only lists with print and export.

#include "controls/zform.h"

#include <functional>
#include <memory>

class QBoxLayout;

class TDataSource;
class TZButton;
class TZRpcClientDBQuery;
class TZRpcClientDBSession;
class TZcxGrid;
class TZcxGridDBTableView;

// What the two logs share: one query of the deal's rows and one grid.
class TNcarLogForm : public TZForm
{
    Q_OBJECT
public:
    TNcarLogForm(QWidget *owner, TZRpcClientDBSession *session);
    ~TNcarLogForm() override;

    TZcxGrid *gridHistory = nullptr;
    TZcxGridDBTableView *tvHistory = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> qHistory;
    std::unique_ptr<TDataSource> dsHistory;
    TZButton *btnPrint = nullptr, *btnExport = nullptr, *btnClose = nullptr;

    // Opens the rows of the deal.
    void OpenFor(const QString &basicDataId);

protected:
    void setUp(const QString &sql, const QList<QPair<QString, QString>> &columns);
};

class Tncar_reserving_history_frm : public TNcarLogForm
{
    Q_OBJECT
public:
    Tncar_reserving_history_frm(QWidget *owner, TZRpcClientDBSession *session);
};

class Tncar_closing_history_frm : public TNcarLogForm
{
    Q_OBJECT
public:
    Tncar_closing_history_frm(QWidget *owner, TZRpcClientDBSession *session);
};

void ShowNcarReservingHistory(const QString &basicDataId, TZRpcClientDBSession *session = nullptr);
void ShowNcarClosingHistory(const QString &basicDataId, TZRpcClientDBSession *session = nullptr);

// The print, export and close row of a deal log window, appended to its layout: print
// and export go through the shared grid dialog for the grid given at the click, close
// rejects the window.
void AddNcarLogButtons(TZForm *window, QBoxLayout *layout, const std::function<TZcxGrid *()> &grid,
                       const QString &printText, const QString &exportText, const QString &closeText,
                       TZButton *&print, TZButton *&exportButton, TZButton *&close);
