#pragma once
// Two small rental dialogs: the borrow-type chooser ("Kölcsönzés típus kiválasztás"), which
// takes a single matching type without showing itself, and the dialog of a period in which
// an asset cannot be lent (new, edit, view).

#include "controls/zform.h"

#include <QDateTime>

#include <memory>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class TDataSource;
class TZDateEdit;
class TZRpcClientDBQuery;
class TZcxGrid;
class TZcxGridDBTableView;

namespace qiro::fleet {

struct TBorrowTypeChoice
{
    int id = 0;
    QString kind;
    bool workOrderRequired = false;
};

class Tfa_choose_borrow_typ : public TZForm
{
    Q_OBJECT
public:
    explicit Tfa_choose_borrow_typ(const QString &kindFilter, QWidget *owner = nullptr);
    ~Tfa_choose_borrow_typ() override;
    TBorrowTypeChoice Current() const;
    int Rows() const;

    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    QPushButton *b_ok = nullptr, *b_cancel = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> q_borrow_type;

private:
    std::unique_ptr<TDataSource> m_source;
};

// A chooser's list over its Ok and Cancel buttons; a double click takes the row while Ok
// is enabled.
void BuildChooserLayout(TZForm *form, TZcxGrid *grid, TZcxGridDBTableView *tv, QPushButton *&ok,
                        QPushButton *&cancel);

// The kind filter: a letter or empty for every type. False on Cancel.
bool ChooseBorrowType(const QString &kindFilter, TBorrowTypeChoice &choice, QWidget *owner = nullptr);

class Tfa_no_disp_insupd : public TZForm
{
    Q_OBJECT
public:
    // Mode 0 new, 1 modify, 2 view.
    Tfa_no_disp_insupd(int id, int assetId, int mode, QWidget *owner = nullptr);
    bool write_data();
    bool Written() const { return m_written; }
    int Id() const { return m_id; }

    QWidget *panelEditbox = nullptr;
    QLineEdit *e_description = nullptr;
    QPlainTextEdit *m_memo = nullptr;
    TZDateEdit *de_from = nullptr, *de_to = nullptr;
    QPushButton *btn_Ok = nullptr, *btn_Cancel = nullptr;

private:
    int m_id = 0, m_assetId = 0, m_mode = 0;
    bool m_written = false;
};

// True when the dialog closed with OK and wrote; id receives a new period's id.
bool EditAssetUnavailability(int &id, int assetId, const QString &name, const QDate &from, const QDate &to,
                             const QString &memo, int mode, QWidget *owner = nullptr);

} // namespace qiro::fleet
