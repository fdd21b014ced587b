#pragma once
// The event log of a negotiation: every written state of the record (or of all its
// versions), who changed it and when, filtered by the modifying user and dates.

#include "controls/zform.h"

#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;
class TZComboEdit;
class TZcxGridDBTableView;
class TZDateEdit;
class TZMemTable;
class TDataSource;

class TfrmVhcNegotiationDetailsHistory : public TZForm
{
    Q_OBJECT
public:
    TfrmVhcNegotiationDetailsHistory(QWidget *owner, int id, const QString &guid, bool byId);
    ~TfrmVhcNegotiationDetailsHistory() override;
    void RunHistorySearch();
    void btnModifyDateClick();
    QString FilterSummary() const { return m_summary; }

    TZComboEdit *cmbeUser;
    TZDateEdit *deModifyDateFrom, *deModifyDateTo;
    QLabel *lbUser, *lbModifyDate;
    QPushButton *btnSearch, *btnModifyDate, *btnPrint, *btnExport, *btnClose;
    QCheckBox *chkCellMerging;
    // The grid's table view (the window prints and exports it).
    TZcxGridDBTableView *tvSearch;
    TZMemTable *mdSearch;

protected:
    void showEvent(QShowEvent *event) override;

private:
    int m_id;
    QString m_guid;
    bool m_byId;
    bool m_searched = false;
    QString m_summary;
    TDataSource *m_source;
};

// The event log of the record: of the version (byId) or of all versions by the guid; a
// user id other than 0 fixes the user filter.
void ShowVhcNegotiationDetailsHistory(QWidget *owner, int id, const QString &guid, const QString &userName,
                                      int userId, bool byId);
