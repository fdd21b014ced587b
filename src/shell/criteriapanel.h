#pragma once
// The free criteria of a list window: a chooser of criterion codes adds a row per
// criterion (its name, a match type, a value and a "-" button that removes the row);
// the rows are read into the list query's search rows, described for a print
// subtitle, and stored in and restored from a saved criteria set (the code as field
// id, the kind letter as the hidden mark and the match type as the column index).

#include "framework/crmtaskquery.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

#include <memory>

class QComboBox;
class QListWidget;
class TZMemTable;
class TZcxGridDBTableView;
class QGridLayout;
class QPushButton;
class Tssc_saveform;
class Tsscload_frm;

// A criterion the chooser offers. Kinds: S text, T date interval, D list of whole-number
// keys, L list of text keys, C one choice of several, H check box, I whole number.
struct TCriteriaCode
{
    int code = 0;
    QString name;
    QChar type;
    QList<QPair<int, QString>> items; // D: key and text; C: the choices' captions in order
    QList<QPair<QString, QString>> textItems; // L: key and text (else the keys of items as text)
};

// A row of the criteria table.
struct TCriteriaRow
{
    int id = 0;
    int searchCode = 0;
    QChar searchType;
    QString searchName;
    int partial = 0;
    QString dataStr;
    double dataNumber = 0;
    bool dataBoolean = false;
    QDateTime fromDate;
    QDateTime toDate;
};

class TCriteriaPanel : public QWidget
{
    Q_OBJECT
public:
    explicit TCriteriaPanel(QWidget *parent = nullptr);

    void SetCodes(const QList<TCriteriaCode> &codes);
    const QList<TCriteriaCode> &Codes() const { return m_codes; }

    // The chooser: picking a code adds its row.
    QComboBox *cb_criteria = nullptr;

    // Adds a row for the code (nothing for a code the chooser does not offer);
    // returns the row's id (its controls' number) or 0.
    int AddCriteriaRow(int code);
    void RemoveCriteriaRow(int id);
    // Removes every row and empties the criteria table; the chooser goes back to the
    // top with nothing chosen and the next row is number 1 again.
    void ClearCriteria();
    QList<int> RowIds() const;
    QWidget *ValueControl(int id) const;
    QComboBox *MatchControl(int id) const;
    QPushButton *MinusButton(int id) const;

    // Reads the controls into the criteria table; true when a criterion of kind C, D, L, S
    // or T has a value (a tick box or a number alone is no criterion).
    bool ReadCriteriaValues();
    const QList<TCriteriaRow> &Table() const { return m_table; }
    // The table as the task query's search rows.
    QList<TCrmSearchRow> SearchRows() const;
    // One line for a print subtitle: "name: = value; ...".
    QString DescribeCriteria() const;

    // The rows into a set being saved / back from a loaded set (rows of other field
    // ids are left to the caller).
    void SaveCriteriaRows(Tssc_saveform *form);
    void ApplySavedCriteria(Tsscload_frm *form, const QList<int> &otherFieldIds);

signals:
    // A row, a match type or a value changed: the list is no longer what they ask.
    void Changed();

private:
    struct TRowControls
    {
        int id = 0;
        int code = 0;
        QWidget *label = nullptr;
        QComboBox *match = nullptr;
        QWidget *value = nullptr;
        QPushButton *minus = nullptr;
    };
    const TCriteriaCode *codeOf(int code) const;
    void relayout();
    QList<TCriteriaCode> m_codes;
    QList<TRowControls> m_rows;
    QList<TCriteriaRow> m_table;
    QGridLayout *m_grid = nullptr;
    int m_counter = 0;
    bool m_filling = false;
};

// A default order for a list nobody has sorted: the column bound to the field sorts
// ascending first; a view sorted already, or without such a column, stays as it is.
void SetDefaultSortColumn(TZcxGridDBTableView *view, const QString &fieldName);

// The chosen grid columns of a list window that has no column dialog: the column codes it
// offers and those chosen (each code the id of its caption's text, as text), each kept as
// a table of `code`, `name` and, for the chosen ones, their position `item_no` from 1.
class TCriteriaColumnChooser
{
public:
    TCriteriaColumnChooser();
    ~TCriteriaColumnChooser();

    QStringList availableCodes;
    QStringList chosenCodes;
    TZMemTable *AvailableTable() const { return m_available.get(); }
    TZMemTable *ChosenTable() const { return m_chosen.get(); }

    // Empties the table and appends a row per code: the code, the translated text whose id
    // is the code, and when numbered its position (the rows before it + 1).
    static void FillCodeTable(const QStringList &codes, TZMemTable *table, bool numbered);
    // Fills both tables (the chosen one numbered); a chosen code is not among the available.
    void RebuildDualListTables();
    // The chosen rows' codes, or their names, in the chosen order (the list is cleared first).
    void ListSelectedCodes(QStringList &list, bool byCode) const;
    // A saved set's column-list rows become the chosen codes; the tables are rebuilt and the
    // chosen names listed into the list box (when one is given).
    void LoadSavedColumns(Tsscload_frm *form, int columnListId, QListWidget *listBox);

private:
    std::unique_ptr<TZMemTable> m_available, m_chosen;
};
