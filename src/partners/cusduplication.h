#pragma once
// The duplicate partner search (TfrmCusDuplication): partners the server counts as one
// party, grouped by their synonym name; the user marks in a group the partner that
// remains and the one to archive, and merges them through CUS_OSSZEVEZETES. Marks live
// only in the window's memory table.

#include "controls/zform.h"

#include <memory>

class QCheckBox;
class QSpinBox;
class TDataSource;
class TZButton;
class TZEdit;
class TZMemTable;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;

class TfrmCusDuplication : public TZForm
{
    Q_OBJECT
public:
    explicit TfrmCusDuplication(QWidget *owner = nullptr);
    ~TfrmCusDuplication() override;

    TZEdit *e_search_full_name = nullptr;
    QCheckBox *chkMaximizeRecords = nullptr;
    QSpinBox *cueMaxRows = nullptr;
    TZButton *btn_search = nullptr, *btnSetTarget = nullptr, *btnSetSource = nullptr, *btnConcatenate = nullptr,
             *btnClearSelection = nullptr, *btnClose = nullptr;
    TZcxGridDBTableView *tvSearch = nullptr;
    TZMemTable *mdSearch() const { return m_rows.get(); }

    int TargetCusId = 0, SourceCusId = 0;
    QString TargetSynonym, SourceSynonym;

    // The statement of a search (the name as the parameter pcus_name; 0 rows: no limit).
    static QStringList SearchSql(bool byName, int maxRows);
    void btn_searchClick();
    // Marks the current row as the partner that remains (true) or the one to archive.
    void SetMark(bool target);
    void btnConcatenateClick();
    void btnClearSelectionClick();

private:
    void refilter();
    void updateButtons();
    std::unique_ptr<TZMemTable> m_rows;
    std::unique_ptr<TDataSource> m_source;
    std::unique_ptr<TZRpcClientDBQuery> m_query;
};

// Opens the window (right customer_mix) with the name as the search text.
void ShowDuplicateSearch(QWidget *owner, const QString &name);
