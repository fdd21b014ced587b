#pragma once
// The two OWS imports: the server fetches the warranty claims' status (or the claims the
// manufacturer paid) from the manufacturer's service for each chosen site; the window
// reports each site's failure, or the success, and in a run mode closes the program after
// a countdown when every site succeeded.

#include "controls/zform.h"

class TZButton;
class TZCheckBox;
class TZDBCheckComboBox;
class TZDateIntervalEdit;
class QLabel;
class QTimer;

class Tford_ows_import_frm : public TZForm
{
    Q_OBJECT
public:
    enum class Kind
    {
        Status,
        StatusList,
        Reconciliation
    };
    Tford_ows_import_frm(QWidget *owner, Kind kind, bool automatic);

    TZDateIntervalEdit *datefromto = nullptr;
    QLabel *lb_period = nullptr, *lb_site = nullptr;
    TZDBCheckComboBox *dbc_site = nullptr;
    TZCheckBox *chk_all_site = nullptr;
    TZButton *btn_Ok = nullptr, *btn_Cancel = nullptr;
    QTimer *startTimer = nullptr;

    void btn_OkClick();
    void chk_all_siteClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // One site's call; false when it failed by its reply. An exception ends the run.
    bool importSite(int siteId, const QString &siteName);
    void finished();

    Kind m_kind;
    bool m_automatic;
    bool m_shown = false;
};

// The status import (menu and run mode); true when it closed with OK.
bool OpenOwsStatusImport(bool automatic, bool withPeriod);
bool OpenOwsReconciliation(bool automatic);

// Whole days from the start to the end of a period, truncated.
int OwsPeriodDays(const QDateTime &from, const QDateTime &to);
