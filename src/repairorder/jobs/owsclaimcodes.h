#pragma once
// What the two editors of Ford OWS claim data share (the job editor's OWS tab and the
// claim request's job editor): the diagnostic code series, each a row of numbered edits
// kept as one comma list, and the rules a claim type sets.

#include <QString>

#include <functional>

class QCheckBox;
class QDateEdit;
class QDate;
class QGridLayout;
class QVariant;
class QWidget;
class TZEdit;
class TZMemo;

namespace qiro::repairorder {

struct TOwsCodeSeries
{
    const char *prefix; // the edits are prefix1 .. prefixN
    int count, length;
    int textId;
    const char *caption;
};

enum TOwsSeries
{
    KoeoSeries,
    KoecSeries,
    KoerSeries,
    BodySeries,
    ChassisSeries,
    UndefinedSeries,
    OtherSeries,
    ResultsSeries,
    BatterySeries,
    ReplacedTireSeries,
    ReplacementTireSeries,
    OwsSeriesCount
};

const TOwsCodeSeries &OwsCodeSeries(int series);

// The edits of every series into the grid, one row each from row 0 with the caption in
// column 0; a filled edit unlocks the next one of its series unless locked() says so (a
// view, or the series being filled: filling unlocks only the filled edits).
// A "," cannot be typed: it would split a code in two on the next read. Returns the
// first free row.
int AddOwsCodeSeriesEdits(QWidget *page, QGridLayout *grid, const std::function<bool()> &locked);
// The series' non-blank edits in edit order, joined with ",".
QString OwsSeriesText(QWidget *page, const TOwsCodeSeries &series);
// The k-th code of the comma list into the k-th edit; in edit mode every edit but the
// first is locked first and the filled ones unlocked.
void FillOwsSeries(QWidget *page, const TOwsCodeSeries &series, const QString &commaText, bool readOnly);

// The controls of the claim data: an edit of a length, a memo of a few lines, a check box
// with its caption; a check box's value ("Y" or null) and a field's required mark.
TZEdit *ClaimEdit(QWidget *parent, const char *name, int maxLength);
TZMemo *ClaimMemo(QWidget *parent, const char *name);
QCheckBox *ClaimCheck(QWidget *parent, const char *name, int textId, const char *text);
QVariant ClaimFlag(const QCheckBox *box);
void SetClaimRequired(QWidget *control, bool required);

// A date edit whose lowest date stands for no date; setting an invalid date empties it,
// and an empty one reads as null.
QDateEdit *ClaimDateEdit(QWidget *parent, const char *name);
void SetClaimDate(QDateEdit *edit, const QDate &date);
QVariant ClaimDateValue(const QDateEdit *edit);

// What a claim type sets on the claim data.
struct TOwsClaimTypeRules
{
    bool previousPartChange = false; // 21, 22, 23: the previous part change is asked for
    bool changeOfSentClaim = false;  // A1: only for a claim already sent; manual review and appeal
    bool campaign = false;           // 31: campaign option and related damage instead of the program code
    bool complaintRequired = false;  // complaint code, description and technician notes required
};
TOwsClaimTypeRules OwsClaimTypeRules(const QString &claimType);

} // namespace qiro::repairorder
