#pragma once
// The fuel types with their prices ("Üzemanyagárak karbantartása"): a list, an edit panel
// for a new or changed fuel type, and OK returning the current row to a caller (the car
// data sheet chooses the car's fuel with it).

#include "fleet/projects/petrolcommon.h"

#include <memory>

class QDateEdit;
class QLineEdit;
class QPushButton;
class QWidget;
class TDataSource;
class TZCurrencyEdit;
class TZRpcClientDBQuery;
class TZcxGrid;
class TZcxGridDBTableView;

namespace qiro::fleet {

class TFPetrolList : public TPetrolForm
{
    Q_OBJECT
public:
    explicit TFPetrolList(QWidget *owner = nullptr);
    ~TFPetrolList() override;

    // 1 browse, 0 new, 2 edit.
    void SetMode(int mode);
    int Mode() const { return m_mode; }
    void NewClick();
    void EditClick();
    void SaveClick();
    void Reopen();

    // The current row's id; a caller may preset it and reads it back after OK.
    int PetrolId = -1;

    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    QWidget *pnl_edit = nullptr;
    QLineEdit *e_name = nullptr;
    TZCurrencyEdit *e_price = nullptr;
    QDateEdit *de_validfrom = nullptr;
    QPushButton *b_save = nullptr, *b_cancel = nullptr, *b_new = nullptr, *b_edit = nullptr, *b_ok = nullptr,
                *b_close = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> qPetrol;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void GoToRemembered();
    std::unique_ptr<TDataSource> m_source;
    int m_mode = 1;
};

// Beeps, shows the field's text (1001382 + tag) and focuses the field.
void RefuseTripLogField(QWidget *field, int tag);

} // namespace qiro::fleet
