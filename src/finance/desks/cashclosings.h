#pragma once
// The cash desk closings ("Pénztár zárás lekérdezés", `TpznezForm`): the closings made so
// far, the documents of a desk not yet closed, and the next closing of one desk under its
// lock with the notes and coins counted, its list printed at once.

#include "controls/zform.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDataSource;
class TZDateEdit;
class TZRpcClientDBDataset;
class TZRpcClientDBQuery;
class TZcxGrid;
class TZcxGridDBTableView;

class TpznezForm : public TZForm
{
    Q_OBJECT
public:
    explicit TpznezForm(QWidget *owner = nullptr);
    ~TpznezForm() override;

    QComboBox *penztComboBox = nullptr;
    QLineEdit *nsorsz = nullptr;
    TZDateEdit *dattol = nullptr, *datig = nullptr;
    QCheckBox *lezaratlan = nullptr;
    QPushButton *keresBitBtn = nullptr, *listaBitBtn = nullptr, *ftorlBitBtn = nullptr,
                *megseBitBtn = nullptr, *zarBitBtn = nullptr, *kilepbtn = nullptr;
    TZcxGridDBTableView *pDBGrid = nullptr, *tetgrid = nullptr;

    TZRpcClientDBQuery *q_tetelek() const { return m_closings.get(); }
    TZRpcClientDBDataset *q_lez() const { return m_unclosed.get(); }

    void keresBitBtnClick();
    void zarBitBtnClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void torol();
    void lezaratlanClick();
    void loadUnclosed();
    void runClosings();

    std::unique_ptr<TZRpcClientDBQuery> m_closings;
    std::unique_ptr<TZRpcClientDBDataset> m_unclosed;
    std::unique_ptr<TDataSource> m_closingSource, m_unclosedSource;
    TZcxGrid *m_unclosedGrid = nullptr;
    QList<QWidget *> m_periodFields;
    QVariant m_unclosedQuery;
    bool m_shown = false;
};

// Opens the closings modally; without the right "penzt_felvitel" nothing opens.
void ShowCashClosings(QWidget *owner = nullptr);
// Fills its menu opener.
void RegisterCashClosings();
