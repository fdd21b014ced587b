/*
 * Builds, fills and reads the claim data controls that the claim editors share, and turns a claim
 * type into a set of rules. The series table drives the diagnostic codes: its prefix and a number
 * from 1 form an edit's object name, and the fill and read functions find the edits again by that
 * name. The page passed to them must therefore be the one the edits were created on. Dates and
 * flags are turned into a value or a null on reading.
 */
#include "repairorder/jobs/owsclaimcodes.h"

#include "base/langtext.h"
#include "controls/controlhelpers.h"
#include "controls/requiredfield.h"
#include "controls/zstdctrls.h"

#include <QByteArray>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStringList>

namespace qiro::repairorder {

namespace {

// The rows must stay in the order of TOwsSeries, because OwsCodeSeries uses the enum value as the
// index. ResultsSeries is 7 and picks the "results_" row with 12 edits of 12 characters.
const TOwsCodeSeries ocSeries[OwsSeriesCount] = {
    {"KOEO_", 10, 12, 2300011, "KOEO"},
    {"KOEC_", 10, 12, 2300012, "KOEC"},
    {"KOER_", 10, 12, 2300013, "KOER"},
    {"body_", 10, 12, 1012404, "Karosszéria DTC"},
    {"Chassis_", 10, 12, 1012405, "Alváz DTC"},
    {"Undefined_", 10, 12, 1012406, "Nem deffiniált DTC"},
    {"Other_", 10, 12, 1012407, "Egyéb DTC"},
    {"results_", 12, 12, 1012413, "Mérések, eredmények"},
    {"Battery_", 2, 15, 1012408, "Akku teszt"},
    {"ReplacedTire_", 7, 15, 1012409, "Cserélt Kerék DOT"},
    {"ReplacementTire_", 7, 15, 1012410, "Cserélendő Kerék DOT"},
};

// Creation, filling and reading must agree on this name; number 2 of the "Battery_" series is
// "Battery_2".
QString ocEditName(const TOwsCodeSeries &s, int k)
{
    return QLatin1String(s.prefix) + QString::number(k);
}

} // namespace

const TOwsCodeSeries &OwsCodeSeries(int series)
{
    // An index out of range is clamped instead of read past the table: -1 gives the first series
    // and 11 the last one.
    return ocSeries[qBound(0, series, int(OwsSeriesCount) - 1)];
}

int AddOwsCodeSeriesEdits(QWidget *page, QGridLayout *grid, const std::function<bool()> &locked)
{
    static const QRegularExpression noComma(QStringLiteral("[^,]*"));
    int row = 0;
    for (const TOwsCodeSeries &s : ocSeries) {
        grid->addWidget(new QLabel(GetLangText(s.textId, QString::fromUtf8(s.caption)), page), row, 0);
        for (int k = 1; k <= s.count; ++k) {
            TZEdit *e = ClaimEdit(page, ocEditName(s, k).toLatin1().constData(), s.length);
            e->setValidator(new QRegularExpressionValidator(noComma, e));
            grid->addWidget(e, row, k);
            // The last edit of a series has no follower to unlock.
            if (k < s.count)
                QObject::connect(e, &QLineEdit::textChanged, page, [page, s, k, locked](const QString &text) {
                    // Clearing an edit does not lock the next one again, so codes already typed
                    // behind it stay editable. An empty locked function counts as not locked.
                    if (text.isEmpty() || (locked && locked()))
                        return;
                    // The next edit is looked up when the text changes, since it does not exist
                    // yet while this connection is made.
                    if (TZEdit *next = FindEditByName(page, ocEditName(s, k + 1)))
                        next->SetSoftDisabled(false);
                });
        }
        ++row;
    }
    return row;
}

QString OwsSeriesText(QWidget *page, const TOwsCodeSeries &series)
{
    // Blank edits leave no gap in the list: with "A" in the first edit, nothing in the second and
    // "B" in the third the result is "A,B".
    QStringList codes;
    for (int k = 1; k <= series.count; ++k)
        if (TZEdit *e = FindEditByName(page, ocEditName(series, k)))
            if (!e->text().trimmed().isEmpty())
                codes << e->text().trimmed();
    return codes.join(u',');
}

void FillOwsSeries(QWidget *page, const TOwsCodeSeries &series, const QString &commaText, bool readOnly)
{
    // Locking must precede the filling, otherwise it would lock the filled edits again.
    if (!readOnly)
        SoftDisableNumberedEdits(page, QLatin1String(series.prefix), series.count);
    FillNumberedEdits(page, commaText, QLatin1String(series.prefix), readOnly);
}

TZEdit *ClaimEdit(QWidget *parent, const char *name, int maxLength)
{
    auto *e = new TZEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(maxLength);
    return e;
}

TZMemo *ClaimMemo(QWidget *parent, const char *name)
{
    auto *m = new TZMemo(parent);
    m->setObjectName(QLatin1String(name));
    m->setMaximumHeight(60);
    return m;
}

QCheckBox *ClaimCheck(QWidget *parent, const char *name, int textId, const char *text)
{
    auto *c = new QCheckBox(GetLangText(textId, QString::fromUtf8(text)), parent);
    c->setObjectName(QLatin1String(name));
    return c;
}

QVariant ClaimFlag(const QCheckBox *box)
{
    // The unchecked state is an invalid QVariant, not "N".
    return box->isChecked() ? QVariant(QStringLiteral("Y")) : QVariant();
}

void SetClaimRequired(QWidget *control, bool required)
{
    // A control without a required mark is left as it is.
    if (TZCustomRequiredField *mark = GetRequiredField(control))
        mark->SetRequired(required);
}

QDateEdit *ClaimDateEdit(QWidget *parent, const char *name)
{
    auto *d = new QDateEdit(parent);
    d->setObjectName(QLatin1String(name));
    d->setCalendarPopup(true);
    d->setMinimumDate(QDate(1900, 1, 1));
    // The special text is a blank because Qt switches the feature off for an empty string, and the
    // lowest date would then be shown as a real one.
    d->setSpecialValueText(QStringLiteral(" "));
    d->setDate(d->minimumDate());
    return d;
}

void SetClaimDate(QDateEdit *edit, const QDate &date)
{
    edit->setDate(date.isValid() ? date : edit->minimumDate());
}

QVariant ClaimDateValue(const QDateEdit *edit)
{
    // The comparison is strict, so the lowest date itself reads as null and the day after it is
    // the first real value.
    return edit->date() > edit->minimumDate() ? QVariant(edit->date()) : QVariant();
}

TOwsClaimTypeRules OwsClaimTypeRules(const QString &claimType)
{
    // The rules overlap: "21" asks for the previous part change and also for the complaint data,
    // while "31" sets only campaign and "A1" only changeOfSentClaim. The comparison is
    // case-sensitive after trimming, and an unknown or empty type sets nothing.
    static const QStringList complaintTypes = {QStringLiteral("11"), QStringLiteral("13"), QStringLiteral("14"),
                                               QStringLiteral("21"), QStringLiteral("22"), QStringLiteral("23"),
                                               QStringLiteral("41"), QStringLiteral("61"), QStringLiteral("71"),
                                               QStringLiteral("91")};
    const QString type = claimType.trimmed();
    TOwsClaimTypeRules r;
    r.previousPartChange = type == u"21" || type == u"22" || type == u"23";
    r.changeOfSentClaim = type == u"A1";
    r.campaign = type == u"31";
    r.complaintRequired = complaintTypes.contains(type);
    return r;
}

} // namespace qiro::repairorder
