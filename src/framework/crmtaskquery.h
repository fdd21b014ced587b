#pragma once
// The statement of the CRM task lists (task list, call list, weekly planner): the task
// columns with their joins, narrowed by a task, a chain, a state with its time window,
// the search panel's rows and the checked users, with the worker schedule entries
// added as pseudo tasks on request. Values travel as named parameters; id lists reach
// the text only as integers.

#include <QDateTime>
#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace qiro {
class Params;
class CheckedLookup;
} // namespace qiro

// One criterion of a search panel (search_code, partial, data_str, data_boolean,
// data_fromdate, data_todate).
struct TCrmSearchRow
{
    int searchCode = 0;
    int partial = 0;
    QString dataStr;
    bool dataBoolean = false;
    QDateTime fromDate;
    QDateTime toDate;
};

struct TTaskListRequest
{
    const qiro::CheckedLookup *users = nullptr; // checked users (none: all)
    bool withState3 = false;
    bool withSchedule = false;
    std::optional<QList<TCrmSearchRow>> search;
    int state = 0;  // 0: the default selection
    int taskId = 0; // a task to find
    int days = 0;   // pdiff
    int prevTaskId = 0;
    int chainId = 0;
    bool callsOnly = false;
    bool allKinds = false;
    QString nlsSort; // the session's linguistic sort for text conditions
};

// The statement's text and its parameters.
void BuildTaskListQuery(const TTaskListRequest &request, QString &sql, qiro::Params &params);
// The conditions of the search rows of the media cost list (codes 1 to 3).
void BuildMediaCostConditions(const QList<TCrmSearchRow> &rows, QString &where, qiro::Params &params,
                              const QString &nlsSort = QString());
// The sales statistics' month table for the selected lines (1 the previous year, 2 the
// plan, 3 the facts, 4 to 8 the facts of categories 5, 1, 4, 2, 3).
QString BuildSalesMonthQuery(const std::array<bool, 8> &lines);
// The users' table of the sales statistics (users with any figure that is not 0).
QString SalesUserQuery();
