#pragma once
// "Hibás gépkocsik listája": the new-vehicle deals whose status says a contract exists
// although no first contract date is recorded, read-only.

#include "controls/zform.h"

#include <memory>

class TDataSource;
class TZcxGrid;
class TZcxGridDBTableView;
class TZRpcClientDBQuery;

class Tncar_list_bad_cars_frm : public TZForm
{
    Q_OBJECT
public:
    // Reads the list; a server error goes on to the caller.
    explicit Tncar_list_bad_cars_frm(QWidget *owner = nullptr);
    ~Tncar_list_bad_cars_frm() override;

    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tvList = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> qList;
    std::unique_ptr<TDataSource> dsList;

protected:
    void showEvent(QShowEvent *event) override;
};

// Shows the list modally; its modal result, 0 when the list could not be read.
int ShowBadCarsList(QWidget *owner);
