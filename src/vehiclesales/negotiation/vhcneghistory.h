#pragma once
// The event logs of a negotiation and of the rows of its sections: every written state of
// the record or row (or of all its versions), who changed it and when, filtered by the
// modifying user and dates. One window serves them all; what differs is the history
// table, the key columns, the select list and the grid's columns.

#include "controls/zform.h"

#include <QList>
#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;
class TZComboEdit;
class TZcxGridDBTableView;
class TZDateEdit;
class TZMemTable;
class TDataSource;

// What one event log reads and shows.
struct TVhcNegHistoryKind
{
    const char *name;
    int captionId;
    const char *caption;
    const char *table;
    const char *idColumn, *guidColumn;
    // Adds the log's columns to the select list.
    void (*selectList)(QString &list);
    struct TColumn
    {
        const char *field;
        int id;
        const char *caption;
        bool flag; // a "Y"/"N" check box
    };
    QList<TColumn> columns;
};
const TVhcNegHistoryKind &VhcNegDetailsHistoryKind();
const TVhcNegHistoryKind &VhcNegVehicleHistoryKind();
const TVhcNegHistoryKind &VhcNegCompensationHistoryKind();
const TVhcNegHistoryKind &VhcNegFinancingHistoryKind();

class TfrmVhcNegotiationDetailsHistory : public TZForm
{
    Q_OBJECT
public:
    TfrmVhcNegotiationDetailsHistory(QWidget *owner, int id, const QString &guid, bool byId,
                                     const TVhcNegHistoryKind &kind = VhcNegDetailsHistoryKind());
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
    const TVhcNegHistoryKind &m_kind;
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

// The event logs of a section row: of the row (byId) or of the row in every version by its
// guid.
class TfrmVhcNegotiationVehicleHistory : public TfrmVhcNegotiationDetailsHistory
{
    Q_OBJECT
public:
    TfrmVhcNegotiationVehicleHistory(QWidget *owner, int id, const QString &guid, bool byId);
};
class TfrmVhcNegotiationCompensationHistory : public TfrmVhcNegotiationDetailsHistory
{
    Q_OBJECT
public:
    TfrmVhcNegotiationCompensationHistory(QWidget *owner, int id, const QString &guid, bool byId);
};
class TfrmVhcNegotiationFinancingHistory : public TfrmVhcNegotiationDetailsHistory
{
    Q_OBJECT
public:
    TfrmVhcNegotiationFinancingHistory(QWidget *owner, int id, const QString &guid, bool byId);
};
void ShowVhcNegVehicleHistory(QWidget *owner, int id, const QString &guid, const QString &userName, int userId,
                              bool byId);
void ShowVhcNegCompensationHistory(QWidget *owner, int id, const QString &guid, const QString &userName, int userId,
                                   bool byId);
void ShowVhcNegFinancingHistory(QWidget *owner, int id, const QString &guid, const QString &userName, int userId,
                                bool byId);
