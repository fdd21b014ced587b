#pragma once
// "Lezárás napló": the closings and reopenings of one used-vehicle card, read-only, with
// print and export as the deal logs have them.

#include "vehiclesales/dealcard/ncarhistory.h"

class Tucar_closing_history_frm : public TNcarLogForm
{
    Q_OBJECT
public:
    Tucar_closing_history_frm(QWidget *owner, TZRpcClientDBSession *session);
};

// The closing log of the card of the basic data id; the application session when none is given.
void ShowUcarClosingHistory(const QString &basicDataId, TZRpcClientDBSession *session = nullptr);
