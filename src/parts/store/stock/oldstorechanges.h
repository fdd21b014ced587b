/*
 * Declares two search windows of like build, with a Show function for each. The criteria widgets
 * are public members, while the queries, data sources and grid stay private. Each form owns its
 * queries through unique_ptr and only lends the result query out through q_result(), so that
 * pointer must not be deleted or kept after the form is gone.
 */
#pragma once
// The later changes of the stock values: of articles' closing quantities and prices at
// store closings (Told_store_changes_frm), and of movements' prices and closed flags
// (Tstoremov_ch_frm), searched by article, group, dates and, for movements, voucher
// numbers and movement types.

#include "controls/zform.h"

#include <QDate>

#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class TDataSource;
class TZDBCheckComboBox;
class TZDateEdit;
class TZRpcClientDBQuery;
class TZcxGrid;
class TZcxGridDBTableView;

QStringList OldStoreChangesSql();
QStringList StoreMoveChangesSql();

class Told_store_changes_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Told_store_changes_frm(QWidget *owner = nullptr);
    // Declared without a body because the unique_ptr members point to types that are incomplete in
    // this header, and deleting them needs the full definitions.
    ~Told_store_changes_frm() override;

    QLineEdit *e_artnumber = nullptr, *e_artname = nullptr;
    QToolButton *e_artnumberButton = nullptr;
    QComboBox *dbc_artgroup = nullptr;
    TZDateEdit *de_from = nullptr, *de_to = nullptr;
    QPushButton *b_interval = nullptr, *b_search = nullptr, *b_close = nullptr, *b_moves = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    int art_id = 0;

    TZRpcClientDBQuery *q_result() const { return m_result.get(); }
    bool b_searchClick();
    void reset();

private:
    TZcxGrid *m_grid = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> m_result;
    std::unique_ptr<TDataSource> m_source;
    bool m_guard = false;
};

class Tstoremov_ch_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tstoremov_ch_frm(QWidget *owner = nullptr);
    ~Tstoremov_ch_frm() override;

    QLineEdit *e_artnumber = nullptr, *e_artname = nullptr, *e_from_number = nullptr, *e_to_number = nullptr;
    QToolButton *e_artnumberButton = nullptr;
    QComboBox *dbc_artgroup = nullptr;
    TZDBCheckComboBox *dbc_movetype = nullptr;
    TZDateEdit *de_ch_from = nullptr, *de_ch_to = nullptr, *de_move_from = nullptr, *de_move_to = nullptr;
    QPushButton *b_ch_interval = nullptr, *b_move_interval = nullptr, *b_search = nullptr, *b_close = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    int art_id = 0;

    TZRpcClientDBQuery *q_result() const { return m_result.get(); }
    // Ticks each movement type named by a run of digits in the text.
    void SetMoveTypes(const QString &typeList);
    bool b_searchClick();
    void reset();

private:
    TZcxGrid *m_grid = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> m_result, m_types;
    std::unique_ptr<TDataSource> m_source, m_typesSource;
    QString m_pendingTypes;
    bool m_guard = false;
};

// The stock list passes either the id, number and name of its focused row with group 0, or article
// id 0 with the first ticked group and the typed texts.
void ShowOldStoreValueChanges(int artId, int artgroupId, const QString &partNumber, const QString &artName,
                              QWidget *owner = nullptr);
// The upper bound stands before the lower one for both the dates and the voucher numbers. The two
// of a pair share a type, so swapped arguments still compile.
void ShowStoreMoveValueChanges(int artId, int artgroupId, const QString &partNumber, const QDate &moveDateTo,
                               const QDate &moveDateFrom, const QString &moveTypes, const QString &voucherTo,
                               const QString &voucherFrom, const QString &artName, QWidget *owner = nullptr);
