#pragma once
// The partner histories: the change history (every saved version of a partner, with the
// fields the user picks from a catalogue limited by the data-protection read rights) and
// its twin, the merge history (the merges into a partner, followed back through the
// partners merged into those). Both only read; the statements are built by pure
// functions, every typed value quoted by the SQL builders.

#include "controls/zform.h"
#include "framework/columndefs.h"

#include <QDate>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QListWidget;
class TDataSource;
class TZButton;
class TZDateEdit;
class TZEdit;
class TZLabel;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;
class TZDualListDialog;
class TZMemTable;

namespace qiro::partners {

inline constexpr int CustomerHistoryColumnCount = 111;

// The change history's catalogue (positions 0 to 110) and the merge history's (0 to 5).
const std::vector<TZColumnDef> &CustomerHistoryColumnDefs();
const std::vector<TZColumnDef> &MergeHistoryColumnDefs();
// Whether a change-history position is offered to a user with these rights.
bool IsHistoryFieldAllowed(int position, const std::function<bool(const QString &)> &hasRight);

struct TCustomerHistoryCriteria
{
    int cusId = 0;
    QString user;
    bool mergedVisible = false;
    QDate from, to;
};

// The statements, line by line, for the chosen built captions in display order.
// entryOf, when given, finds a caption's catalogue entry (a caption two entries share
// names each one apart); else the first entry of that built caption is taken.
QStringList CustomerHistorySql(const QStringList &chosen, const TCustomerHistoryCriteria &criteria, int language,
                               const std::function<QString(int, const QString &)> &text,
                               const std::function<int(const QString &)> &entryOf = {});
QStringList MergeHistorySql(const QStringList &chosen, const TCustomerHistoryCriteria &criteria,
                            const std::function<int(const QString &)> &entryOf = {});

} // namespace qiro::partners

// The window of both histories; the merge history has no merged-records box.
class TfrmCustomerHistory : public TZForm
{
    Q_OBJECT
public:
    TfrmCustomerHistory(QWidget *owner, int cusId, const QString &cusText, bool merges = false);
    ~TfrmCustomerHistory() override;

    TZLabel *lbCustomer = nullptr, *lbUser = nullptr, *lbDate = nullptr;
    TZEdit *cmbeCustomer = nullptr, *cmbeUser = nullptr;
    TZButton *btnCustomer = nullptr, *btnUser = nullptr;
    TZDateEdit *deDateFrom = nullptr, *deDateTo = nullptr;
    TZButton *btnDate = nullptr;
    QCheckBox *chkMergedRecordsVisible = nullptr, *chkCellMerging = nullptr;
    QListWidget *lboxFields = nullptr;
    TZButton *btnDefineFields = nullptr, *b_sscsave = nullptr, *btn_feltetelek = nullptr,
             *b_criteria_delete = nullptr, *btnSearch = nullptr, *btnPrint = nullptr, *btnExport = nullptr,
             *btnClose = nullptr;
    TZcxGridDBTableView *tvSearch = nullptr;

    int CusId = 0, UserId = 0, DatePreset = -1;
    QString FilterDescription;
    bool Merges() const { return m_merges; }
    int FormId() const { return m_merges ? 138 : 137; }
    // The chosen built captions, in display order.
    QStringList ChosenFields() const;
    void SetChosenFields(const QStringList &captions);
    void ResetHistoryFieldChoice();
    void BuildHistoryColumns();
    // "Keres": false when nothing was searched or nothing was found.
    bool SearchHistory();
    void btnDefineFieldsClick();
    void btnDateClick();
    void b_sscsaveClick();
    void btn_feltetelekClick();
    void b_criteria_deleteClick();
    void CloseRows();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const std::vector<TZColumnDef> &defs() const;
    QStringList offered() const { return m_offered; }
    // The catalogue entry a chosen caption stands for.
    int entryIndex(const QString &caption) const;
    QStringList m_offered; // the built captions the user may choose, in catalogue order
    QList<int> m_offeredEntries; // the catalogue entry of each offered caption
    void applySet(class Tsscload_frm *form);
    void loadDefaultSet();

    bool m_merges = false;
    bool m_searchedOnShow = false;
    std::unique_ptr<TZRpcClientDBQuery> m_query;
    std::unique_ptr<TZMemTable> m_rows;
    std::unique_ptr<TDataSource> m_source;
};

// Opened from the partner register for the partner shown there (0: the user picks one).
void ShowCustomerHistory(QWidget *owner, int cusId, const QString &cusText);
void ShowMergeHistory(QWidget *owner, int cusId, const QString &cusText);
