#pragma once
// The negotiation log's list: the negotiations of the kind (1 new, 2 used vehicles, any
// other value both) with their partner, salesman and status, from which the user inserts,
// modifies or views one in the editor, or chooses one.

#include "controls/zform.h"

#include <QString>

class QPushButton;
class TZDBGrid;

class TfrmVhcNegotiationList : public TZForm
{
    Q_OBJECT
public:
    TfrmVhcNegotiationList(QWidget *owner, int vehicleKind, bool chooseMode);
    void Reload();
    // 0 insert, 1 modify, 2 details.
    void OpenEditor(int mode);

    TZDBGrid *gridSearch;
    QPushButton *btnInsert, *btnModify, *btnDetails, *btnChoose, *btnClose;

private:
    void updateButtons();
    int m_vehicleKind;
};

// The list of the kind; 0 for both kinds.
void ShowVhcNegotiationSearch(int vehicleKind);
// The list in choose mode; true with the chosen negotiation's id, guid and serial number.
bool ChooseVhcNegotiation(QWidget *owner, int vehicleKind, int &id, QString &guid, QString &serialNumber);
