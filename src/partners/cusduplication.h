#pragma once
// The duplicate partner search (TfrmCusDuplication): partners the server counts as one
// party, grouped by their synonym name; the user marks in a group the partner that
// remains and the one to archive, and merges them through CUS_OSSZEVEZETES. Marks live
// only in the window's memory table; the marked partners' cards open side by side with
// their differences painted.

#include "controls/zform.h"

#include <QPointer>

#include <memory>

class QCheckBox;
class QSpinBox;
class TDataSource;
class TfrmCustomer;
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
             *btnClearSelection = nullptr, *btnClose = nullptr, *btnData = nullptr, *btnList = nullptr,
             *btn_style_help = nullptr;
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
    // The marked partners' cards side by side (or the current row's partner), compared.
    void btnDataClick();
    // The open card of the partner that remains (true) or of the one to archive.
    TfrmCustomer *Card(bool target) const { return target ? m_targetCard.data() : m_sourceCard.data(); }
    // Paints yellow the fields in which the two open cards differ.
    void CompareCards();

protected:
    void done(int result) override;

private:
    // Opens the card of a marked partner beside this window, or brings it to the front;
    // a side without a mark has its card closed.
    void showCard(bool target);
    void closeCards();
    void refilter();
    void updateButtons();
    std::unique_ptr<TZMemTable> m_rows;
    std::unique_ptr<TDataSource> m_source;
    std::unique_ptr<TZRpcClientDBQuery> m_query;
    QPointer<TfrmCustomer> m_targetCard, m_sourceCard;
};

// Opens the window (right customer_mix) with the name as the search text.
void ShowDuplicateSearch(QWidget *owner, const QString &name);
