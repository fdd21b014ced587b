#pragma once
// The windows over a negotiation's versions: the version list the editor switches
// versions from, and the report prints of the record.

#include "controls/zform.h"
#include "vehiclesales/common/vhcrecordreports.h"

#include <QString>

class QPushButton;
class TZDBGrid;

class TfrmVhcNegotiationRevisionHistory : public TZForm
{
    Q_OBJECT
public:
    TfrmVhcNegotiationRevisionHistory(QWidget *owner, int revisionId, const QString &guid);
    void btnSelectClick();

    TZDBGrid *gridSearch;
    QPushButton *btnPrint, *btnExport, *btnSelect, *btnClose;

private:
    int m_revisionId;
    QString m_guid;
};

// The report prints of a negotiation: the templates of type 4 of the office package in
// use, and the documents printed for the negotiation (all its versions, or only this one).
class TfrmVhcNegotiationReport : public TfrmVhcRecordReports
{
    Q_OBJECT
public:
    TfrmVhcNegotiationReport(QWidget *owner, int id, const QString &guid, bool byId);
};

// The chosen version's id, 0 when the window closed otherwise; readOnly tells whether
// the chosen version is an archived one (left alone on 0).
int ChooseVhcNegotiationRevision(QWidget *owner, int revisionId, const QString &guid, bool &readOnly);
// The report prints of the negotiation; readOnly (an older version) lists only its own prints.
void ShowVhcNegotiationReports(QWidget *owner, int id, const QString &guid, bool readOnly);
