#pragma once
// The tree lists: a data-aware one (TZcxDBTreeList) whose nodes are the records of a
// data set, hung under the record whose key their parent field names, and an
// unbound one (TZcxTreeList) whose nodes the window adds. Both are read-only, select
// whole rows, search incrementally, take the tree lists' style sheet, link their
// column captions to text ids (every "&" removed) and move through the tree with
// Left (collapse, then up to the parent) and Right (expand and go to the first child).

#include "controls/zitemcaption.h"

#include <QAbstractItemModel>
#include <QTreeView>
#include <QTreeWidget>

#include <memory>
#include <vector>

class TZViewDataLink;
class QKeyEvent;
class TDataSet;
class TDataSource;
class TZcxViewStyles;

// The caption link of a tree-list column or band: its text with every "&" removed
// goes to the caption; the translation editor opens only with Ctrl held.
using TZcxTreeListCaptionLanguage = TZItemCaption;

struct TZcxTreeListOptions
{
    bool IncSearch = true;
    bool AnsiSort = true;
    bool Deleting = false;
    bool Editing = false;
    bool Inserting = false;
    bool CellSelect = false;
};

class TZcxDBTreeList;

class TZcxDBTreeListColumn : public QObject
{
    Q_OBJECT
public:
    explicit TZcxDBTreeListColumn(TZcxDBTreeList *tree);
    ~TZcxDBTreeListColumn() override;
    TZcxTreeListCaptionLanguage *Language() const { return m_language.get(); }
    QString FieldName() const { return m_fieldName; }
    void SetFieldName(const QString &name);
    QString Caption() const { return m_caption; }
    void SetCaption(const QString &caption);
    bool Visible() const { return m_visible; }
    void SetVisible(bool value);
    int Width = 100;
    int Tag = 0;
    QString PropertiesClassName;
    QString DisplayFormat;
    QString FooterFormat;
    QString CheckedValue = QStringLiteral("Y");
    QString UncheckedValue = QStringLiteral("N");
    int Index() const;

private:
    TZcxDBTreeList *m_tree;
    std::unique_ptr<TZcxTreeListCaptionLanguage> m_language;
    QString m_fieldName;
    QString m_caption;
    bool m_visible = true;
};

// The records of a data set as a tree: each node is a record position.
class TZcxTreeListModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    explicit TZcxTreeListModel(TZcxDBTreeList *tree);
    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Builds the tree from the key and parent fields again.
    void rebuild();
    // The record position of a node, -1 for none; the node of a position.
    int positionOf(const QModelIndex &index) const;
    QModelIndex indexOfPosition(int position, int column = 0) const;

private:
    TZcxDBTreeList *m_tree;
    std::vector<int> m_parent;                // record -> parent record, -1 for a root
    std::vector<int> m_row;                   // record -> row under its parent
    std::vector<std::vector<int>> m_children; // record -> its children
    std::vector<int> m_roots;
};

class TZcxDBTreeList : public QTreeView
{
    Q_OBJECT
public:
    explicit TZcxDBTreeList(QWidget *parent = nullptr);
    ~TZcxDBTreeList() override;

    void SetDataSource(TDataSource *source);
    TDataSet *DataSet() const;
    // The key of a record and the field that names its parent's key.
    QString KeyField() const { return m_keyField; }
    void SetKeyField(const QString &name);
    QString ParentField() const { return m_parentField; }
    void SetParentField(const QString &name);

    TZcxDBTreeListColumn *CreateColumn();
    int ColumnCount() const { return int(m_columns.size()); }
    TZcxDBTreeListColumn *Columns(int index) const { return m_columns.value(index); }
    TZcxTreeListModel *TreeModel() const { return m_model; }
    QString CellText(int position, int column) const;

    TZcxTreeListOptions Options;
    QString Topic;
    bool UseGlobalStyleSheet() const { return m_useGlobalStyleSheet; }
    void SetUseGlobalStyleSheet(bool value);
    TZcxViewStyles *Styles() const { return m_styles; }
    void ColumnsChanged();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    friend class TZcxDBTreeListColumn;
    friend class TZcxTreeListModel;
    void DataChanged();
    void SyncToCursor();

    QList<TZcxDBTreeListColumn *> m_columns;
    TZcxTreeListModel *m_model;
    std::unique_ptr<TZViewDataLink> m_link;
    TZcxViewStyles *m_styles;
    QString m_keyField;
    QString m_parentField;
    bool m_useGlobalStyleSheet = false;
    bool m_syncing = false;
};

// The role of an unbound tree list's cell that keeps its value beside the text it shows
// (an amount as a number, where the text groups its thousands): the exports write it, as
// they write a data-aware tree list's values from its records.
inline constexpr int TreeListValueRole = Qt::UserRole + 1;

// The unbound tree list: nodes added by the window.
class TZcxTreeList : public QTreeWidget
{
    Q_OBJECT
public:
    explicit TZcxTreeList(QWidget *parent = nullptr);
    ~TZcxTreeList() override;
    // The caption link of a column (created with it).
    TZcxTreeListCaptionLanguage *ColumnLanguage(int column);
    TZcxTreeListOptions Options;
    QString Topic;
    bool UseGlobalStyleSheet() const { return m_useGlobalStyleSheet; }
    void SetUseGlobalStyleSheet(bool value);
    TZcxViewStyles *Styles() const { return m_styles; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::vector<std::unique_ptr<TZcxTreeListCaptionLanguage>> m_languages;
    TZcxViewStyles *m_styles;
    bool m_useGlobalStyleSheet = false;
};
