#pragma once
// Two small windows of the workshop's reception and the vehicle papers: the wall display of
// today's open advance bookings ("Előjegyzés monitor"), and the import of the vehicles'
// electronic certificates of conformity from a folder of XML files ("eCOC import").

#include "controls/zform.h"

#include <memory>

class QPlainTextEdit;
class QPushButton;
class QTimer;
class TDataSource;
class TZcxGridDBTableView;
class TZDirectoryEdit;
class TZRpcClientDBQuery;

class Tadvbook_monitor_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tadvbook_monitor_frm(QWidget *owner = nullptr);
    ~Tadvbook_monitor_frm() override;

    TZcxGridDBTableView *grid = nullptr;
    QTimer *Timer1 = nullptr;
    TZRpcClientDBQuery *Orders() const { return m_orders.get(); }
    void Refresh();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void done(int result) override;

private:
    std::unique_ptr<TZRpcClientDBQuery> m_orders;
    std::unique_ptr<TDataSource> m_source;
};

class Tecoc_import_Form : public TZForm
{
    Q_OBJECT
public:
    explicit Tecoc_import_Form(QWidget *owner = nullptr);

    TZDirectoryEdit *edit7 = nullptr;
    QPushButton *Button1 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;

    void Start();

private:
    // False when a file stopped the run (told to the user).
    bool convert();
};

void ShowAdvbookMonitor(QWidget *owner);
void RegisterReceptionWindows();
