#pragma once
// The links of a vehicle identification number's maker code to a make ("Alvázszám -
// Gyártmány kapcsolatok"), kept in the session's cached list so that every user of the
// list sees a change at once. Links are added one by one or pasted and saved together;
// pasted links not yet saved are dropped when the window closes.

#include "controls/zform.h"

class QLineEdit;
class QPushButton;
class QToolButton;
class TDataSource;
class TZcxGrid;
class TZcxGridDBTableView;

class Tvin_wmi_brand_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tvin_wmi_brand_frm(QWidget *owner = nullptr);
    ~Tvin_wmi_brand_frm() override;

    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    QPushButton *b_new = nullptr;
    QPushButton *b_modify = nullptr;
    QPushButton *b_delete = nullptr;
    QPushButton *b_save = nullptr;
    QPushButton *b_close = nullptr;

    void b_newClick();
    void b_modifyClick();
    void b_deleteClick();
    void b_saveClick();
    // The buttons for the current row.
    void RowChanged();

protected:
    void done(int result) override;

private:
    void bindList(bool reload);
    QVariant currentValue(const char *field) const;
    TDataSource *m_source = nullptr;
    bool m_mayEdit = false;
};

class Tvin_wmi_brand_insupd_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tvin_wmi_brand_insupd_frm(int mode, QWidget *owner = nullptr);
    QLineEdit *ebx_Code = nullptr;
    QLineEdit *TBrand = nullptr;
    QToolButton *b_brand = nullptr;
    QPushButton *btn_Ok = nullptr;
    QPushButton *btn_Cancel = nullptr;
    int brandId = 0;
    QString rowId;
    void b_brandClick();
    void btn_OkClick();

private:
    int m_mode = 0;
};

// The dialog of one link (mode 0 new, 1 modify, 2 view): the server's row id of the
// written link with the code, make name and make id written back; empty when nothing
// was written.
QString EditVinMakeLink(QString &code, QString &brandName, int &brandId, int mode);
// The window from the menu.
void OpenVinMakeLinks(QWidget *owner);
