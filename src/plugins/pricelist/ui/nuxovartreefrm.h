#pragma once
// The viewer of the variant trees read from price-list workbooks, for the people who maintain
// the workbooks' macros: a root chosen from the registered fields, its tree, and for the chosen
// node its descriptor, where its errors would be located in the workbook and its data.

#include "controls/zform.h"

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace nuxo {

class TVarValueField;

class TZAVarTreeFrm : public TZForm
{
    Q_OBJECT
public:
    explicit TZAVarTreeFrm(QWidget *owner = nullptr);

    void FillRootList();
    void root_listClick();
    void RefreshBtnClick();
    // Adds field under parent (the top when none) with prefix before its description.
    void FillTree(TVarValueField *field, QTreeWidgetItem *parent, const QString &prefix);
    void ShowField(TVarValueField *field);

    TVarValueField *RootField = nullptr;
    QComboBox *RootList() const { return m_rootList; }
    QTreeWidget *VTree() const { return m_tree; }
    QPlainTextEdit *DescMemo() const { return m_desc; }
    QPlainTextEdit *LoctMemo() const { return m_loct; }
    QPlainTextEdit *DataMemo() const { return m_data; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void VTreeChange(QTreeWidgetItem *node);
    // The fields shown may have been freed since (the workbook closed or read again): then
    // the viewer starts over from the registered fields.
    bool Stale() const;
    void StartOver();

    QComboBox *m_rootList = nullptr;
    QTreeWidget *m_tree = nullptr;
    QPlainTextEdit *m_desc = nullptr;
    QPlainTextEdit *m_loct = nullptr;
    QPlainTextEdit *m_data = nullptr;
    quint64 m_generation = 0;
};

} // namespace nuxo
